// The rewarded-advertisement round trip: which network answers, when the
// feature's handler runs, what is logged, and that every request ends once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "engine/time/Time.h"
#include "game/scenes/Scenes.h"
#include "game/services/AdmobScript.h"
#include "game/services/FacebookRewardedVideoAd.h"
#include "game/services/OvaroAdsScript.h"
#include "support/Headless.h"

namespace {

using dv::AdState;
using dv::OvaroAdsScript;
using engine::OrderedJson;

// A feature that asks for advertisements and notes what came back.
class Probe : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  // Stays -1 until a handler runs; Note overwrites it, so it holds the frame of the latest call.
  int frame = -1;
  void Note(const char* what) {
    calls.emplace_back(what);
    frame = engine::Time::frameCount;
  }
};

class AdDispatcher : public dvtest::Headless {
 protected:
  // The two settings go in before EnsureRunHolders because the adapters read them while loading in
  // the frames that follow. `ready` lists network indices from 0; `outcome` is one word for the
  // networks or an array indexed by network. Settings a test needs at start-up must likewise be
  // overridden before this call.
  void Boot(OrderedJson ready, OrderedJson outcome) {
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, std::move(ready));
    engine::Settings::Override(engine::LocalRewardedVideo::kOutcomeSetting, std::move(outcome));
    dv::EnsureRunHolders();
    Frames(2);  // the adapters load their first videos
    probe = engine::GameObject::Create("Feature")->AddComponent<Probe>();
    // Registers the same three handlers for each state from 1 up, leaving out the idle state. The
    // probe is passed as the owner, which lets the dispatcher end a request without calling back
    // once it is destroyed.
    for (int s = 1; s < OvaroAdsScript::kStateCount; ++s)
      Ads().SetFeature(
          static_cast<AdState>(s), *probe, [this] { probe->Note("success"); }, [this] { probe->Note("failure"); },
          [this] { probe->Note("skip"); });
    // Drops whatever start-up logged, so that Events() holds just what the test itself causes.
    engine::LocalAnalytics::Get().ClearEvents();
  }
  static OvaroAdsScript& Ads() { return *OvaroAdsScript::instance; }
  static const std::vector<std::string>& Events() { return engine::LocalAnalytics::Get().events(); }
  Probe* probe = nullptr;
};

struct Case {
  const char* name;
  OrderedJson ready;
  OrderedJson outcome;
  AdState state;
  // With 3, the request must still be open after two frames and be closed by the third.
  int framesUntilApplied;  // after the request
  std::vector<std::string> calls;
  std::vector<std::string> events;
  // The loop sets the scale to 0 before asking, so an expected 1 means the dispatcher resumed play
  // itself, and 0 means it left that to the feature.
  float timeScale;  // the caller stopped play (0) before asking
};

TEST_F(AdDispatcher, EachNetworkAndOutcomeReachesTheFeatureOnce) {
  const std::vector<Case> cases = {
      {"first network, watched", {0, 1, 2, 3}, "rewarded", AdState::Bank, 2, {"success"}, {"Ads_Bank"}, 0},
      {"second network, watched", {1, 2, 3}, "rewarded", AdState::Anvil, 2, {"success"}, {"Ads_Anvil"}, 0},
      {"engine service, watched: at once", {2, 3}, "rewarded", AdState::GetRuby, 1, {"success"}, {"Ads_GetRuby"}, 0},
      {"fourth network, watched", {3}, "rewarded", AdState::GameOver, 2, {"success"}, {"Ads_Revive"}, 0},
      {"engine service fails, fourth answers",
       {2, 3},
       {"rewarded", "rewarded", "failed", "rewarded"},
       AdState::Billboard,
       3,
       {"success"},
       {"Ads_Billboard"},
       0},
      {"no network has one", OrderedJson::array(), "rewarded", AdState::Bank, 2, {"failure"}, {"Ads_Failed"}, 0},
      {"first network skipped: play resumes", {0}, "skipped", AdState::Bank, 2, {}, {}, 1},
      {"engine service skipped", {2}, "skipped", AdState::PopupEvent, 2, {}, {}, 1},
      {"free ruby skipped: nothing runs", {0}, "skipped", AdState::GetRuby, 2, {}, {}, 0},
      {"custom game skipped: its cover goes", {1}, "skipped", AdState::CustomNew, 2, {"skip"}, {}, 0},
      {"popup event logs its own success", {0}, "rewarded", AdState::PopupEvent, 2, {"success"}, {}, 0},
      {"first network's failed video is a skip", {0}, "failed", AdState::LoadLevel, 2, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case boots its own holders and probe; without the reset they would pile up on those of
    // the case before.
    engine::FrameLoop::ResetAll();
    Boot(c.ready, c.outcome);
    engine::Time::timeScale = 0;
    ASSERT_TRUE(Ads().CallShowAd(c.state));
    EXPECT_TRUE(Ads().cfPlay);
    const int asked = engine::Time::frameCount;
    // For the engine service this is Frames(0): the request is checked in the very frame it was
    // made, which shows that even its quick answer is not applied inside CallShowAd.
    Frames(c.framesUntilApplied - 1);
    EXPECT_TRUE(Ads().cfPlay) << "not applied before its frame";
    EXPECT_TRUE(probe->calls.empty());
    Frames(1);
    EXPECT_FALSE(Ads().cfPlay);
    EXPECT_EQ(Ads().adState, AdState::None);
    EXPECT_EQ(probe->calls, c.calls);
    // Without a handler call the probe's frame is still -1, so the comparison makes sense just for
    // cases that expect one.
    if (!c.calls.empty()) { EXPECT_EQ(probe->frame, asked + c.framesUntilApplied); }
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(engine::Time::timeScale, c.timeScale);
    // Extra frames give a late or repeated result the chance to show up as a second call.
    Frames(5);
    EXPECT_EQ(probe->calls, c.calls) << "exactly one outcome";
  }
}

TEST_F(AdDispatcher, AChineseLanguageDeviceFailsInsideTheRequest) {
  // All four networks are ready below, so the failure can come from the language alone. No frame
  // runs between the request and the checks, which proves the failure handler ran inside
  // CallShowAd, although the call still returns true.
  engine::Settings::Override(engine::Device::kSystemLanguageSetting, "Chinese");
  Boot({0, 1, 2, 3}, "rewarded");
  ASSERT_TRUE(Ads().accessChinese);
  ASSERT_TRUE(Ads().CallShowAd(AdState::Bank));
  EXPECT_EQ(probe->calls, std::vector<std::string>{"failure"}) << "before the caller's next statement";
  EXPECT_FALSE(Ads().cfPlay);
  EXPECT_EQ(Events(), std::vector<std::string>{"Ads_Failed_Chinese"});
  EXPECT_FALSE(engine::LocalRewardedVideo::Playing());
}

TEST_F(AdDispatcher, ASecondRequestWhileOneIsOpenIsRefused) {
  // A one-second show keeps the first request open while the second is made; 1.1 seconds later it
  // has ended, and just the first feature's handler and event are seen.
  engine::Settings::Override(engine::LocalRewardedVideo::kShowSecondsSetting, 1.0);
  Boot({2}, "rewarded");
  ASSERT_TRUE(Ads().CallShowAd(AdState::Anvil));
  EXPECT_FALSE(Ads().CallShowAd(AdState::GetRuby));
  EXPECT_TRUE(LoggedContaining("refused"));
  EXPECT_EQ(Ads().adState, AdState::Anvil) << "the open ticket stays";
  Seconds(1.1f);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(Events(), std::vector<std::string>{"Ads_Anvil"});
}

TEST_F(AdDispatcher, AVideoThatNeverReportsFailsAfterTheRealTimeOut) {
  // The waits below bracket this limit: 4.9 seconds is still inside it, and 4.9 + 0.2 = 5.1 is
  // past it.
  engine::Settings::Override(OvaroAdsScript::kTimeOutSetting, 5.0);
  Boot({0}, "never");
  engine::Time::timeScale = 0;
  ASSERT_TRUE(Ads().CallShowAd(AdState::Bank));
  // The id is kept now because the late report further down must carry the number of a request
  // that has already closed.
  const uint64_t request = Ads().openRequest();
  Seconds(4.9f);
  EXPECT_TRUE(Ads().cfPlay) << "the time-out counts real seconds, also at time scale 0";
  Seconds(0.2f);
  EXPECT_FALSE(Ads().cfPlay);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(Events(), std::vector<std::string>{"Ads_Failed"});

  // The network's report, come at last, belongs to nobody.
  Ads().ReceiveAdResult(dv::AdResults::Succeded, request);
  Frames(3);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"failure"});
  EXPECT_TRUE(LoggedContaining("dropped"));

  // A report for a later request's id but sent before it opened is dropped too.
  Ads().ReceiveAdResult(dv::AdResults::Succeded, request + 1);
  Frames(2);
  EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(AdDispatcher, TheSecondNetworksWaitEndsWithTheTimeOut) {
  // Two things must end here: the dispatcher's request, checked right after 2.1 seconds, and the
  // second network's own waiting routine, which gets two more frames to notice.
  engine::Settings::Override(OvaroAdsScript::kTimeOutSetting, 2.0);
  Boot({1}, "never");
  ASSERT_TRUE(Ads().CallShowAd(AdState::GetRuby));
  dv::AdmobScript& second = *dv::AdmobScript::instance;
  EXPECT_TRUE(second.IsRoutineRunning("WaitingForAdClose"));
  Seconds(2.1f);
  EXPECT_FALSE(Ads().cfPlay);
  Frames(2);
  EXPECT_FALSE(second.IsRoutineRunning("WaitingForAdClose")) << "it does not wait for ever";
  EXPECT_EQ(probe->calls, std::vector<std::string>{"failure"});
}

// A service that says it has a video ready and then turns the show down.
class RefusingService : public engine::RewardedVideoNetwork {
 public:
  void Load(std::function<void(bool)> done) override {
    if (done) done(true);
  }
  bool IsLoaded() const override { return true; }
  // Returns false and discards the callback, so no video end will ever be reported; the return
  // value is the caller's one sign that nothing is playing.
  bool Show(std::function<void(engine::VideoEnd)>) override { return false; }
};

TEST_F(AdDispatcher, AShowTheServiceTurnsDownFailsAtOnceNotAtTheTimeOut) {
  RefusingService refusing;
  Boot({2}, "rewarded");
  // Installed after Boot, so start-up runs with the normal local networks and the refusal affects
  // just the show.
  engine::RewardedVideoNetwork::Set(OvaroAdsScript::kEngineNetwork, &refusing);
  ASSERT_TRUE(Ads().CallShowAd(AdState::GetRuby));
  Frames(3);
  // The network table was given the address of a local object, so the entry is cleared before that
  // object goes out of scope.
  engine::RewardedVideoNetwork::Set(OvaroAdsScript::kEngineNetwork, nullptr);
  EXPECT_FALSE(Ads().cfPlay);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"failure"});
}

TEST_F(AdDispatcher, AReportForAnotherRequestIsDropped) {
  // Ten seconds keep the real video running, so nothing but the foreign report could close the
  // request within the three frames.
  engine::Settings::Override(engine::LocalRewardedVideo::kShowSecondsSetting, 10.0);
  Boot({0}, "rewarded");
  ASSERT_TRUE(Ads().CallShowAd(AdState::GetRuby));
  Ads().ReceiveAdResult(dv::AdResults::Succeded, Ads().openRequest() + 7);
  Frames(3);
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_TRUE(Ads().cfPlay);
}

TEST_F(AdDispatcher, AFeatureWhoseOwnerIsGoneIsNotCalledYetTheRequestEnds) {
  for (const char* outcome : {"rewarded", "failed"}) {
    SCOPED_TRACE(outcome);
    engine::FrameLoop::ResetAll();
    // The failing round uses an empty ready list rather than a failed video, because a failed
    // video of the first network counts as a skip and would not take the failure path.
    Boot(std::string(outcome) == "failed" ? OrderedJson::array() : OrderedJson{0}, "rewarded");
    engine::Time::timeScale = 0;
    ASSERT_TRUE(Ads().CallShowAd(AdState::Bank));
    // The probe dies with its object, so from here on the checks look at the dispatcher and the
    // time scale and no longer touch `probe`.
    engine::Destroy(&probe->gameObject());
    Frames(3);
    EXPECT_FALSE(Ads().cfPlay);
    EXPECT_EQ(Ads().adState, AdState::None);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "nobody else would start play again";
  }
}

TEST_F(AdDispatcher, TheIdleStateOnlyClearsOrLogsTheFailure) {
  Boot({0}, "rewarded");
  // No request is open, so the state is idle: success logs nothing, failure logs the general
  // event, and neither reaches a feature's handler.
  Ads().AdSuccess();
  EXPECT_TRUE(Events().empty());
  Ads().AdFailed();
  EXPECT_EQ(Events(), std::vector<std::string>{"Ads_Failed"});
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(AdDispatcher, EventsGoToTheEngineAnalyticsUntilTheServiceIsReady) {
  // With the service unavailable the event raises the engine's counter; the second half repeats
  // the call with it available and finds the event in Events() and the counter at 0.
  engine::Settings::Override(engine::LocalAnalytics::kAvailableSetting, false);
  Boot({0}, "rewarded");
  EXPECT_FALSE(Ads()._firebaseInit);
  Ads().AnalyticsLogEvent("UseRuby_Revive");
  EXPECT_EQ(engine::LocalAnalytics::Get().engineEvents(), 1);

  engine::FrameLoop::ResetAll();
  engine::Settings::Override(engine::LocalAnalytics::kAvailableSetting, true);
  Boot({0}, "rewarded");
  EXPECT_TRUE(Ads()._firebaseInit) << "ready on the frame loop";
  Ads().AnalyticsLogEvent("UseRuby_Revive");
  EXPECT_EQ(engine::LocalAnalytics::Get().engineEvents(), 0);
  EXPECT_EQ(Events(), std::vector<std::string>{"UseRuby_Revive"});
}

TEST_F(AdDispatcher, ARefusedFirstNetworkLoadsOnceALittleLater) {
  // Network 0 is left without a video, so its show is refused and a delayed load is scheduled
  // instead.
  Boot({2}, "rewarded");
  dv::FacebookRewardedVideoAd& first = *dv::FacebookRewardedVideoAd::instance;
  EXPECT_FALSE(first.ShowRewardedVideo(1));
  EXPECT_TRUE(first.IsInvoking("LoadRewardedVideo"));
  EXPECT_FALSE(first.ShowRewardedVideo(1)) << "asking again keeps the one load";
  // Makes a video available to network 0 before the delayed load runs; otherwise that load would
  // find nothing either.
  engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, OrderedJson{0, 2});
  engine::Time::timeScale = 0;
  Seconds(0.5f);
  EXPECT_FALSE(first.isLoaded) << "the delayed load waits while play is stopped";
  engine::Time::timeScale = 1;
  // The delay counts scaled time: half a second at scale 0 did not use it up, yet 0.2 seconds at
  // scale 1 do.
  Seconds(0.2f);
  EXPECT_TRUE(first.isLoaded);
}

}  // namespace
