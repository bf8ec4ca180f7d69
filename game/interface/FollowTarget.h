#pragma once
// Keeps its effect object on a node (and, when asked, in its rotation) every
// frame until the effect is hidden. Lives with its effect object.
//
// The two ways of following run in LateUpdate, after the node has moved for the
// frame, rather than as routines, so a following request makes nothing new.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace dv {

class FollowTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> targetPos;  // a destroyed node ends the following

  void StartFollowing(engine::Transform* pos, bool rotateOn);
  void OnDisable() override;
  void LateUpdate() override;

  bool following() const { return following_; }

 private:
  void Follow();
  void FollowingTarget(const engine::Transform& node);
  void FollowingAndRotation(const engine::Transform& node);
  bool following_ = false;
  bool rotateOn_ = false;
};

}  // namespace dv
