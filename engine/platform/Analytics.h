#pragma once
// The analytics as the game sees it: events by name, without data, sent to the
// analytics service once it has said it is ready, and until then to the engine's
// own analytics as custom events. The game reaches whichever service is current;
// on this machine that is LocalAnalytics.
#include <functional>
#include <string_view>

namespace engine {

class Analytics {
 public:
  virtual ~Analytics() = default;

  // To the analytics service.
  virtual void LogEvent(std::string_view name) = 0;
  // To the engine's own analytics, as a custom event without data.
  virtual void LogCustomEvent(std::string_view name) = 0;
  // Asks the analytics service to check (and fix) what it needs; `done` tells,
  // on the frame loop, whether it is available.
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;

  // The service in use: the local one unless another was set.
  static Analytics& Current();
  // nullptr brings the local one back.
  static void SetCurrent(Analytics* service);
};

}  // namespace engine
