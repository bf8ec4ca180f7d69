#pragma once
// Which of the classes the drawing looks for a component is, asked of the engine's
// cast (answered once per class and kept). Nearly every component of the world is
// none of them, and a failed dynamic_cast (a walk of the class's bases, comparing
// names) for each component of each of thousands of objects each frame cost the
// desktop program more than a millisecond in every pass that asked.
#include <cstdint>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace dvapp {

enum ComponentKind : uint32_t {
  kCameraKind = 1u << 0,
  kLightKind = 1u << 1,
  kFogMaskKind = 1u << 2,
  kMeshFilterKind = 1u << 3,
  kMeshRendererKind = 1u << 4,
  kLineRendererKind = 1u << 5,
  kTrailRendererKind = 1u << 6,
  kParticleSystemKind = 1u << 7,
};

// The kinds `component`'s class (its most derived one) belongs to.
uint32_t KindsOf(const engine::Component& component);
// The kinds of the object's components that no query would pass over (destroyed this frame).
// Kept for the object until a component is added to it or destroyed.
uint32_t KindsOf(const engine::GameObject& go);

template <class T>
constexpr uint32_t kKindOf = std::is_same_v<T, engine::Camera>           ? kCameraKind
                             : std::is_same_v<T, engine::Light>          ? kLightKind
                             : std::is_same_v<T, engine::FogMask>        ? kFogMaskKind
                             : std::is_same_v<T, engine::MeshFilter>     ? kMeshFilterKind
                             : std::is_same_v<T, engine::MeshRenderer>   ? kMeshRendererKind
                             : std::is_same_v<T, engine::LineRenderer>   ? kLineRendererKind
                             : std::is_same_v<T, engine::TrailRenderer>  ? kTrailRendererKind
                             : std::is_same_v<T, engine::ParticleSystem> ? kParticleSystemKind
                                                                         : 0u;

// Each live component of `go` that is a T, in order: what go.GetComponents<T>() gives.
template <class T, class F>
void ForEachOf(const engine::GameObject& go, F&& f) {
  static_assert(kKindOf<T> != 0, "a class the kinds do not know");
  for (const auto& c : go.components())
    if (T* t = c->IsDestroyQueued() ? nullptr : c->template As<T>()) f(*t);
}
// The first of them, as go.GetComponent<T>() finds it; nullptr when there is none.
template <class T>
T* FirstOf(const engine::GameObject& go) {
  static_assert(kKindOf<T> != 0, "a class the kinds do not know");
  for (const auto& c : go.components())
    if (T* t = c->IsDestroyQueued() ? nullptr : c->template As<T>()) return t;
  return nullptr;
}

}  // namespace dvapp
