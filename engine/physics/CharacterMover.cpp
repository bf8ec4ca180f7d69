#include "engine/physics/CharacterMover.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Standing still on the ground, the mover looks this far down for it.
constexpr float kGroundProbe = 0.01f;
constexpr int kPushOutPasses = 8;
}  // namespace

void CharacterMover::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CharacterMover::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void CharacterMover::SetHeight(float height) {
  height_ = std::max(0.0f, height);
  ShapeChanged();
}

void CharacterMover::OnEnable() {
  Collider::OnEnable();
  grounded_ = false;
  flags_ = CollisionFlags::None;
  fallSpeed_ = 0.0f;
}

detail::WorldShape CharacterMover::ShapeAt(const Vector3& position) const {
  // Always upright: the body turns about the vertical only.
  detail::WorldShape shape;
  const Vector3 c = position + center_;
  const float half = std::max(height_ * 0.5f - radius_, 0.0f);
  shape.kind = detail::ShapeKind::Capsule;
  shape.radius = radius_;
  shape.p0 = c - Vector3(0.0f, half, 0.0f);
  shape.p1 = c + Vector3(0.0f, half, 0.0f);
  shape.Finish();
  return shape;
}

void CharacterMover::ComputeShape(detail::WorldShape& shape) const { shape = ShapeAt(transform().position()); }

// Pushes the capsule out of every solid collider it is in, deepest first. What
// touches the capsule no higher than a step above its feet (the ground, a ledge,
// ice a little above the ground) lifts it straight up, so that walking keeps its
// line; anything higher pushes it back along the contact, which slides it along
// walls.
Vector3 CharacterMover::Resolve(Vector3 position, CollisionFlags& flags) const {
  auto& scene = detail::PhysicsScene::Get();
  detail::WorldShape shape = ShapeAt(position);
  const float ground = std::cos(slopeLimit_ * Deg2Rad) - 1e-4f;
  for (int pass = 0; pass < kPushOutPasses; ++pass) {
    const auto c = scene.DeepestSolid(shape, *this);
    if (!c) break;
    const Vector3& n = c->normal;
    Vector3 out;
    if (n.y > 1e-3f && radius_ * (1.0f - n.y) <= stepOffset_ + 1e-4f) {
      out = Vector3(0.0f, c->depth / n.y, 0.0f);
      flags = flags | CollisionFlags::Below;
    } else {
      out = n * c->depth;
      if (n.y >= ground)
        flags = flags | CollisionFlags::Below;
      else if (n.y <= -ground)
        flags = flags | CollisionFlags::Above;
      else
        flags = flags | CollisionFlags::Sides;
    }
    position += out;
    shape.Translate(out);
  }
  return position;
}

CollisionFlags CharacterMover::Move(const Vector3& motion) {
  if (!isActiveAndEnabled() || !std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    flags_ = CollisionFlags::None;
    return flags_;
  }
  Transform& t = transform();
  const Vector3 start = t.position();
  Vector3 position = start;
  CollisionFlags flags = CollisionFlags::None;
  // Steps of at most half the radius, so that nothing thin is walked through.
  const float length = glm::length(motion);
  const int steps =
      radius_ > 0.0f ? std::clamp(static_cast<int>(std::ceil(length / (0.5f * radius_))), 1, 256) : 1;
  const Vector3 part = motion / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) position = Resolve(position + part, flags);

  // Stay on the ground: walking off a low ledge or down a slope follows it down.
  if (!HasFlag(flags, CollisionFlags::Below) && motion.y <= 0.0f) {
    CollisionFlags probe = CollisionFlags::None;
    const float reach = grounded_ ? std::max(stepOffset_, kGroundProbe) : kGroundProbe;
    const Vector3 down = Resolve(position - Vector3(0.0f, reach, 0.0f), probe);
    if (HasFlag(probe, CollisionFlags::Below)) {
      // Following the ground never lifts the mover above where it walked to.
      position = Vector3(down.x, std::min(down.y, position.y), down.z);
      flags = flags | CollisionFlags::Below;
    }
  }
  grounded_ = HasFlag(flags, CollisionFlags::Below);
  flags_ = flags;
  if (glm::distance(position, start) > 1e-7f) {
    t.SetPosition(position);
    ShapeChanged();
  }
  return flags;
}

bool CharacterMover::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime;
  if (grounded_) fallSpeed_ = 0.0f;
  fallSpeed_ += detail::PhysicsScene::Get().gravity.y * dt;
  const CollisionFlags flags = Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  if (HasFlag(flags, CollisionFlags::Below)) fallSpeed_ = 0.0f;
  return grounded_;
}

}  // namespace engine
