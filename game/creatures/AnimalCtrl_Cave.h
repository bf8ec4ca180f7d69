#pragma once
// The controller of the cave's ordinary creatures: larvae, webworms, scarabs,
// beetles and mushrooms. It acts only while the player is in the cave, guards a
// home point and gives up a chase led beyond its leash, runs home heeding nothing,
// hits structures for 2.1 times its blow, and goes back to the cave pool 4 s after
// its death without asking to come back. The two jewel scarabs fight only when
// hit and may drop the enchanted scale.
#include "game/creatures/CreatureBase.h"

namespace dv {

class AnimalCtrl_Cave : public CreatureBase {
 public:
  static constexpr float kStructureFactor = 2.1f;
  static constexpr int kGoldScarabID = 56;
  static constexpr int kDiamondScarabID = 57;
  static constexpr int kScaleItemID = 174;
  static constexpr int kScaleChance = 40;  // of a draw from 0 to 100

  // Home: the model's child "NextWayPoint", put at the mob wherever it is shown.
  engine::Ref<engine::Transform> curWaypointTr;
  float distFromWaypoint = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override;
  engine::Routine PushObjectPool() override;
  bool HurtFromPlayer(float damage) override;
  bool Hurt(float damage) override;

  void WideAttack();
  void Death();
};

}  // namespace dv
