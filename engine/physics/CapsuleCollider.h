#pragma once
// A capsule along one of its object's axes: `height` is the whole length,
// end caps included, so a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

 protected:
  void ComputeShape(detail::WorldShape& shape) const override;

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

namespace detail {
// The world capsule of a local one on `transform`; shared with the character mover.
void CapsuleShape(const Transform& transform, const Vector3& center, float radius, float height, int axis,
                  WorldShape& shape);
}  // namespace detail

}  // namespace engine
