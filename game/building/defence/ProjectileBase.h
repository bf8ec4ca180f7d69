#pragma once
// A projectile: a pooled effect object that flies by its own routine and deals
// its damage on contact. The effect pools hand it its target or target point and
// the shooter's power; showing it starts its flight. Lives with its pool.
//
// So far the base and the homing kind; the straight, thrown and lightning kinds
// come with the defence towers.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace dv {

class ProjectileBase : public engine::Behaviour {
 public:
  enum class BulletType { AttackTower = 0, Player = 1, Enemy = 2 };

  engine::Ref<engine::Transform> target;  // cleared after a hit on it
  BulletType bulletType = BulletType::AttackTower;
  bool attackable = true;
  float range = 10;  // world units flown before it vanishes
  float speed = 15;  // units per second
  float damageAmount = 5;
  float distance = 0;  // flown so far

  void OnEnable() override;

  // The flight; the base waits a frame at a time for ever.
  virtual engine::Routine PathUpdate();
  virtual void SetValue(engine::Transform* tg, float power);
  virtual void SetValueAndStart(engine::Vector3 pos, float power);
  // Whether showing the object starts PathUpdate.
  virtual bool StartsWhenShown() const { return true; }
};

}  // namespace dv
