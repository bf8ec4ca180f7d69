#pragma once
// The power-down tower: each pulse lowers the attack power of the live creatures
// it lists for assignTime.
#include "game/building/defence/DefenceTargets.h"
#include "game/building/defence/SkillTowerBase.h"

namespace engine {
class Collider;
}

namespace dv {

class AtkPowerNerfTower : public SkillTowerBase {
 public:
  CreatureList creatureBaseList;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override { ListCreature(creatureBaseList, other); }
  void OnTriggerExit(engine::Collider& other) override { UnlistCreature(creatureBaseList, other); }
  void Attack() override;

 protected:
  void ClearList() override { creatureBaseList.clear(); }
};

}  // namespace dv
