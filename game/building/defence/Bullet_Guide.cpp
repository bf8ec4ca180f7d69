#include "game/building/defence/Bullet_Guide.h"

#include "engine/core/GameObject.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

void Bullet_Guide::OnDisable() { creatureBase.Reset(); }

engine::Routine Bullet_Guide::PathUpdate() { return FlyAtTarget(true); }

void Bullet_Guide::SetValue(engine::Transform* tg, float power) {
  ProjectileBase::SetValue(tg, power);
  creatureBase = tg ? tg->gameObject().GetComponent<CreatureBase>() : nullptr;
}

engine::Vector3 Bullet_Guide::AimOf(const engine::Transform& aim) const {
  // A body of its own height: a fixed height over the origin would pass over a small
  // creature's body, or circle above it.
  if (creatureBase.Get()) return AimPoint(aim);
  return aim.position() + engine::Vector3(0, addYPos, 0);
}

bool Bullet_Guide::TargetDown() const {
  const CreatureBase* creature = creatureBase.Get();
  return bulletType == BulletType::AttackTower && creature && !creature->isLive;
}

}  // namespace dv
