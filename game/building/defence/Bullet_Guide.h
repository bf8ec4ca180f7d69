#pragma once
// The homing projectile: it flies its heading of the last frame, turns to its
// target and hits it on contact. A tower's shot vanishes once its creature is
// dead. A creature is aimed at in its body, anything else addYPos above its
// origin. Lives with its pool.
#include "engine/core/Object.h"
#include "game/building/defence/ProjectileBase.h"

namespace dv {

class CreatureBase;

class Bullet_Guide : public ProjectileBase {
 public:
  engine::Ref<CreatureBase> creatureBase;  // the target's; cleared when hidden
  float addYPos = 1;                       // the aim point's height above the origin of a target other than a creature

  void OnDisable() override;
  engine::Routine PathUpdate() override;
  void SetValue(engine::Transform* tg, float power) override;

 protected:
  bool TargetDown() const override;
  engine::Vector3 AimOf(const engine::Transform& aim) const override;
};

}  // namespace dv
