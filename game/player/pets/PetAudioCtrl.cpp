/*
 * Passes named messages on to the pet's logic, found on this object or above it. Awake stores the
 * pet and binds each message name to a method; most of these methods call the pet's method for
 * that moment, and the hit and the skill's end also reset when the clip is animated.
 */
#include "game/player/pets/PetAudioCtrl.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "game/player/PetAIBase.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void PetAudioCtrl::Awake() {
  petBase = GetComponentInParent<PetAIBase>();
  // The names must match the messages sent letter for letter, since they are the link between
  // sender and method.
  OnMessage("AttackOn", [this] { AttackOn(); });
  OnMessage("Call_Skill", [this] { Call_Skill(); });
  OnMessage("Call_EndSkill", [this] { Call_EndSkill(); });
  OnMessage("Call_DragonAttack", [this] { Call_DragonAttack(); });
  OnMessage("IdleOn", [this] { IdleOn(); });
  OnMessage("SetDefaultState", [this] { SetDefaultState(); });
}

void PetAudioCtrl::AnimateOnlyWhileSeen() const {
  if (petBase && petBase->animation) petBase->animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
}

void PetAudioCtrl::AttackOn() {
  if (!petBase) return;
  petBase->Attack();
  // The sound follows the call whatever Attack did, so a strike that misses is heard too.
  OnlyAttackSound();
  AnimateOnlyWhileSeen();
}

void PetAudioCtrl::Call_Skill() {
  if (petBase) petBase->Skill();
}

void PetAudioCtrl::Call_EndSkill() {
  if (!petBase) return;
  petBase->EndSkill();
  AnimateOnlyWhileSeen();
}

void PetAudioCtrl::Call_DragonAttack() {
  if (petBase) petBase->DragonAttack();
}

void PetAudioCtrl::SetDefaultState() {
  if (petBase) petBase->SetDefaultState();
}

void PetAudioCtrl::OnlyAttackSound() const { feedback::Sound3D(attackAudio, transform().position()); }

}  // namespace dv
