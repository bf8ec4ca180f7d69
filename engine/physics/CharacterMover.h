#pragma once
// Moves a walking body (the player): an upright capsule that slides along solid
// colliders instead of passing through them, steps onto ledges up to its step
// height, follows the ground down drops of up to that height and says whether it
// stands on something. It is a collider itself, so triggers see it and bodies stop on it.
//
// The capsule's bottom is at the object's origin plus `center` minus half the
// height; with the defaults the feet are at the origin.
#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) != CollisionFlags::None; }

class CharacterMover : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  // Steepest ground, in degrees, that still counts as ground.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = Clamp(degrees, 0.0f, 90.0f); }
  // Highest ledge it climbs, and how far down it follows the ground.
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = std::max(0.0f, offset); }

  // Moves by `motion` (world units), sliding along what it meets. Gravity is
  // the caller's. A hidden or switched-off mover does not move.
  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (units per second, its height ignored) for this frame's
  // game time, falling under gravity while nothing holds it up.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }

  void OnEnable() override;

 protected:
  void ComputeShape(detail::WorldShape& shape) const override;

 private:
  // The capsule at a given object position.
  detail::WorldShape ShapeAt(const Vector3& position) const;
  Vector3 Resolve(Vector3 position, CollisionFlags& flags) const;

  Vector3 center_{0.0f, 1.0f, 0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  float fallSpeed_ = 0.0f;
};

}  // namespace engine
