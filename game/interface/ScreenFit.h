#pragma once
// Two fittings of interface elements to the screen. ResetSize puts an element
// back to full size whenever it is hidden, so a window hidden mid-animation comes
// back whole. CanvasRatio keeps a stretched element clear of the edges of a
// screen more than twice as wide as high (36 units left and right, 10 below).
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace dv {

class ResetSize : public engine::Behaviour {
 public:
  engine::Vector3 normalSize{1, 1, 1};

  void Awake() override;
  void OnDisable() override;
};

class CanvasRatio : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace dv
