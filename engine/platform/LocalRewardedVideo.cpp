/*
 * Plays pretend rewarded videos as countdowns and reports how they ended. Load marks a network as
 * holding a video; Show uses that mark up and puts an entry in the presenter's list, so each Show
 * needs a successful Load before it. The presenter counts the entries down at the start of a frame
 * and calls back for those that have run out. RewardedVideoNetwork::Get chooses between a library
 * that was set and the local one.
 */
#include "engine/platform/LocalRewardedVideo.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A null entry means that the local network answers. The pointers are borrowed: whoever sets a
// library keeps it alive until it is replaced.
std::array<RewardedVideoNetwork*, RewardedVideoNetwork::kNetworkCount>& Libraries() {
  static std::array<RewardedVideoNetwork*, RewardedVideoNetwork::kNetworkCount> libraries{};
  return libraries;
}

struct PlayingVideo {
  int network;
  double secondsLeft;
  LocalVideoOutcome outcome;
  std::function<void(VideoEnd)> ended;
};

// Plays the shown videos in real time, at the start of each frame, so a video
// also ends while the game's time scale is 0.
class Presenter final : public FrameSystem {
 public:
  std::vector<PlayingVideo> shows;

  void OnFrameStart() override {
    // Ended videos leave the list before their callbacks run, since a callback may call Show,
    // which adds to shows and would invalidate the iterator.
    std::vector<PlayingVideo> ended;
    for (auto it = shows.begin(); it != shows.end();) {
      it->secondsLeft -= Time::unscaledDeltaTime;
      if (it->secondsLeft <= 0) {
        ended.push_back(std::move(*it));
        it = shows.erase(it);
      } else {
        ++it;
      }
    }
    for (PlayingVideo& show : ended) {
      switch (show.outcome) {
        case LocalVideoOutcome::Rewarded: show.ended(VideoEnd::Finished); break;
        case LocalVideoOutcome::Skipped: show.ended(VideoEnd::Skipped); break;
        case LocalVideoOutcome::Failed: show.ended(VideoEnd::Failed); break;
        case LocalVideoOutcome::Never: break;  // the screen goes, the library never says so
      }
    }
  }
  void OnReset() override {
    // Videos still playing are dropped without a call to their callbacks.
    shows.clear();
    for (int n = 0; n < RewardedVideoNetwork::kNetworkCount; ++n) LocalRewardedVideo::Get(n).ResetSession();
  }
};

Presenter& ThePresenter() {
  static Presenter* presenter = FrameLoop::AddSystemForTheRun(new Presenter);
  return *presenter;
}

std::optional<LocalVideoOutcome> OutcomeNamed(const std::string& name) {
  if (name == "rewarded") return LocalVideoOutcome::Rewarded;
  if (name == "skipped") return LocalVideoOutcome::Skipped;
  if (name == "failed") return LocalVideoOutcome::Failed;
  if (name == "never") return LocalVideoOutcome::Never;
  return std::nullopt;
}

}  // namespace

// A number out of range is clamped here, so 7 gives network 3, while Set ignores it.
RewardedVideoNetwork& RewardedVideoNetwork::Get(int network) {
  network = std::clamp(network, 0, kNetworkCount - 1);
  RewardedVideoNetwork* library = Libraries()[static_cast<size_t>(network)];
  return library ? *library : LocalRewardedVideo::Get(network);
}

void RewardedVideoNetwork::Set(int network, RewardedVideoNetwork* library) {
  if (network >= 0 && network < kNetworkCount) Libraries()[static_cast<size_t>(network)] = library;
}

LocalRewardedVideo& LocalRewardedVideo::Get(int network) {
  static std::array<LocalRewardedVideo, kNetworkCount> networks{LocalRewardedVideo(0), LocalRewardedVideo(1),
                                                                LocalRewardedVideo(2), LocalRewardedVideo(3)};
  // Registers the presenter before anything is shown, so that a reset also clears a network that
  // has merely loaded.
  ThePresenter();
  return networks[static_cast<size_t>(std::clamp(network, 0, kNetworkCount - 1))];
}

// An absent setting, or one that is not an array, leaves all four networks ready; [0, 2] leaves 0
// and 2, and an empty array none.
bool LocalRewardedVideo::HasVideo(int network) {
  if (!Settings::Has(kReadySetting)) return true;
  const OrderedJson value = Settings::GetJson(kReadySetting);
  if (!value.is_array()) return true;
  for (const OrderedJson& n : value)
    if (n.is_number_integer() && n.get<int64_t>() == network) return true;
  return false;
}

// A short array or an entry that is not text falls back to rewarded without a warning: with
// ["skipped", "never"], network 1 never reports and network 3 is rewarded.
LocalVideoOutcome LocalRewardedVideo::Outcome(int network) {
  const OrderedJson value = Settings::GetJson(kOutcomeSetting);
  std::string name = "rewarded";
  if (value.is_string()) {
    name = value.get<std::string>();
  } else if (value.is_array() && network >= 0 && static_cast<size_t>(network) < value.size() &&
             value[static_cast<size_t>(network)].is_string()) {
    name = value[static_cast<size_t>(network)].get<std::string>();
  }
  if (std::optional<LocalVideoOutcome> outcome = OutcomeNamed(name)) return *outcome;
  Log::Warning(std::string("advertisements: the setting ") + kOutcomeSetting + " names no outcome \"" + name +
               "\"; the video is watched");
  return LocalVideoOutcome::Rewarded;
}

void LocalRewardedVideo::Load(std::function<void(bool loaded)> done) {
  loaded_ = HasVideo(network_);
  // The result is captured by value, so the callback tells what this load found even if Show has
  // used the video up by then.
  if (done) CallNextFrame([done = std::move(done), loaded = loaded_] { done(loaded); });
}

bool LocalRewardedVideo::Show(std::function<void(VideoEnd)> ended) {
  if (!loaded_) return false;
  loaded_ = false;  // a video plays once
  const double seconds = std::max(0.0, Settings::GetFloat(kShowSecondsSetting, 0.0));
  // The outcome is fixed here, so a setting changed during the video affects later ones.
  ThePresenter().shows.push_back({network_, seconds, Outcome(network_), std::move(ended)});
  return true;
}

std::optional<LocalRewardedVideo::Showing> LocalRewardedVideo::Playing() {
  const std::vector<PlayingVideo>& shows = ThePresenter().shows;
  // Several networks can play at once; of those still running, the one shown first is reported.
  if (shows.empty()) return std::nullopt;
  return Showing{shows.front().network, std::max(0.0, shows.front().secondsLeft)};
}

void LocalRewardedVideo::ResetSession() { loaded_ = false; }

}  // namespace engine
