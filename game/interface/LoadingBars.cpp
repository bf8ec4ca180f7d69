/*
 * Spins each mark with an endless routine that lowers an angle from 0 to its limit of one turn and
 * starts over. Showing the object starts the routines, and each resets its own angle first.
 */
#include "game/interface/LoadingBars.h"

#include "engine/time/Time.h"

namespace dv {
namespace {

void TurnAboutZ(engine::Transform& part, float degrees) { part.SetLocalEulerAngles({0, 0, degrees}); }

}  // namespace

void SaveLoadingBar::Awake() {
  const auto& children = transform().children();
  if (!children.empty()) loadingBar = &children.front()->gameObject();
}

void SaveLoadingBar::OnEnable() {
  StartRoutine("RotationgBar", RotationgBar());
  StartRoutine("Stop", Stop());
}

engine::Routine SaveLoadingBar::RotationgBar() {
  loadingTime = 0;
  while (true) {
    engine::GameObject* bar = loadingBar.Get();
    // With a step of 8 the angle reaches -360 after 45 frames; the next frame sets it to 0, which
    // looks the same.
    if (loadingTime > -360) {
      loadingTime -= fishingBarSpeed;
      if (bar) TurnAboutZ(bar->transform(), loadingTime);
    } else {
      loadingTime = 0;
      if (bar) TurnAboutZ(bar->transform(), 0);
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine SaveLoadingBar::Stop() {
  co_await engine::Seconds{0.7f};
  gameObject().SetActive(false);
}

void RotationLoadingBar::Awake() { barTr = &transform(); }

void RotationLoadingBar::OnEnable() { StartRoutine("RotationgBar", RotationgBar()); }

engine::Routine RotationLoadingBar::RotationgBar() {
  curAngle = 0;
  while (true) {
    // At 300 degrees per second a turn takes 1.2 s. A step may pass the limit, as from -358 to
    // -363, and the next frame then restarts at 0.
    if (curAngle > limitAngle) {
      curAngle -= speed * engine::Time::deltaTime;
      TurnAboutZ(*barTr, curAngle);
    } else {
      curAngle = 0;
      TurnAboutZ(*barTr, 0);
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
