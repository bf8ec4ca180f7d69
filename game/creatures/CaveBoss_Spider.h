#pragma once
// The spider of the cave. Its skills are the cobwebs (three or four warning
// circles on free ground around the player, then a cobweb on each) and the
// hatching (a hit all around it and three to five hatchlings that run at the
// player, never more than eight at once). Its hatchlings die with it.
#include <vector>

#include "engine/audio/Audio.h"
#include "game/creatures/AnimalCtrl_CaveBoss.h"

namespace dv {

class CaveBoss_Spider : public AnimalCtrl_CaveBoss {
 public:
  static constexpr int kCobwebID = 72;

  float wideAttackRange = 3;
  engine::Ref<engine::GameObject> redAreaCircle;
  std::vector<engine::Ref<AnimalCtrl_CaveBossBaby>> babyScripts;
  std::vector<engine::Vector3> summonPosList;
  int effectID_redCircle = 59;
  int babyMaxCount = 8;
  engine::AudioClipPtr sound_ReadyCobweb, sound_Cobweb, sound_ReadyHatch, sound_Hatch;

  void Awake() override;
  void OnDisable() override;

  void SkillA_Ready() override;
  void SkillA() override;
  void SkillB_Ready() override;
  void SkillB() override;
  void RemoveBaby(AnimalCtrl_CaveBossBaby* baby) override;
  void KillAllBaby() override;
  void ChoiceCastingSkill() override;

  engine::Routine SpawnBaby(int babyAmount);
};

}  // namespace dv
