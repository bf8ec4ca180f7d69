#pragma once
// Turns and pulses a ring-shaped choice marker while it is shown.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class CircleSlashRotate : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  float angle() const { return rotateCount; }
  float scale() const { return scaleCount; }

 private:
  engine::Routine RotateChoiceEffect();
  engine::Routine ScaleChoiceEffect();

  float rotateSpeed = 7;  // degrees per second
  float rotateCount = 0;
  float scaleCount = 1;
  float scaleSpeed = 0.15f;
  float scaleMin = 0.9f;
  float scaleMax = 1;
  [[maybe_unused]] bool sizeUp = false;  // unused: the scale routine keeps its own direction
};

}  // namespace dv
