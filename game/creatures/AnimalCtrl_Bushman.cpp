#include "game/creatures/AnimalCtrl_Bushman.h"

#include "engine/core/GameObject.h"
#include "game/creatures/NPCMngr.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

// It idles 0.2 s into its rest and runs back at 2.5 times its run speed, the walk
// clip twice as fast.
constexpr AnimalCtrl::WanderPace kFlagPace{true, 0.2f, 2.5f, 2.0f};

}  // namespace

AnimalCtrl_Bushman::AnimalCtrl_Bushman() {
  limitDis = 20;
  waitingTime = 30;
  hidesOutOfSight = false;
}

void AnimalCtrl_Bushman::OnEnable() {
  isLive = true;
  AnimalCtrl::OnEnable();
}

void AnimalCtrl_Bushman::Start() {
  CreatureBase::Start();
  limitDis = kFlagReach;
  elapsedTime = 0;
  MoveMarker(transform().position());
  target = curWaypointTr;
}

void AnimalCtrl_Bushman::ChooseWaypoint(bool firstRun) {
  if (!firstRun) MoveMarker(transform().position());
}

std::optional<engine::Vector3> AnimalCtrl_Bushman::SearchEmptyPos() const {
  // The flag is read at every draw: a broken flag is hidden, not gone, and the
  // tribe keeps to where it stood.
  const NaturalMngr* field = NaturalMngr::instance;
  const engine::GameObject* flag = field ? field->factionFlagObj.Get() : nullptr;
  if (!flag) return std::nullopt;
  return SearchEmptyPosAround(flag->transform().position(), limitDis);
}

void AnimalCtrl_Bushman::StartTracing() {
  if (goBack) return;
  if (glm::length(PlayerPosition() - transform().position()) > creature.limitWaypointDist) return;
  AnimalCtrl::StartTracing();
}

engine::Routine AnimalCtrl_Bushman::CheckCreatureState() {
  while (isLive) {
    if (beginTracing)
      ChaseStep(false);
    else
      WanderStep(kFlagPace);
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

void AnimalCtrl_Bushman::Attack() {
  if (isLive) HitFoe(kStructureFactor);
}

bool AnimalCtrl_Bushman::Hurt(float damage) {
  if (!CanBeHit()) return false;
  if (NPCMngr::instance) NPCMngr::instance->StartTracingAllFaction();
  return AnimalCtrl::Hurt(damage);
}

void AnimalCtrl_Bushman::Death() {
  DieInPlace();
  DropRowItems(false);
  StartRoutine("FactionRemove", FactionRemove());
}

engine::Routine AnimalCtrl_Bushman::FactionRemove() {
  co_await engine::Seconds{4.0f};
  HideSelf();
}

}  // namespace dv
