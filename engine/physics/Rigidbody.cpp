/*
 * Keeps a body's mass, velocity and pending acceleration, and tells the physics scene when the
 * body is enabled, disabled or changes between kinematic and moving.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsScene.h"

namespace engine {

// The floor keeps the divisions by mass_ in AddForce away from zero; a NaN fails the comparison
// and ends at 1e-6 too.
void Rigidbody::SetMass(float mass) { mass_ = mass > 1e-6f ? mass : 1e-6f; }

void Rigidbody::SetIsKinematic(bool kinematic) {
  // The scene hears only of a real change, and before isKinematic_ takes its new value.
  if (isKinematic_ != kinematic) detail::PhysicsScene::Get().KinematicChanged(*this, kinematic);
  isKinematic_ = kinematic;
  if (kinematic) {
    velocity_ = pendingAcceleration_ = Vector3(0.0f);
    grounded_ = false;
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force / mass_;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

void Rigidbody::OnEnable() { detail::PhysicsScene::Get().Register(*this); }

void Rigidbody::OnDisable() {
  // A pooled object comes back at rest, not with the speed it was hidden at.
  velocity_ = pendingAcceleration_ = Vector3(0.0f);
  grounded_ = false;
  detail::PhysicsScene::Get().Unregister(*this);
}

}  // namespace engine
