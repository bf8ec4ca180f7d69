/*
 * Runs a creature's life from showing to hiding and supplies the steps that controllers build
 * their state routines from. OnEnable resets look and stats, then starts the state routine and
 * FindBuildTarget, which picks structures into nearBuildTr and nearBuildScript; the chase, turning
 * and hit steps read that pick and use the player when it is empty. Damage enters through Hurt,
 * and a hit that empties hp leads through DieInPlace to PushObjectPool, which hides the object.
 * The row in creature stays as it was while the live stats vary, so restoring copies from it.
 * Awake must come first, as it finds the links.
 */
#include "game/creatures/CreatureBase.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/NaturalObject.h"

namespace dv {
namespace {

// Layers of the model's clips: a higher one plays over the lower ones.
struct ClipLayer {
  const char* state;
  int layer;
};
// Walk and Idle share a layer, so a cross-fade trades one for the other, while Hurt covers an
// Attack and Dead covers them all.
constexpr ClipLayer kClipLayers[] = {{"Dead", 5}, {"Hurt", 4}, {"Attack", 3}, {"Walk", 1}, {"Idle", 1}};

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }

}  // namespace

// ---- creation, first run, showing, hiding ----

void CreatureBase::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  engine::Transform* model = transform().Find("Model");
  animation = model ? model->gameObject().GetComponent<engine::Animation>() : nullptr;
  engine::Transform* mesh = transform().Find("Model/Mesh3D");
  meshRender = mesh ? mesh->gameObject().GetComponent<engine::Renderer>() : nullptr;
  creatureTr = &transform();
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = &player->transform();
  agent = GetComponent<engine::NavAgent>();
  if (animation) {
    for (const ClipLayer& entry : kClipLayers)
      if (engine::AnimationState* state = animation->GetState(entry.state)) state->layer = entry.layer;
    attackAni = animation->GetState("Attack");
    walkAni = animation->GetState("Walk");
  }
  if (meshRender) ownLook_ = meshRender->sharedMaterial;
  thisCollider = GetComponent<engine::SphereCollider>();
  if (!thisCollider) thisCollider = GetComponent<engine::CapsuleCollider>();
  isLive = true;
}

void CreatureBase::Start() {
  SetMaterial(false);
  RestoreStats();
  // The agent halts 0.7 inside the reach, so a creature that has arrived passes the tests against
  // atkDist: with an atkDist of 2 it stops at 1.3.
  if (agent) agent->SetStoppingDistance(creature.atkDist - 0.7f);
}

void CreatureBase::OnEnable() {
  SetMaterial(false);
  LieDown(false);
  // A death stopped the agent; a new life walks again.
  if (agent) agent->SetIsStopped(false);
  if (animation) animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
  if (thisCollider) thisCollider->SetEnabled(true);
  creatureState = CreatureState::Idle;
  RestoreStats();
  // Started by name through the slots, so a controller's overrides are the ones that run.
  StartRoutine("FindBuildTarget", FindBuildTarget());
  StartRoutine(kStateRoutine, CheckCreatureState());
}

void CreatureBase::OnDisable() {
  StopAllRoutines();
  // StopAllRoutines ends RotateTowards without touching this flag. Left true, it would make
  // StartRotation return at once in the next life, and the creature would no longer turn.
  updateRotation = false;
}

void CreatureBase::RestoreStats() {
  // A creature component that NPCMngr never handed a row keeps the values it has.
  if (creature.creatureType == Creature::CreatureType::None) return;
  hp = creature.maxHp;
  atkPower = creature.atkPower;
  walkSpeed = creature.walkSpeed;
  runSpeed = creature.runSpeed;
  SetAttackClipSpeed(creature.atkSpeed);
  // Hiding stops the countdown routines, so a debuff cut off by it is ended here. With a flag left
  // set, a new debuff would only extend a count that no longer runs.
  atkPowerDown = atkSpeedDown = false;
  nearBuildScript = nullptr;
  nearBuildTr = nullptr;
}

void CreatureBase::SetMaterial(bool bright) {
  if (!meshRender) return;
  engine::MaterialPtr look;
  if (NPCMngr::instance) {
    const auto& group = bright ? NPCMngr::instance->BrightMTLGroup : NPCMngr::instance->OriMTLGroup;
    const auto at = static_cast<size_t>(creature.MTLIndex);
    if (creature.MTLIndex >= 0 && at < group.size()) look = group[at];
  }
  // A group without an entry leaves the model the look it was made with.
  meshRender->SetSharedMaterial(look ? look : ownLook_);
}

void CreatureBase::LieDown(bool down) {
  // A model whose "Dead" clip poses its joints falls by that pose; the others are
  // laid on their side here, all at once.
  if (down && animation && animation->PosesJoints("Dead")) return;
  if (meshRender)
    meshRender->transform().SetLocalRotation(down ? engine::AngleAxis(90.0f, {0, 0, 1}) : engine::QuaternionIdentity());
}

void CreatureBase::Fade(const std::string& clip, float seconds) {
  if (animation) animation->CrossFade(clip, seconds);
}

void CreatureBase::SetAttackClipSpeed(float speed) {
  if (attackAni) attackAni->speed = speed;
}

void CreatureBase::SetWalkClipSpeed(float speed) {
  if (walkAni) walkAni->speed = speed;
}

// Without a player the distance to this point is 0, which AimWithinReach takes as within reach;
// HitFoe asks PlayerAlive first, so no blow comes of it.
engine::Vector3 CreatureBase::PlayerPosition() const {
  return playerTr ? playerTr->position() : transform().position();
}

bool CreatureBase::PlayerAlive() const { return DV && DV->playerCtrl && DV->playerCtrl->isLive; }

void CreatureBase::HurtPlayer(float damage) const {
  if (DV && DV->playerCtrl) DV->playerCtrl->Hurt(damage, true);
}

// ---- home points and the leashed chase ----

bool CreatureBase::InCaveZone() {
  return GameMngr::instance && GameMngr::instance->curZone == GameMngr::Zone::Cave;
}

engine::Ref<engine::Transform> CreatureBase::TakeWaypointMarker() {
  engine::Transform* marker = transform().Find("NextWayPoint");
  if (!marker) {
    engine::Log::Warning("에러 : NextWayPoint가 없습니다.");
    return nullptr;
  }
  if (engine::GameObject* manager = engine::FindWithTag("NPCMngr")) marker->SetParent(&manager->transform(), true);
  return marker;
}

void CreatureBase::DropWaypointMarker(const engine::Ref<engine::Transform>& marker) {
  if (engine::Transform* t = marker.Get()) engine::Destroy(&t->gameObject());
}

void CreatureBase::MoveWaypointMarker(const engine::Ref<engine::Transform>& marker, const engine::Vector3& at) {
  if (engine::Transform* t = marker.Get()) t->SetPosition(at);
}

engine::Vector3 CreatureBase::WaypointMarkerPosition(const engine::Ref<engine::Transform>& marker) const {
  const engine::Transform* t = marker.Get();
  return t ? t->position() : transform().position();
}

bool CreatureBase::AimWithinReach() {
  const engine::Transform* structure = nearBuildTr.Get();
  distance = Distance(structure ? structure->position() : PlayerPosition(), transform().position());
  return distance <= creature.atkDist;
}

void CreatureBase::RunAtAim() {
  engine::Transform* structure = nearBuildTr.Get();
  StopRotation();
  creatureState = CreatureState::Trace;
  if (agent) agent->SetSpeed(runSpeed);
  SetWalkClipSpeed(runSpeed * walkAniSpeed);
  target = structure ? engine::Ref<engine::Transform>(structure) : engine::Ref<engine::Transform>(playerTr);
  if (agent) agent->SetDestination(structure ? structure->position() : PlayerPosition());
  Fade(ani.walk_Ani, 0.1f);
}

void CreatureBase::AimAtFoe(bool steer) {
  target = nearBuildTr.IsShown() ? nearBuildTr : engine::Ref<engine::Transform>(playerTr);
  if (!steer || !agent) return;
  if (const engine::Transform* goal = target.Get()) agent->SetDestination(goal->position());
}

// goBack silences FindBuildTarget until HomePass clears it near home, so the foe just left cannot
// restart the chase on the way. Clearing beginTracing lets the search open a new chase after that.
void CreatureBase::GiveUpChase(float walkFade) {
  creatureState = CreatureState::Patrol;
  beginTracing = false;
  goBack = true;
  Fade(ani.walk_Ani, walkFade);
  StopRotation();
}

bool CreatureBase::HomePass(const engine::Ref<engine::Transform>& home) {
  const engine::Vector3 at = WaypointMarkerPosition(home);
  distance = Distance(at, transform().position());
  StopRotation();
  if (distance <= creature.atkDist) {
    goBack = false;
    creatureState = CreatureState::Idle;
    Fade(ani.idle_Ani, 0.1f);
    return true;
  }
  creatureState = CreatureState::Patrol;
  // With runSpeed 4, walkSpeed 2 and walkAniSpeed 1, a creature going back moves at 10 with its
  // clip at 6.8; otherwise it moves at 2 with the clip at 2.
  if (agent) agent->SetSpeed(goBack ? runSpeed * 2.5f : walkSpeed);
  SetWalkClipSpeed(goBack ? runSpeed * walkAniSpeed * 1.7f : walkSpeed * walkAniSpeed);
  target = home;
  if (agent) agent->SetDestination(at);
  Fade(ani.walk_Ani, 0.1f);
  return false;
}

// ---- the state routine, the target search and the turning ----

engine::Routine CreatureBase::CheckCreatureState() { co_await engine::NextFrame{}; }

// Searches, waits delayFrame1 and repeats until isLive falls. During an attack or a walk home the
// search is skipped but the wait is not, so the aim does not change in mid swing.
engine::Routine CreatureBase::FindBuildTarget() {
  while (isLive) {
    if (creatureState != CreatureState::Attack && !goBack) {
      // NearestOf accepts only distances below tempDist, so this is also the limit of the search:
      // an object 1000 or more away is not picked.
      tempDist = 1000;
      tempTargetObj = nullptr;
      targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), creature.findRange, targetMask);
      if (targetsInViewRadius.empty()) {
        nearBuildTr = nullptr;
      } else {
        SearchNearTarget();
        engine::GameObject* found = tempTargetObj.Get();
        if (!found) {
          nearBuildTr = nullptr;
        } else if (found->CompareTag("Structure")) {
          // A "Structure" collider with no structure behind it is nothing to break.
          BuildItem* structure = found->GetComponentInParent<BuildItem>();
          nearBuildTr = structure ? &found->transform() : nullptr;
          nearBuildScript = structure;
          // beginTracing makes this a single step per chase: while it is set, later passes still
          // update the pick but neither set the destination nor change the music again. A creature
          // without firstPcAtk records the structure and is not sent to it here.
          if (structure && creature.firstPcAtk && !beginTracing) {
            target = nearBuildTr;
            if (agent) agent->SetDestination(found->transform().position());
            beginTracing = true;
            if (creature.creatureType == Creature::CreatureType::CaveBoss && GameMngr::instance) {
              GameMngr::instance->caveBossFighting = true;
              if (SoundMngr::instance) SoundMngr::instance->ChangeBGMEvent(0.05f);
            }
          }
        } else if (found->CompareTag("Player")) {
          if (creature.firstPcAtk && !beginTracing) StartTracing();
        }
      }
    }
    co_await delayFrame1;
  }
}

namespace {

// The walk over the last query: the nearest of the accepted kinds; of equal
// distances the one the query returned first.
template <class Accept>
void NearestOf(CreatureBase& self, Accept accept) {
  const engine::Vector3 at = self.transform().position();
  for (engine::Collider* collider : self.targetsInViewRadius) {
    engine::GameObject& object = collider->gameObject();
    if (!accept(object)) continue;
    // Measured between object origins, not surfaces. After the loop dstToTarget belongs to the
    // last accepted object; the nearest one's distance is in tempDist.
    self.dstToTarget = Distance(object.transform().position(), at);
    if (self.dstToTarget < self.tempDist) {
      self.tempDist = self.dstToTarget;
      self.tempTargetObj = &object;
    }
  }
}

}  // namespace

void CreatureBase::SearchNearTarget() {
  NearestOf(*this, [](const engine::GameObject& o) { return o.CompareTag("Structure") || o.CompareTag("Player"); });
}

// Vegetation counts only when its NaturalObject is marked userCreated. Like SearchNearTarget, this
// reads targetsInViewRadius, whose raw pointers do not keep colliders alive, so call it right
// after the query that fills the list.
void CreatureBase::SearchNearTargetWithTree() {
  NearestOf(*this, [](const engine::GameObject& o) {
    if (o.CompareTag("Structure") || o.CompareTag("Player")) return true;
    if (!o.CompareTag("Vegetation")) return false;
    const NaturalObject* tree = o.GetComponent<NaturalObject>();
    return tree && tree->userCreated;
  });
}

// The flag keeps a second routine from starting beside the first. StopRotation only lowers it; the
// loop ends when the routine next wakes.
void CreatureBase::StartRotation() {
  if (updateRotation) return;
  updateRotation = true;
  StartRoutine("RotateTowards", RotateTowards());
}

void CreatureBase::StopRotation() { updateRotation = false; }

void CreatureBase::TurnTowards(const engine::Vector3& to) {
  const engine::Vector3 d = to - transform().position();
  // This check and the one on flat keep normalize from dividing by nearly zero: here when the
  // point is at the creature itself, below when it is straight above or beneath and gives no
  // heading.
  if (glm::length(d) <= 1e-4f) return;
  direction = glm::normalize(d);
  const engine::Vector3 flat(direction.x, 0, direction.z);
  if (glm::length(flat) <= 1e-4f) return;
  const engine::Quaternion wanted = engine::LookRotation(glm::normalize(flat));
  // Turns by a share of the angle left, so the turn slows as it closes: a rotationSpeed of 1.5 and
  // a frame of 0.02 s give a share of 0.03. The cap at 1 keeps a long frame from turning past the
  // goal.
  transform().SetRotation(
      glm::slerp(transform().rotation(), wanted, std::min(1.0f, engine::Time::deltaTime * rotationSpeed)));
}

engine::Routine CreatureBase::RotateTowards() {
  while (updateRotation) {
    const engine::Transform* goal = nearBuildTr.Get();
    TurnTowards(goal ? goal->position() : PlayerPosition());
    co_await engine::NextFrame{};
  }
}

// ---- the hit ----

void CreatureBase::Attack() { HitFoe(1); }

// A picked structure takes the blow in place of the player, with no distance check here; an
// atkPower of 20 and a factor of 1.5 deal it 30. Once its Hurt returns false the pick is dropped,
// and blows go to the player until the search finds another structure.
void CreatureBase::HitFoe(float structureFactor) {
  if (!nearBuildTr) {
    if (!PlayerAlive()) return;
    distance = Distance(PlayerPosition(), transform().position());
    if (distance <= creature.atkDist) HurtPlayer(atkPower);
    return;
  }
  BuildItem* structure = nearBuildScript.Get();
  if (!nearBuildTr.IsShown() || !structure || !structure->Hurt(atkPower * structureFactor)) {
    nearBuildScript = nullptr;
    nearBuildTr = nullptr;
  }
}

// ---- damage, death and the pool ----

bool CreatureBase::HurtFromPlayer(float damage) {
  Hurt(damage);
  return true;
}

bool CreatureBase::CanBeHit() const {
  // After ForceDeath hp stays above 0: a late hit must not bring a second death and its drops.
  return hp > 0 && isLive;
}

// Blood, clip and flash come even with a killing blow, and the state stays Hurt until the caller's
// death step sets Death. From 10 hp, damage of 9 leaves 1 and returns true; 10 or 15 leaves 0 and
// returns false.
bool CreatureBase::TakeHit(float damage, bool fadeHurtClip) {
  if (NPCMngr::instance) CreatureFeedback::Effect(NPCMngr::instance->bloodEffectID, transform());
  creatureState = CreatureState::Hurt;
  if (fadeHurtClip)
    Fade(ani.hurt_Ani, 0.2f);
  else if (animation)
    animation->Blend("Hurt", 1.0f, 0.0f);
  StartRoutine(ChangeMaterial());
  hp -= damage;
  if (hp > 0) return true;
  hp = 0;
  return false;
}

bool CreatureBase::Hurt(float damage) {
  if (!CanBeHit()) return false;
  if (TakeHit(damage, false)) return true;
  Death();
  return false;
}

void CreatureBase::DieInPlace() {
  if (agent) agent->SetIsStopped(true);
  StopRotation();
  creatureState = CreatureState::Death;
  isLive = false;
  if (animation) animation->Blend("Dead", 1.0f, 0.0f);
  LieDown(true);
  if (thisCollider) thisCollider->SetEnabled(false);
}

void CreatureBase::Death() { DieWithDrops(false); }

void CreatureBase::DieWithDrops(bool onTheirChance) {
  DieInPlace();
  DropRowItems(onTheirChance);
  StartRoutine("PushObjectPool", PushObjectPool());
}

void CreatureBase::DropRowItems(bool onTheirChance) {
  const engine::Vector3 at = transform().position();
  if (DropItemMngr* drops = DropItemMngr::instance) {
    if (onTheirChance)
      drops->RandomDropItem(creature.dropItems, at + engine::Vector3(0, 1, 0));
    else
      drops->DropItem(creature.dropItems, at + engine::Vector3(0, 1, 0));
    drops->DropCoin(creature.score, at);
  }
}

void CreatureBase::ForceDeath() {
  DieInPlace();
  StartRoutine("PushObjectPool", PushObjectPool());
}

// The body lies for four seconds first. Hiding comes last because SetActive(false) leads to
// OnDisable, which stops this routine along with the others.
engine::Routine CreatureBase::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  // Only an ordinary animal has a slot in the animal pool to come back to.
  if (NPCMngr::instance && creature.creatureType == Creature::CreatureType::Animal)
    NPCMngr::instance->SpawnAnimalObj(index);
  gameObject().SetActive(false);
}

engine::Routine CreatureBase::ChangeMaterial() {
  SetMaterial(true);
  co_await (GameMngr::instance ? GameMngr::instance->delay15Sec : engine::Seconds{0.15f});
  SetMaterial(false);
}

// ---- debuffs ----

void CreatureBase::AttackPowerDown(float percent, float time) {
  // A hidden creature is refused because its routines are stopped: the flag would be set with no
  // countdown to clear it.
  if (!gameObject().activeInHierarchy() || creature.creatureType == Creature::CreatureType::CaveBoss) return;
  // A repeat restarts the count and takes the new time, even a shorter one, but its percent is
  // ignored, so debuffs do not stack.
  if (atkPowerDown) {
    powerDownCount = 0;
    powerDownMaxCount = time;
    return;
  }
  atkPowerDown = true;
  powerDownMaxCount = time;
  // percent is a fraction of the row's value: 0.3 on an atkPower of 20 leaves 14.
  atkPower = creature.atkPower - creature.atkPower * percent;
  StartRoutine("PowerDownCount", PowerDownCount());
}

engine::Routine CreatureBase::PowerDownCount() {
  powerDownCount = 0;
  while (true) {
    powerDownCount += engine::Time::deltaTime;
    if (powerDownCount > powerDownMaxCount) {
      atkPower = creature.atkPower;
      atkPowerDown = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void CreatureBase::AttackSpeedDown(float percent, float time) {
  if (!gameObject().activeInHierarchy() || creature.creatureType == Creature::CreatureType::CaveBoss) return;
  if (atkSpeedDown) {
    speedDownCount = 0;
    speedDownMaxCount = time;
    return;
  }
  atkSpeedDown = true;
  // The blow comes from an event in the attack clip, so slowing the clip delays the hit as well. A
  // percent of 0.5 turns row speeds of 2 and 4 into 1 and 2.
  SetAttackClipSpeed(creature.atkSpeed * (1 - percent));
  walkSpeed = creature.walkSpeed * (1 - percent);
  runSpeed = creature.runSpeed * (1 - percent);
  SetWalkClipSpeed(runSpeed * walkAniSpeed);
  if (agent) agent->SetSpeed(runSpeed);
  speedDownMaxCount = time;
  StartRoutine("SpeedDownCount", SpeedDownCount());
}

engine::Routine CreatureBase::SpeedDownCount() {
  speedDownCount = 0;
  // Also ends when RestoreStats lowers the flag, which has by then put the row's values back.
  while (atkSpeedDown) {
    speedDownCount += engine::Time::deltaTime;
    if (speedDownCount >= speedDownMaxCount) {
      walkSpeed = creature.walkSpeed;
      runSpeed = creature.runSpeed;
      SetAttackClipSpeed(creature.atkSpeed);
      atkSpeedDown = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
