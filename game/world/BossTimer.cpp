#include "game/world/BossTimer.h"

#include "engine/core/GameObject.h"

namespace dv {

void BossTimer::StartTimeCount(float seconds) {
  curTime = seconds;
  StopRoutine("TimeCount");
  StartRoutine("TimeCount", TimeCount());
}

void BossTimer::CloseTimer() {
  StopRoutine("TimeCount");
  gameObject().SetActive(false);
}

engine::Routine BossTimer::TimeCount() {
  while (curTime > 0) {
    co_await engine::Seconds{1.0f};
    curTime -= 1;
  }
}

}  // namespace dv
