#pragma once
// The physics queries and settings: ray casts, overlap spheres, layers.
//
// Layers are the objects' layers 0 to 31; a layer mask has bit n for layer n,
// and ~0 takes every layer. Trigger colliders are found by queries unless the
// query says TriggerPolicy::Ignore: the common engines find them by default, and
// the target search needs it, since a settled drop is a trigger.
//
// The physics runs at the frame loop's fixed step: it moves the rigid bodies,
// then reports trigger contacts (enter, stay at every step, exit) to every shown
// behaviour on both colliders' objects. Contacts need no rigid body: a trigger
// meets every other collider, a trigger included, except colliders of its own
// object, of its parents and of its children, and except layer pairs switched
// off with IgnoreLayerCollision.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

enum class TriggerPolicy { Collide, Ignore };

inline constexpr uint32_t kAllLayers = ~0u;
// The mask of the given layers: LayerMask(10, 11, 12).
template <class... Layers>
constexpr uint32_t LayerMask(Layers... layers) {
  return ((layers >= 0 && layers < 32 ? 1u << layers : 0u) | ... | 0u);
}

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  // Destruction waits for the end of the frame, so this holds for the frame.
  Collider* collider = nullptr;

  GameObject& gameObject() const;
  Transform& transform() const;
  const std::string& tag() const;
};

class Physics {
 public:
  // The nearest collider on the ray within maxDistance. A ray that starts inside
  // a collider does not hit that collider. A zero direction hits nothing.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = Infinity, uint32_t layerMask = kAllLayers,
                                           TriggerPolicy triggers = TriggerPolicy::Collide);
  // Every collider on the ray, nearest first (equal distances in creation order).
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Infinity, uint32_t layerMask = kAllLayers,
                                            TriggerPolicy triggers = TriggerPolicy::Collide);
  // Every collider whose shape comes within `radius` of `center`, in creation
  // order, so that "the first one" is the same at every run.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                                              TriggerPolicy triggers = TriggerPolicy::Collide);

  // Brings every collider whose object moved since the last physics step up to
  // date, for a query made right after moving things by hand.
  static void SyncTransforms();

  // Contacts (triggers, bodies, movers) between two layers; queries ignore this.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);

  // Colliders taking part now (enabled, on shown objects).
  static size_t colliderCount();
};

}  // namespace engine
