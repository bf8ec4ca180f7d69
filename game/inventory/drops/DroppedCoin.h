#pragma once
// A coin pile (coin true) or a ruby (coin false) on the ground, one of the drop
// manager's pooled objects: a pile may be taken at once, a ruby after it has
// fallen; both fly to the player when asked and are credited through the flying
// counter icons.
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Routine.h"

namespace dv {

class DroppedCoin : public engine::Behaviour {
 public:
  engine::Transform* playerTr = nullptr;
  bool coin = true;
  int amount = 0;
  int index = 0;
  float traceDist = 3;
  float eatDist = 0.3f;
  engine::SphereCollider* sphereCollider = nullptr;
  engine::Rigidbody* rigidbody = nullptr;
  float distance = 10;
  float speed = 5;
  bool dropped = false;
  bool moving = false;

  void Awake() override;
  void OnEnable() override;
  // The flight under way is credited now (the game is saved or left mid-flight).
  void CreditNow();

 private:
  void CallMovingEatItem();
  void Credit();
  engine::Routine MovingEatItem();
};

// The settling of a fallen drop, shared by items and rubies: after `firstWait` the
// drop may be taken; once at or below `restHeight` its physics stops.
engine::Routine SettleDrop(engine::Transform& at, engine::Rigidbody* body, engine::SphereCollider* collider,
                           bool& dropped, float firstWait, float restHeight, engine::Seconds retest);
// The flight to the player: the drop follows `target` at `speed` until within
// `eatDist`, then `arrive` runs.
engine::Routine FlyToPlayer(engine::Transform& self, engine::Transform& target, float speed, float eatDist,
                            float& distance, std::function<void()> arrive);

// The player's speed plus the drop manager's extra, fixed at a flight's start; and
// the player's transform, from the registry.
float DropFlightSpeed();
engine::Transform* DropPlayerTransform();

}  // namespace dv
