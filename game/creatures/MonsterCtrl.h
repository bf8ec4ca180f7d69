#pragma once
// The controller of the monsters and the night zombies. A monster has no home and
// no rest: from the moment it is shown it goes for the player or one of the
// player's structures, breaks what stands in its way, chops the trees the player
// planted when the way to the player is shut, and is brought back near the player
// when it falls too far behind. Zombie 19 raises dust at its hit, 20 throws from
// its hand, 21 explodes and dies.
#include "engine/nav/NavPath.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

class MonsterCtrl : public CreatureBase {
 public:
  // The zombie that throws: its model carries the hand below.
  static constexpr int kThrowerID = 20;
  // The right-hand bone of the thrower's model, where its projectiles start.
  static constexpr const char* kHandPath =
      "Model/Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/"
      "Bip01 R Forearm/Bip01 R Hand";

  engine::Ref<engine::GameObject> nearTreeTarget;
  engine::Ref<engine::GameObject> firstBuildObj;
  int atkEffectID = 12;
  engine::Transform* handPosition = nullptr;
  engine::NavPath navMeshPath;
  bool openPath = true;
  engine::Seconds delayFrame3{3.0f};
  uint32_t blockMask = 0x9800;  // layers 11, 12 and 15

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void FirstSetTarget();
  engine::Routine CheckPathComplete();
  engine::Routine WideAttack();
  // The monster's own death: each row item on its chance, and the coins.
  void Death();

  engine::Routine RotateTowards() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override;
  engine::Routine PushObjectPool() override;
  bool HurtFromPlayer(float damage) override;
  bool Hurt(float damage) override;
  void ForceDeath() override;
  engine::Routine FindBuildTarget() override;
  void SearchNearTarget() override;

 private:
  bool IsZombie() const { return creature.creatureType == Creature::CreatureType::Zombie; }
  void ScaleForTheNight();
  void GoFor(engine::Transform* goal);
};

}  // namespace dv
