/*
 * Drives monsters that hunt the player and break structures and trees on the way. Three endless
 * routines work on shared fields: CheckPathComplete keeps openPath, FindBuildTarget picks a near
 * structure or tree, and CheckCreatureState turns the pick into a destination, speed, clip and
 * creatureState. Attack strikes the goal held at that moment and, except in its wide form, drops a
 * near goal that is gone, which lets FindBuildTarget search again. OnEnable resets this for each
 * life, as a dead monster is hidden and not destroyed.
 */
#include "game/creatures/MonsterCtrl.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/creatures/NPCMngr.h"
#include "game/world/NaturalObject.h"

namespace dv {
namespace {

constexpr int kDustID = 19, kBlastID = 21;
constexpr int kDustEffect = 12, kBulletEffect = 37, kBlastEffect = 38;

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }

bool IsAttackTower(const BuildItem& structure) {
  using B = BuildItem::BuildType;
  return structure.buildType == B::Attack || structure.buildType == B::BuffTower || structure.buildType == B::NerfTower;
}

}  // namespace

void MonsterCtrl::Awake() {
  CreatureBase::Awake();
  navMeshPath = engine::NavPath{};
}

void MonsterCtrl::Start() {
  CreatureBase::Start();
  switch (creature.creatureID) {
    case kThrowerID:
      atkEffectID = kBulletEffect;
      handPosition = transform().Find(kHandPath);
      if (!handPosition) {
        // A model without the bone throws from its body.
        engine::Log::Warning("MonsterCtrl: " + gameObject().name() + " has no hand bone; it throws from its body");
        // Keeps the pointer filled, so that projectiles have a starting point.
        handPosition = &transform();
      }
      break;
    case kBlastID: atkEffectID = kBlastEffect; break;
    default: atkEffectID = kDustEffect; break;
  }
  ScaleForTheNight();
  // On the first life this comes after the first showing: the first goal is the player.
  target = playerTr;
}

// Works from the creature's base values, not the current ones, so a second call does not add up:
// 100 hp at a factor of 1.5 gives 150 both times. It also refills hp, so calling it on a wounded
// zombie would heal it.
void MonsterCtrl::ScaleForTheNight() {
  if (!IsZombie()) return;
  const float per = NPCMngr::instance ? NPCMngr::instance->zombiePowerPer : 1.0f;
  hp = creature.maxHp * per;
  atkPower = creature.atkPower * per;
}

void MonsterCtrl::OnEnable() {
  nearTreeTarget = nullptr;
  // Must be cleared before FirstSetTarget, which writes it only when it goes for a structure;
  // otherwise the structure of an earlier life would remain.
  firstBuildObj = nullptr;
  FirstSetTarget();
  CreatureBase::OnEnable();
  ScaleForTheNight();
  // Starts as open so that the first failed check in CheckPathComplete counts as a change and
  // sends the agent off.
  openPath = true;
  StartRoutine("CheckPathComplete", CheckPathComplete());
  isLive = true;
  beginTracing = true;
}

void MonsterCtrl::OnDisable() {
  CreatureBase::OnDisable();
  beginTracing = false;
  StopRotation();
}

void MonsterCtrl::GoFor(engine::Transform* goal) {
  target = goal;
  if (agent && goal) agent->SetDestination(goal->position());
}

void MonsterCtrl::FirstSetTarget() {
  engine::Transform* goal = playerTr;
  // About half the monsters start for a structure. With no build manager, or no structure chosen,
  // the goal stays the player.
  if (engine::Random::Range(0, 101) >= 50) {
    firstBuildObj = BuildMngr::instance ? BuildMngr::instance->ChoiceBuild() : nullptr;
    if (engine::GameObject* structure = firstBuildObj.Get()) goal = &structure->transform();
  }
  GoFor(goal);
}

engine::Routine MonsterCtrl::CheckPathComplete() {
  while (true) {
    // The path tested is the one to the player, whatever the monster's present target is. A path
    // that is found but incomplete counts as closed.
    if (agent && agent->CalculatePath(PlayerPosition(), navMeshPath) &&
        navMeshPath.status() == engine::NavPathStatus::Complete) {
      // While this is true, CheckCreatureState renews the destination on each pass that has no
      // near goal.
      openPath = true;
    } else if (openPath) {
      // Runs once each time the way closes, since openPath is cleared below: the agent gets the
      // goal's position one last time and then keeps that destination.
      if (const engine::Transform* goal = target.Get(); agent && goal) agent->SetDestination(goal->position());
      openPath = false;
    }
    co_await delayFrame3;
  }
}

engine::Routine MonsterCtrl::FindBuildTarget() {
  while (true) {
    // Searches only while no near goal is held, so a monster keeps to its tree or structure until
    // another routine lets go of it.
    if (isLive && creatureState != CreatureState::Attack && !nearBuildTr && !nearTreeTarget) {
      tempDist = 1000;
      tempTargetObj = nullptr;
      targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), creature.findRange, targetMask);
      if (targetsInViewRadius.empty()) {
        nearBuildTr = nullptr;
      } else {
        // The first tower in the overlap list is taken, whatever its distance. If there is none,
        // tempTargetObj stays null and the ordinary search below runs.
        if (firstTower)
          for (engine::Collider* collider : targetsInViewRadius) {
            engine::GameObject& object = collider->gameObject();
            const BuildItem* structure = object.GetComponent<BuildItem>();
            if (object.CompareTag("Structure") && structure && IsAttackTower(*structure)) {
              tempTargetObj = &object;
              break;
            }
          }
        if (!tempTargetObj) {
          if (openPath)
            SearchNearTarget();
          else
            SearchNearTargetWithTree();
        }
        engine::GameObject* found = tempTargetObj.Get();
        if (!found) {
          nearBuildTr = nullptr;
          nearTreeTarget = nullptr;
        } else {
          // A near find cancels the structure chosen at the start, so once the find is broken the
          // monster turns to the player.
          firstBuildObj = nullptr;
          if (found->CompareTag("Structure")) {
            BuildItem* structure = found->GetComponentInParent<BuildItem>();
            // A "Structure" collider with no structure behind it is nothing to break.
            if (structure) {
              // The goal is the piece that was found, while the script may sit on a parent:
              // distances go to the piece, damage to the whole structure.
              nearBuildTr = &found->transform();
              nearBuildScript = structure;
              nearTreeTarget = nullptr;
            }
          } else if (found->CompareTag("Vegetation")) {
            nearTreeTarget = found;
            nearBuildTr = nullptr;
          }
        }
      }
    }
    co_await delayFrame1;
  }
}

void MonsterCtrl::SearchNearTarget() { CreatureBase::SearchNearTarget(); }

engine::Routine MonsterCtrl::CheckCreatureState() {
  while (true) {
    // A dead monster idles here instead of leaving the loop.
    if (!isLive) {
      co_await delayFrame1;
      continue;
    }
    const engine::Vector3 self = transform().position();
    // Goals are taken in a fixed order: the near tree, the near structure, then the first
    // structure or the player.
    if (engine::GameObject* tree = nearTreeTarget.Get()) {
      target = &tree->transform();
      distance = Distance(self, tree->transform().position());
      if (agent) agent->SetDestination(tree->transform().position());
    } else if (engine::Transform* structure = nearBuildTr.Get()) {
      target = structure;
      distance = Distance(self, structure->position());
      if (agent) agent->SetDestination(structure->position());
    } else {
      distance = Distance(self, PlayerPosition());
      if (!firstBuildObj) {
        target = playerTr;
        // A monster hunting the player that has fallen too far behind is brought near again: with
        // a limit of 60, one at 80 is moved.
        if (distance > creature.limitWaypointDist && NPCMngr::instance && agent) {
          agent->Warp(NPCMngr::instance->SearchPosNearPC());
          agent->SetDestination(PlayerPosition());
        }
      } else if (!firstBuildObj.IsShown()) {
        // firstBuildObj is kept here, so a monster whose first structure is merely hidden heads
        // for the player but is not warped.
        target = playerTr;
      }
      if (openPath && agent)
        if (const engine::Transform* goal = target.Get()) agent->SetDestination(goal->position());
      // The earlier distance was to the player and from the place before a warp; the tests below
      // need the one to the actual goal from where the monster now stands.
      if (const engine::Transform* goal = target.Get()) distance = Distance(transform().position(), goal->position());
    }

    if (distance <= creature.atkDist) {
      StartRotation();
      // Lets the attack clip run on even when the monster is out of view.
      if (animation) animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
      creatureState = CreatureState::Attack;
      Fade(ani.attack_Ani, 0.2f);
      co_await delayFrame07;
      continue;
    }
    creatureState = CreatureState::Trace;
    if (distance <= creature.traceDist) {
      if (agent) agent->SetSpeed(runSpeed);
      SetWalkClipSpeed(runSpeed * walkAniSpeed);
      // Within traceDist the monster is turned to face its target; beyond it that turning is
      // stopped.
      StartRotation();
      if (engine::Transform* structure = nearBuildTr.Get()) {
        const engine::Vector3 from(self.x, 1, self.z);
        // Looks 5 units ahead from world height 1. If something other than the chosen piece is hit
        // first, the piece is given up and FindBuildTarget can pick again; a ray that hits nothing
        // changes nothing.
        const auto hit = engine::Physics::Raycast(from, transform().forward(), 5, blockMask);
        if (hit && hit->collider && &hit->collider->gameObject() != &structure->gameObject()) {
          nearBuildTr = nullptr;
          nearBuildScript = nullptr;
        }
      }
    } else {
      if (agent) agent->SetSpeed(walkSpeed);
      SetWalkClipSpeed(walkSpeed * walkAniSpeed);
      StopRotation();
    }
    Fade(ani.walk_Ani, 0.2f);
    co_await delayFrame1;
  }
}

engine::Routine MonsterCtrl::RotateTowards() {
  // The loop ends by itself on the first frame that finds updateRotation false.
  while (updateRotation) {
    if (const engine::Transform* goal = target.Get()) TurnTowards(goal->position());
    co_await engine::NextFrame{};
  }
}

// Has three forms: a wide blow around the monster, a projectile, and a plain blow at the held
// goal. The first two return early, so the plain code at the end sees neither.
void MonsterCtrl::Attack() {
  if (!isLive) return;
  if (creature.doWide) {
    StartRoutine("WideAttack", WideAttack());
    CreatureFeedback::Effect(atkEffectID, transform());
    // The blow is started before the monster kills itself with it.
    if (creature.creatureID == kBlastID) ForceDeath();
    return;
  }
  if (creature.creatureID == kThrowerID) {
    engine::Transform& hand = handPosition ? *handPosition : transform();
    if (engine::GameObject* tree = nearTreeTarget.Get()) {
      if (tree->activeInHierarchy()) {
        // No damage is dealt here; the projectile carries the power. With atkPower 10 a tree is
        // sent 30, a structure or the player 10.
        CreatureFeedback::Bullet(atkEffectID, hand, tree->transform(), atkPower * 3);
      } else {
        nearTreeTarget = nullptr;
        target = playerTr;
      }
    } else if (engine::Transform* structure = nearBuildTr.Get()) {
      if (!nearBuildTr.IsShown()) {
        nearBuildScript = nullptr;
        nearBuildTr = nullptr;
        target = playerTr;
      } else {
        CreatureFeedback::Bullet(atkEffectID, hand, *structure, atkPower);
      }
    } else if (PlayerAlive() && playerTr) {
      CreatureFeedback::Bullet(atkEffectID, hand, *playerTr, atkPower);
    }
    return;
  }
  if (creature.creatureID == kDustID) CreatureFeedback::Effect(atkEffectID, transform());
  if (engine::GameObject* tree = nearTreeTarget.Get()) {
    if (tree->activeInHierarchy()) {
      NaturalObject* natural = tree->GetComponent<NaturalObject>();
      // A tree that answers false, or an object that is no NaturalObject, is let go. With atkPower
      // 10 the blow counts 50.
      if (!natural || !natural->HurtTreeFromNPC(atkPower * 5)) nearTreeTarget = nullptr;
    } else {
      nearTreeTarget = nullptr;
      target = playerTr;
    }
  } else if (nearBuildTr) {
    BuildItem* structure = nearBuildScript.Get();
    // The order matters: Hurt is reached only for a structure that is still shown and has its
    // script. Its false answer drops script and transform together.
    if (!nearBuildTr.IsShown() || !structure || !structure->Hurt(atkPower)) {
      nearBuildScript = nullptr;
      nearBuildTr = nullptr;
    }
  } else if (PlayerAlive()) {
    distance = Distance(PlayerPosition(), transform().position());
    // Only the player is measured again at the moment of the blow, as he may have stepped back
    // since the clip began.
    if (distance <= creature.atkDist) HurtPlayer(atkPower);
  }
}

engine::Routine MonsterCtrl::WideAttack() {
  // Reaches twice the attack distance: 3 gives a radius of 6. With atkPower 10 the player takes
  // 10, a structure 60 and vegetation 80.
  targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), creature.atkDist * 2, targetMask);
  // A copy: the hits hide what they destroy, and the walk waits between them.
  const std::vector<engine::Ref<engine::Collider>> hits(targetsInViewRadius.begin(), targetsInViewRadius.end());
  for (const engine::Ref<engine::Collider>& ref : hits) {
    engine::Collider* collider = ref.Get();
    if (!collider) continue;
    engine::GameObject& hit = collider->gameObject();
    if (hit.CompareTag("Player")) {
      if (PlayerAlive()) HurtPlayer(atkPower);
    } else if (hit.CompareTag("Structure")) {
      if (BuildItem* structure = hit.GetComponentInParent<BuildItem>()) structure->Hurt(atkPower * 6);
    } else if (hit.CompareTag("Vegetation")) {
      if (NaturalObject* natural = hit.GetComponent<NaturalObject>()) natural->HurtFromNPC(atkPower * 8);
    } else {
      // Other objects are skipped without the pause below.
      continue;
    }
    // Spreads the hits over time, so ten of them take at least 0.1 s.
    co_await engine::Seconds{0.01f};
  }
  targetsInViewRadius.clear();
  co_await engine::NextFrame{};
}

// Answers true whatever Hurt returned, even when the blow killed or did not count.
bool MonsterCtrl::HurtFromPlayer(float damage) {
  Hurt(damage);
  return true;
}

// False means either that the monster could not be hit or that this hit killed it; only a survivor
// gives true.
bool MonsterCtrl::Hurt(float damage) {
  if (!CanBeHit()) return false;
  if (TakeHit(damage, true)) return true;
  Death();
  return false;
}

void MonsterCtrl::Death() { DieWithDrops(true); }

void MonsterCtrl::ForceDeath() { CreatureBase::ForceDeath(); }

// The body stays for 4 s and is then hidden, ready for OnEnable to start another life. Only a
// zombie asks NPCMngr for a successor, by its own index and before it is hidden.
engine::Routine MonsterCtrl::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  if (IsZombie() && NPCMngr::instance) NPCMngr::instance->SpawnZombieObj(index);
  gameObject().SetActive(false);
}

}  // namespace dv
