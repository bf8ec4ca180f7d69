/*
 * Moves a pet after the player and lends the kinds that go after targets their search, chase and
 * heal routines. StartSet comes first: it copies the table row and finds the agent, the clips and
 * the player that the later steps read. The state routines then run a pass, wait and run again,
 * with petState carrying the last decision from pass to pass. For the kinds with targets, a search
 * routine and a trace routine run side by side and meet in TracedObject and beginTracing, while
 * turning runs in a routine of its own until updateRotation falls.
 */
#include "game/player/PetAIBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/PetHatDatabase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/player/pets/PetAudioCtrl.h"

namespace dv {
namespace {

constexpr int kVanishEffect = 30;
constexpr int kDrawLimit = 10000;
constexpr float kHealReach = 7;

}  // namespace

void PetAIBase::Awake() { petAudioCtrl = GetComponentInChildren<PetAudioCtrl>(); }

void PetAIBase::OnlyAttackSound() const {
  if (petAudioCtrl) petAudioCtrl->OnlyAttackSound();
}

bool PetAIBase::Playing() const { return !GameMngr::instance || GameMngr::instance->isPlay; }

void PetAIBase::StartSet(int petIndex, bool isPlayerPet) {
  const Pet* row = PetHatDatabase::instance ? PetHatDatabase::instance->PetAt(petIndex) : nullptr;
  if (!row) return;
  if (DVSystem* DV = engine::OnTagged<DVSystem>("GameManager"); DV && DV->balanceMngr) mapSize = DV->balanceMngr->mapSize;
  animation = gameObject().GetComponentInChildren<engine::Animation>();
  // StartSetDone tests this pointer, so on a fresh pet it stays false when the row was not found.
  petTr = &gameObject();
  playerTr = engine::FindWithTag("Player");
  criFXTr = transform().Find("FXPos");
  agent = gameObject().GetComponent<engine::NavAgent>();
  if (animation) {
    // Walk and Idle share layer 1, Wait lies above them on 2 and Attack on 3. A clip the model
    // lacks is skipped.
    for (const auto& [clip, layer] : {std::pair{"Attack", 3}, {"Walk", 1}, {"Wait", 2}, {"Idle", 1}})
      if (engine::AnimationState* state = animation->GetState(clip)) state->layer = layer;
    walkAni = animation->GetState("Walk");
  }
  pet = *row;
  playerPet = isPlayerPet;
  if (animation) animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
  // Stopping 0.4 inside atkDist lets an arrived pet pass the reach test of TraceEveryPass instead
  // of halting just outside it: an atkDist of 2 stops the agent at 1.6.
  if (agent) agent->SetStoppingDistance(pet.atkDist - 0.4f);
  petState = PetState::Idle;
  CrossFade(ani.idle_Ani, 0.1f);
  WalkAt(pet.walkSpeed);
  // A count cut off before its end would leave this raised, and GoIdle would then start no new
  // one.
  waitMotionCounting = false;
  if (agent) agent->SetEnabled(true);
}

void PetAIBase::CrossFade(const char* clip, float fade) {
  if (animation) animation->CrossFade(clip, fade);
}

void PetAIBase::WalkAt(float rowSpeed) {
  if (agent) agent->SetSpeed(rowSpeed);
  // The clip's speed follows the ground speed, so the same walk clip serves for running, only
  // faster.
  if (walkAni) walkAni->speed = rowSpeed * walkAniSpeed;
}

// With the player gone the pet's own place stands in, so the distance reads 0 and a follow pass
// settles into idle.
engine::Vector3 PetAIBase::PlayerAt() const {
  const engine::GameObject* player = playerTr.Get();
  return player ? player->transform().position() : transform().position();
}

engine::Vector3 PetAIBase::FXAt() const { return criFXTr ? criFXTr->position() : transform().position(); }

engine::Routine PetAIBase::CheckCreatureState() { co_await engine::NextFrame{}; }

engine::Routine PetAIBase::FollowEverySecond() {
  for (;;) {
    FollowStep(false);
    co_await delayFrame1;
  }
}

void PetAIBase::GoIdle() {
  petState = PetState::Idle;
  CrossFade(ani.idle_Ani, 0.1f);
  // Each pass near the player comes through here, so the flag is what keeps one fidget count going
  // instead of a new one per pass.
  if (!waitMotionCounting) StartRoutine("CheckWaitingMotionTime", CheckWaitingMotionTime());
}

// Two borders keep the pet from flickering between walking and resting. With an atkDist of 2 and a
// followDist of 4, a resting pet 3 away stays where it is, while one already following at 3 goes
// on until it is nearer than 2.
void PetAIBase::FollowStep(bool turns) {
  const engine::Vector3 player = PlayerAt();
  distance = glm::distance(player, transform().position());
  if (distance > pet.limitDist) {
    petState = PetState::Follow;
    CrossFade(ani.walk_Ani, 0.1f);
    WalkAt(pet.walkSpeed);
    ForceMoveNearPlayer();
  } else if (petState == PetState::Follow) {
    if (distance < pet.atkDist) return GoIdle();
    // Beyond half of limitDist it runs: with a limitDist of 20, from just over 10.
    WalkAt(distance > pet.limitDist * 0.5f ? pet.runSpeed : pet.walkSpeed);
    target = playerTr;
    if (agent) agent->SetDestination(player);
    CrossFade(ani.walk_Ani, 0.1f);
  } else if (distance <= pet.followDist) {
    if (turns) StopRotation();
    GoIdle();
  } else {
    petState = PetState::Follow;
    if (turns) StartRotation();
    WalkAt(pet.walkSpeed);
    target = playerTr;
    if (agent) agent->SetDestination(player);
    CrossFade(ani.walk_Ani, 0.1f);
  }
}

void PetAIBase::StartRotation() {
  // A second loop beside the first would turn the pet twice per frame.
  if (updateRotation) return;
  updateRotation = true;
  StartRoutine("RotateTowards", RotateTowards());
}

engine::Routine PetAIBase::RotateTowards() {
  while (updateRotation) {
    if (const engine::GameObject* aim = target.Get()) {
      const engine::Vector3 to = aim->transform().position() - transform().position();
      // A zero vector cannot be normalized, so on the target's exact spot the last direction
      // stands.
      if (glm::length(to) > 0) direction = glm::normalize(to);
      // Only x and z count, which keeps the pet upright. A target straight above gives no heading,
      // and the pet is not turned.
      if (direction.x != 0 || direction.z != 0) {
        const engine::Quaternion look = engine::LookRotation({direction.x, 0, direction.z});
        // Each frame closes a share of the angle still left, about a sixtieth at 60 frames a
        // second and rotationSpeed 1, so the turn slows as it nears its end.
        transform().SetRotation(engine::Slerp(transform().rotation(), look, engine::Time::deltaTime * rotationSpeed));
      }
    }
    co_await engine::NextFrame{};
  }
}

void PetAIBase::SetDefaultState() {
  CrossFade(ani.idle_Ani, 0.2f);
  if (!waitMotionCounting) StartRoutine("CheckWaitingMotionTime", CheckWaitingMotionTime());
}

engine::Routine PetAIBase::CheckWaitingMotionTime() {
  waitMotionCounting = true;
  elapsedTime = 0;
  const float wait = engine::Random::Range(waitMotionTime.first, waitMotionTime.second);
  // Leaving Idle ends the count without a fidget. Both ways out lower waitMotionCounting, since
  // GoIdle and SetDefaultState start a count only while it is down.
  while (petState == PetState::Idle) {
    elapsedTime += engine::Time::deltaTime;
    if (elapsedTime >= wait) {
      waitMotionCounting = false;
      CrossFade(ani.wait_Ani, 0.2f);
      co_return;
    }
    co_await engine::NextFrame{};
  }
  waitMotionCounting = false;
}

void PetAIBase::ForceMoveNearPlayer() {
  const engine::Vector3 player = PlayerAt();
  // Outside the field this point is used as it stands, without a test against the map's edge.
  engine::Vector3 to{player.x + 1, 0, player.z};
  const GameMngr* game = GameMngr::instance;
  if (!game || game->curZone == GameMngr::Zone::Field) {
    // mapSize is half the square's side: 50 allows x and z strictly between -50 and 50.
    const float edge = static_cast<float>(mapSize);
    auto inside = [edge](float x, float z) { return -edge < x && x < edge && -edge < z && z < edge; };
    bool found = false;
    // Near the edge some draws fall outside and are repeated: with an edge of 50 and the player at
    // x = 49, an x offset of 1 or more is refused. The limit ends the loop for a player so far out
    // that no draw can land inside.
    for (int i = 0; i < kDrawLimit && !found; ++i) {
      to = {player.x + engine::Random::Range(-2.0f, 2.0f), 0, player.z + engine::Random::Range(-2.0f, 2.0f)};
      found = inside(to.x, to.z);
    }
    // A player outside the square: the nearest of a fixed set of points, else stay.
    for (float dx = -2; dx <= 2 && !found; dx += 0.5f)
      for (float dz = -2; dz <= 2 && !found; dz += 0.5f)
        if (inside(player.x + dx, player.z + dz)) {
          to = {player.x + dx, 0, player.z + dz};
          found = true;
        }
    if (!found) return;
  }
  // The agent is asked to jump first; the transform is set directly only when there is no agent or
  // its Warp reports failure.
  if (!agent || !agent->Warp(to)) transform().SetPosition(to);
  // The position is read after the move, so the effect shows where the pet arrives.
  feedback::Effect(kVanishEffect, transform().position());
}

}  // namespace dv

namespace dv {

engine::Routine PetAIBase::SearchEverySecond() {
  for (;;) {
    if (petState != PetState::Attack && !TracedObject()) SearchTarget();
    co_await delayFrame1;
  }
}

void PetAIBase::StartTargetRoutines() {
  // Dropping the target before the routines start lets the first pass begin with following the
  // player.
  EndTracing();
  target = playerTr;
  if (agent) agent->SetDestination(PlayerAt());
  StartRoutine("CheckCreatureState", CheckCreatureState());
  StartRoutine("FindBuildTarget", SearchEverySecond());
}

void PetAIBase::TraceTo(engine::GameObject& aim) {
  target = &aim;
  if (agent) agent->SetDestination(aim.transform().position());
  CrossFade(ani.walk_Ani, 0.2f);
  beginTracing = true;
}

engine::Routine PetAIBase::TraceEveryPass() {
  for (;;) {
    engine::GameObject* aim = beginTracing ? TracedObject() : nullptr;
    // A target whose object is gone altogether is no target.
    if (beginTracing && !aim) EndTracing();
    // The order of these tests is the priority: the player beyond limitDist calls the pet back
    // even from a target within reach. The field distance holds the range to the player in the
    // first test and to the target in the second.
    if (!aim) {
      FollowStep(true);
    } else if (distance = glm::distance(PlayerAt(), transform().position()); distance > pet.limitDist) {
      petState = PetState::Follow;
      CrossFade(ani.walk_Ani, 0.1f);
      WalkAt(pet.walkSpeed);
      ForceMoveNearPlayer();
      StopRotation();
      EndTracing();
    } else if (distance = glm::distance(aim->transform().position(), transform().position());
               distance <= pet.atkDist) {
      // The hits come from the attack clip's events, which must fire off screen too.
      if (animation) animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
      // This state also holds SearchEverySecond back until a later pass changes it.
      petState = PetState::Attack;
      StartRotation();
      InReach();
    } else {
      StopRotation();
      petState = PetState::Trace;
      WalkAt(pet.runSpeed);
      target = aim;
      if (agent) agent->SetDestination(aim->transform().position());
      CrossFade(ani.walk_Ani, 0.1f);
    }
    // The flag is read after the pass, so a change made during the pass already sets this wait.
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

engine::GameObject* PetAIBase::SearchNearest(const char* tag, const std::function<bool(engine::GameObject&)>& accept) {
  tempDist = 1000;
  tempTargetObj = nullptr;
  const engine::Vector3 at = transform().position();
  targetsInViewRadius = engine::Physics::OverlapSphere(at, findRange, targetMask);
  for (engine::Collider* found : targetsInViewRadius) {
    engine::GameObject& object = found->gameObject();
    if (!object.CompareTag(tag) || !accept(object)) continue;
    // This measures to the object's origin while the sphere finds colliders, so a large object can
    // give more than findRange.
    dstToTarget = glm::distance(object.transform().position(), at);
    if (tempDist > dstToTarget) {
      tempDist = dstToTarget;
      tempTargetObj = &object;
    }
  }
  return tempTargetObj.Get();
}

// The routine writes through this pointer across frames, so the counter must outlive it. A wait of
// 0 ends at once, and a longer one may overshoot by part of a frame.
engine::Routine PetAIBase::CountUp(float wait, float* counted) {
  *counted = 0;
  while (*counted < wait) {
    co_await engine::NextFrame{};
    *counted += engine::Time::deltaTime;
  }
}

engine::Routine PetAIBase::HealPlayerCounting(PlayerCtrl* player, std::pair<float, float> waits, float maxShare,
                                              float* timeCount) {
  for (;;) {
    co_await CountUp(engine::Random::Range(waits.first, waits.second), timeCount);
    // Out of reach, the finished count is lost and a new wait is drawn from the full range.
    if (!player || glm::distance(PlayerAt(), transform().position()) >= kHealReach) continue;
    if (player->hp < player->hp_Max) OnlyAttackSound();
    feedback::Effect(criFXID, FXAt());
    co_await delayFrame1;
    // With an hp_Max of 100 and a maxShare of 0.1 this heals 7 to 10. A maxShare below 0.07 would
    // put the bounds in reverse order.
    player->Heal(engine::Random::Range(player->hp_Max * 0.07f, player->hp_Max * maxShare));
  }
}

}  // namespace dv
