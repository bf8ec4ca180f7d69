/*
 * Flies a shot straight ahead from the next frame on and puts it away once distance reaches range;
 * the target point is ignored.
 */
#include "game/building/defence/PCBullet_Straight.h"

namespace dv {

void PCBullet_Straight::SetValueAndStart(engine::Vector3 /*pos*/, float power) {
  distance = 0;
  damageAmount = power;
  StartRoutine("PathUpdate", PathUpdate());
}

engine::Routine PCBullet_Straight::PathUpdate() {
  co_await engine::NextFrame{};
  while (true) {
    FlyForward();
    if (distance >= range) {
      ClearTrail();
      Vanish();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
