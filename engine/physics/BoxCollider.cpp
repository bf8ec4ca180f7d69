/*
 * Turns a box in local units into a world shape, and reports each change of centre or size through
 * ShapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

void BoxCollider::ComputeShape(detail::WorldShape& shape) const {
  const Transform& t = transform();
  shape.kind = detail::ShapeKind::Box;
  shape.center = t.TransformPoint(center_);
  shape.rotation = t.rotation();
  // Half of each side, whatever the scale's sign.
  shape.halfExtents = glm::abs(size_ * t.lossyScale()) * 0.5f;
}

}  // namespace engine
