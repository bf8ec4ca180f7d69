/*
 * Steps a cave creature through one repeating routine: while not tracing it makes a home pass, and
 * while tracing it measures its distance from the home marker, then gives up, strikes or runs on.
 * A hit starts the chase through Hurt, and the attack clip's event deals the blow later, outside
 * the routine. Awake has to take the marker before OnEnable places it, since the leash is measured
 * from that point.
 */
#include "game/creatures/AnimalCtrl_Cave.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/building/BuildItem.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/drops/DropItemMngr.h"

namespace dv {

void AnimalCtrl_Cave::Awake() {
  CreatureBase::Awake();
  curWaypointTr = TakeWaypointMarker();
}

void AnimalCtrl_Cave::OnDestroy() { DropWaypointMarker(curWaypointTr); }

void AnimalCtrl_Cave::Start() {
  CreatureBase::Start();
  target = curWaypointTr;
}

void AnimalCtrl_Cave::OnEnable() {
  isLive = true;
  // Home first: the state routine's first pass runs within the base's showing.
  MoveWaypointMarker(curWaypointTr, transform().position());
  CreatureBase::OnEnable();
  if (agent) agent->SetSpeed(walkSpeed);
  SetWalkClipSpeed(walkSpeed * walkAniSpeed);
  beginTracing = false;
}

void AnimalCtrl_Cave::OnDisable() {
  CreatureBase::OnDisable();
  StopRotation();
}

void AnimalCtrl_Cave::StartTracing() {
  // While goBack is set the call does nothing, so a hit taken on the way home does not restart the
  // chase.
  if (goBack) return;
  Fade(ani.walk_Ani, 0.2f);
  target = playerTr;
  if (agent) agent->SetDestination(PlayerPosition());
  beginTracing = true;
}

engine::Routine AnimalCtrl_Cave::CheckCreatureState() {
  // When either condition fails the routine ends rather than pauses, so acting again takes a newly
  // started routine.
  while (isLive && InCaveZone()) {
    const engine::Vector3 home = WaypointMarkerPosition(curWaypointTr);
    if (beginTracing) {
      distFromWaypoint = glm::distance(home, transform().position());
      if (distFromWaypoint > creature.limitWaypointDist) {
        GiveUpChase(0.2f);
      } else if (AimWithinReach()) {
        // The hit is the attack clip's event: it must fire even off screen.
        if (animation) animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
        creatureState = CreatureState::Attack;
        StartRotation();
        Fade(ani.attack_Ani, 0.1f);
      } else {
        RunAtAim();
      }
    } else {
      HomePass(curWaypointTr);
    }
    // The flag is read after the pass, so a chase begun or dropped during it already decides the
    // next wait.
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

void AnimalCtrl_Cave::Attack() {
  // The clip's event can arrive after the creature has died or the zone check has turned false, so
  // both are tested again here.
  if (!isLive || !InCaveZone()) return;
  if (creature.doWide) {
    WideAttack();
    return;
  }
  HitFoe(kStructureFactor);
}

void AnimalCtrl_Cave::WideAttack() {
  // The blow lands once per collider found: with atkPower 10, HurtPlayer gets 10 and a structure
  // 21 for each of its colliders in the sphere.
  targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), creature.atkDist, targetMask);
  for (engine::Collider* collider : targetsInViewRadius) {
    engine::GameObject& hit = collider->gameObject();
    if (hit.CompareTag("Player")) {
      HurtPlayer(atkPower);
    } else if (hit.CompareTag("Structure")) {
      if (BuildItem* structure = hit.GetComponentInParent<BuildItem>()) structure->Hurt(atkPower * kStructureFactor);
    }
  }
  targetsInViewRadius.clear();
  creatureState = CreatureState::Trace;
  AimAtFoe(true);
  Fade(ani.walk_Ani, 0.1f);
}

bool AnimalCtrl_Cave::HurtFromPlayer(float damage) {
  // The caller gets true even when the hit was refused or killed the creature.
  Hurt(damage);
  return true;
}

bool AnimalCtrl_Cave::Hurt(float damage) {
  if (!CanBeHit()) return false;
  if (!beginTracing) StartTracing();
  if (TakeHit(damage, true)) return true;
  Death();
  return false;
}

void AnimalCtrl_Cave::Death() {
  const int id = creature.creatureID;
  // The draw is one of 101 values and 0 to 39 win, so the chance is 40 in 101, about 39.6 percent.
  if ((id == kGoldScarabID || id == kDiamondScarabID) && engine::Random::Range(0, 101) < kScaleChance) {
    if (DropItemMngr::instance)
      DropItemMngr::instance->DropItem(kScaleItemID, transform().position() + engine::Vector3(0, 1, 0));
    if (SoundMngr* sound = SoundMngr::instance) sound->PlayForceSound(sound->openRedBox);
  }
  DieWithDrops(false);
}

engine::Routine AnimalCtrl_Cave::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  // The cave pool keeps the hidden mob for the cave's next showing; nothing comes back by itself.
  gameObject().SetActive(false);
}

}  // namespace dv
