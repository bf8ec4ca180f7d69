#pragma once
// The homing projectile: it flies its heading of the last frame, turns to its
// target and hits it on contact. A tower's shot vanishes once its creature is
// dead. Lives with its pool.
#include "engine/core/Object.h"
#include "game/building/defence/ProjectileBase.h"

namespace dv {

class CreatureBase;

class Bullet_Guide : public ProjectileBase {
 public:
  engine::Ref<CreatureBase> creatureBase;  // the target's; cleared when hidden
  float addYPos = 1;                       // the aim point's height above the target's origin

  void OnDisable() override;
  engine::Routine PathUpdate() override;
  void SetValue(engine::Transform* tg, float power) override;

 protected:
  bool TargetDown() const override;
};

}  // namespace dv
