#pragma once
// The fourth advertising network's adapter: nothing is loaded ahead; each request
// fetches one video, shows it as soon as it arrives and reports the outcome; a
// request that brings none reports a failure. Kept for the whole run.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace dv {

class AdColonyManager : public engine::Behaviour {
 public:
  static inline AdColonyManager* instance = nullptr;
  static constexpr const char* kAppIdSetting = "ads.adColonyAppId";
  static constexpr const char* kZoneIdSetting = "ads.adColonyZoneId";

  std::string appID;
  std::string zoneID;
  bool ad = false;  // a delivered video waits to be shown

  void Awake() override;

  void RequestAd(uint64_t request);
  void ShowAd(uint64_t request);
};

}  // namespace dv
