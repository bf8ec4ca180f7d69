/*
 * Describes flat ground to the physics, and has the listed shape worked out again after a change
 * of centre or size.
 */
#include "engine/physics/GroundCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void GroundCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void GroundCollider::SetSize(const Vector2& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

void GroundCollider::ComputeShape(detail::WorldShape& shape) const {
  const Transform& t = transform();
  const Vector3 s = glm::abs(t.lossyScale());
  shape.kind = detail::ShapeKind::Ground;
  shape.center = t.position() + center_ * s;
  // Size 1000 by 1000 at scale 2 gives half extents 1000, 0, 1000.
  shape.halfExtents = Vector3(size_.x * s.x, 0.0f, size_.y * s.z) * 0.5f;
}

}  // namespace engine
