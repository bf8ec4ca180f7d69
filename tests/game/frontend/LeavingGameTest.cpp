// Leaving a game for the lobby: time runs again, the game's coins join the lifetime
// total, the lobby loads; nothing while an advertisement plays.
#include <string>

#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/save/SaveData.h"
#include "game/interface/UIMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/services/OvaroAdsScript.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::SecretPlayerPrefs;
namespace Key = dv::SecretPrefsKey;

// Runs a game, leaves it in several ways and reads back what was stored. The coins earned in the
// game are held in addCoin until GoMainLobby adds them to the stored lifetime total. Two tests are
// tables whose rows each start from a fresh machine, so no row sees another's total or save.
class LeavingGame : public dvtest::FrontendFixture {};

TEST_F(LeavingGame, TheGamesCoinsJoinTheLifetimeTotal) {
  struct Case {
    int loadLevel;  // 0 a normal game, 2 a custom one
    const char* stored;
    int addCoin;
    const char* total;
  };
  // A stored text that is no number counts as 0, so 40 coins give 40. In the last row 30 % of 10
  // is 3, and 10 + 3 makes 13.
  const Case cases[] = {
      {0, nullptr, 500, "500"},
      {0, "1000", 0, "1000"},
      {0, "8589934588000", 12, "8589934588012"},  // past 32 bits
      {0, "damaged", 40, "40"},
      {2, "0", 5, "2"},    // a custom game's 30 %, 1.5 made whole to the even 2
      {2, "0", 15, "4"},   // 4.5 to the even 4
      {2, "10", 10, "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loadLevel) + " " + (c.stored ? c.stored : "unset") + " +" + std::to_string(c.addCoin));
    FreshMachine();
    if (c.stored) SecretPlayerPrefs::SetString(Key::AccrueTotalCoin, c.stored);
    Handover(c.loadLevel, 0);
    Play(0);
    Game().addCoin = c.addCoin;
    // Stands for a paused game; leaving has to set the time running again.
    engine::Time::timeScale = 0;
    Game().GoMainLobby(false);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // Checked before another frame runs: the call itself moves the coins over and empties addCoin,
    // so the same coins cannot be added twice.
    EXPECT_EQ(Game().addCoin, 0);
    EXPECT_EQ(SecretPlayerPrefs::GetString(Key::AccrueTotalCoin, "(none)"), c.total);
    Seconds(0.5f);  // the screen is covered, then the lobby loads
    EXPECT_EQ(Active(), dv::kLobbyScene);
  }
}

TEST_F(LeavingGame, CoinsStillFlyingAreInEverySave) {
  struct Case {
    const char* way;
    void (*save)();
  };
  const Case cases[] = {
      {"a save of its own (the morning's)", [] { Game().CallSaveGame({}); }},
      {"Quit from the pause window", [] { Game().GameExit(true); }},
      {"Lobby from the pause window", [] { Game().GoMainLobby(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    FreshMachine();
    Handover(0, 0);
    Play(0);
    const int before = Game().secretCoin.GetInt();
    // The balance rises only when the icons arrive, so a save made now has to add the 10 coins in
    // flight itself.
    dv::UIMngr::instance->ShowCoinIcon(10);
    ASSERT_EQ(Game().secretCoin.GetInt(), before) << "the coins are still on their way";
    c.save();
    EXPECT_EQ(Game().REFSaveData->totalCoin, before + 10);
    // Quitting leaves a request behind, which is cleared so that it cannot reach the next row.
    engine::Application::ClearQuitRequest();
  }
}

TEST_F(LeavingGame, NothingHappensWhileAnAdvertisementPlays) {
  Handover(0, 0);
  Play(0);
  Game().addCoin = 300;
  dv::OvaroAdsScript::instance->cfPlay = true;
  // With the flag set the call leaves both the scene and the coins alone. The same call after the
  // flag is cleared goes through, so the flag alone held it back.
  Game().GoMainLobby(true);
  Frames(2);
  EXPECT_EQ(Active(), dv::kForestScene);
  EXPECT_EQ(Game().addCoin, 300);
  dv::OvaroAdsScript::instance->cfPlay = false;
  Game().GoMainLobby(true);
  Seconds(0.5f);
  EXPECT_EQ(Active(), dv::kLobbyScene);
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::AccrueTotalCoin, "(none)"), "300");
}

}  // namespace
