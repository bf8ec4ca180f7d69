/*
 * Answers the game's device questions from settings and the clock, and passes pause notices on to
 * listeners. The test clock and the listener list are statics shared by these functions. Now,
 * SetForTests and Listen first make sure that a frame system is registered, whose reset empties
 * both. Stored times pass through the machine's time zone in both directions, so ToText and
 * FromText match only while that zone stays the same.
 */
#include "engine/platform/Device.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/resources/Settings.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

std::function<WallClock::TimePoint()>& TestClock() {
  static std::function<WallClock::TimePoint()> clock;
  return clock;
}

struct PauseListener {
  Ref<Behaviour> owner;
  std::function<void(bool)> listener;
};
std::vector<PauseListener>& PauseListeners() {
  static std::vector<PauseListener> listeners;
  return listeners;
}

class DeviceReset final : public FrameSystem {
 public:
  void OnReset() override {
    TestClock() = nullptr;
    PauseListeners().clear();
  }
};

void EnsureReset() {
  // The static initialiser runs once, so later calls add no second system.
  static DeviceReset* reset = FrameLoop::AddSystemForTheRun(new DeviceReset);
  (void)reset;
}

std::tm LocalParts(WallClock::TimePoint t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return parts;
}

}  // namespace

std::string Device::SystemLanguage() { return Settings::GetString(kSystemLanguageSetting, "English"); }

bool Device::IsNetworkReachable() { return Settings::GetBool(kNetworkReachableSetting, true); }

WallClock::TimePoint WallClock::Now() {
  EnsureReset();
  // An empty function means that no test clock is set.
  if (TestClock()) return TestClock()();
  return std::chrono::system_clock::now();
}

void WallClock::SetForTests(std::function<TimePoint()> now) {
  EnsureReset();
  TestClock() = std::move(now);
}

std::string WallClock::ToText(TimePoint t) {
  const std::tm p = LocalParts(t);
  char text[96];
  // A tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 print as 2024-01.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.tm_year + 1900, p.tm_mon + 1, p.tm_mday,
                p.tm_hour, p.tm_min, p.tm_sec);
  return text;
}

bool WallClock::FromText(const std::string& text, TimePoint& out) {
  int year, month, day, hour, minute, second;
  char tail;
  // The extra %c catches leftovers that the length alone lets through: "2024-1-05 10:20:30x" has
  // 19 characters but converts seven items, not six.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
    return false;
  // Second 60 passes as a leap second and mktime carries it into the next minute; at 23:59:60 that
  // changes the day, so the check after mktime refuses it.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || year < 1970)
    return false;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // With -1 mktime works out itself whether daylight saving applied on that date; a fixed 0 would
  // shift summer times.
  parts.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&parts);
  if (seconds == static_cast<std::time_t>(-1)) return false;
  // mktime moves a day past the month's end into the next month: such a text was
  // never written by ToText.
  if (parts.tm_mday != day || parts.tm_mon != month - 1) return false;
  // Written only here, so a refused text leaves the caller's value as it was.
  out = std::chrono::system_clock::from_time_t(seconds);
  return true;
}

bool WallClock::SameLocalDay(TimePoint a, TimePoint b) {
  // Compared as local dates: 23:59 and 00:01 two minutes later are different days.
  const std::tm pa = LocalParts(a), pb = LocalParts(b);
  return pa.tm_year == pb.tm_year && pa.tm_mon == pb.tm_mon && pa.tm_mday == pb.tm_mday;
}

void ApplicationPause::Listen(Behaviour& owner, std::function<void(bool paused)> listener) {
  EnsureReset();
  PauseListeners().push_back({Ref<Behaviour>(&owner), std::move(listener)});
}

void ApplicationPause::Notify(bool paused) {
  auto& listeners = PauseListeners();
  // Listeners whose owner is gone are dropped here, before the copy is made.
  std::erase_if(listeners, [](const PauseListener& l) { return !l.owner; });
  // A listener may add another; the notice goes to those present when it came.
  std::vector<PauseListener> now = listeners;
  // The owner is tested again because an earlier listener in this same loop may have destroyed it.
  for (PauseListener& l : now)
    if (l.owner) l.listener(paused);
}

}  // namespace engine
