#pragma once
// A boss pet fights as the combat pet does, without critical strikes, and builds
// up an area skill while it fights: some seconds after its first strike at a
// target its next strike is the skill clip, whose event sends waves into a small
// circle in front of it. Now and then it heals a player near it.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/resources/Resources.h"
#include "game/player/pets/PetCtrl_Combat.h"

namespace dv {

class PetCtrl_BossPet : public PetCtrl_Combat {
 public:
  PlayerCtrl* playerCtrl = nullptr;
  std::pair<float, float> nextHealTime{180, 480};
  float timeCount = 0;
  const char* skill_Ani = "PetSkill";
  engine::AudioClipPtr skill_Sound;
  engine::ModelPtr effectPrefab;  // hides itself once it has played
  std::vector<engine::Ref<engine::GameObject>> effectList;
  engine::Transform* effectPos = nullptr;  // where the skill and the fire breath show
  std::vector<engine::Collider*> skillTargets;
  std::pair<float, float> nextSkillTime{5, 10};
  int wideSKill_Number = 3;
  float wideSkill_WaitSec = 0.41f;
  float wideSkill_Radius = 1.5f;
  float skillPowerUp = 2.5f;
  int hitTargetEffect = -1;  // shown on each creature the first wave strikes; none at 0 or less
  bool skillCounting = false;
  bool skillAble = false;
  bool skilling = false;
  float skillSec = 0;

  void StartSet(int petIndex, bool playerPet) override;
  void EndTracing() override;
  void Attack() override;
  void Skill() override;
  void EndSkill() override;
  void DragonAttack() override;
  engine::Routine SkillTimeCounting();
  engine::Routine WideAttackSphere(engine::Vector3 centerPos);
  engine::Routine PlayerHealCounting();

 protected:
  // Within reach: the skill clip when the skill is ready, else the attack clip and
  // the skill's count; nothing new while the skill plays.
  void InReach() override;

 private:
  engine::Vector3 EffectAt() const;
};

}  // namespace dv
