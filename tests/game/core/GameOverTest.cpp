/*
 * Brings games to the player's death and checks what the game over stores, shows and allows next.
 * A test usually writes a saved slot, hands over a mode and a level, calls Play and then kills the
 * player; slot and hand-over must be in place before Play. It then checks the state right after
 * the death, or lets the reveal finish and calls the revival, replay, lobby or quit methods
 * directly. Stored preferences, the singletons, the time scale and the advertisement settings are
 * shared state, so loops over several games call FreshMachine between them. The ruby price is also
 * tested without a game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameOverCtrl.h"
#include "game/interface/UIMngr.h"
#include "game/services/OvaroAdsScript.h"
#include "support/GameFixture.h"
#include "support/LocalAds.h"

namespace {

using dv::SecretPlayerPrefs;
using dvtest::AdOutcome;
using dvtest::AdSeconds;
using engine::PlayerPrefs;

// Gives a test a rewarded advertisement of zero length to start from, so only tests that need
// another outcome or duration set one. Window() dereferences the controller's instance and
// therefore needs a game that Play has started.
class GameOver : public dvtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    AdOutcome("rewarded");
    AdSeconds(0);
  }
  static dv::GameOverCtrl& Window() { return *dv::GameOverCtrl::instance; }
  // The fallback "(none)" tells a key that was never stored from one that holds "0" or an empty
  // text.
  static std::string Stored(const std::string& key) { return SecretPlayerPrefs::GetString(key, "(none)"); }
  // The state is asked through the parents, so a part whose own flag is on still counts as hidden
  // while the window around it is off.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& component) {
    return component->gameObject().activeInHierarchy();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->text; }

  // A game of `level` (normal or custom) holding `coins`, of which `gained` were gained in it.
  void StartWithCoins(bool normal, int level, int coins, int gained) {
    // Both branches prepare a game saved on day 8 at 2,000 s and hand over a continuing mode, 1
    // for a normal slot and 3 for the custom one. The slot gets the coins less the gain, for
    // example 3410 - 900 = 2510, and the gain is added once the game runs.
    if (normal) {
      dv::SaveData& slot = SavedSlot(Slot(level), 8, 2000);
      slot.totalCoin = coins - gained;
      // One free revival is left. The count of 1 makes the first ruby revival after it cost 4.
      slot.revivalAmount = 1;
      slot.rubyRevivalCount = 1;
      Handover(1, level);
    } else {
      dv::SaveData& slot = SavedSlot(CustomSlot(), 8, 2000);
      slot.totalCoin = coins - gained;
      slot.customSetting = dv::CustomSaveData::DefaultSetting();
      Handover(3, level);
    }
    Play(level);
    // The gain has to pass through the running game: UpdateCoinAmount also counts it in addCoin,
    // which the death adds to the lifetime total. Writing the full sum into the slot would leave
    // addCoin at 0.
    if (gained) Game().UpdateCoinAmount(gained);
  }
  // A revived player is spared for a moment; the tests kill it at once.
  static void Die() {
    Player().noDamage = false;
    Player().Hurt(1e6f, false);
  }
  // The game over, then its reveal to the end, where the buttons show.
  static void DieAndReveal() {
    Die();
    // The last stage is due 3.1 s after the death, so four seconds reach the buttons and the
    // stopped time scale, with room for waits that end a frame late.
    PlaySeconds(4);
  }
  // A press of a game-over button, and the frames its outcome takes.
  static void Settle() { Frames(4, kFrame); }
};

TEST_F(GameOver, ANormalGameOverKeepsTheRecordsEmptiesTheSlotAndAddsTheCoinsGained) {
  struct Case {
    int recordCoin;
    bool newRecord;
  };
  // The player dies holding 3410 coins, so a record of 3000 falls and one of 5000 stands.
  for (const Case c : {Case{3000, true}, Case{5000, false}}) {
    SCOPED_TRACE("RecordCoin " + std::to_string(c.recordCoin));
    FreshMachine();
    PlayerPrefs::SetInt("RecordCoin", c.recordCoin);
    SecretPlayerPrefs::SetString("AccrueTotalCoin", "100");
    SecretPlayerPrefs::SetString("LevelTime2", "1000");
    // 2510 coins lie in the slot and 900 are gained in play. The lifetime total takes only the
    // gain, 100 + 900 = 1000, while the record is compared with all 3410.
    StartWithCoins(true, 2, 3410, 900);
    engine::LocalGamesService::Get().SignIn(nullptr);
    Frames(1, kFrame);
    // If the slot were not marked saved beforehand, the later check that the death empties it
    // would prove nothing.
    ASSERT_TRUE(Game().REFSaveData->saved);
    Die();

    EXPECT_FALSE(Game().isPlay);
    // 0 is the mode of a new normal game: with the slot emptied there is nothing left to continue.
    EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RecordCoin", -1), c.newRecord ? 3410 : c.recordCoin);
    EXPECT_EQ(Window().CoinRecordMarked(), c.newRecord);
    EXPECT_TRUE(Window().BestTimeMarked()) << "2,000 s beat the stored 1,000";
    EXPECT_EQ(Stored("LevelDay2"), "8");
    EXPECT_FALSE(dv::SaveDataMngr::instance->SaveDataList[2].saved) << "slot 2 is emptied";
    EXPECT_EQ(Stored("AccrueTotalCoin"), "1000");
    EXPECT_EQ(Game().addCoin, 0);
    const auto board = engine::LocalGamesService::Get().FindBoard("dv_leaderboard_02");
    ASSERT_TRUE(board) << "a continued slot keeps its version; this one was never started anew";
    // The board holds thousandths of a second: 2,000 s x 1000.
    EXPECT_EQ(board->best, 2000000);

    // Death is reported once.
    Game().UpdateCoinAmount(50);
    // The 50 coins make a repeated game over visible. With a gain of 0 it would add nothing and
    // pass unnoticed; here it would turn the total of 1000 into 1050 and reset the gain.
    Game().OnGameOver();
    EXPECT_EQ(Game().addCoin, 50);
    EXPECT_EQ(Stored("AccrueTotalCoin"), "1000");
  }
}

TEST_F(GameOver, ACustomGameOverEarnsThirtyPercentMadeWholeHalfToEvenAndKeepsNoRecords) {
  // Any coins at all would beat a record of 0, so finding it unchanged shows that a custom game
  // leaves the record alone.
  PlayerPrefs::SetInt("RecordCoin", 0);
  // The slot starts with 905 - 905 = 0 coins, so the whole sum counts as gained: 905 x 0.3 =
  // 271.5.
  StartWithCoins(false, 0, 905, 905);
  engine::LocalGamesService::Get().SignIn(nullptr);
  Die();
  EXPECT_EQ(Stored("AccrueTotalCoin"), "272") << "271.5 goes to the even 272";
  // 2 is the mode of a new custom game, the counterpart of the 0 a normal game over leaves.
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("RecordCoin", -1), 0);
  EXPECT_FALSE(Window().CoinRecordMarked());
  EXPECT_FALSE(Window().BestTimeMarked());
  EXPECT_EQ(Stored("LevelDay0"), "(none)");
  EXPECT_FALSE(engine::LocalGamesService::Get().FindBoard("dv_leaderboard_00"));
  EXPECT_FALSE(dv::SaveDataMngr::instance->customSaveData.saved);
}

TEST_F(GameOver, TheWindowGrantsCreditsForTheCoinsHeld) {
  struct Case {
    bool normal;
    int level;
    int coins;
    int credits;
  };
  // The credits match a division with the remainder dropped: 1234 / 5 = 246.8 gives 246, 1234 / 6
  // gives 205 and 1234 / 10 gives 123. Four coins come to 4 / 5 and so to 0, and then the credit
  // text is hidden.
  const Case cases[] = {
      {true, 0, 1234, 246},   // Forest
      {true, 4, 1234, 205},   // Easy
      {false, 0, 1234, 123},  // custom
      {true, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins on level " + std::to_string(c.level) + (c.normal ? "" : ", custom"));
    FreshMachine();
    SecretPlayerPrefs::SetString("CreditAmount", "10");
    // Nothing is gained during the game, so the grant can only come from the coins held. The 10
    // credits stored before show that it is added and does not overwrite.
    StartWithCoins(c.normal, c.level, c.coins, 0);
    DieAndReveal();
    EXPECT_EQ(Game().gameOverCredit, c.credits);
    EXPECT_EQ(Stored("CreditAmount"), std::to_string(10 + c.credits));
    EXPECT_EQ(TextOf(Window().textCredit), "+ " + std::to_string(c.credits));
    EXPECT_EQ(Shown(Window().textCredit), c.credits > 0);
    EXPECT_EQ(TextOf(Window().textCoin), std::to_string(c.coins));
  }
}

TEST_F(GameOver, TheWindowIsRevealedInStagesAndThenStopsTheGame) {
  StartWithCoins(true, 0, 100, 0);
  // 4062 s are 1 h, 7 min and 42 s, so the hours take part when the window's time is compared with
  // the clock's own text.
  Clock().curTime = 4062;
  PlaySeconds(0.25f);
  Player().Hurt(1e6f, false);
  EXPECT_TRUE(Shown(dv::UIMngr::instance->blackScreen));
  EXPECT_EQ(TextOf(Window().textDay), "8");
  EXPECT_EQ(TextOf(Window().texTime), Clock().timeText->text);

  // When each part first shows, in frames of 1/32 s: a wait ends at the first frame
  // past its time, so each stage may come up to a frame per wait late.
  struct Part {
    const char* name;
    std::function<bool()> shown;
    float at;  // seconds after the death
    int waits;
    // Stays at -1 for a part that never shows, which then fails the lower bound below.
    float first = -1;
  };
  // The first wait takes 1.5 s and the later ones 0.4 s each; time and coins appear together after
  // the fourth.
  Part parts[] = {
      {"window", [] { return Shown(Window().gameoverWindow); }, 1.5f, 1},
      {"day", [] { return Shown(Window().dayGroupObj); }, 1.9f, 2},
      {"cause", [] { return Shown(Window().iconWhyDie); }, 2.3f, 3},
      {"time", [] { return Shown(Window().timeGroupObj); }, 2.7f, 4},
      {"coins", [] { return Shown(Window().coinGroupObj); }, 2.7f, 4},
      {"buttons", [] { return Shown(Window().buttonGroupObj); }, 3.1f, 5},
      {"stopped", [] { return engine::Time::timeScale == 0; }, 3.1f, 5},
  };
  // 1/32 is exact in binary, so the frame times carry no rounding error. The 160 frames make 5 s,
  // well past the last stage.
  constexpr float kStep = 1.0f / 32;
  for (int frame = 1; frame <= 160; ++frame) {
    Frames(1, kStep);
    for (Part& part : parts)
      if (part.first < 0 && part.shown()) part.first = static_cast<float>(frame) * kStep;
  }
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    EXPECT_GE(part.first, part.at);
    // The buttons, for example, may come between 3.1 s and 3.1 + 5/32 = 3.256 s. The small extra
    // absorbs float rounding in the sum.
    EXPECT_LE(part.first, part.at + static_cast<float>(part.waits) * kStep + 1e-4f);
  }
  const double stopped = Clock().curTime;
  // Frames keep running, but with a time scale of 0 they add nothing to the clock, so exact
  // equality can be asked for.
  PlaySeconds(5);
  EXPECT_EQ(Clock().curTime, stopped) << "the game stands still";
}

TEST_F(GameOver, TheLavaOffersOneFreeAdvertisementThenRubiesAtADoublingPrice) {
  StartWithCoins(true, 3, 3410, 0);
  // Enough for the two ruby revivals below: 20 - 4 - 8 = 8.
  Game().secretRuby.Set(20);
  ASSERT_EQ(Game().revivalAmount, 1);
  SecretPlayerPrefs::SetString("CreditAmount", "1000");

  DieAndReveal();
  EXPECT_TRUE(Shown(Window().CFBtnObj));
  EXPECT_FALSE(Shown(Window().RubyBtnObj));
  EXPECT_EQ(TextOf(Window().CFAmountText), "X 1");
  EXPECT_EQ(Stored("CreditAmount"), "1682");
  Game().ShowAd_GameOver();
  Settle();
  ASSERT_TRUE(Game().isPlay);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_EQ(Game().revivalAmount, 0);
  EXPECT_EQ(Stored("CreditAmount"), "1000") << "the revival takes back the 682 credits its game over granted";
  EXPECT_FALSE(Shown(Window().gameoverWindow));
  EXPECT_GT(Player().hp, 0);
  EXPECT_EQ(engine::LocalAnalytics::Get().events().back(), "Ads_Revive");

  // The slot the game over emptied is written again 1.5 s later.
  EXPECT_FALSE(dv::SaveDataMngr::instance->SaveDataList[3].saved);
  // The settling frames and this half second together stay short of 1.5 s; the full second after
  // them passes it.
  PlaySeconds(0.5f);
  EXPECT_FALSE(dv::SaveDataMngr::instance->SaveDataList[3].saved);
  PlaySeconds(1);
  EXPECT_TRUE(dv::SaveDataMngr::instance->SaveDataList[3].saved);
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 1);

  // The count starts at 1 and goes up with each ruby revival here, so the price runs 4, 8 and then
  // 16. The advertisement above used up the free revival, which is why only the ruby button shows.
  for (const int price : {4, 8}) {
    SCOPED_TRACE("price " + std::to_string(price));
    DieAndReveal();
    EXPECT_FALSE(Shown(Window().CFBtnObj));
    EXPECT_TRUE(Shown(Window().RubyBtnObj));
    EXPECT_FALSE(Shown(Window().noAdsText));
    EXPECT_EQ(TextOf(Window().needRubyText), std::to_string(price));
    EXPECT_EQ(TextOf(Window().curRubyText), "/ " + std::to_string(Game().secretRuby.GetInt()));
    const int rubies = Game().secretRuby.GetInt();
    Game().CallRubyRevival();
    EXPECT_TRUE(Game().isPlay);
    EXPECT_EQ(Game().secretRuby.GetInt(), rubies - price);
    EXPECT_EQ(Stored("RubyAmount"), std::to_string(rubies - price)) << "stored at once";
    EXPECT_EQ(engine::LocalAnalytics::Get().events().back(), "UseRuby_Revive");
    PlaySeconds(2);
  }
  EXPECT_EQ(Game().rubyRevivalCount, 3);

  // Too few rubies: the price is red and nothing happens.
  Game().secretRuby.Set(3);
  DieAndReveal();
  EXPECT_EQ(TextOf(Window().needRubyText), "16");
  EXPECT_EQ(Window().needRubyText->color, engine::Color::red);
  Game().CallRubyRevival();
  EXPECT_FALSE(Game().isPlay);
  EXPECT_EQ(Game().secretRuby.GetInt(), 3);
}

TEST_F(GameOver, AFailedAdvertisementOffersRubiesAtOneAndASkippedOneChangesNothing) {
  for (const bool normal : {true, false}) {
    SCOPED_TRACE(normal ? "normal" : "custom");
    FreshMachine();
    StartWithCoins(normal, 0, 100, 0);
    // Set by hand because the custom branch of StartWithCoins chooses no amount; both modes then
    // begin with one free revival.
    Game().revivalAmount = 1;
    DieAndReveal();
    AdOutcome("skipped");
    Game().ShowAd_GameOver();
    Settle();
    EXPECT_FALSE(Game().isPlay);
    EXPECT_TRUE(Shown(Window().CFBtnObj)) << "a skip leaves the offer";
    EXPECT_FALSE(Shown(Window().noAdsText));
    EXPECT_FALSE(dv::OvaroAdsScript::instance->cfPlay);

    // No network has an advertisement to show.
    FreshMachine();
    // With an empty list the request fails outright instead of being skipped. The two cases must
    // differ: a failure replaces the free offer with the ruby button, a skip keeps it.
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, engine::OrderedJson::array());
    StartWithCoins(normal, 0, 100, 0);
    Game().secretRuby.Set(5);
    Game().revivalAmount = 1;
    const int rubyCount = Game().rubyRevivalCount;
    DieAndReveal();
    Game().ShowAd_GameOver();
    Settle();
    EXPECT_FALSE(Game().isPlay);
    EXPECT_TRUE(Shown(Window().noAdsText));
    EXPECT_FALSE(Shown(Window().CFBtnObj));
    EXPECT_TRUE(Shown(Window().RubyBtnObj));
    EXPECT_EQ(TextOf(Window().needRubyText), "1");
    EXPECT_EQ(engine::LocalAnalytics::Get().events().back(), "Ads_Failed");

    Game().CallRubyRevival();
    EXPECT_TRUE(Game().isPlay);
    // The price is 1 in both modes, so 5 - 1 = 4 rubies remain.
    EXPECT_EQ(Game().secretRuby.GetInt(), 4);
    EXPECT_EQ(Game().revivalAmount, normal ? 0 : 1) << "in a normal game the rubies used up the free revival";
    EXPECT_EQ(Game().rubyRevivalCount, rubyCount) << "the doubling price stays";
    // Makes the networks ready again, since the next round begins with an advertisement that has
    // to play before it can be skipped.
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, engine::OrderedJson{0, 1, 2, 3});
  }
}

TEST_F(GameOver, AnAdvertisementThatSucceedsAfterARubyRevivalRevivesNothing) {
  StartWithCoins(true, 0, 3410, 0);
  Game().secretRuby.Set(10);
  // With no free revival left and a count of 1 the price is 4, which the 10 rubies cover.
  Game().revivalAmount = 0;
  SecretPlayerPrefs::SetString("CreditAmount", "0");
  DieAndReveal();
  ASSERT_EQ(Stored("CreditAmount"), "682");

  AdSeconds(1);  // the advertisement still plays when the ruby revival is paid
  Game().ShowAd_GameOver();
  ASSERT_TRUE(dv::OvaroAdsScript::instance->cfPlay);
  Game().GoMainLobby(false);
  Game().RePlay();
  Game().GameExit(false);
  EXPECT_FALSE(engine::Application::IsQuitRequested()) << "the ways out wait for the advertisement";
  Game().CallRubyRevival();
  ASSERT_TRUE(Game().isPlay);
  // Read after the ruby revival but before the advertisement ends, so that anything its late
  // success changes would show against these values.
  const int revivals = Game().revivalAmount, rubyCount = Game().rubyRevivalCount;
  const float hp = Player().hp;
  EXPECT_EQ(Stored("CreditAmount"), "0");

  Frames(8, kFrame);
  EXPECT_FALSE(dv::OvaroAdsScript::instance->cfPlay);
  EXPECT_EQ(Game().revivalAmount, revivals);
  EXPECT_EQ(Game().rubyRevivalCount, rubyCount);
  EXPECT_EQ(Stored("CreditAmount"), "0") << "the credits are taken back once";
  EXPECT_EQ(Player().hp, hp);
}

TEST_F(GameOver, TheWaysOutOfAFinishedGameNeverWriteItBackIntoItsSlot) {
  StartWithCoins(true, 0, 100, 0);
  int lobbies = 0;
  // This scene only counts how often it is loaded, so leaving the game can be checked without
  // building a lobby.
  engine::SceneManager::Register(1, "Lobby", [&] { ++lobbies; });
  DieAndReveal();
  ASSERT_FALSE(dv::SaveDataMngr::instance->SaveDataList[0].saved);

  Game().GoMainLobby(true);  // not a button of the window, and still refused
  Frames(3, kFrame);
  EXPECT_EQ(lobbies, 1);
  // The window had set the time scale to 0, and the next scene would stand still if that were
  // carried over.
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(dv::SaveDataMngr::instance->SaveDataList[0].saved);
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 0);
}

TEST_F(GameOver, ReplayingStartsTheSameLevelAnewAfterAGameOverAndFromTheLastSaveDuringPlay) {
  dv::RegisterScenes();
  StartWithCoins(true, 2, 100, 0);
  PlayerPrefs::SetInt("BGLevel", 2);
  Clock().curTime = 700;
  Game().CallSaveGame([] {});
  Game().RePlay();
  PlaySeconds(4);
  // RePlay loads the scene again and with it a new GameMngr, so the instance is checked before
  // Game() is used once more.
  ASSERT_NE(dv::GameMngr::instance, nullptr) << "scene " << engine::SceneManager::GetActiveSceneIndex();
  EXPECT_TRUE(Game().loadLevel) << "during play: the last save";
  EXPECT_EQ(Game().levelIndex, 2);
  EXPECT_GE(Clock().curTime, 700);
  // The clock resumes from the saved 700 s and four seconds are played, hence the limit of 705.
  EXPECT_LT(Clock().curTime, 705);

  DieAndReveal();
  // The game over has set LoadLevel to 0, so the same call now leads to a new game and not to the
  // emptied slot.
  Game().RePlay();
  PlaySeconds(4);
  ASSERT_NE(dv::GameMngr::instance, nullptr);
  EXPECT_FALSE(Game().loadLevel) << "after a game over: a new game of the level";
  EXPECT_EQ(Game().levelIndex, 2);
  EXPECT_TRUE(Game().isPlay);
}

TEST_F(GameOver, QuittingSavesOnlyWhenAsked) {
  StartWithCoins(true, 0, 100, 0);
  Game().UpdateCoinAmount(30);
  Clock().curTime = 900;
  Game().GameExit(true);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_FLOAT_EQ(dv::SaveDataMngr::instance->SaveDataList[0].time, 900);
  EXPECT_EQ(Stored("AccrueTotalCoin"), "(none)") << "quitting adds no coins to the lifetime total";

  // The first request would otherwise still stand and satisfy the next check by itself.
  engine::Application::ClearQuitRequest();
  Clock().curTime = 950;
  Game().GameExit(false);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_FLOAT_EQ(dv::SaveDataMngr::instance->SaveDataList[0].time, 900);
}

}  // namespace

namespace {

TEST_F(GameOver, AContinuedGameWhosePlayerDiesAsTheSceneStartsShowsTheWindow) {
  dv::SaveData& slot = SavedSlot(Slot(0), 2, 341);
  // With hunger at 0 the player loses hit points at once, and a single point does not last the
  // first frame. The death thus falls inside Play, and the window must already be able to take it.
  // The slot's 341 s are 5 x 60 + 41, shown as 0 : 5 : 41.
  slot.hp = 1;
  slot.hunger = 0;
  Handover(1, 0);
  Play(0);
  EXPECT_FALSE(Game().isPlay);
  PlaySeconds(4);
  EXPECT_TRUE(Shown(Window().gameoverWindow));
  EXPECT_EQ(TextOf(Window().textDay), "2");
  EXPECT_EQ(TextOf(Window().texTime), "0 : 5 : 41");
}

}  // namespace

namespace {

// In a normal game without a free revival the price is 2 to the power of count + 1: a count of 1
// gives 4, 2 gives 8 and 3 gives 16. Counts of -1 and -40 both give 1. The top is 1 << 30, already
// reached at 29, because one more doubling would not fit into an int.
TEST(RubyRevivalPrice, DoublesFromFourAndStaysWithinAnIntForAnyStoredCount) {
  struct Case {
    bool normal;
    int revivalAmount;
    int rubyRevivalCount;
    int price;
  };
  const Case cases[] = {
      {true, 0, 1, 4},
      {true, 0, 2, 8},
      {true, 0, 3, 16},
      {true, 0, 0, 2},
      {true, 0, -1, 1},
      {true, 0, -40, 1},
      {true, 0, 29, 1 << 30},
      {true, 0, 2147483647, 1 << 30},
      {true, 1, 5, 1},   // a free advertisement revival is left: the rubies stand in for a failed one
      {false, 0, 5, 1},  // a custom game
  };
  for (const Case& c : cases)
    EXPECT_EQ(dv::GameOverCtrl::RubyPrice(c.normal, c.revivalAmount, c.rubyRevivalCount), c.price)
        << c.normal << " " << c.revivalAmount << " " << c.rubyRevivalCount;
}

TEST_F(GameOver, TheRevivalWaitsUntilTheAdvertisementHasBeenWatched) {
  StartWithCoins(true, 0, 100, 0);
  DieAndReveal();
  // The advertisement has to outlast the first six frames and be over after twelve. Its time
  // passes although the finished reveal has set the time scale to 0, so it does not depend on game
  // time.
  AdSeconds(2);
  Game().ShowAd_GameOver();
  Frames(2, kFrame);
  ASSERT_TRUE(engine::LocalRewardedVideo::Playing());
  Frames(4, kFrame);
  EXPECT_TRUE(engine::LocalRewardedVideo::Playing());
  EXPECT_FALSE(Game().isPlay) << "the game stands still while it plays";
  Frames(6, kFrame);
  EXPECT_FALSE(engine::LocalRewardedVideo::Playing());
  EXPECT_TRUE(Game().isPlay);
  EXPECT_FALSE(dv::OvaroAdsScript::instance->cfPlay);
}

}  // namespace
