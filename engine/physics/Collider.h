#pragma once
// A collider gives its object a shape for the physics: ray casts and overlap
// spheres find it, triggers report what enters and leaves it, and solid ones
// stop rigid bodies and character movers.
//
// A collider takes part while it is enabled and its object is shown. Switching
// it off or hiding its object ends its contacts at once and quietly: nobody gets
// an exit call for it, so a pooled object that is hidden while inside a trigger
// is noticed by whoever polls for it (as the build-spot check does). Switched on
// again while overlapping something, it reports enter at the next physics step.
//
// Queries see each collider where it stood at the last physics step, or where it
// was when it was switched on or reshaped; Physics::SyncTransforms() brings every
// moved collider up to date at once for a query right after a move.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

namespace detail {
class PhysicsScene;
}

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports contacts and stops nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The world bounds and the nearest point of the shape (the point itself when
  // inside), as the physics last saw the collider.
  Bounds bounds() const;
  Vector3 ClosestPoint(const Vector3& point) const;

  // Creation order; overlap queries list colliders in this order.
  uint64_t creationOrder() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class detail::PhysicsScene;
  // The shape in world space, for the transform as it stands now.
  virtual void ComputeShape(detail::WorldShape& shape) const = 0;
  // Derived classes call this after a change of size, centre or radius.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  uint64_t serial_ = 0;
  int32_t slot_ = -1;  // the physics scene's entry while listed
};

}  // namespace engine
