/*
 * Carries one advertisement request at a time from CallShowAd to Close. ShowRewardedAd offers the
 * request's id to the networks; reports bring it back through HandleShowResult or ReceiveAdResult,
 * where IsOpen sorts out stale ones. AdSuccess, AdFailed or Skip then deals with the feature while
 * the request still counts as open, and Close frees the dispatcher. Events go to one of two
 * analytics calls, depending on whether the dependency check has succeeded.
 */
#include "game/services/OvaroAdsScript.h"

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/resources/Settings.h"
#include "engine/time/Time.h"
#include "game/services/AdColonyManager.h"
#include "game/services/AdmobScript.h"
#include "game/services/FacebookRewardedVideoAd.h"

namespace dv {
namespace {

constexpr const char* kTimeOutRoutine = "AdTimeOut";

// Play stops for these features' advertisements; their own handlers start it again.
bool StopsPlay(AdState state) { return state >= AdState::Anvil && state <= AdState::PopupEvent; }

engine::RewardedVideoNetwork& EngineService() {
  return engine::RewardedVideoNetwork::Get(OvaroAdsScript::kEngineNetwork);
}

}  // namespace

const char* OvaroAdsScript::SuccessEvent(AdState state) {
  switch (state) {
    case AdState::GetRuby: return "Ads_GetRuby";
    case AdState::LoadLevel: return "Ads_LoadLevelCoolTime";
    case AdState::CustomNew: return "Ads_CustomGameNew";
    case AdState::CustomLoad: return "Ads_CustomGameLoad";
    case AdState::GameOver: return "Ads_Revive";
    case AdState::Anvil: return "Ads_Anvil";
    case AdState::Bank: return "Ads_Bank";
    case AdState::Billboard: return "Ads_Billboard";
    default: return nullptr;  // None, and the popup event, which logs its own
  }
}

void OvaroAdsScript::Awake() {
  if (!BindRunInstance(instance)) return;
  cfPlay = false;
  adState = AdState::None;
  accessChinese = engine::Device::SystemLanguage() == "Chinese";
  gameId = engine::Settings::GetString(kGameIdSetting, "dv_ads_network_2");
  myPlacementId = engine::Settings::GetString(kPlacementIdSetting, "rewardedVideo");
  // The engine's service keeps its placement loaded from the start.
  EngineService().Load({});
  InitFirebase();
}

void OvaroAdsScript::SetFeature(AdState state, engine::Behaviour& owner, std::function<void()> success,
                                std::function<void()> failure, std::function<void()> skip) {
  const int index = static_cast<int>(state);
  if (index <= 0 || index >= kStateCount) return;
  features_[static_cast<size_t>(index)] = {engine::Ref<engine::Behaviour>(&owner), std::move(success),
                                           std::move(failure), std::move(skip)};
}

const OvaroAdsScript::Feature* OvaroAdsScript::LiveFeature() const {
  const int index = static_cast<int>(adState);
  if (index <= 0 || index >= kStateCount) return nullptr;
  const Feature& feature = features_[static_cast<size_t>(index)];
  return feature.owner ? &feature : nullptr;
}

bool OvaroAdsScript::CallShowAd(AdState state) {
  if (cfPlay) {
    engine::Log::Warning("advertisements: a request came while another is open; it is refused");
    return false;
  }
  adState = state;
  cfPlay = true;
  // Ids start at 1, as 0 stands for no request, and are not reused, so a late report for request 4
  // cannot end request 5.
  request_ = ++lastRequest_;
  if (accessChinese) {
    // No network is asked here: the failure handler runs before CallShowAd returns, and the answer
    // is still true because the request was taken and has ended.
    AdFailed();
    return true;
  }
  const double seconds = engine::Settings::GetFloat(kTimeOutSetting, kDefaultTimeOutSeconds);
  // Started before any network is asked, so an outcome that arrives during ShowRewardedAd finds it
  // running and Close can stop it.
  StartRoutine(kTimeOutRoutine, TimeOut(request_, seconds));
  ShowRewardedAd();
  return true;
}

// An adapter that answers true has taken the request; false passes it to the next. The last
// network's outcome comes only as a report, and a missing adapter there counts as a failure.
void OvaroAdsScript::ShowRewardedAd() {
  const uint64_t request = request_;
  if (FacebookRewardedVideoAd::instance && FacebookRewardedVideoAd::instance->ShowRewardedVideo(request)) return;
  if (AdmobScript::instance && AdmobScript::instance->ShowRewardBasedVideo(request)) return;
  engine::RewardedVideoNetwork& service = EngineService();
  if (service.IsLoaded()) {
    engine::Ref<OvaroAdsScript> self(this);
    // A service that turns the show down goes on to the next network at once
    // rather than leaving the player waiting for the time-out.
    if (service.Show([self, request](engine::VideoEnd end) {
          if (self) self->HandleShowResult(end, request);
        }))
      return;
  }
  if (AdColonyManager::instance) {
    AdColonyManager::instance->RequestAd(request);
  } else {
    ReceiveAdResult(AdResults::Failed, request);
  }
}

// The reload comes before the IsOpen check, so even a dropped report gets the next video on its
// way.
void OvaroAdsScript::HandleShowResult(engine::VideoEnd result, uint64_t request) {
  // The service shows its next video when asked again.
  EngineService().Load({});
  if (!IsOpen(request)) {
    engine::Log::Warning("advertisements: a report came for a request that is over; it is dropped");
    return;
  }
  switch (result) {
    case engine::VideoEnd::Failed:
      // A failed show moves on to the last network under the same id, and the time-out keeps
      // running from its first start: with 90 seconds, a failure after 20 leaves 70.
      if (AdColonyManager::instance) {
        AdColonyManager::instance->RequestAd(request);
      } else {
        ReceiveAdResult(AdResults::Failed, request);
      }
      break;
    case engine::VideoEnd::Skipped: StartRoutine(CallAdSkiped(request)); break;
    case engine::VideoEnd::Finished: AdSuccess(); break;
  }
}

void OvaroAdsScript::ReceiveAdResult(AdResults result, uint64_t request) {
  if (!IsOpen(request)) {
    engine::Log::Warning("advertisements: a report came for a request that is over; it is dropped");
    return;
  }
  switch (result) {
    case AdResults::Failed: StartRoutine(CallAdFailed(request)); break;
    case AdResults::Succeded: StartRoutine(CallAdSuccess(request)); break;
    case AdResults::Skipped: StartRoutine(CallAdSkiped(request)); break;
  }
}

// The id is checked again after the frame's wait: two reports in one frame both pass
// ReceiveAdResult, the first routine closes the request and the second finds it over.
engine::Routine OvaroAdsScript::CallAdSuccess(uint64_t request) {
  co_await engine::NextFrame{};
  if (IsOpen(request)) AdSuccess();
}

engine::Routine OvaroAdsScript::CallAdFailed(uint64_t request) {
  co_await engine::NextFrame{};
  if (IsOpen(request)) AdFailed();
}

engine::Routine OvaroAdsScript::CallAdSkiped(uint64_t request) {
  co_await engine::NextFrame{};
  if (IsOpen(request)) Skip();
}

engine::Routine OvaroAdsScript::TimeOut(uint64_t request, double seconds) {
  // Real time, because play may be halted with timeScale at 0, and a scaled wait would then not
  // end.
  co_await engine::RealSeconds{static_cast<float>(seconds)};
  if (!IsOpen(request)) co_return;
  engine::Log::Warning("advertisements: no outcome came in time; the request fails");
  AdFailed();
}

void OvaroAdsScript::AdSuccess() {
  const AdState state = adState;
  // The handler runs before Close, so cfPlay is still set and a CallShowAd made inside it is
  // refused.
  if (const Feature* feature = LiveFeature(); feature && feature->success) {
    feature->success();
  } else if (StopsPlay(state)) {
    engine::Time::timeScale = 1;  // nobody is left to start play again
  }
  if (const char* event = SuccessEvent(state)) AnalyticsLogEvent(event);
  Close();
}

void OvaroAdsScript::AdFailed() {
  if (const Feature* feature = LiveFeature(); feature && feature->failure) {
    feature->failure();
  } else if (StopsPlay(adState)) {
    engine::Time::timeScale = 1;
  }
  Close();
  AnalyticsLogEvent(accessChinese ? "Ads_Failed_Chinese" : "Ads_Failed");
}

void OvaroAdsScript::Skip() {
  // A skip restarts play here for Anvil to PopupEvent without calling their handlers; a skip
  // handler is run just for the two custom game states.
  if (StopsPlay(adState)) engine::Time::timeScale = 1;
  if (adState == AdState::CustomNew || adState == AdState::CustomLoad)
    if (const Feature* feature = LiveFeature(); feature && feature->skip) feature->skip();
  Close();
}

void OvaroAdsScript::Close() {
  // request_ keeps its number; IsOpen and openRequest look at cfPlay first, so the old id no
  // longer counts.
  adState = AdState::None;
  cfPlay = false;
  StopRoutine(kTimeOutRoutine);
}

void OvaroAdsScript::AnalyticsLogEvent(std::string_view logString) {
  engine::Analytics& analytics = engine::Analytics::Current();
  // Until the dependency check answers yes, and for the whole run if it does not, events take the
  // custom call; earlier ones are not sent again.
  if (_firebaseInit) {
    analytics.LogEvent(logString);
  } else {
    analytics.LogCustomEvent(logString);
  }
}

void OvaroAdsScript::InitFirebase() {
  engine::Ref<OvaroAdsScript> self(this);
  engine::Analytics::Current().CheckDependencies([self](bool available) {
    if (self && available) self->_firebaseInit = true;
  });
}

}  // namespace dv
