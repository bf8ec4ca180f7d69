#pragma once
// The advertising networks' client libraries as the game sees them: each keeps a
// rewarded video loaded, shows it, and tells how it ended. The game has four
// networks (0 to 3, in the order the advertisement dispatcher asks them); it
// reaches whichever library is current for a network, on this machine the local
// stand-in of LocalRewardedVideo.h, so a real library can be plugged in behind
// the same calls.
//
// Every result arrives on the frame loop, at the start of a frame.
#include <functional>

namespace engine {

// How a shown video ended, as the libraries report it.
enum class VideoEnd {
  Failed,    // it could not be shown
  Skipped,   // closed before its end: no reward
  Finished,  // watched to its end: the reward is due
};

class RewardedVideoNetwork {
 public:
  static constexpr int kNetworkCount = 4;

  virtual ~RewardedVideoNetwork() = default;

  // Starts loading a video; `done` tells whether one is now loaded.
  virtual void Load(std::function<void(bool loaded)> done) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video and answers true, or answers false when none is
  // loaded. `ended` hears how it ended, once, unless the video never reports.
  virtual bool Show(std::function<void(VideoEnd)> ended) = 0;

  // The library in use for a network (0 to 3): the local one unless another was set.
  static RewardedVideoNetwork& Get(int network);
  // nullptr brings the local one back.
  static void Set(int network, RewardedVideoNetwork* library);
};

}  // namespace engine
