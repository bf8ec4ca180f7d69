#include "app/core/ComponentKinds.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>


namespace dvapp {

uint32_t KindsOf(const engine::Component& component) {
  static std::unordered_map<const std::type_info*, uint32_t> known;
  const std::type_info* type = &typeid(component);
  if (auto it = known.find(type); it != known.end()) return it->second;
  engine::Component* c = const_cast<engine::Component*>(&component);
  uint32_t kinds = 0;
  if (dynamic_cast<engine::Camera*>(c)) kinds |= kCameraKind;
  if (dynamic_cast<engine::Light*>(c)) kinds |= kLightKind;
  if (dynamic_cast<engine::FogMask*>(c)) kinds |= kFogMaskKind;
  if (dynamic_cast<engine::MeshFilter*>(c)) kinds |= kMeshFilterKind;
  if (dynamic_cast<engine::MeshRenderer*>(c)) kinds |= kMeshRendererKind;
  if (dynamic_cast<engine::LineRenderer*>(c)) kinds |= kLineRendererKind;
  if (dynamic_cast<engine::TrailRenderer*>(c)) kinds |= kTrailRendererKind;
  if (dynamic_cast<engine::ParticleSystem*>(c)) kinds |= kParticleSystemKind;
  known.emplace(type, kinds);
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
