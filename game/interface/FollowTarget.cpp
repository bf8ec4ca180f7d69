/*
 * Moves the object once when following starts and again in each LateUpdate, until the node is gone
 * or the object is disabled.
 */
#include "game/interface/FollowTarget.h"

namespace dv {

void FollowTarget::StartFollowing(engine::Transform* pos, bool rotateOn) {
  targetPos = pos;
  rotateOn_ = rotateOn;
  following_ = true;
  Follow();
}

void FollowTarget::OnDisable() { following_ = false; }

void FollowTarget::LateUpdate() {
  if (following_) Follow();
}

void FollowTarget::Follow() {
  // Asked afresh every time, since the Ref gives null once the node is destroyed; the object then
  // stays where it last was.
  engine::Transform* node = targetPos.Get();
  if (!node) {
    following_ = false;
    return;
  }
  if (rotateOn_)
    FollowingAndRotation(*node);
  else
    FollowingTarget(*node);
}

void FollowTarget::FollowingTarget(const engine::Transform& node) { transform().SetPosition(node.position()); }

void FollowTarget::FollowingAndRotation(const engine::Transform& node) {
  transform().SetPositionAndRotation(node.position(), node.rotation());
}

}  // namespace dv
