#pragma once
// The warm volume of a lava pool: the player standing in it is warmed at once
// and again every few seconds. On the pool's trigger part; rebuilt with every
// level scene.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class DVSystem;

class LavaWarmObject : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  float warmPower = 5;  // set on the pool's model
  bool warming = false;
  float warmWaitTime = 4;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Warm(engine::Collider& other);
  engine::Routine CheckCoolTime();
};

}  // namespace dv
