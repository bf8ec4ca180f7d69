#include "game/creatures/AnimalCtrl_Cave.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "game/core/GameMngr.h"

namespace dv {
namespace {

bool InCave() { return GameMngr::instance && GameMngr::instance->curZone == GameMngr::Zone::Cave; }

}  // namespace

void AnimalCtrl_Cave::OnEnable() {
  isLive = true;
  CreatureBase::OnEnable();
  beginTracing = false;
}

void AnimalCtrl_Cave::StartTracing() {
  if (goBack) return;
  Fade(ani.walk_Ani, 0.2f);
  target = playerTr;
  if (agent) agent->SetDestination(PlayerPosition());
  beginTracing = true;
}

engine::Routine AnimalCtrl_Cave::CheckCreatureState() {
  while (isLive) {
    if (InCave() && beginTracing && PlayerAlive()) {
      const engine::Vector3 player = PlayerPosition();
      if (glm::distance(transform().position(), player) <= creature.atkDist) {
        if (agent) agent->SetIsStopped(true);
        creatureState = CreatureState::Attack;
        TurnTowards(player);
        Fade(ani.attack_Ani, 0.1f);
      } else {
        creatureState = CreatureState::Trace;
        if (agent) {
          agent->SetIsStopped(false);
          agent->SetSpeed(runSpeed);
          agent->SetDestination(player);
        }
        Fade(ani.walk_Ani, 0.1f);
      }
    } else if (creatureState != CreatureState::Idle) {
      if (agent) agent->SetIsStopped(true);
      creatureState = CreatureState::Idle;
      Fade(ani.idle_Ani, 0.1f);
    }
    co_await delayFrame07;
  }
}

bool AnimalCtrl_Cave::Hurt(float damage) {
  const bool lives = CreatureBase::Hurt(damage);
  if (lives && !beginTracing) StartTracing();
  return lives;
}

}  // namespace dv
