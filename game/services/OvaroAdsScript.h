#pragma once
// The dispatcher of rewarded advertisements and of the game's named analytics
// events. Kept for the whole run: created once in the front end, the first one
// becomes `instance` and survives every scene load, a later twin destroys its
// own object.
//
// A feature asks with CallShowAd and its ticket (AdState); the dispatcher tries
// the four networks in order, waits for the outcome and calls the feature's own
// success, failure or skip handling, which the feature set with SetFeature.
// Every request gets exactly one outcome: each carries an id and a report for
// another request is dropped; a second request while one is open is refused; a
// request that hears nothing for "ads.timeOutSeconds" of real time fails; a
// feature whose owner is gone is not called, and the request still ends.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/time/Routine.h"

namespace dv {

// The ticket: which feature an advertisement is for.
enum class AdState {
  None = 0,
  GetRuby = 1,
  LoadLevel = 2,
  CustomNew = 3,
  CustomLoad = 4,
  GameOver = 5,
  Anvil = 6,
  Bank = 7,
  Billboard = 8,
  PopupEvent = 9,
};

// What an adapter reports.
enum class AdResults { Failed = 0, Succeded = 1, Skipped = 2 };

class OvaroAdsScript : public engine::Behaviour {
 public:
  static inline OvaroAdsScript* instance = nullptr;

  static constexpr int kStateCount = 10;
  // The networks in the order they are asked; the engine's own service is the third.
  static constexpr int kFacebookNetwork = 0, kAdmobNetwork = 1, kEngineNetwork = 2, kAdColonyNetwork = 3;
  static constexpr const char* kGameIdSetting = "ads.gameId";
  static constexpr const char* kPlacementIdSetting = "ads.placementId";
  static constexpr const char* kTimeOutSetting = "ads.timeOutSeconds";
  static constexpr double kDefaultTimeOutSeconds = 90;

  AdState adState = AdState::None;
  // An advertisement is playing: features that offer one, and the windows it
  // covers, refuse until its outcome has come back.
  bool cfPlay = false;
  bool accessChinese = false;
  std::string myPlacementId;
  std::string gameId;
  bool _firebaseInit = false;

  void Awake() override;

  // The single entry for every rewarded advertisement. False when refused: an
  // advertisement is already under way (the ticket stays the open one's).
  bool CallShowAd(AdState state);
  void ShowRewardedAd();
  // The engine's own service's report.
  void HandleShowResult(engine::VideoEnd result, uint64_t request);
  // The adapters' report, for the request they were showing.
  void ReceiveAdResult(AdResults result, uint64_t request);
  // An adapter's report to the kept dispatcher, when there is one.
  static void Report(AdResults result, uint64_t request) {
    if (instance) instance->ReceiveAdResult(result, request);
  }
  void AdSuccess();
  void AdFailed();
  engine::Routine CallAdSuccess(uint64_t request);
  engine::Routine CallAdFailed(uint64_t request);
  engine::Routine CallAdSkiped(uint64_t request);

  // Logs one event by name, without data.
  void AnalyticsLogEvent(std::string_view logString);
  void InitFirebase();

  // The id of the open request, 0 while none is.
  uint64_t openRequest() const { return cfPlay ? request_ : 0; }

  // A feature's handling of its advertisements. Handlers run only while `owner`
  // lives; a later SetFeature for the same state replaces the earlier one.
  struct Feature {
    engine::Ref<engine::Behaviour> owner;
    std::function<void()> success, failure, skip;
  };
  void SetFeature(AdState state, engine::Behaviour& owner, std::function<void()> success,
                  std::function<void()> failure, std::function<void()> skip = {});

  // The analytics event of a state's success; nullptr for none.
  static const char* SuccessEvent(AdState state);

 private:
  engine::Routine TimeOut(uint64_t request, double seconds);
  void Skip();
  void Close();
  const Feature* LiveFeature() const;
  bool IsOpen(uint64_t request) const { return cfPlay && request != 0 && request == request_; }

  uint64_t request_ = 0;
  uint64_t lastRequest_ = 0;
  std::array<Feature, kStateCount> features_;
};

}  // namespace dv
