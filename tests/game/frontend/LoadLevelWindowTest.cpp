// The continue window over a fake wall clock: the slots' states, continuing a
// slot, the cool-down's countdown and its end, a resume after a pause, and the
// cool-down's removal by advertisement or ruby.
#include <chrono>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/frontend/LoadLevelSlot.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LoadLevelWindow.h"
#include "game/services/OvaroAdsScript.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::LoadLevelWindow;
using engine::PlayerPrefs;
using engine::WallClock::TimePoint;
using std::chrono::seconds;

// Opens the lobby's continue window under a wall clock that the test moves by hand, and checks its
// slots and its 300-second cool-down. OpenWith prepares the stored preferences and save records
// before the lobby opens, then clicks the window open. The wall clock is read when the window is
// shown or the application resumes; between those checks the countdown runs on frame time. So
// Seconds makes the shown time fall, while a change to `now` takes effect only at the next check.
class ContinueWindow : public dvtest::FrontendFixture {
 protected:
  static constexpr const char* kOpen = "LobbyCanvas/BtnGroup/Btn_Continue";
  static constexpr const char* kWindow = "LobbyCanvas/LoadGameWindow";
  static constexpr const char* kCover = "LobbyCanvas/LoadGameWindow/LoadCoolTimeObj";
  static std::string Slot(const char* level, const std::string& part = "") {
    // With no part given, the path names the slot itself, which is what the tests click.
    return std::string(kWindow) + "/LoadLevelSlots/LoadSlot_" + level + (part.empty() ? "" : "/" + part);
  }

  void SetUp() override {
    FrontendFixture::SetUp();
    // The lambda reads `now` at each call, so adding to the member moves the clock without
    // installing it again.
    engine::WallClock::SetForTests([this] { return now; });
  }
  // A lobby visit whose continue window is open, the cool-down stored as begun
  // `ago` seconds before the clock's time (none for a negative `ago`).
  void OpenWith(int ago, const std::function<void()>& prepare = {}) {
    // The caller's `prepare` runs last, so it can replace the cool-down values written here or,
    // with a negative `ago`, store its own.
    Visit([&] {
      engine::WallClock::SetForTests([this] { return now; });
      if (ago >= 0) {
        PlayerPrefs::SetInt(LoadLevelWindow::kCoolTimeKey, 1);
        PlayerPrefs::SetString(LoadLevelWindow::kLastLoadTimeKey, engine::WallClock::ToText(now - seconds(ago)));
      }
      if (prepare) prepare();
    });
    Click(kOpen);
    ASSERT_TRUE(Shown(kWindow));
  }
  // The component sits on the LoadLevelSlots child, not on the window object that is shown and
  // hidden.
  static LoadLevelWindow& Window() {
    return *Object(std::string(kWindow) + "/LoadLevelSlots")->GetComponent<LoadLevelWindow>();
  }
  static std::string Countdown() { return Window().timeText->text; }
  static dv::SaveData& Record(int level) {
    // The holders have to exist before the list is reached. The reference returned points into the
    // live list, so edits through it are what the lobby then reads.
    dv::EnsureRunHolders();
    return dv::SaveDataMngr::instance->SaveDataList.at(static_cast<size_t>(level));
  }
  static const std::vector<std::string>& Events() { return engine::LocalAnalytics::Get().events(); }

  TimePoint now = engine::WallClock::TimePoint{} + seconds(1'798'372'800);  // a noon in the winter of 2026
};

TEST_F(ContinueWindow, EachSlotIsEmptyRejectedOrSaved) {
  struct Case {
    const char* name;
    int level;
    bool saved;
    int modeType;
    int levelIndex;
    bool continues, rejected;
  };
  // A record continues if its mode is not custom and its level is the slot's own or still -1. An
  // unsaved record is merely empty; only a saved one that does not fit is rejected.
  const Case cases[] = {
      {"nothing saved", 0, false, -1, -1, false, false},
      {"a normal game of its level", 1, true, 0, 1, true, false},
      {"a saved game of no level yet", 2, true, 0, -1, true, false},
      {"a custom game", 3, true, 1, 3, false, true},
      {"a game of another level", 4, true, 0, 0, false, true},
      {"a mode of none with the slot's level", 0, true, -1, 0, true, false},
  };
  // Ordered by level index, in which Easy is 4 although its slot is drawn first.
  const char* names[] = {"Forest", "Desert", "Winter", "Lava", "Easy"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(-1, [&c] {
      dv::SaveData& r = Record(c.level);
      r.saved = c.saved;
      r.modeType = c.modeType;
      r.levelIndex = c.levelIndex;
      r.dayCount = 7;
      r.totalCoin = 1234;
      // The fraction is dropped: 3723 seconds are 1 hour, 2 minutes and 3 seconds, shown as "1 : 2
      // : 3".
      r.time = 3723.9f;
      r.actorIndex = 99;
    });
    const char* level = names[c.level];
    dv::LoadLevelSlot& slot = *Window().loadLevelSlots.at(static_cast<size_t>(c.level));
    EXPECT_EQ(slot.index, c.level);
    // The slot's own flag tells whether it can be continued, so it is false for a rejected game
    // even though the record says saved.
    EXPECT_EQ(slot.saved, c.continues);
    EXPECT_EQ(Shown(Slot(level, "LevelBox")), c.continues);
    // A rejected slot shows the empty picture as well as the rejected mark.
    EXPECT_EQ(Shown(Slot(level, "EmptyLevel")), !c.continues);
    EXPECT_EQ(Shown(Slot(level, "Rejected")), c.rejected);
    EXPECT_EQ(Shown(Slot(level, "Text_Day")), c.continues);
    if (c.continues) {
      EXPECT_EQ(slot.dayText->text, "7");
      EXPECT_EQ(slot.coinText->text, "1234");
      EXPECT_EQ(slot.timeText->text, "1 : 2 : 3");
      EXPECT_EQ(slot.actorImage->sprite, dv::ActorDatabase::instance->ActorAt(0)->actorIcon)
          << "a character the table lacks shows the first";
    }
    EXPECT_EQ(Window().loadLevelSlots[4], Object(std::string(kWindow) + "/LoadLevelSlots")
                                              ->transform().children()[0]->gameObject().GetComponent<dv::LoadLevelSlot>())
        << "the Easy slot stands first";
    EXPECT_EQ(slot.loadLevelWindow, &Window());
    EXPECT_EQ(dv::LobbyManager::instance->loadLevelWindow, &Window()) << "the lobby holds the same window";
    Click(Slot(level));
    if (c.continues) {
      // The slot's level is stored, also for the record whose own level is still -1.
      EXPECT_EQ(PlayerPrefs::GetInt("BGLevel", -1), c.level);
    } else {
      EXPECT_EQ(Plays("errorSound"), 1);
      // Reading back the default of -1 shows that a refused click wrote no handover at all.
      EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), -1);
    }
  }
}

TEST_F(ContinueWindow, ContinuingASlotStoresTheHandoverAndStartsTheCoolDown) {
  OpenWith(-1, [] {
    dv::SaveData& r = Record(2);
    r.saved = true;
    r.modeType = 0;
    r.levelIndex = 2;
  });
  // No cool-down was stored, so nothing covers the slots and the click below can get through.
  EXPECT_FALSE(Shown(kCover));
  Click(std::string(kWindow) + "/Check_UseCurHatPet");
  EXPECT_TRUE(Window().useCurHatPet);
  EXPECT_EQ(Plays("snapSound"), 1);
  Click(Slot("Winter"));
  // A 1 tells the game to continue a save; starting a new game stores 0 here.
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("BGLevel", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(LoadLevelWindow::kUseCurHatPetKey, -1), 1);
  // The cool-down begins with the click on the slot, before the loading scene appears, and its
  // start is the wall clock's time.
  EXPECT_EQ(PlayerPrefs::GetInt(LoadLevelWindow::kCoolTimeKey, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetString(LoadLevelWindow::kLastLoadTimeKey), engine::WallClock::ToText(now));
  Seconds(0.5f);  // the fader covers the lobby first
  EXPECT_EQ(Active(), dv::kLoadingScene);
}

TEST_F(ContinueWindow, TheCountdownFollowsTheWallClock) {
  struct Case {
    const char* name;
    int ago;
    bool cover;
    const char* text;  // in the first frame
  };
  // What is left is 300 minus `ago`, and the first frame already shows one second less: 300 - 100
  // = 200 reads as 199, or "3 : 19". A start 3400 seconds ahead leaves 3700, so 3699 is shown,
  // which is 1 hour, 1 minute and 39 seconds with the hour left out.
  const Case cases[] = {
      {"200 s left", 100, true, "3 : 19"},
      {"all 300 s left", 0, true, "4 : 59"},
      {"1 s left", 299, true, "0 : 0"},
      {"over at 300 s", 300, false, ""},
      {"long over", 5000, false, ""},
      {"a clock set back waits longer", -100, true, "6 : 39"},
      {"a clock set back an hour shows the minutes within it", -3400, true, "1 : 39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OpenWith takes a negative `ago` to mean no cool-down, but here it means a start in the
    // future, so the values are stored directly.
    Visit([&] {
      engine::WallClock::SetForTests([this] { return now; });
      PlayerPrefs::SetInt(LoadLevelWindow::kCoolTimeKey, 1);
      PlayerPrefs::SetString(LoadLevelWindow::kLastLoadTimeKey, engine::WallClock::ToText(now - seconds(c.ago)));
    });
    Click(kOpen);
    EXPECT_EQ(Shown(kCover), c.cover);
    if (c.cover) {
      EXPECT_EQ(Countdown(), c.text);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(LoadLevelWindow::kCoolTimeKey, -1), 1) << "a check alone never clears the flag";
  }
}

TEST_F(ContinueWindow, TheCoverClosesWhenTheShownSecondPassesMinusOne) {
  OpenWith(298);  // 2 s left
  ASSERT_TRUE(Shown(kCover));
  // The wall clock stands still in this test; frame time alone brings the countdown to its end.
  Seconds(1.5f);
  EXPECT_EQ(Countdown(), "0 : 0");
  Seconds(1.3f);  // 0.2 s past the end
  EXPECT_TRUE(Shown(kCover)) << "between +1 s and -1 s the shown second stays 0";
  EXPECT_EQ(Countdown(), "0 : 0");
  EXPECT_EQ(Plays("upgradeSound"), 0);
  Seconds(0.85f);
  EXPECT_FALSE(Shown(kCover));
  // Running out in view clears the stored flag and plays the sound once, unlike a check that
  // merely finds the time over.
  EXPECT_EQ(PlayerPrefs::GetInt(LoadLevelWindow::kCoolTimeKey, -1), 0);
  EXPECT_EQ(Plays("upgradeSound"), 1);
}

TEST_F(ContinueWindow, AResumeCountsTheTimeSpentAway) {
  OpenWith(100);
  EXPECT_EQ(Countdown(), "3 : 19");
  engine::ApplicationPause::Notify(true);
  // Moves only the wall clock, with no frame run. At the resume 100 + 150 = 250 seconds have gone,
  // so 50 are left and 49 is shown.
  now += seconds(150);
  engine::ApplicationPause::Notify(false);
  EXPECT_EQ(Countdown(), "0 : 49");
  // Now 310 of the 300 seconds have gone. The resume notice is enough for a new check, without a
  // pause before it.
  now += seconds(60);
  engine::ApplicationPause::Notify(false);
  EXPECT_FALSE(Shown(kCover)) << "the cool-down ran out while away";

  // Hidden, the window waits for its next showing.
  Click(std::string(kWindow) + "/Btn_Close");
  // The flag is still 1, because a check that finds the time over leaves it, so a new start time
  // alone brings the cool-down back.
  PlayerPrefs::SetString(LoadLevelWindow::kLastLoadTimeKey, engine::WallClock::ToText(now));
  engine::ApplicationPause::Notify(false);
  EXPECT_FALSE(Shown(kCover));
  Click(kOpen);
  EXPECT_TRUE(Shown(kCover));
  EXPECT_EQ(Countdown(), "4 : 59");
}

TEST_F(ContinueWindow, AStoredTimeThatDoesNotReadBackMeansNoCoolDown) {
  // The third text has the shape of a date but impossible values: month 13, day 40, hour 99. The
  // flag is set in each case, so it is the unreadable time that leaves the slots uncovered.
  for (const char* text : {"12/27/2026 12:00:00 PM", "", "2026-13-40 99:00:00", "garbage"}) {
    SCOPED_TRACE(text);
    OpenWith(-1, [text] {
      PlayerPrefs::SetInt(LoadLevelWindow::kCoolTimeKey, 1);
      PlayerPrefs::SetString(LoadLevelWindow::kLastLoadTimeKey, text);
    });
    EXPECT_FALSE(Shown(kCover));
  }
}

TEST_F(ContinueWindow, AnAdvertisementOrARubyRemovesTheCoolDown) {
  struct Case {
    const char* name;
    const char* outcome;  // empty: pay a ruby
    bool removed;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"watched", "rewarded", true, {"Ads_LoadLevelCoolTime"}},
      {"failed", "failed", false, {"Ads_Failed"}},
      {"skipped", "skipped", false, {}},
      {"a ruby", "", true, {"UseRuby_LoadLevelCoolTime"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(100, [&c] {
      engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, engine::OrderedJson::array({2}));
      // The ruby row sets an outcome too, but its click goes to the other button and no
      // advertisement is asked for.
      engine::Settings::Override(engine::LocalRewardedVideo::kOutcomeSetting, *c.outcome ? c.outcome : "rewarded");
    });
    // Opening the lobby may log events of its own; clearing them leaves just those of the button.
    engine::LocalAnalytics::Get().ClearEvents();
    const std::string before = Countdown();
    if (*c.outcome) Click(std::string(kCover) + "/Btn_Ad");
    else Click(std::string(kCover) + "/Btn_Ruby");
    // The advertisement's result arrives through the frame loop, so a few frames run before it is
    // read.
    Frames(3);
    EXPECT_FALSE(dv::OvaroAdsScript::instance->cfPlay);
    EXPECT_EQ(Shown(kCover), !c.removed);
    // Removal clears the stored flag as well, so the next showing of the window finds no
    // cool-down.
    EXPECT_EQ(PlayerPrefs::GetInt(LoadLevelWindow::kCoolTimeKey, -1), c.removed ? 0 : 1);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(Plays("upgradeSound"), c.removed ? 1 : 0);
    // The visit starts with 20 rubies and the removal costs 1; an advertisement costs none,
    // whatever its outcome.
    EXPECT_EQ(Lobby().secretRuby.GetInt(), *c.outcome ? 20 : 19);
    // Only a failed advertisement shows this text and plays the error sound; a skipped one passes
    // silently.
    EXPECT_EQ(Lobby().textList.loadNoAdsText->enabled(), std::string(c.outcome) == "failed");
    if (std::string(c.outcome) == "failed") {
      EXPECT_EQ(Plays("errorSound"), 1);
    }
    if (!c.removed) {
      Seconds(2.0f);
      EXPECT_EQ(Countdown(), before) << "the countdown waits for the next check";
    }
  }
}

TEST_F(ContinueWindow, WithoutRubiesTheNotEnoughRubiesMessageOpens) {
  // A balance of 0 is one short of the price, so the cover and the flag both have to stay as they
  // were.
  OpenWith(100, [] { dv::SecretPlayerPrefs::SetString(dv::SecretPrefsKey::RubyAmount, "0"); });
  Click(std::string(kCover) + "/Btn_Ruby");
  EXPECT_TRUE(Shown("LobbyCanvas/SellRubyMessage"));
  EXPECT_TRUE(Shown(kCover));
  EXPECT_EQ(PlayerPrefs::GetInt(LoadLevelWindow::kCoolTimeKey, -1), 1);
}

TEST_F(ContinueWindow, APreparedSlotContinuesInTheGame) {
  OpenWith(-1, [] {
    dv::SaveData& r = Record(0);
    r.saved = true;
    r.modeType = 0;
    r.levelIndex = 0;
    r.dayCount = 5;
    r.time = 900;
    r.hp = 100;
    r.hunger = r.water = r.heat = 120;
    // A failed assertion here leaves only this lambda; the visit goes on, but the test is still
    // marked as failed.
    ASSERT_TRUE(dv::SaveDataMngr::instance->SaveData(0));
  });
  Click(Slot("Forest"));
  // Waits at most 480 frames for the game to appear, so a load that does not get there fails at
  // the assertion below instead of looping for ever.
  for (int i = 0; i < 60 * 8 && !dv::GameMngr::instance; ++i) Frames(1);
  ASSERT_NE(dv::GameMngr::instance, nullptr) << "the loading scene leads into the game";
  Frames(2);
  EXPECT_TRUE(dv::GameMngr::instance->loadLevel);
  EXPECT_EQ(dv::GameMngr::instance->levelIndex, 0);
  EXPECT_EQ(dv::GameMngr::instance->dayCount, 5) << "the game took the slot's day";
}

}  // namespace
