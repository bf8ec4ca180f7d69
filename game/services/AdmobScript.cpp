/*
 * Keeps a rewarded video loaded and splits its showing in two: the network's callback records the
 * result and sets adClosed, and the WaitingForAdClose routine sees that flag and makes the report.
 * Start asks for the first video; a close, or a show that finds none, asks for the next.
 */
#include "game/services/AdmobScript.h"

#include "engine/core/Object.h"
#include "engine/resources/Settings.h"

namespace dv {
namespace {

engine::RewardedVideoNetwork& Network() { return engine::RewardedVideoNetwork::Get(OvaroAdsScript::kAdmobNetwork); }

}  // namespace

void AdmobScript::Awake() { BindRunInstance(instance); }

void AdmobScript::Start() {
  rewardId = engine::Settings::GetString(kRewardIdSetting, "dv_ads_network_1_rewarded");
  rewardBasedVideo = &Network();
  firstSet = true;
  LoadRewardBasedVideo();
}

void AdmobScript::LoadRewardBasedVideo() {
  if (Network().IsLoaded() || loading_) return;
  loading_ = true;
  engine::Ref<AdmobScript> self(this);
  Network().Load([self](bool) {
    // Dropped whether or not a video came, so a failed load doesn't block the next attempt.
    if (self) self->loading_ = false;
  });
}

bool AdmobScript::ShowRewardBasedVideo(uint64_t request) {
  if (!Network().IsLoaded()) {
    LoadRewardBasedVideo();
    return false;
  }
  watched = false;
  StartRoutine("WaitingForAdClose", WaitingForAdClose(request));
  engine::Ref<AdmobScript> self(this);
  Network().Show([self](engine::VideoEnd end) {
    if (!self) return;
    if (end == engine::VideoEnd::Finished) self->watched = true;  // the reward came
    self->adClosed = true;
    // A Failed end counts as Skipped too, since only Finished sets watched.
    self->adResult = self->watched ? AdResults::Succeded : AdResults::Skipped;
    self->LoadRewardBasedVideo();
  });
  return true;
}

engine::Routine AdmobScript::WaitingForAdClose(uint64_t request) {
  adClosed = false;
  co_await engine::Until{[this, request] {
    return adClosed || !OvaroAdsScript::instance || OvaroAdsScript::instance->openRequest() != request;
  }};
  if (adClosed) OvaroAdsScript::Report(adResult, request);
}

}  // namespace dv
