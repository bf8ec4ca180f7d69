/*
 * Holds one rewarded video ready and reports how its showing ended. The load callback sets
 * isLoaded and Ended clears it; a show needs both that mark and the network's own IsLoaded. The
 * request number travels from ShowRewardedVideo to Ended in request_.
 */
#include "game/services/FacebookRewardedVideoAd.h"

#include "engine/core/Object.h"
#include "engine/resources/Settings.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

engine::RewardedVideoNetwork& Network() { return engine::RewardedVideoNetwork::Get(OvaroAdsScript::kFacebookNetwork); }

}  // namespace

void FacebookRewardedVideoAd::Awake() {
  if (!BindRunInstance(instance)) return;
  PLACEMENT_ID = engine::Settings::GetString(kPlacementSetting, "dv_ads_network_0_rewarded");
  OnMessage("LoadRewardedVideo", [this] { LoadRewardedVideo(); });
}

void FacebookRewardedVideoAd::Start() { LoadRewardedVideo(); }

void FacebookRewardedVideoAd::LoadRewardedVideo() {
  // One load at a time: a second one would only fetch a video to throw away.
  if (loading_) return;
  loading_ = true;
  rewardedVideoAd = &Network();
  engine::Ref<FacebookRewardedVideoAd> self(this);
  Network().Load([self](bool loaded) {
    if (!self) return;
    self->loading_ = false;
    if (loaded) {
      self->isLoaded = true;
      // The new video has not closed yet, so a Failed end may report again.
      self->didClose = false;
    }
  });
}

bool FacebookRewardedVideoAd::ShowRewardedVideo(uint64_t request) {
  if (isLoaded && Network().IsLoaded()) {
    watched = false;
    request_ = request;
    engine::Ref<FacebookRewardedVideoAd> self(this);
    Network().Show([self](engine::VideoEnd end) {
      if (self) self->Ended(end);
    });
    return true;
  }
  isLoaded = false;
  // The caller gets false at once and the load follows 0.1 seconds later; the two checks keep
  // repeated calls from piling up loads or timers.
  if (!loading_ && !IsInvoking("LoadRewardedVideo")) Invoke("LoadRewardedVideo", 0.1f);
  return false;
}

void FacebookRewardedVideoAd::Ended(engine::VideoEnd end) {
  // If Failed follows Finished for the same video, didClose is already true, so no second report
  // goes out and only the next load starts.
  if (end == engine::VideoEnd::Failed) {
    // The video's screen went before it closed.
    if (!didClose) OvaroAdsScript::Report(AdResults::Skipped, request_);
    isLoaded = false;
    LoadRewardedVideo();
    return;
  }
  if (end == engine::VideoEnd::Finished) watched = true;
  isLoaded = false;
  didClose = true;
  OvaroAdsScript::Report(watched ? AdResults::Succeded : AdResults::Skipped, request_);
}

}  // namespace dv
