#pragma once
// The warning circle's size: a circle of diameter 1 scaled to cover a radius,
// back at unit size whenever it is hidden. Lives with its effect object.
#include "engine/core/Component.h"

namespace dv {

class AreaCircle : public engine::Behaviour {
 public:
  void SetSize(float radius);
  void OnDisable() override;
};

}  // namespace dv
