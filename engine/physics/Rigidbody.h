#pragma once
// A body the physics moves: gravity, drag and pushes change its velocity at
// every physics step, and its object's first solid collider stops it on the
// ground and on other solid colliders, where it slides to rest. A kinematic
// body is left where the game puts it. Bodies do not turn.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace detail {
class PhysicsScene;
}

// How AddForce reads its vector: a force or an acceleration acts for one
// physics step (the first is divided by the mass); an impulse or a velocity
// change acts at once (the first is divided by the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Fraction of the velocity lost per second, as in the common engines.
  float drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = std::max(0.0f, drag); }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  // Making a body kinematic stops it; it then moves only when the game moves it.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // Whether the last step ended with the body standing on something.
  bool isGrounded() const { return grounded_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsScene;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool grounded_ = false;
  Vector3 velocity_{0.0f};
  Vector3 pendingAcceleration_{0.0f};  // forces and accelerations for the next step
  // Its place in the physics scene's stepping order while listed there (0: not
  // listed), and the scene's reset count it was listed under.
  uint64_t listedAs_ = 0;
  uint64_t listedIn_ = 0;
};

}  // namespace engine
