#pragma once
// The dragons of the cave (the skeleton one on the lava level). Its plain attack
// is the fire breath: a warning square, then a fire box that burns once whatever
// stands in it. Its skills are the long fire, which lands point after point on a
// row of points of the model, each announced 0.6 s before by a red circle, and the
// flight: take-off, four to six loops with a tornado on each wing beat, and a
// landing thump that hits everything around it.
//
// Its hp is huge: only a player holding the enchanted sword hurts it a hundred
// times over; with anything else the player remarks on it. Other sources hurt it
// without making it flinch.
#include <vector>

#include "engine/audio/Audio.h"
#include "game/creatures/AnimalCtrl_CaveBoss.h"

namespace dv {

class CaveBoss_Dragon : public AnimalCtrl_CaveBoss {
 public:
  static constexpr int kSwordItemID = 175;
  static constexpr float kSwordFactor = 100;
  static constexpr int kNoSwordLine = 13;

  float longFireRange = 2.1f;
  float thumpRange = 5.6f;
  engine::Ref<engine::GameObject> redAreaSquare;
  engine::Ref<engine::GameObject> squareCollObj;  // the fire box, carrying DragonStreetFire
  int rangeEffectID = 59;
  int tornadoEffectID = 29;
  std::vector<engine::Ref<engine::Transform>> longFirePosList;  // in the order they burn
  engine::Ref<engine::Transform> tornadoPos;
  engine::AudioClipPtr sound_StreetFire, sound_WideFire, sound_Fly, sound_Wing, sound_Thump;
  engine::Ref<engine::GameObject> effect_FireShot;
  engine::Ref<engine::GameObject> effect_FireLong;
  int wingMaxCount = 7;  // the loop plays this + 2 times; drawn at every take-off
  int curWingCount = 0;
  int curSkillAStep = 0;

  void Awake() override;
  void OnDisable() override;

  bool HurtFromPlayer(float damage) override;
  bool Hurt(float damage) override;
  bool Hurt(float damage, bool motion);

  void SkillA_Ready() override;
  void SkillA() override;
  void SkillA_Damage() override;
  void SkillA_End() override;
  void SkillB_Ready() override;
  void SkillB() override;
  void SkillC_Ready() override;
  void SkillC() override;
  void DragonAttack_Ready() override;
  void DragonAttackSound() override;
  void DragonAttack() override;
  void ChangeNextSkillB() override;
  void ChangeNextSkillC() override;
  void ChoiceCastingSkill() override;

  // Everything within radius of centrePos: the player loses `power`, each
  // structure collider `power` times `multiply`.
  void WideAttackSphere(const engine::Vector3& centerPos, float radius, float power, float multiply);
  engine::Routine ShowAttackRangeObj();
  engine::Routine SkillA_DamageA(int index);

 private:
  // A warning circle of the given radius at a transform.
  void WarningCircle(engine::Transform& at, float radius);
};

}  // namespace dv
