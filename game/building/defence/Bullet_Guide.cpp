#include "game/building/defence/Bullet_Guide.h"

#include "engine/core/GameObject.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

void Bullet_Guide::OnDisable() { creatureBase.Reset(); }

engine::Routine Bullet_Guide::PathUpdate() { return FlyAtTarget(true, addYPos); }

void Bullet_Guide::SetValue(engine::Transform* tg, float power) {
  ProjectileBase::SetValue(tg, power);
  creatureBase = tg ? tg->gameObject().GetComponent<CreatureBase>() : nullptr;
}

bool Bullet_Guide::TargetDown() const {
  const CreatureBase* creature = creatureBase.Get();
  return bulletType == BulletType::AttackTower && creature && !creature->isLive;
}

}  // namespace dv
