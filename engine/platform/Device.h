#pragma once
// What the game asks of the device it runs on: the system language's name, whether
// a network can be reached, the local wall clock, and the notices of the
// application going into the background and coming back.
//
// On this machine the language and the reachability are settings
// ("device.systemLanguage", "device.networkReachable"), so a run can play a
// Chinese-language or an offline device. The clock is the machine's own unless a
// test sets one; the desktop program sends the pause notices when its window is
// minimised and restored.
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

namespace Device {

static constexpr const char* kSystemLanguageSetting = "device.systemLanguage";
static constexpr const char* kNetworkReachableSetting = "device.networkReachable";

// The system language by its English name ("English", "Korean", "Chinese", ...).
std::string SystemLanguage();
bool IsNetworkReachable();

}  // namespace Device

// The local wall clock: seconds since the epoch, as a real time point.
namespace WallClock {

using TimePoint = std::chrono::system_clock::time_point;
TimePoint Now();
// Tests set the time the clock reads; nullptr brings the machine's clock back.
// The frame loop's reset brings it back too.
void SetForTests(std::function<TimePoint()> now);

// The local date and time as invariant text, "YYYY-MM-DD HH:MM:SS", and back. A
// text of any other form reads as nothing: a device whose culture changed must
// not misread its own stored times.
std::string ToText(TimePoint t);
bool FromText(const std::string& text, TimePoint& out);
// The same local calendar day.
bool SameLocalDay(TimePoint a, TimePoint b);

}  // namespace WallClock

// The application went into the background (true) or came back (false).
namespace ApplicationPause {

// `listener` hears every notice for as long as `owner` lives.
void Listen(Behaviour& owner, std::function<void(bool paused)> listener);
void Notify(bool paused);

}  // namespace ApplicationPause

}  // namespace engine
