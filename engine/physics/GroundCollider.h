#pragma once
// The level's ground: a flat rectangle at its object's height (plus the
// centre's), solid all the way down. The levels are flat fields; water and lava
// pools are boxes of their own on top of it. The ground is never turned.
#include "engine/physics/Collider.h"

namespace engine {

class GroundCollider : public Collider {
 public:
  // The top face's centre, relative to the object.
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  // Extent along x and z, in the object's units.
  Vector2 size() const { return size_; }
  void SetSize(const Vector2& size);

 protected:
  void ComputeShape(detail::WorldShape& shape) const override;

 private:
  Vector3 center_{0.0f};
  Vector2 size_{1000.0f, 1000.0f};
};

}  // namespace engine
