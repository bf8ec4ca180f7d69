#pragma once
// The analytics service as the game sees it: events by name, without data.
// The game reaches whichever service is current; on this machine that is
// LocalAnalytics.
#include <string_view>

namespace engine {

class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void LogEvent(std::string_view name) = 0;

  // The service in use: the local one unless another was set.
  static Analytics& Current();
  // nullptr brings the local one back.
  static void SetCurrent(Analytics* service);
};

}  // namespace engine
