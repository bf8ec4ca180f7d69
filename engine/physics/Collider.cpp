/*
 * Connects a collider to the physics scene, which lists it from enable to disable or destruction;
 * slot_ is 0 or more while it is listed. Bounds and nearest point come from the scene's stored
 * shape then, and otherwise from a shape worked out on the spot.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {
uint64_t nextSerial = 1;
}

Collider::Collider() : serial_(nextSerial++) {}

Collider::~Collider() {
  if (slot_ >= 0) detail::PhysicsScene::Get().Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (slot_ >= 0) detail::PhysicsScene::Get().Refresh(*this);
}

Bounds Collider::bounds() const {
  if (const auto* shape = detail::PhysicsScene::Get().ShapeOf(*this)) return shape->bounds;
  detail::WorldShape shape;
  ComputeShape(shape);
  // Finish has to run before the bounds are read, as ComputeShape need not fill them.
  shape.Finish();
  return shape.bounds;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  if (const auto* shape = detail::PhysicsScene::Get().ShapeOf(*this)) return detail::ClosestPoint(*shape, point);
  detail::WorldShape shape;
  ComputeShape(shape);
  shape.Finish();
  return detail::ClosestPoint(shape, point);
}

void Collider::OnEnable() { detail::PhysicsScene::Get().Register(*this); }
void Collider::OnDisable() { detail::PhysicsScene::Get().Unregister(*this); }

}  // namespace engine
