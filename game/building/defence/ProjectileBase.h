#pragma once
// A projectile: a pooled effect object that flies by its own routine and deals
// its damage on contact or on arrival. The effect pools hand it its target or
// target point and the shooter's power; the kind decides what starts its flight.
// Lives with its pool: hidden after a hit or at its range, shown again for the
// next shot.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider;
}

namespace dv {

class ProjectileBase : public engine::Behaviour {
 public:
  enum class BulletType { AttackTower = 0, Player = 1, Enemy = 2 };

  // Kept on hiding: a reused projectile holds its last target until the next SetValue.
  engine::Ref<engine::Transform> target;  // cleared after a hit on it
  engine::TrailRenderer* trail = nullptr;
  BulletType bulletType = BulletType::AttackTower;
  bool attackable = true;  // whether a contact deals damage
  float range = 10;        // units flown before it vanishes; a shell's blast radius
  float speed = 15;        // units per second
  float damageAmount = 5;
  float distance = 0;  // flown so far; a shell's seconds in the air

  void Awake() override;
  void OnEnable() override;
  // The hit rule of its bulletType; every other contact is flown through.
  void OnTriggerEnter(engine::Collider& other) override;

  // The flight; the base waits a frame at a time for ever.
  virtual engine::Routine PathUpdate();
  virtual void SetValue(engine::Transform* tg, float power);
  virtual void SetValueAndStart(engine::Vector3 pos, float power);
  // Whether showing the object starts PathUpdate.
  virtual bool StartsWhenShown() const { return true; }

 protected:
  void ClearTrail();
  void Vanish();
  // One frame of flight along the heading: the step flown.
  float FlyForward();
  // The homing and straight flights: turning to AimOf(target) every frame, or
  // holding the start heading.
  engine::Routine FlyAtTarget(bool homing);
  // Where a homing flight turns to; the base, the target's position.
  virtual engine::Vector3 AimOf(const engine::Transform& aim) const { return aim.position(); }
  // Whether the flight ends at once, trail cleared, though its target still shows.
  virtual bool TargetDown() const { return false; }
};

}  // namespace dv
