#pragma once
// The Tesla tower: it crackles while it stands, and strikes the first creatures
// in range with lightning at once, then every reloadTime.
#include "game/building/defence/AttackTowerBase.h"

namespace dv {

class TeslaTower : public AttackTowerBase {
 public:
  int attackableAmount = 1;  // creatures struck per pass
  int bounceAmount = 1;      // nothing reads it
  int curAmount = 0;         // strikes left in this pass

  void OnEnable() override;
  engine::Routine CheckState() override;
  void Attack(int index) override;

 protected:
  void FindParts() override;

 private:
  void Crackle() const;
};

}  // namespace dv
