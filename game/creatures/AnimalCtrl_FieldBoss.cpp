#include "game/creatures/AnimalCtrl_FieldBoss.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/creatures/NPCMngr.h"
#include "game/services/Leaderboard.h"

namespace dv {
namespace {

// Home: it waits there and never rests or wanders; it runs back at 2.5 times its
// run speed with the walk clip 1.7 times as fast.
constexpr AnimalCtrl::WanderPace kHomePace{false, 0.1f, 2.5f, 1.7f};

}  // namespace

AnimalCtrl_FieldBoss::AnimalCtrl_FieldBoss() { hidesOutOfSight = false; }

void AnimalCtrl_FieldBoss::OnEnable() {
  isLive = true;
  AnimalCtrl::OnEnable();
}

void AnimalCtrl_FieldBoss::Start() {
  CreatureBase::Start();
  target = curWaypointTr;
}

void AnimalCtrl_FieldBoss::ChooseWaypoint(bool firstRun) {
  if (!firstRun) MoveMarker(transform().position());
}

void AnimalCtrl_FieldBoss::StartTracing() {
  // Running home it heeds nothing.
  if (goBack) return;
  Fade(ani.walk_Ani, 0.2f);
  target = playerTr;
  if (agent) agent->SetDestination(PlayerPosition());
  beginTracing = true;
}

engine::Routine AnimalCtrl_FieldBoss::CheckCreatureState() {
  while (isLive) {
    if (!beginTracing)
      WanderStep(kHomePace);
    else
      ChaseStep(false);
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

void AnimalCtrl_FieldBoss::Attack() {
  if (!isLive) return;
  if (creature.doWide) {
    WideAttack();
    return;
  }
  HitFoe(kStructureFactor);
}

void AnimalCtrl_FieldBoss::Death() {
  DieInPlace();
  CreatureFeedback::Effect(kStarFallEffect, transform());
  DropRowItems(false);
  const GameMngr* game = GameMngr::instance;
  if (game && game->defaultGame && creature.creatureID == kSpiderBossID && Leaderboard::instance)
    Leaderboard::instance->SetAchievement(kSpiderAchievement);
  StartRoutine("PushObjectPool", PushObjectPool());
}

engine::Routine AnimalCtrl_FieldBoss::PushObjectPool() {
  // The event ends and the game is saved before the body is put away.
  if (NPCMngr::instance) NPCMngr::instance->DeathFieldBoss();
  co_await engine::Seconds{6.0f};
  HideSelf();
}

}  // namespace dv
