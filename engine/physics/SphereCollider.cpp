/*
 * Keeps the sphere in its object's own space, reports each change through ShapeChanged, and builds
 * the world-space sphere from the transform in ComputeShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void SphereCollider::ComputeShape(detail::WorldShape& shape) const {
  const Transform& t = transform();
  const Vector3 s = glm::abs(t.lossyScale());
  shape.kind = detail::ShapeKind::Sphere;
  shape.center = t.TransformPoint(center_);
  // A radius of 0.5 under scale (1, -3, 2) gives 1.5, since the mirrored axis counts by its size.
  shape.radius = radius_ * std::max({s.x, s.y, s.z});
}

}  // namespace engine
