#pragma once
// The called boss's countdown window: minutes and seconds left, red in the last
// minute; when it runs out the boss leaves and the altar breaks. The interface
// manager starts it, closes it and saves what is left.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/interface/WindowOnOff.h"

namespace dv {

class BossTimer : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> timerAni;  // takes "On" when the time turns red
  engine::Ref<engine::Text> timeText;      // the child "TimeText"
  engine::Ref<WindowOnOff> windowOnOff;    // the window's opening and closing
  std::string colon = " : ";
  float redLimit = 60;
  bool isRed = false;
  std::string strBuilder;
  float curTime = 0;  // seconds left
  int second = 0, minute = 0;
  int secCount = 0;  // never reset: the refresh follows it
  int numberZero = 0;
  float number60 = 60;

  void Awake() override;

  void StartTimeCount(float seconds);
  void CloseTimer();

 private:
  engine::Routine UpdateTime();
  void Write(int minutes, const std::string& seconds);
};

}  // namespace dv
