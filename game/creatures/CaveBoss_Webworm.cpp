/*
 * Carries out a cave boss's two attacks as warning areas, sounds, effects and one area hit.
 * ChoiceCastingSkill draws which clip to fade to; the skill methods each handle one moment, and
 * some hide an area that an earlier one showed.
 */
#include "game/creatures/CaveBoss_Webworm.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/random/Random.h"
#include "game/interface/EffectMngr.h"

namespace dv {
namespace {

constexpr int kDustSmallEffect = 12;
constexpr float kSweepFactor = 3.3f;

}  // namespace

void CaveBoss_Webworm::Awake() {
  AnimalCtrl_CaveBoss::Awake();
  SetSkillClips({{"SkillA", 0.9f}, {"SkillB", 0.6f}});
}

// Hiding the boss between a warning and the step that ends it would leave the area showing, so
// both are cleared here.
void CaveBoss_Webworm::OnDisable() {
  AnimalCtrl_CaveBoss::OnDisable();
  ShowPart(redAreaSquare, false);
  ShowPart(redAreaCircle, false);
}

void CaveBoss_Webworm::ChoiceCastingSkill() {
  if (engine::Random::Range(0, 101) <= 51) {
    Fade(skill_Ani.at(0), 0.1f);
    return;
  }
  Fade(skill_Ani.at(1), 0.1f);
  // A runSpeed of 2 gives 6. The field itself is unchanged, so a later SetSpeed from it, as in
  // RunAtAim, ends the rush.
  if (agent) agent->SetSpeed(runSpeed * 3);
}

// ---- the poison spit ----

void CaveBoss_Webworm::SkillA_Ready() {
  ShowPart(redAreaSquare, true);
  Sound(sound_ReadyPoison);
}

void CaveBoss_Webworm::SkillA() { ShowPart(redAreaSquare, false); }

void CaveBoss_Webworm::SkillA_Damage() {
  if (!isLive) return;
  if (EffectMngr::instance) EffectMngr::instance->SetActiveRotateObject(effectID_Poison, transform());
  Sound(sound_SpitPoison);
}

// ---- the sweep ----

void CaveBoss_Webworm::SkillB_Ready() {
  ShowPart(redAreaCircle, true);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kDustSmallEffect, transform().position());
  Sound(sound_Turning);
}

void CaveBoss_Webworm::SkillB() {
  if (!isLive) return;
  Sound(sound_Thump);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveRotateObject(effectID_Turn, transform());
  WideAttack(turnAttackRange, kSweepFactor);
}

void CaveBoss_Webworm::SkillC_Ready() { ShowPart(redAreaCircle, false); }

}  // namespace dv
