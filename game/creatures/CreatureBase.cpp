#include "game/creatures/CreatureBase.h"

#include "engine/core/GameObject.h"

namespace dv {

bool CreatureBase::Hurt(float damage) {
  if (hp <= 0) return true;
  hp -= damage;
  if (hp > 0) return true;
  hp = 0;
  isLive = false;
  gameObject().SetActive(false);
  return false;
}

void CreatureBase::HurtFromPlayer(float damage) { Hurt(damage); }

}  // namespace dv
