#pragma once
// The cannon: its turret turns toward the body of the first creature in range and
// fires a straight ball every reloadTime, holding still for firePauseTime after a
// shot.
#include "engine/math/Mathf.h"
#include "game/building/defence/AttackTowerBase.h"

namespace dv {

class Cannon : public AttackTowerBase {
 public:
  engine::Transform* cannon = nullptr;  // the turret, child "MovingObj"
  float turnSpeed = 5;
  float firePauseTime = 0.25f;
  float reloadTimeCount = 0;  // seconds since the last shot
  float nextTurnCount = 0;    // the same, for turning
  engine::Quaternion desiredRotation = engine::QuaternionIdentity();

  void OnDisable() override;
  engine::Routine CheckState() override;
  void Attack(int index) override;

 protected:
  void FindParts() override;
};

}  // namespace dv
