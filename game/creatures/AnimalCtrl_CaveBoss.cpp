#include "game/creatures/AnimalCtrl_CaveBoss.h"

#include "game/core/GameMngr.h"
#include "game/creatures/NPCMngr.h"

namespace dv {

void AnimalCtrl_CaveBoss::StartTracing() {
  AnimalCtrl_Cave::StartTracing();
  if (beginTracing && GameMngr::instance) GameMngr::instance->caveBossFighting = true;
}

bool AnimalCtrl_CaveBoss::Hurt(float damage) {
  const bool wasLive = CanBeHit();
  const bool lives = AnimalCtrl_Cave::Hurt(damage);
  if (wasLive && !lives && NPCMngr::instance)
    NPCMngr::instance->DeathCaveBoss(creature.creatureID, transform().position() + engine::Vector3(0, 1, 0));
  return lives;
}

}  // namespace dv
