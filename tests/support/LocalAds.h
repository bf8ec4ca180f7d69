#pragma once
// How the machine's stand-in advertisements end, and how long they play.
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"

namespace dvtest {

inline void AdOutcome(const char* outcome) {
  engine::Settings::Override(engine::LocalRewardedVideo::kOutcomeSetting, outcome);
}
inline void AdSeconds(double seconds) {
  engine::Settings::Override(engine::LocalRewardedVideo::kShowSecondsSetting, seconds);
}

}  // namespace dvtest
