#pragma once
// The great webworm of the cave. Its skills are the poison spit (a warning
// square, then a pool of poison in front of it that hurts and slows the player
// who steps in and eats away at structures for about ten seconds) and the sweep
// (a warning circle, then a turn about itself that hits everything close by,
// after which it moves at three times its run speed).
#include "engine/audio/Audio.h"
#include "game/creatures/AnimalCtrl_CaveBoss.h"

namespace dv {

class CaveBoss_Webworm : public AnimalCtrl_CaveBoss {
 public:
  float turnAttackRange = 2.8f;
  engine::Ref<engine::GameObject> redAreaSquare;
  engine::Ref<engine::GameObject> redAreaCircle;
  int effectID_Poison = 60;
  int effectID_Turn = 61;
  engine::AudioClipPtr sound_ReadyPoison, sound_SpitPoison, sound_Turning, sound_Thump;

  void Awake() override;
  void OnDisable() override;

  void SkillA_Ready() override;
  void SkillA() override;
  void SkillA_Damage() override;
  void SkillB_Ready() override;
  void SkillB() override;
  void SkillC_Ready() override;
  void ChoiceCastingSkill() override;
};

}  // namespace dv
