#pragma once
// The called boss's countdown. So far the count itself, which the interface
// manager starts, closes and saves; its window and the boss's leaving come with
// the boss altar's work.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class BossTimer : public engine::Behaviour {
 public:
  float curTime = 0;  // seconds left

  void StartTimeCount(float seconds);
  void CloseTimer();

 private:
  engine::Routine TimeCount();
};

}  // namespace dv
