/*
 * Counts a number of seconds down in a window and, when none are left, has the boss system break
 * the altar before the window closes. StartTimeCount sets curTime and the first display, then
 * UpdateTime subtracts the frame time until nothing is left. CloseTimer ends that routine, both on
 * the time-out and when called from outside. Awake has to run first, since it fills the references
 * the other methods use.
 */
#include "game/world/BossTimer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/world/BossSystem.h"
#include "game/world/NaturalFeedback.h"

namespace dv {

void BossTimer::Awake() {
  timerAni = GetComponent<engine::Animator>();
  windowOnOff = GetComponent<WindowOnOff>();
  if (engine::Transform* text = transform().Find("TimeText")) timeText = text->gameObject().GetComponent<engine::Text>();
}

void BossTimer::Write(int minutes, const std::string& seconds) {
  strBuilder.clear();
  strBuilder += std::to_string(minutes);
  strBuilder += colon;
  strBuilder += seconds;
  if (engine::Text* text = timeText.Get()) text->text = strBuilder;
}

void BossTimer::StartTimeCount(float seconds) {
  Write(static_cast<int>(seconds / number60), "00");
  if (engine::Text* text = timeText.Get()) text->color = engine::Color::white;
  curTime = seconds;
  isRed = false;
  // Started again while closing: the window stays open.
  if (WindowOnOff* window = windowOnOff.Get()) window->Reopen();
  // Stopping the old routine first keeps a single countdown running; two would both subtract from
  // curTime and run it down at double speed.
  StopRoutine("UpdateTime");
  StartRoutine("UpdateTime", UpdateTime());
}

engine::Routine BossTimer::UpdateTime() {
  while (true) {
    curTime -= engine::Time::deltaTime;
    // Ends on the first frame the time is up, never showing a negative second.
    if (curTime <= 0) {
      curTime = 0;
      Write(numberZero, std::to_string(numberZero));
      if (BossSystem* boss = BossSystem::instance) boss->ForceDestroyAltar();
      CloseTimer();
      co_return;
    }
    // With 125.4 s left, second becomes 5 and minute 2, written as "2 : 5" without a leading zero.
    second = static_cast<int>(std::fmod(curTime, number60));
    minute = static_cast<int>(curTime / number60);
    if (secCount != 0 && secCount % 60 == 0) secCount = 0;
    if (second != secCount) {
      ++secCount;
      Write(minute, std::to_string(second));
      // isRed lets the trigger and the warning sound fire once per countdown; StartTimeCount
      // clears it.
      if (!isRed && curTime < redLimit) {
        if (engine::Animator* ani = timerAni.Get()) ani->SetTrigger("On");
        NaturalFeedback::ForceSound("bigWarning");
        isRed = true;
        if (engine::Text* text = timeText.Get()) text->color = engine::Color::red;
      }
    }
    co_await engine::NextFrame{};
  }
}

void BossTimer::CloseTimer() {
  if (!gameObject().activeSelf()) return;
  StopRoutine("UpdateTime");
  if (WindowOnOff* window = windowOnOff.Get())
    window->CloseAnimation();
  else
    gameObject().SetActive(false);
}

}  // namespace dv
