#pragma once
// The analytics of a machine without a service: each event is appended as one
// line to analytics.log in the data folder and kept in memory for the run, so
// tests can read what the game logged. The engine's own analytics writes its
// custom events to the same log, and counts them. The dependency check says
// "available" on the next frame unless the setting "analytics.available" is false.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

class LocalAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.log";
  static constexpr const char* kAvailableSetting = "analytics.available";

  static LocalAnalytics& Get();

  void LogEvent(std::string_view name) override;
  void LogCustomEvent(std::string_view name) override;
  void CheckDependencies(std::function<void(bool available)> done) override;

  // The events logged since the frame loop was last reset, oldest first, by
  // either way; and how many of them went to the engine's own analytics.
  const std::vector<std::string>& events() const { return events_; }
  int engineEvents() const { return engineEvents_; }
  void ClearEvents() {
    events_.clear();
    engineEvents_ = 0;
  }

 private:
  LocalAnalytics() = default;
  void Append(std::string_view name);
  std::vector<std::string> events_;
  int engineEvents_ = 0;
};

}  // namespace engine
