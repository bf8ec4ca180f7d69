#pragma once
// The relay on a pet's animated child: the model's clips call it by name at their
// marked frames (the attack clip's hit, the skill's waves and end, the fire
// breath, the end of the fidget), and it plays the pet's attack sound.
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace dv {

class PetAIBase;

class PetAudioCtrl : public engine::Behaviour {
 public:
  PetAIBase* petBase = nullptr;  // on this object or a parent
  engine::AudioClipPtr attackAudio;

  void Awake() override;

  // The hit frame: the pet's hit, its sound, and the clip visible-only again.
  void AttackOn();
  void Call_Skill();
  void Call_EndSkill();
  void Call_DragonAttack();
  void IdleOn() {}
  void SetDefaultState();
  // The attack sound alone, for the gifts and heals.
  void OnlyAttackSound() const;

 private:
  void AnimateOnlyWhileSeen() const;
};

}  // namespace dv
