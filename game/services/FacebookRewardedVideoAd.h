#pragma once
// The first advertising network's adapter: keeps one rewarded video loaded, shows
// it when the dispatcher asks, and reports how it ended. Kept for the whole run
// (a later twin destroys its own object).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/RewardedVideo.h"

namespace dv {

class FacebookRewardedVideoAd : public engine::Behaviour {
 public:
  static inline FacebookRewardedVideoAd* instance = nullptr;
  static constexpr const char* kPlacementSetting = "ads.facebookPlacementId";

  // The network's rewarded video, reached through its library.
  engine::RewardedVideoNetwork* rewardedVideoAd = nullptr;
  std::string PLACEMENT_ID;
  bool isLoaded = false;
  bool didClose = false;
  bool watched = false;

  void Awake() override;
  void Start() override;

  void LoadRewardedVideo();
  // Shows the loaded video for `request` and answers true; otherwise starts one
  // load 0.1 s of game time later (unless one is on its way) and answers false.
  bool ShowRewardedVideo(uint64_t request);

 private:
  void Ended(engine::VideoEnd end);
  bool loading_ = false;
  uint64_t request_ = 0;
};

}  // namespace dv
