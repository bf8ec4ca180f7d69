/*
 * Decides from the stored time and count whether a free ruby can be had, and runs the countdown
 * when it cannot. Start picks the state for this visit, StartCoolTime records a ruby taken, and
 * both go through CompareDateTime once the day's count has reached the limit. That method works
 * out the time left and either ends the cool-down or starts the UpdateTime loop, which ends it on
 * running out.
 */
#include "game/frontend/FreeRubyTimer.h"

#include <chrono>
#include <cmath>

#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"

namespace dv {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

template <class G>
void Enable(const engine::Ref<G>& graphic, bool on) {
  if (G* g = graphic.Get()) g->SetEnabled(on);
}

}  // namespace

void FreeRubyTimer::Start() {
  engine::ApplicationPause::Listen(*this, [this](bool paused) {
    if (!paused) OnResume();
  });
  if (!engine::Device::IsNetworkReachable()) {
    // No free ruby can be had during this visit.
    nonCoolTime = false;
    Enable(timeText, false);
    Show(onBox, false);
    Show(offBox, true);
    Enable(adIcon, true);
    return;
  }
  const std::string last = engine::PlayerPrefs::GetString(kLastTimeKey, "");
  engine::WallClock::TimePoint then;
  if (last.empty() || !engine::WallClock::FromText(last, then)) {
    lastCountToday = 0;
    EndFreeRubyCoolTime();
    return;
  }
  if (engine::WallClock::SameLocalDay(then, engine::WallClock::Now())) {
    lastCountToday = engine::PlayerPrefs::GetInt(kTodayCountKey, 0);
    if (lastCountToday < limitCount) {
      EndFreeRubyCoolTime();
    } else {
      CompareDateTime(last);
    }
  } else {
    // The stored count may stay old here: the next StartCoolTime writes 1 over it along with the
    // new time.
    lastCountToday = 0;
    EndFreeRubyCoolTime();
  }
}

void FreeRubyTimer::StartCoolTime() {
  ++lastCountToday;
  engine::PlayerPrefs::SetInt(kTodayCountKey, lastCountToday);
  const std::string now = engine::WallClock::ToText(engine::WallClock::Now());
  engine::PlayerPrefs::SetString(kLastTimeKey, now);
  // Below the limit the button simply stays on. The count is not lowered when a countdown ends, so
  // a fourth ruby makes it 4 and starts another.
  if (lastCountToday >= limitCount) CompareDateTime(now);
}

void FreeRubyTimer::CompareDateTime(const std::string& last) {
  engine::WallClock::TimePoint then;
  if (!engine::WallClock::FromText(last, then)) {
    EndFreeRubyCoolTime();
    return;
  }
  const double elapsed =
      std::trunc(std::chrono::duration<double>(engine::WallClock::Now() - then).count());
  const double remaining = loadCoolTimeSec - elapsed;
  curRemainTime = static_cast<float>(remaining);
  if (remaining < 1) {
    EndFreeRubyCoolTime();
    return;
  }
  // With 50 seconds gone, 130 remain and both fields start at 10.
  second = secCount = static_cast<int>(std::fmod(std::fmod(remaining, number3600), number60));
  nonCoolTime = false;
  Enable(timeText, true);
  Show(onBox, false);
  Show(offBox, true);
  Enable(adIcon, false);
  updating = true;
  // Two loops at once would each take the frame time off curRemainTime and count down twice as
  // fast.
  StopRoutine("UpdateTime");
  StartRoutine("UpdateTime", UpdateTime());
}

engine::Routine FreeRubyTimer::UpdateTime() {
  while (true) {
    curRemainTime -= engine::Time::deltaTime;
    second = static_cast<int>(std::fmod(std::fmod(curRemainTime, static_cast<float>(number3600)), static_cast<float>(number60)));
    minute = static_cast<int>(std::fmod(curRemainTime, static_cast<float>(number3600)) / static_cast<float>(number60));
    if (secCount == -1) secCount = 60;
    // secCount trails the shown second, so the text is rewritten only when the second changes.
    // From 130, the first frame gives 9 against 10, writes "2 : 9" and lowers secCount to 9; after
    // 0 it wraps through -1 to 60.
    if (second != secCount) {
      if (engine::Text* t = timeText.Get()) t->text = std::to_string(minute) + colon + std::to_string(second);
      --secCount;
      if (curRemainTime < 1) {
        EndFreeRubyCoolTime();
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

void FreeRubyTimer::EndFreeRubyCoolTime() {
  nonCoolTime = true;
  Enable(timeText, false);
  Show(onBox, true);
  Show(offBox, false);
  Enable(adIcon, true);
  updating = false;
}

void FreeRubyTimer::OnResume() {
  if (!updating) return;
  // CompareDateTime stops the loop only when starting a new one, so if the time ran out meanwhile
  // the old loop would go on.
  StopRoutine("UpdateTime");
  CompareDateTime(engine::PlayerPrefs::GetString(kLastTimeKey, ""));
}

}  // namespace dv
