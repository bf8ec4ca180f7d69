#pragma once
// What the player is facing: five times a second the nearest object inside a
// sphere around the player and inside a cone in front of it becomes the player's
// target, over which the target sign hangs. The same pass calls the drops in the
// sphere to the player, lets warm objects warm it, and shows the add-action button
// for a structure target. On the player's object, beside PlayerCtrl.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider;
}

namespace dv {

class PlayerCtrl;
class UIMngr;

class FieldOfView : public engine::Behaviour {
 public:
  PlayerCtrl* playerCtrl = nullptr;
  UIMngr* uiMngr = nullptr;
  float viewRadius = 3;
  float viewAngle = 120;  // the full angle as set; halved when the scene starts
  uint32_t targetMask = 0;
  std::vector<engine::Collider*> targetsInViewRadius;  // this pass's only
  float tempDist = 100;
  float dstToTarget = 0;
  bool movingSign = false;
  engine::Ref<engine::GameObject> tempTargetObj;
  engine::Ref<engine::GameObject> targetSign;  // tag "GuideTarget"
  int warmObjectLayer = 20;
  int dropItemLayer = 21;
  int dropCoinLayer = 25;
  int yesAstarLayer = 23;
  engine::Seconds delay02Sec{0.2f};

  void Start() override;
  void FindVisibleTargets();
  // The unit direction (sin a, 0, cos a); relative to the player's facing unless global.
  engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

 private:
  engine::Routine FindTargetsWithDelay();
  engine::Routine SmoothMoveSign();
  void StopSign();
  void ShowSign();
};

}  // namespace dv
