/*
 * Runs two endless routines while the marker is enabled, one turning it about z and one pulsing
 * its x and y scale. Each start begins again at angle 0 and scale 1, and disabling stops both by
 * name.
 */
#include "game/interface/CircleSlashRotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace dv {

void CircleSlashRotate::OnEnable() {
  StartRoutine("RotateChoiceEffect", RotateChoiceEffect());
  StartRoutine("ScaleChoiceEffect", ScaleChoiceEffect());
}

void CircleSlashRotate::OnDisable() {
  StopRoutine("RotateChoiceEffect");
  StopRoutine("ScaleChoiceEffect");
}

engine::Routine CircleSlashRotate::RotateChoiceEffect() {
  rotateCount = 0;
  while (true) {
    // The last step may pass 360 slightly; the next frame then sets 0. At 7 degrees a second a
    // turn takes about 51 seconds.
    if (rotateCount < 360)
      rotateCount += engine::Time::deltaTime * rotateSpeed;
    else
      rotateCount = 0;
    transform().SetEulerAngles({0, 0, rotateCount});
    co_await engine::NextFrame{};
  }
}

engine::Routine CircleSlashRotate::ScaleChoiceEffect() {
  scaleCount = 1;
  bool growing = false;
  while (true) {
    if (growing) {
      if (scaleCount < scaleMax) {
        scaleCount += engine::Time::deltaTime * scaleSpeed;
      } else {
        scaleCount = scaleMax;
        growing = false;
      }
    } else if (scaleCount > scaleMin) {
      scaleCount -= engine::Time::deltaTime * scaleSpeed;
    } else {
      // The last step may have gone below the minimum, so it is pinned here before the direction
      // turns. From 1 to 0.9 at 0.15 a second takes about 0.67 seconds.
      scaleCount = scaleMin;
      growing = true;
    }
    transform().SetLocalScale({scaleCount, scaleCount, 1});
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
