#pragma once
// The second advertising network's adapter: the network keeps one rewarded video,
// the adapter asks for the next one after every close and reports the outcome
// from a routine that waits for the close. Kept for the whole run.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {

class AdmobScript : public engine::Behaviour {
 public:
  static inline AdmobScript* instance = nullptr;
  static inline bool firstSet = false;
  static constexpr const char* kRewardIdSetting = "ads.admobRewardId";

  // The network's single rewarded video, reached through its library.
  engine::RewardedVideoNetwork* rewardBasedVideo = nullptr;
  std::string rewardId = "unexpected_platform";
  bool watched = false;
  bool adClosed = false;
  AdResults adResult = AdResults::Skipped;

  void Awake() override;
  void Start() override;

  void LoadRewardBasedVideo();
  bool ShowRewardBasedVideo(uint64_t request);
  // Reports the close of the video shown for `request`; it also ends when that
  // request has ended otherwise (the dispatcher's time-out), reporting nothing.
  engine::Routine WaitingForAdClose(uint64_t request);

 private:
  bool loading_ = false;
};

}  // namespace dv
