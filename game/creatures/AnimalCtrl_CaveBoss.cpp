/*
 * Runs a boss fight as a state machine polled by one routine, with two timer routines beside it
 * that only set flags: one makes a skill due, the other ends the wait between plain attacks. The
 * routine puts the boss into Attack or Skill and then leaves it alone; ChangeSpeed(true) or
 * DragonAttackEnd must bring it back to Trace, or it stays in that state until the leash breaks
 * the chase. The leash is tested first, so it ends even a running skill. Death and a broken leash
 * both switch the fight flag and the music back.
 */
#include "game/creatures/AnimalCtrl_CaveBoss.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureAudioCtrl.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/SoundMngr.h"

namespace dv {
namespace {

void FightMusic(bool fighting) {
  if (GameMngr::instance) GameMngr::instance->caveBossFighting = fighting;
  if (SoundMngr::instance) SoundMngr::instance->ChangeBGMEvent(fighting ? 0.05f : 0.03f);
}

}  // namespace

// ---- creation, first run, showing, hiding ----

void AnimalCtrl_CaveBoss::Awake() {
  CreatureBase::Awake();
  creatureAudioCtrl = GetComponentInChildren<CreatureAudioCtrl>();
  curWaypointTr = TakeWaypointMarker();
}

void AnimalCtrl_CaveBoss::OnDestroy() { DropWaypointMarker(curWaypointTr); }

void AnimalCtrl_CaveBoss::Start() {
  CreatureBase::Start();
  // This is the wait between two passes of a chase, so reach, leash and a due skill are noticed up
  // to 0.5 s late.
  delayFrame07 = engine::Seconds{0.5f};
  target = curWaypointTr;
}

void AnimalCtrl_CaveBoss::OnEnable() {
  isLive = true;
  // Home first: the state routine's first pass runs within the base's showing.
  MoveWaypointMarker(curWaypointTr, transform().position());
  // These must be cleared before the base's showing, whose first pass reads them. OnDisable leaves
  // skillCounting as it was, and a stale true with no timer running would keep a new skill count
  // from starting.
  skillCounting = beginTracing = skillAble = attackCoolTime = false;
  skillSec = coolTimeCount = 0;
  CreatureBase::OnEnable();
  if (agent) agent->SetSpeed(walkSpeed);
  SetWalkClipSpeed(walkSpeed * walkAniSpeed);
  creatureState = CreatureState::Idle;
  Fade(ani.idle_Ani, 0.1f);
}

void AnimalCtrl_CaveBoss::OnDisable() {
  CreatureBase::OnDisable();
  beginTracing = false;
  isLive = false;
  skillSec = coolTimeCount = 0;
  StopRotation();
}

// ---- the fight ----

void AnimalCtrl_CaveBoss::StartTracing() {
  if (goBack) return;
  Fade(ani.walk_Ani, 0.2f);
  target = playerTr;
  if (agent) agent->SetDestination(PlayerPosition());
  beginTracing = true;
  FightMusic(true);
}

void AnimalCtrl_CaveBoss::ResumeAgent() {
  // An agent that already moves is left alone, so the message is logged only on a real change.
  if (!agent || !agent->isStopped()) return;
  agent->SetIsStopped(false);
  engine::Log::Info("agent.isStopped = false");
}

void AnimalCtrl_CaveBoss::StartSkillTimer() {
  // The flag is raised before the routine starts, so a later chase pass sees a count under way and
  // does not start a second one.
  skillCounting = true;
  StartRoutine(kSkillTimer, SkillTimeCounting());
}

engine::Routine AnimalCtrl_CaveBoss::CheckCreatureState() {
  while (isLive && InCaveZone()) {
    if (beginTracing) {
      distFromWaypoint = glm::distance(WaypointMarkerPosition(curWaypointTr), transform().position());
      if (distFromWaypoint > creature.limitWaypointDist) {
        GiveUpChase(0.1f);
        ResumeAgent();
        FightMusic(false);
      } else if (creatureState == CreatureState::Skill) {
        // The skill's clip ends it.
      } else if (!skillAble) {
        if (!skillCounting) StartSkillTimer();
        if (!AimWithinReach()) {
          RunAtAim();
        } else if (creatureState != CreatureState::Attack) {
          // The wait counts from the start of the last attack, not its end: with coolTime 2, a
          // clip of 1.5 s leaves about 0.5 s of idling in reach.
          if (attackCoolTime) {
            creatureState = CreatureState::Idle;
            Fade(ani.idle_Ani, 0.1f);
          } else {
            attackCoolTime = true;
            // The attack's events must fire even off screen.
            if (animation) animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
            creatureState = CreatureState::Attack;
            if (!creature.doWide) StartRotation();
            Fade(ani.attack_Ani, 0.2f);
            StartRoutine("AttackTimeCounting", AttackTimeCounting());
          }
        }
        // In reach and attacking: the attack clip's own events end it.
      } else if (creatureState != CreatureState::Attack) {
        creatureState = CreatureState::Skill;
        // Cleared before the cast so one count pays for one skill. The next count starts in
        // ChangeSpeed(true), or on a later chase pass outside the Skill state.
        skillAble = false;
        ChoiceCastingSkill();
      }
    } else if (HomePass(curWaypointTr)) {
      // Dropping the timer with both flags makes the next fight count from zero instead of opening
      // with a skill left over from this one.
      StopRoutine(kSkillTimer);
      skillCounting = false;
      skillAble = false;
    } else {
      ResumeAgent();
    }
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

engine::Routine AnimalCtrl_CaveBoss::SkillTimeCounting() {
  // The length is drawn anew for each count. With 10.4 drawn, skillAble turns true on the first
  // frame where the summed frame times reach 10.4 s.
  const float duration = engine::Random::Range(nextSkillTime.first, nextSkillTime.second);
  skillSec = 0;
  while (true) {
    skillSec += engine::Time::deltaTime;
    if (skillSec >= duration) {
      skillAble = true;
      skillCounting = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine AnimalCtrl_CaveBoss::AttackTimeCounting() {
  attackCoolTime = true;
  coolTimeCount = 0;
  while (true) {
    coolTimeCount += engine::Time::deltaTime;
    if (coolTimeCount > coolTime) {
      attackCoolTime = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void AnimalCtrl_CaveBoss::RefreshTarget() {
  // The structure's transform and script are dropped together, so neither outlives the other as a
  // target.
  if (nearBuildTr.IsShown()) {
    target = nearBuildTr;
    return;
  }
  nearBuildScript = nullptr;
  nearBuildTr = nullptr;
  target = playerTr;
}

void AnimalCtrl_CaveBoss::ChangeSpeed(bool move) {
  if (!move) {
    // A standing cast still depends on its clip's events, so the clip has to play on off screen.
    if (animation) animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
    if (agent) agent->SetIsStopped(true);
    StopRotation();
    return;
  }
  if (animation) animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
  // If the boss died during the cast, only the culling and the target are reset; it is not set
  // moving again.
  if (isLive) {
    if (agent) agent->SetIsStopped(false);
    creatureState = CreatureState::Trace;
    Fade(ani.idle_Ani, 0.1f);
    StartRotation();
    if (beginTracing && !skillCounting) StartSkillTimer();
  }
  RefreshTarget();
}

void AnimalCtrl_CaveBoss::DragonAttackEnd() {
  if (animation) animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
  // A breath that ends after a skill has begun must not pull the boss out of that skill.
  if (isLive && creatureState != CreatureState::Skill) {
    if (agent) agent->SetIsStopped(false);
    creatureState = CreatureState::Trace;
    Fade(ani.idle_Ani, 0.1f);
    StartRotation();
  }
  RefreshTarget();
}

// ---- the hits ----

void AnimalCtrl_CaveBoss::Attack() {
  if (!isLive || !InCaveZone()) return;
  HitFoe(kStructureFactor);
}

void AnimalCtrl_CaveBoss::WideAttack(float attackRange, float multiply) {
  targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), attackRange, targetMask);
  for (engine::Collider* collider : targetsInViewRadius) {
    engine::GameObject& hit = collider->gameObject();
    if (hit.CompareTag("Player")) {
      // With atkPower 100 and multiply 2, HurtPlayer gets 60 and a structure 200 for each of its
      // colliders in range.
      HurtPlayer(atkPower * 0.6f);
    } else if (hit.CompareTag("Structure")) {
      if (BuildItem* structure = hit.GetComponentInParent<BuildItem>()) structure->Hurt(atkPower * multiply);
    }
  }
  targetsInViewRadius.clear();
  // The state is left as it is here; the end of the skill or attack returns it to Trace.
  AimAtFoe(true);
}

// ---- damage and death ----

bool AnimalCtrl_CaveBoss::HurtFromPlayer(float damage) {
  Hurt(damage);
  return true;
}

bool AnimalCtrl_CaveBoss::Hurt(float damage) { return HurtWithMotion(damage, true); }

bool AnimalCtrl_CaveBoss::HurtWithMotion(float damage, bool motion) {
  if (!CanBeHit()) return false;
  if (NPCMngr::instance) CreatureFeedback::Effect(NPCMngr::instance->bloodEffectID, transform());
  // StartTracing fades in the walk clip, which would disturb a skill being cast, so a hit during
  // one does not start the chase.
  if (!beginTracing && creatureState != CreatureState::Skill) StartTracing();
  if (motion) {
    if (creatureState == CreatureState::Skill || creatureState == CreatureState::Attack) {
      // Only the sound plays here: replacing the state or the clip would lose the events that
      // finish the attack or skill.
      if (creatureAudioCtrl) Sound(creatureAudioCtrl->crtAudio.hurt);
    } else {
      // The Hurt state needs no ending of its own, since the next chase pass treats it like any
      // state other than Skill or Attack.
      creatureState = CreatureState::Hurt;
      Fade(ani.hurt_Ani, 0.2f);
    }
  }
  StartRoutine(ChangeMaterial());
  hp -= damage;
  if (hp > 0) return true;
  // A blow larger than what is left, such as 50 against 30, would leave -20, so hp is set to 0
  // before the death runs.
  hp = 0;
  Death();
  return false;
}

void AnimalCtrl_CaveBoss::Death() {
  if (creature.creatureID == kSpiderID) KillAllBaby();
  DieWithDrops(false);
  FightMusic(false);
  EffectHere(kStarFallEffect);
  if (NPCMngr::instance)
    NPCMngr::instance->DeathCaveBoss(creature.creatureID, transform().position() + engine::Vector3(0, 1, 0));
}

engine::Routine AnimalCtrl_CaveBoss::PushObjectPool() {
  co_await engine::Seconds{5.0f};
  // A boss comes once per cave: nothing asks for it again.
  gameObject().SetActive(false);
}

void AnimalCtrl_CaveBoss::Sound(const engine::AudioClipPtr& clip) const {
  CreatureFeedback::Sound3D(clip, transform().position());
}

void AnimalCtrl_CaveBoss::EffectHere(int effectID) { CreatureFeedback::Effect(effectID, transform()); }

void AnimalCtrl_CaveBoss::ShowPart(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (engine::GameObject* o = part.Get()) o->SetActive(shown);
}

void AnimalCtrl_CaveBoss::SetSkillClips(std::initializer_list<SkillClip> clips) {
  if (!animation) return;
  // A name for which the model has no clip is skipped.
  for (const SkillClip& skill : clips)
    if (engine::AnimationState* state = animation->GetState(skill.name)) {
      state->layer = 4;
      state->speed = skill.speed;
    }
}

}  // namespace dv
