#pragma once
// The analytics of a machine without a service: each event is appended as one
// line to analytics.log in the data folder and kept in memory for the run, so
// tests can read what the game logged.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

class LocalAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.log";

  static LocalAnalytics& Get();

  void LogEvent(std::string_view name) override;

  // The events logged since the frame loop was last reset, oldest first.
  const std::vector<std::string>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }

 private:
  LocalAnalytics() = default;
  std::vector<std::string> events_;
};

}  // namespace engine
