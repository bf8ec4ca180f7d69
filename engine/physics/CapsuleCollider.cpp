/*
 * Places a capsule in the world as two segment ends and a radius; each setter stores its value and
 * reports the change, and ComputeShape() passes the fields to the shared CapsuleShape().
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(0.0f, height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::ComputeShape(detail::WorldShape& shape) const {
  detail::CapsuleShape(transform(), center_, radius_, height_, static_cast<int>(direction_), shape);
}

void detail::CapsuleShape(const Transform& t, const Vector3& center, float radius, float height, int axis,
                          WorldShape& shape) {
  const Vector3 s = glm::abs(t.lossyScale());
  const float along = s[axis];
  // The caps stay round under uneven scale by taking the larger cross scale: radius 0.5 and height
  // 2 along Y at scale (1, 3, 2) give r = 1 and half = 3 - 1 = 2.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = radius * across;
  const float half = std::max(height * along * 0.5f - r, 0.0f);
  Vector3 unit(0.0f);
  unit[axis] = 1.0f;
  const Vector3 dir = t.rotation() * unit;
  const Vector3 c = t.TransformPoint(center);
  shape.kind = ShapeKind::Capsule;
  shape.radius = r;
  shape.p0 = c - dir * half;
  shape.p1 = c + dir * half;
}

}  // namespace engine
