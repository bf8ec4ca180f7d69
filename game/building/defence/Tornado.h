#pragma once
// The tornado of effect 29: it moves forward at a speed drawn per run and, after
// every unit of travel, strikes the player and structures within attackRange;
// it puts itself away after moveRange units. Lives with its effect pool.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Routine.h"

namespace dv {

class Tornado : public engine::Behaviour {
 public:
  static constexpr int kEffectID = 29;

  std::vector<engine::Collider*> targetsInViewRadius;  // the last strike's finds; cleared after use
  uint32_t targetMask = engine::kAllLayers;             // set on the model
  float power = 20;
  std::pair<float, float> speed{2.0f, 2.6f};  // bounds of each run's speed
  float attackRange = 1.5f;
  float moveRange = 20;  // travel after which it is put away
  float gapTime = 1;     // travel between strikes, in units
  float distance = 0;
  float count = 0;
  float curSpeed = 2;

  void OnEnable() override;
  void WideAttack();

 private:
  engine::Routine Path();
};

}  // namespace dv
