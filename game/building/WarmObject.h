#pragma once
// The heat of a campfire or a placed torch: it warms the player who comes near,
// at most once per cool-down. On the warm-object layer (20).
//
// So far the warming; thawing frozen pools comes with the fires' own work.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class WarmObject : public engine::Behaviour {
 public:
  float warmPower = 3;
  float warmWaitTime = 4;
  bool warming = false;  // cooling down after a warming

  // Called by the player's target search for every warm object around it.
  void CallPlayerHeatUp();
  void OnDisable() override;

 private:
  engine::Routine CheckCoolTime();
};

}  // namespace dv
