#pragma once
// The speed-down tower: each pulse slows the attack, walk and run of the shown,
// live creatures it lists for assignTime.
#include "game/building/defence/DefenceTargets.h"
#include "game/building/defence/SkillTowerBase.h"

namespace engine {
class Collider;
}

namespace dv {

class AtkSpeedNerfTower : public SkillTowerBase {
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
