#pragma once
// A pet that fights: it looks around itself once a second for the nearest
// creature on the hunt, runs to it and strikes it at its attack clip's hit frame
// until the creature dies; between targets it follows the player.
#include "engine/core/Object.h"
#include "game/player/PetAIBase.h"

namespace dv {

class CreatureBase;

class PetCtrl_Combat : public PetAIBase {
 public:
  engine::Ref<engine::GameObject> nearEnemyTr;
  engine::Ref<CreatureBase> nearEnemyScript;

  void StartSet(int petIndex, bool playerPet) override;
  engine::Routine CheckCreatureState() override { return TraceEveryPass(); }
  void Attack() override;
  engine::Routine FindBuildTarget() { return SearchEverySecond(); }
  void StartTracing();
  void EndTracing() override;

  // A creature worth fighting: on the hunt, and neither the gold pig nor the unicorn.
  static bool IsHunting(const CreatureBase& creature);

 protected:
  engine::GameObject* TracedObject() const override { return nearEnemyTr.Get(); }
  void SearchTarget() override;
  // The target's creature while it is there, shown and alive; else the target is dropped.
  CreatureBase* LiveTarget();
};

}  // namespace dv
