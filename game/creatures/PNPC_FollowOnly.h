#pragma once
// A decorative follower placed in a scene by hand: it walks or runs after the
// player, stops close by, and is put beside the player when it falls too far
// behind. It has no hit points, uses no navigation agent and plays no clips.
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace engine {
class Transform;
}

namespace dv {

class PNPC_FollowOnly : public engine::Behaviour {
 public:
  enum class NpcState { Idle = 0, Follow = 1 };

  NpcState npcState = NpcState::Idle;
  // The one it follows: set on the scene object, else the game's player when shown.
  engine::Transform* playerTr = nullptr;
  engine::Transform* npcTr = nullptr;
  float rotationSpeed = 6;
  float curSpeed = 2;
  float walkSpeed = 5;
  float runSpeed = 9;
  float stopDist = 1;
  float followDist = 2;
  float runDist = 1.5f;
  float limitDist = 15;
  float distance = 0;
  engine::Vector3 direction{0.0f};
  engine::Seconds delayFrame07{0.7f};

  void Awake() override;
  void OnEnable() override;

  engine::Routine CheckCreatureState();
  engine::Routine Moving();
  // One pass of the state routine.
  void CheckState();
};

}  // namespace dv
