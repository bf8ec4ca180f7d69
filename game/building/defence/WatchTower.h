#pragma once
// The watch tower: it shoots a homing bullet at the first creature in range at
// once, then every reloadTime, its muzzle turned toward the creature.
#include "game/building/defence/AttackTowerBase.h"

namespace dv {

class WatchTower : public AttackTowerBase {
 public:
  engine::Routine CheckState() override;
  void Attack(int index) override;

 protected:
  void FindParts() override;
};

}  // namespace dv
