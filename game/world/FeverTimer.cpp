/*
 * Counts the fever visit down and ends it. StartTimeCount refills the time and restarts the
 * UpdateTime routine, which takes off one each second and at zero calls GoOutFeverZone; CloseTimer
 * stops the routine and hides the object.
 */
#include "game/world/FeverTimer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Format.h"
#include "engine/ui/Text.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/world/FeverMngr.h"

namespace dv {

void FeverTimer::Awake() {
  timerAni = GetComponent<engine::Animator>();
  if (engine::Transform* text = transform().Find("TimeText")) timeText = text->gameObject().GetComponent<engine::Text>();
}

void FeverTimer::ShowTime() {
  if (timeText) timeText->text = engine::FormatFloat(curTime);
}

void FeverTimer::StartTimeCount() {
  curTime = maxTime;
  ShowTime();
  // A countdown left from before would run beside the new one and take off two each second.
  StopRoutine("UpdateTime");
  StartRoutine("UpdateTime", UpdateTime());
}

engine::Routine FeverTimer::UpdateTime() {
  while (true) {
    co_await engine::Seconds{1.0f};
    curTime -= 1;
    ShowTime();
    if (timerAni) timerAni->SetTrigger("Boing");
    if (curTime <= static_cast<float>(numberZero)) {
      // Leaving closes the timer, which stops this routine; it ends here.
      GameMngr* game = GameMngr::instance;
      if (game && game->DV && game->DV->feverMngr) game->DV->feverMngr->GoOutFeverZone(true);
      // Closes the display even when no fever manager was found to do it.
      CloseTimer();
      co_return;
    }
  }
}

void FeverTimer::CloseTimer() {
  StopRoutine("UpdateTime");
  gameObject().SetActive(false);
}

}  // namespace dv
