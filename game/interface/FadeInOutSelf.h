#pragma once
// A label that, each time it is shown, fades its text in, holds it, fades it out
// and hides itself.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace dv {

class FadeInOutSelf : public engine::Behaviour {
 public:
  engine::Text* thisText = nullptr;
  float speed = 2;  // opacity per second
  float minColor = 0.01f;
  float maxColor = 0.99f;
  float zero = 0;
  float one = 1;
  float curValue = 0;

  void Awake() override;
  void OnEnable() override;

 private:
  void SetOpacity(float alpha);
  engine::Routine FadeIn();
  engine::Routine FadeOut();
};

}  // namespace dv
