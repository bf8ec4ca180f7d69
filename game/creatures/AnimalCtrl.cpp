/*
 * Runs an animal's behaviour: it wanders between random waypoints, may rest on arrival, and once
 * roused either chases the player or runs away. CheckCreatureState is the loop and picks
 * WanderStep, FleeStep or ChaseStep from beginTracing and runAway; the steps share the waypoint
 * marker, creatureState and goBack. CheckWaitingTime runs beside the loop during a rest and then
 * moves the marker, which sets the next WanderStep going. StartTracing switches from wandering to
 * the chase or flight, and the chase and flee steps switch back.
 */
#include "game/creatures/AnimalCtrl.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/creatures/NPCMngr.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "game/world/TileSearch.h"

namespace dv {
namespace {

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }

}  // namespace

void AnimalCtrl::Awake() {
  CreatureBase::Awake();
  if (DV && DV->balanceMngr) mapSize = DV->balanceMngr->mapSize;
  // Every waypoint is the position of this marker, so it is taken before one is chosen; OnDestroy
  // gives it up.
  curWaypointTr = TakeWaypointMarker();
}

void AnimalCtrl::OnDestroy() { DropWaypointMarker(curWaypointTr); }

void AnimalCtrl::Start() {
  CreatureBase::Start();
  elapsedTime = 0;
  ChooseWaypoint(true);
}

void AnimalCtrl::OnEnable() {
  // The creature manager sets isLive before it shows a respawned animal; the kinds
  // that come back by other ways set it in their own enabling.
  if (engine::Transform* marker = curWaypointTr.Get()) marker->gameObject().SetActive(true);
  CreatureBase::OnEnable();
  if (agent) agent->SetSpeed(walkSpeed);
  elapsedTime = 0;
  SetWalkClipSpeed(walkSpeed * walkAniSpeed);
  timeCounting = false;
  beginTracing = false;
  ChooseWaypoint(false);
}

void AnimalCtrl::OnDisable() {
  CreatureBase::OnDisable();
  timeCounting = false;
  StopRotation();
  if (engine::Transform* marker = curWaypointTr.Get()) marker->gameObject().SetActive(false);
}

engine::Vector3 AnimalCtrl::MarkerPosition() const { return WaypointMarkerPosition(curWaypointTr); }

void AnimalCtrl::MoveMarker(const engine::Vector3& at) { MoveWaypointMarker(curWaypointTr, at); }

void AnimalCtrl::NewWaypoint() {
  // When no empty tile is found the marker stays, and the animal keeps its old goal.
  if (const auto at = SearchEmptyPos()) MoveMarker(*at);
}

void AnimalCtrl::OpeningChoice(bool turn) {
  // About three times in four the marker is put at the animal's own position, so the first
  // WanderStep finds it already arrived; otherwise it has somewhere to walk at once.
  if (engine::Random::Range(0, 101) > 24) {
    MoveMarker(transform().position());
    if (turn) transform().SetRotation(engine::AngleAxis(engine::Random::Range(0.0f, 360.0f), {0, 1, 0}));
  } else {
    NewWaypoint();
  }
  target = curWaypointTr;
}

std::optional<engine::Vector3> AnimalCtrl::SearchEmptyPos() const {
  return SearchEmptyPosAround(transform().position(), limitDis);
}

std::optional<engine::Vector3> AnimalCtrl::SearchEmptyPosAround(const engine::Vector3& centre, float reach) const {
  const NaturalMngr* field = NaturalMngr::instance;
  if (!field) return std::nullopt;
  auto draw = [centre, reach] {
    const int x = engine::RoundToInt(centre.x + engine::Random::Range(-reach, reach));
    const int z = engine::RoundToInt(centre.z + engine::Random::Range(-reach, reach));
    return std::pair{x, z};
  };
  const int m = mapSize;
  auto fits = [field, m](int x, int z) {
    // The bounds are strict: with a mapSize of 50, x and z may run from -49 to 49.
    return -m < x && x < m && -m < z && z < m &&
           field->CheckEmptyTilePosition(static_cast<float>(x), static_cast<float>(z));
  };
  // The square takes in the tiles a draw can round to. With centre.x 10.4 and reach 2.5 the draws
  // lie between 7.9 and 12.9, so tiles 8 to 13; r is 3 and the bounds passed for x are 7 and 14.
  const int r = static_cast<int>(std::ceil(reach));
  const int cx = engine::RoundToInt(centre.x), cz = engine::RoundToInt(centre.z);
  return TileSearch(draw, fits, cx - r, cx + r + 1, cz - r, cz + r + 1);
}

void AnimalCtrl::HideSelf() { gameObject().SetActive(false); }

void AnimalCtrl::MarkHere() {
  const engine::Vector3 at = transform().position();
  MoveMarker({at.x, 0, at.z});
}

// One step of the calm state. False means the animal has hidden itself, and CheckCreatureState
// then ends its loop.
bool AnimalCtrl::WanderStep(const WanderPace& pace) {
  distance = Distance(transform().position(), MarkerPosition());
  if (distance <= creature.atkDist) {
    goBack = false;
    StopRotation();
    creatureState = CreatureState::Idle;
    Fade(ani.idle_Ani, pace.idleFade);
    // This step repeats while the animal stands at its waypoint; starting the rest again would set
    // elapsedTime back to 0.
    if (!pace.rests || IsRoutineRunning("CheckWaitingTime")) return true;
    if (hidesOutOfSight) {
      // With an index of -1 there is no tile to ask the creature manager about, so the animal
      // hides without the check.
      if (index == -1) {
        HideSelf();
        return false;
      }
      if (NPCMngr::instance && !NPCMngr::instance->CheckCurOptimizeTile(index)) {
        // Still live: the chunk shows it again when it comes into sight.
        HideSelf();
        return false;
      }
    }
    timeCounting = true;
    StartRoutine("CheckWaitingTime", CheckWaitingTime());
    return true;
  }
  StopRotation();
  creatureState = CreatureState::Patrol;
  // After a given-up chase the animal runs back, scaled by the pace: runSpeed 4 and backSpeed 0.5
  // give 2. The clip speed has its own factor, backClip.
  const float speed = goBack ? runSpeed * pace.backSpeed : walkSpeed;
  if (agent) agent->SetSpeed(speed);
  SetWalkClipSpeed(goBack ? runSpeed * walkAniSpeed * pace.backClip : walkSpeed * walkAniSpeed);
  target = curWaypointTr;
  if (agent) agent->SetDestination(MarkerPosition());
  Fade(ani.walk_Ani, 0.1f);
  return true;
}

void AnimalCtrl::FleeStep() {
  const engine::Vector3 self = transform().position();
  distFromWaypoint = Distance(self, MarkerPosition());
  // Twice the attack distance counts as arrived, so with atkDist 1.5 the next decision falls 3
  // units before the marker. A player still within traceDist causes a new waypoint; otherwise
  // beginTracing is cleared and the loop returns to wandering.
  if (distFromWaypoint <= 2 * creature.atkDist) {
    if (Distance(self, PlayerPosition()) < creature.traceDist) {
      NewWaypoint();
    } else {
      beginTracing = false;
      creatureState = CreatureState::Idle;
      Fade(ani.idle_Ani, 0.1f);
    }
  }
  RunToMarker();
}

void AnimalCtrl::RunToMarker() {
  target = curWaypointTr;
  if (agent) agent->SetDestination(MarkerPosition());
  creatureState = CreatureState::Trace;
  if (agent) agent->SetSpeed(runSpeed);
  SetWalkClipSpeed(runSpeed * walkAniSpeed);
  Fade(ani.walk_Ani, 0.1f);
}

// With giveUp false a foe beyond traceDist is still followed, and only the distance from the
// waypoint ends the chase.
void AnimalCtrl::ChaseStep(bool giveUp) {
  const engine::Vector3 self = transform().position();
  distFromWaypoint = Distance(self, MarkerPosition());
  // The marker stays where the chase began, so this limits how far the animal can be lured from
  // its place.
  if (distFromWaypoint > creature.limitWaypointDist) {
    GiveUpChase(0.2f);
    return;
  }
  // A structure in nearBuildTr goes before the player: the distance, the destination and the
  // target all follow it.
  engine::Transform* structure = nearBuildTr.Get();
  const engine::Vector3 foe = structure ? structure->position() : PlayerPosition();
  distance = Distance(self, foe);
  if (distance <= creature.atkDist) {
    // The hit is the attack clip's event: it must fire even off screen.
    if (animation) animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
    creatureState = CreatureState::Attack;
    StartRotation();
    Fade(ani.attack_Ani, 0.1f);
  } else if (!giveUp || distance <= creature.traceDist) {
    StopRotation();
    creatureState = CreatureState::Trace;
    if (agent) agent->SetSpeed(runSpeed);
    SetWalkClipSpeed(runSpeed * walkAniSpeed);
    target = structure ? engine::Ref<engine::Transform>(structure) : engine::Ref<engine::Transform>(playerTr);
    if (agent) agent->SetDestination(foe);
    Fade(ani.walk_Ani, 0.1f);
  } else {
    StopRotation();
    creatureState = CreatureState::Patrol;
    beginTracing = false;
    // goBack makes WanderStep run to the marker, and keeps StartTracing from moving the marker if
    // the animal is roused again on the way.
    goBack = true;
    Fade(ani.walk_Ani, 0.1f);
  }
}

engine::Routine AnimalCtrl::CheckCreatureState() {
  while (isLive) {
    if (!beginTracing) {
      if (!WanderStep({})) co_return;
    } else if (runAway) {
      FleeStep();
    } else {
      ChaseStep(true);
    }
    // Read after the step, so an animal that has just changed between calm and roused already
    // waits the delay of its new state.
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

engine::Routine AnimalCtrl::CheckWaitingTime() {
  timeCounting = true;
  elapsedTime = 0;
  // A change of state or the start of a chase ends the rest early, and the marker then stays where
  // it is.
  while (creatureState == CreatureState::Idle && !beginTracing) {
    elapsedTime += engine::Time::deltaTime;
    if (elapsedTime >= waitingTime) {
      // The marker has to move before the state loop looks again; still within reach of the old
      // one, the animal would begin another rest.
      NewWaypoint();
      creatureState = CreatureState::Patrol;
      timeCounting = false;
      Rested();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  timeCounting = false;
}

void AnimalCtrl::StartTracing() {
  Fade(ani.walk_Ani, 0.2f);
  // The marker records where the chase starts, for the limit in ChaseStep. An animal that runs
  // away then replaces it with a place to flee to, or keeps it when no tile is free.
  if (!goBack) MarkHere();
  if (runAway) {
    NewWaypoint();
    target = curWaypointTr;
  } else {
    target = playerTr;
  }
  if (agent)
    if (const engine::Transform* goal = target.Get()) agent->SetDestination(goal->position());
  beginTracing = true;
}

void AnimalCtrl::Attack() {
  if (!isLive) return;
  if (creature.doWide) {
    WideAttack();
    return;
  }
  CreatureBase::Attack();
}

void AnimalCtrl::WideAttack() {
  targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), creature.atkDist, targetMask);
  for (engine::Collider* collider : targetsInViewRadius) {
    engine::GameObject& hit = collider->gameObject();
    if (hit.CompareTag("Player")) {
      if (PlayerAlive()) HurtPlayer(atkPower);
    } else if (hit.CompareTag("Structure")) {
      // The collider may belong to a part of the structure, so the BuildItem is looked for
      // upwards. Structures take triple damage: an atkPower of 10 costs them 30.
      if (BuildItem* structure = hit.GetComponentInParent<BuildItem>()) structure->Hurt(atkPower * 3);
    } else if (hit.CompareTag("Vegetation")) {
      if (NaturalObject* tree = hit.GetComponent<NaturalObject>()) tree->HurtFromNPC(atkPower);
    }
  }
  creatureState = CreatureState::Trace;
  // The colliders are dropped at once, since objects hit here may be gone by the next attack.
  targetsInViewRadius.clear();
  // A structure that is no longer shown after the blow is given up for the player.
  target = nearBuildTr.IsShown() ? nearBuildTr : engine::Ref<engine::Transform>(playerTr);
  if (agent)
    if (const engine::Transform* goal = target.Get()) agent->SetDestination(goal->position());
  Fade(ani.walk_Ani, 0.1f);
}

// True only when the animal was hit and lives on; both a refused hit and a killing one answer
// false. A calm animal is roused before the damage is counted.
bool AnimalCtrl::Hurt(float damage) {
  if (!CanBeHit()) return false;
  if (!beginTracing) StartTracingFromHit();
  if (TakeHit(damage, true)) return true;
  Die();
  return false;
}

engine::Routine AnimalCtrl::PushObjectPool() {
  // The body stays for four seconds before the creature manager is called with this index. The
  // object is then hidden, not destroyed, so it can be shown again.
  co_await engine::Seconds{4.0f};
  if (NPCMngr::instance) NPCMngr::instance->SpawnAnimalObj(index);
  HideSelf();
}

}  // namespace dv
