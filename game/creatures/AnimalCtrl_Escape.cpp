/*
 * Runs the animal in two modes, split by beginTracing: a state loop makes wander steps until
 * StartTracing raises the flag, and from then on makes it run from marker to marker. StartTracing
 * also starts the countdown in RemoveCreature, while PushObjectPool is the slower way out after a
 * death. Both of these routines report to NPCMngr before they hide the animal.
 */
#include "game/creatures/AnimalCtrl_Escape.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/random/Random.h"
#include "game/creatures/CreatureAudioCtrl.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/world/NaturalMngr.h"

namespace dv {

AnimalCtrl_Escape::AnimalCtrl_Escape() {
  limitDis = 50;
  waitingTime = 20;
  hidesOutOfSight = false;
}

void AnimalCtrl_Escape::OnEnable() {
  // CheckCreatureState ends for good once it finds isLive false, so the flag goes up before the
  // base class does its part.
  isLive = true;
  AnimalCtrl::OnEnable();
}

void AnimalCtrl_Escape::Start() {
  CreatureBase::Start();
  elapsedTime = 0;
  ChooseWaypoint(true);
}

void AnimalCtrl_Escape::ChooseWaypoint(bool /*firstRun*/) {
  NewWaypoint();
  target = curWaypointTr;
}

void AnimalCtrl_Escape::StartTracing() {
  Fade(ani.walk_Ani, 0.2f);
  // Later calls only fade the clip again; a second RemoveCreature countdown is not started.
  if (beginTracing) return;
  if (animation)
    if (auto* relay = animation->gameObject().GetComponent<CreatureAudioCtrl>()) relay->WalkSound();
  StopRoutine("FindBuildTarget");
  beginTracing = true;
  StartRoutine("RemoveCreature", RemoveCreature());
}

engine::Routine AnimalCtrl_Escape::CheckCreatureState() {
  while (isLive) {
    if (!beginTracing) {
      WanderStep({});
    } else {
      // The flight has no end of its own: the vanishing or the death ends it.
      distance = glm::length(transform().position() - MarkerPosition());
      // The marker moves on as soon as the animal is within atkDist of it, so the run goes
      // straight on instead of stopping at each waypoint.
      if (distance <= creature.atkDist) NewWaypoint();
      RunToMarker();
    }
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

engine::Routine AnimalCtrl_Escape::RemoveCreature() {
  co_await engine::Seconds{removeTime};
  CreatureFeedback::Effect(kDustEffect, transform());
  CreatureFeedback::Effect(kVanishEffect, transform());
  if (NPCMngr::instance) NPCMngr::instance->DeathGoldPig();
  HideSelf();
}

void AnimalCtrl_Escape::Death() {
  CreatureBase::Death();
  const engine::Vector3 at = transform().position();
  if (const NaturalMngr* field = NaturalMngr::instance) {
    // The values 0 to 29 out of 101 pass, about 29.7% for each stone, so one death can drop none
    // of them or all.
    for (const int stone : field->meteorIDs) {
      // Drawn for every stone, dropped or not: the stones are independent.
      const bool drops = engine::Random::Range(0, 101) < kStoneChance;
      if (drops && DropItemMngr::instance) DropItemMngr::instance->DropItem(stone, at);
    }
  }
  CreatureFeedback::Effect(kStarFallEffect, transform());
  if (SoundMngr* sound = SoundMngr::instance) sound->PlayForceSound(sound->success);
}

engine::Routine AnimalCtrl_Escape::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  if (NPCMngr::instance) NPCMngr::instance->DeathGoldPig();
  HideSelf();
}

}  // namespace dv
