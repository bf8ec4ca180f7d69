#pragma once
// The heat of a campfire or a placed torch, on the warm-object layer (20): it
// warms the player who comes near, at most once per cool-down, and on a level
// whose water freezes it thaws the frozen pools within its reach, as long as any
// pool lies there. A campfire structure (tagged "Structure") gives the campfire's
// heat and reach, anything else the torch's. Lives as long as its pooled object.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/time/Routine.h"

namespace dv {

class DVSystem;

class WarmObject : public engine::Behaviour {
 public:
  static constexpr int kCampfireID = 46, kTorchID = 90;

  DVSystem* DV = nullptr;
  float warmPower = 0;  // heat per warming, and per thawing tick
  bool warming = false;  // cooling down after a warming
  float warmWaitTime = 4;
  bool meltIce = false;  // the level's water freezes
  bool melting = false;
  float meltWaitTime = 5;
  float viewRadius = 0;  // the reach of the thawing
  uint32_t targetMask = 0;  // the water pools' layers
  std::vector<engine::Collider*> targetsInViewRadius;
  bool overlap = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the player's target search for every warm object around it.
  void CallPlayerHeatUp();
  // Starts the thawing on a freezing level unless it runs.
  void StartMelt();

 private:
  engine::Routine CheckCoolTime();
  engine::Routine FindAndMelt();
};

}  // namespace dv
