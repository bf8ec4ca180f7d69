#pragma once
// The mortar: its turret follows the first creature in range, and every
// reloadTime (counted from the last shell) it lobs a salvo of shells at the
// ground point under the creature as it stood when the salvo began.
#include "engine/math/Mathf.h"
#include "game/building/defence/AttackTowerBase.h"

namespace dv {

class Mortar : public AttackTowerBase {
 public:
  engine::Transform* cannon = nullptr;  // the turret, child "MovingObj"
  float turnSpeed = 5;
  float reloadTimeCount = 0;
  float nextTurnCount = 0;  // only ever reset
  engine::Quaternion desiredRotation = engine::QuaternionIdentity();
  int attackableAmount = 1;  // shells per salvo
  bool shooting = false;     // a salvo is under way
  engine::Seconds delay07Sec{0.7f};

  void OnDisable() override;
  engine::Routine CheckState() override;
  // Its shells go through Fire.
  void Attack(int /*index*/) override {}
  // One shell at the point.
  void Fire(const engine::Vector3& point);

 protected:
  void FindParts() override;

 private:
  engine::Routine CallAttack(engine::Vector3 point);
};

}  // namespace dv
