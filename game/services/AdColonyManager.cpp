/*
 * Fetches and shows one rewarded video per request. RequestAd starts the load, its callback goes
 * straight on to ShowAd, and the outcome reaches OvaroAdsScript::Report under the same request
 * number that came in.
 */
#include "game/services/AdColonyManager.h"

#include "engine/core/Object.h"
#include "engine/resources/Settings.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

engine::RewardedVideoNetwork& Network() { return engine::RewardedVideoNetwork::Get(OvaroAdsScript::kAdColonyNetwork); }

}  // namespace

void AdColonyManager::Awake() {
  if (!BindRunInstance(instance)) return;
  appID = engine::Settings::GetString(kAppIdSetting, "dv_ads_network_3");
  zoneID = engine::Settings::GetString(kZoneIdSetting, "dv_ads_network_3_zone");
}

void AdColonyManager::RequestAd(uint64_t request) {
  engine::Ref<AdColonyManager> self(this);
  Network().Load([self, request](bool delivered) {
    // The load can end after this component is gone; then nothing is shown or reported.
    if (!self) return;
    if (!delivered) {
      OvaroAdsScript::Report(AdResults::Failed, request);
      return;
    }
    self->ad = true;
    self->ShowAd(request);
  });
}

void AdColonyManager::ShowAd(uint64_t request) {
  if (!ad) return;
  // Cleared before the show, so one delivery gives one showing at most: a second ShowAd without a
  // new load stops at the check above.
  ad = false;
  const bool shown = Network().Show([request](engine::VideoEnd end) {
    switch (end) {
      case engine::VideoEnd::Finished: OvaroAdsScript::Report(AdResults::Succeded, request); break;
      case engine::VideoEnd::Skipped: OvaroAdsScript::Report(AdResults::Skipped, request); break;
      case engine::VideoEnd::Failed: OvaroAdsScript::Report(AdResults::Failed, request); break;
    }
  });
  if (!shown) OvaroAdsScript::Report(AdResults::Failed, request);
}

}  // namespace dv
