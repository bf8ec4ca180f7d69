#include "engine/platform/LocalAnalytics.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

// What a run logged is forgotten with the run; the file keeps it.
class EventsReset final : public FrameSystem {
 public:
  void OnReset() override { LocalAnalytics::Get().ClearEvents(); }
};

}  // namespace

LocalAnalytics& LocalAnalytics::Get() {
  static LocalAnalytics service;
  static EventsReset reset;
  static const bool added = (FrameLoop::AddSystem(&reset), true);
  (void)added;
  return service;
}

void LocalAnalytics::LogEvent(std::string_view name) { Append(name); }

void LocalAnalytics::LogCustomEvent(std::string_view name) {
  ++engineEvents_;
  Append(name);
}

void LocalAnalytics::CheckDependencies(std::function<void(bool available)> done) {
  const bool available = Settings::GetBool(kAvailableSetting, true);
  if (done) CallNextFrame([done = std::move(done), available] { done(available); });
}

void LocalAnalytics::Append(std::string_view name) {
  events_.emplace_back(name);
  // A log, not a record: appending keeps earlier lines even when the run dies
  // halfway through a write, which costs at most the last line.
  std::ofstream out(PersistentDataPath() / kFileName, std::ios::app);
  out << name << '\n';
  if (!out) Log::Warning(std::string("analytics: ") + kFileName + " could not be written");
}

}  // namespace engine
