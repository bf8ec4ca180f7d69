/*
 * Adds a charged area skill to the combat pet's chase and strikes. InReach chooses between the
 * attack and skill clips; the first attack starts SkillTimeCounting, whose end sets skillAble, and
 * the next InReach spends it. Skill then halts the pet and starts the waves, and EndSkill lets it
 * move and strike again. The flags skillCounting, skillAble and skilling mark the three stages,
 * and losing the target resets the first two.
 */
#include "game/player/pets/PetCtrl_BossPet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/EffectMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

constexpr int kEffectObjects = 2;
constexpr int kFireBreathEffect = 63;
constexpr int kQuickSkillPet = 45;

}  // namespace

void PetCtrl_BossPet::StartSet(int petIndex, bool isPlayerPet) {
  // Calls the base's set-up directly, not the combat pet's, which would set a critical chance and
  // start the target routines a second time.
  PetAIBase::StartSet(petIndex, isPlayerPet);
  if (!StartSetDone()) return;
  engine::GameObject* player = playerTr.Get();
  playerCtrl = player ? player->GetComponent<PlayerCtrl>() : nullptr;
  if (animation)
    if (engine::AnimationState* skill = animation->GetState("PetSkill")) {
      skill->layer = 3;
      skill->speed = petIndex == kQuickSkillPet ? 1.1f : 0.7f;
    }
  // Made once: a pet set up again keeps its two.
  if (effectList.empty() && effectPrefab) {
    engine::Transform* holder = EffectMngr::instance ? &EffectMngr::instance->transform() : nullptr;
    for (int i = 0; i < kEffectObjects; ++i) {
      engine::GameObject* effect =
          engine::Resources::Instantiate(effectPrefab, engine::Vector3(0.0f), engine::QuaternionIdentity());
      if (!effect) break;
      if (holder) effect->transform().SetParent(holder, true);
      effect->SetActive(false);
      effectList.emplace_back(effect);
    }
  }
  StartTargetRoutines();
  if (pet.petType == Pet::PetType::BossPet) StartRoutine("PlayerHealCounting", PlayerHealCounting());
}

engine::Routine PetCtrl_BossPet::PlayerHealCounting() {
  return HealPlayerCounting(playerCtrl, nextHealTime, 0.15f, &timeCount);
}

// Each new target has to be fought for a full count before the skill is ready. A skill clip
// already playing is left alone: skilling stays set until EndSkill, and waves under way go on.
void PetCtrl_BossPet::EndTracing() {
  PetCtrl_Combat::EndTracing();
  if (skillCounting) {
    skillCounting = false;
    StopRoutine("SkillTimeCounting");
  }
  skillAble = false;
}

void PetCtrl_BossPet::InReach() {
  // InReach can be called again while the skill clip plays; without this return the attack clip
  // would replace it.
  if (skilling) return;
  if (skillAble) {
    skillAble = false;
    skilling = true;
    CrossFade(skill_Ani, 0.1f);
    return;
  }
  CrossFade(ani.attack_Ani, 0.1f);
  // Later strikes leave a running count alone, since restarting it at each strike would keep
  // putting the skill off.
  if (!skillCounting) {
    skillCounting = true;
    StartRoutine("SkillTimeCounting", SkillTimeCounting());
  }
}

engine::Routine PetCtrl_BossPet::SkillTimeCounting() {
  co_await CountUp(engine::Random::Range(nextSkillTime.first, nextSkillTime.second), &skillSec);
  skillAble = true;
  skillCounting = false;
}

void PetCtrl_BossPet::Attack() {
  if (!Playing()) return;
  CreatureBase* enemy = LiveTarget();
  if (!enemy) return;
  // Measured at the hit frame, because the target may have moved off since the clip began; a miss
  // keeps the target.
  distance = glm::distance(enemy->transform().position(), transform().position());
  if (distance <= pet.atkDist && !enemy->Hurt(pet.atkPower)) EndTracing();
}

engine::Vector3 PetCtrl_BossPet::EffectAt() const { return effectPos ? effectPos->position() : transform().position(); }

void PetCtrl_BossPet::Skill() {
  // The pet stands still and stops turning until EndSkill undoes both, also when no effect is free
  // below.
  if (agent) agent->SetIsStopped(true);
  StopRotation();
  feedback::Sound3D(skill_Sound, transform().position());
  engine::GameObject* effect = nullptr;
  for (const engine::Ref<engine::GameObject>& candidate : effectList)
    if (engine::GameObject* object = candidate.Get(); object && !object->activeSelf()) {
      // An inactive object counts as free, so the two are used again in turn instead of new ones
      // being made.
      effect = object;
      break;
    }
  // Both still playing: the skill plays without its waves.
  if (!effect) return;
  const engine::Vector3 at = EffectAt();
  effect->transform().SetPositionAndRotation(at, transform().rotation());
  effect->SetActive(true);
  // The centre is put on the ground: an effect at (2, 1.2, 3) gives waves around (2, 0, 3).
  StartRoutine("WideAttackSphere", WideAttackSphere({at.x, 0, at.z}));
}

// Each wave searches the circle afresh, so a creature that walks in late is struck by the
// remaining waves and one that stays is struck by all. With an attack power of 10, a wave deals 25
// and the three together 75. IsHunting is not asked here, so creatures it turns down are struck
// too.
engine::Routine PetCtrl_BossPet::WideAttackSphere(engine::Vector3 centerPos) {
  for (int wave = 0; wave < wideSKill_Number; ++wave) {
    skillTargets = engine::Physics::OverlapSphere(centerPos, wideSkill_Radius, targetMask);
    for (engine::Collider* found : skillTargets) {
      engine::GameObject& object = found->gameObject();
      if (!object.CompareTag("Creature")) continue;
      CreatureBase* creature = object.GetComponent<CreatureBase>();
      if (!creature) continue;
      creature->Hurt(pet.atkPower * skillPowerUp);
      if (wave == 0 && hitTargetEffect > 0) {
        const engine::Vector3 at = object.transform().position();
        feedback::Effect(hitTargetEffect, {at.x, 0.7f, at.z});
      }
    }
    // These are plain pointers, so they are not kept across the wait, during which a collider may
    // be destroyed.
    skillTargets.clear();
    if (const CreatureBase* traced = nearEnemyScript.Get(); traced && !traced->isLive) EndTracing();
    co_await engine::Seconds{wideSkill_WaitSec};
  }
}

void PetCtrl_BossPet::EndSkill() {
  // With skilling cleared, InReach can choose clips again; its next attack starts a new count
  // towards the skill.
  petState = PetState::Attack;
  skilling = false;
  if (agent) agent->SetIsStopped(false);
  StartRotation();
  CrossFade(ani.attack_Ani, 0.1f);
}

void PetCtrl_BossPet::DragonAttack() {
  if (effectPos) feedback::RotateEffect(kFireBreathEffect, *effectPos);
}

}  // namespace dv
