#pragma once
// The fever zone's countdown on the screen: 26 s, one second at a time; at 0 it
// sends the player back to the field.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace dv {

class FeverTimer : public engine::Behaviour {
 public:
  engine::Animator* timerAni = nullptr;
  engine::Text* timeText = nullptr;  // the child "TimeText"
  float maxTime = 26;
  float curTime = 0;
  int numberZero = 0;

  void Awake() override;
  void StartTimeCount();
  void CloseTimer();

 private:
  engine::Routine UpdateTime();
  void ShowTime();
};

}  // namespace dv
