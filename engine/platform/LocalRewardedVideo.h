#pragma once
// The advertising networks of a machine without any: a video is "shown" as a
// countdown of real seconds that the desktop program draws over the game, and
// ends as the settings say. Nothing reaches a network.
//
// Settings (read at every load and show, so a run or a test can change them):
// - "ads.readyNetworks": the networks (0 to 3) that have a video to load; absent
//   means all four.
// - "ads.outcome": "rewarded", "skipped", "failed" or "never" (a video that never
//   reports), one text for every network or an array of four, one per network.
// - "ads.showSeconds": how long a video plays, in real seconds; 0 ends it at the
//   start of the next frame.
#include <optional>
#include <string>

#include "engine/platform/RewardedVideo.h"

namespace engine {

enum class LocalVideoOutcome { Rewarded, Skipped, Failed, Never };

class LocalRewardedVideo final : public RewardedVideoNetwork {
 public:
  static constexpr const char* kReadySetting = "ads.readyNetworks";
  static constexpr const char* kOutcomeSetting = "ads.outcome";
  static constexpr const char* kShowSecondsSetting = "ads.showSeconds";

  static LocalRewardedVideo& Get(int network);

  void Load(std::function<void(bool loaded)> done) override;
  bool IsLoaded() const override { return loaded_; }
  bool Show(std::function<void(VideoEnd)> ended) override;

  // The video playing now, on any network, for the program to draw.
  struct Showing {
    int network = 0;
    double secondsLeft = 0;
  };
  static std::optional<Showing> Playing();

  static bool HasVideo(int network);
  static LocalVideoOutcome Outcome(int network);

  // Forgets what was loaded and shown (the frame loop's reset does it).
  void ResetSession();

 private:
  explicit LocalRewardedVideo(int network) : network_(network) {}
  int network_;
  bool loaded_ = false;
};

}  // namespace engine
