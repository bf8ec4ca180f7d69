#include "app/core/ComponentKinds.h"

#include <vector>


namespace dvapp {

uint32_t KindsOf(const engine::Component& component) {
  // Each question is the engine's cast, answered once per class and kept.
  auto* c = const_cast<engine::Component*>(&component);
  uint32_t kinds = 0;
  if (c->As<engine::Camera>()) kinds |= kCameraKind;
  if (c->As<engine::Light>()) kinds |= kLightKind;
  if (c->As<engine::FogMask>()) kinds |= kFogMaskKind;
  if (c->As<engine::MeshFilter>()) kinds |= kMeshFilterKind;
  if (c->As<engine::MeshRenderer>()) kinds |= kMeshRendererKind;
  if (c->As<engine::LineRenderer>()) kinds |= kLineRendererKind;
  if (c->As<engine::TrailRenderer>()) kinds |= kTrailRendererKind;
  if (c->As<engine::ParticleSystem>()) kinds |= kParticleSystemKind;
  return kinds;
}

uint32_t KindsOf(const engine::GameObject& go) {
  // Kept by the object's slot while its count of component changes stands: walking
  // every component of thousands of objects twice a frame missed the cache on each.
  struct Known {
    uint32_t generation = 0, changes = 0, kinds = 0;
  };
  static std::vector<Known> known;
  const uint32_t slot = go.InstanceIndex();
  if (slot >= known.size()) known.resize(static_cast<size_t>(slot) + 1);
  Known& k = known[slot];
  if (k.generation == go.InstanceGeneration() && k.changes == go.componentChanges()) return k.kinds;
  uint32_t kinds = 0;
  for (const auto& c : go.components())
    if (!c->IsDestroyQueued()) kinds |= KindsOf(*c);
  k = {go.InstanceGeneration(), go.componentChanges(), kinds};
  return kinds;
}

}  // namespace dvapp
