#include "app/core/ComponentKinds.h"

#include <typeinfo>
#include <unordered_map>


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
  uint32_t kinds = 0;
  for (const auto& c : go.components())
    if (!c->IsDestroyQueued()) kinds |= KindsOf(*c);
  return kinds;
}

}  // namespace dvapp
