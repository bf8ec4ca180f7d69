// A player's road on a fresh data folder, by mouse and keys only: the splash, the
// lobby, a new game through the intro, the pause window back to the lobby, a second
// game through the loading scene.
#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/inventory/Inventory.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using engine::PlayerPrefs;

class FrontendWalk : public dvtest::FrontendFixture {
 protected:
  static int CountOf(int itemID) {
    int count = 0;
    for (const dv::SlotScript* slot : dv::Inventory::instance->slotScripts)
      if (slot->item.itemID == itemID) count += slot->item.plural ? slot->item.itemValue : 1;
    return count;
  }
  // Steps until the scene is the active one (at most `seconds`).
  static bool ReachScene(int buildIndex, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
      if (Active() == buildIndex) return true;
      Frames(1);
    }
    return Active() == buildIndex;
  }
};

TEST_F(FrontendWalk, SplashLobbyIntroGameAndBack) {
  Load(dv::kSplashScene);
  ASSERT_EQ(Active(), dv::kSplashScene);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstLobby", -1), 0);
  ASSERT_TRUE(ReachScene(dv::kLobbyScene, 5.0f)) << "the splash's clip event loads the lobby";

  // The first visit of the launch: logo at 0.8 s, the tap prompt 0.67 s later.
  Seconds(0.75f);
  EXPECT_FALSE(Shown("LobbyCanvas/DV_Logo"));
  Seconds(0.1f);
  EXPECT_TRUE(Shown("LobbyCanvas/DV_Logo"));
  EXPECT_FALSE(Shown("LobbyCanvas/TapImage"));
  Seconds(0.7f);
  ASSERT_TRUE(Shown("LobbyCanvas/TapImage"));
  EXPECT_FALSE(Shown("LobbyCanvas/BtnGroup"));
  Click("LobbyCanvas/TapImage");
  EXPECT_FALSE(Shown("LobbyCanvas/DV_Logo"));
  Seconds(0.7f);
  EXPECT_TRUE(Shown("LobbyCanvas/BtnGroup"));
  EXPECT_TRUE(Shown("LobbyCanvas/RubbyGroup"));
  EXPECT_FALSE(Shown("LobbyCanvas/ActorUIGroup"));
  Seconds(0.5f);
  EXPECT_TRUE(Shown("LobbyCanvas/ActorUIGroup"));
  EXPECT_EQ(Lobby().secretCredit.GetInt(), 3000);
  EXPECT_EQ(Lobby().secretRuby.GetInt(), 20);

  Click("LobbyCanvas/BtnGroup/Btn_NewGame");
  ASSERT_TRUE(Shown("LobbyCanvas/NewGameWindow"));
  dv::ChoiceLevelWindow& window = *Lobby().choiceLevelWindow;
  EXPECT_EQ(window.levelIndex, 0);
  Click("LobbyCanvas/NewGameWindow/LevelGroup/LevelSlots/LevelCard_Desert");
  EXPECT_EQ(window.levelIndex, 0) << "the locked Desert card is refused";
  Click("LobbyCanvas/NewGameWindow/LevelGroup/LevelSlots/LevelCard_Easy");
  EXPECT_EQ(window.levelIndex, 4);
  Click("LobbyCanvas/NewGameWindow/LevelGroup/LevelSlots/LevelCard_Forest");
  EXPECT_EQ(window.levelIndex, 0);
  Click("LobbyCanvas/NewGameWindow/LevelGroup/AddItemSlots/AddItem_1");
  Click("LobbyCanvas/NewGameWindow/LevelGroup/AddItemSlots/AddItem_3");
  EXPECT_EQ(window.tempCreditAmount, 800);
  EXPECT_EQ(window.tempCreditText->text, "-800");

  Click("LobbyCanvas/NewGameWindow/LevelGroup/Btn_Start");
  ASSERT_TRUE(ReachScene(dv::kIntroScene, 1.0f)) << "the first new game goes through the intro";
  EXPECT_EQ(PlayerPrefs::GetInt("AddItem1", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("AddItem3", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("AddItem0", -1), 0);
  EXPECT_EQ(dv::SecretPlayerPrefs::GetString(dv::SecretPrefsKey::CreditAmount, ""), "2200");

  // The pages, one click each, once the radio is on; then the start button.
  Seconds(5.7f);
  for (int page = 0; page < 15; ++page) Click("IntroCanvas/TouchArea");
  Seconds(5.2f);
  ASSERT_TRUE(Shown("IntroCanvas/StartButton"));
  Click("IntroCanvas/StartButton");
  ASSERT_TRUE(ReachScene(dv::kForestScene, 1.0f));
  EXPECT_TRUE(engine::SceneManager::IsLoaded(dv::kGameScene));
  EXPECT_EQ(PlayerPrefs::GetInt("IntroScene", 0), 1);
  ASSERT_NE(dv::Inventory::instance, nullptr);
  EXPECT_EQ(CountOf(117), 1) << "start item 1";
  EXPECT_EQ(CountOf(112), 3) << "start item 3";
  EXPECT_EQ(CountOf(116), 0);

  // Leaving the game for the lobby through the pause window: no logo this time, the
  // buttons after 0.67 s.
  Game().addCoin = 500;
  Seconds(2.0f);  // the game's screen fades in first
  Key(engine::KeyCode::Escape);
  ASSERT_TRUE(Shown("PauseCanvas/PauseWindow"));
  EXPECT_EQ(engine::Time::timeScale, 0.0f) << "the pause window stops the game";
  Click("PauseCanvas/PauseWindow/LobbyButton");
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  ASSERT_TRUE(ReachScene(dv::kLobbyScene, 1.0f));
  EXPECT_EQ(dv::SecretPlayerPrefs::GetString(dv::SecretPrefsKey::AccrueTotalCoin, ""), "500");
  bool logoSeen = false;
  for (int i = 0; i < 36; ++i) {
    Frames(1);
    logoSeen = logoSeen || Shown("LobbyCanvas/DV_Logo") || Shown("LobbyCanvas/TapImage");
  }
  EXPECT_FALSE(Shown("LobbyCanvas/BtnGroup"));
  Seconds(0.1f);
  EXPECT_TRUE(Shown("LobbyCanvas/BtnGroup"));
  Seconds(0.6f);
  EXPECT_FALSE(logoSeen || Shown("LobbyCanvas/DV_Logo"));
  EXPECT_EQ(Lobby().expText->text, "500 / 4000");
  EXPECT_EQ(Lobby().secretCredit.GetInt(), 2200);

  // The pause window's way out saved the game, so a second new game on the Forest
  // warns first; confirmed, it goes through the loading scene.
  Click("LobbyCanvas/BtnGroup/Btn_NewGame");
  Click("LobbyCanvas/NewGameWindow/LevelGroup/Btn_Start");
  ASSERT_TRUE(Shown("LobbyCanvas/SaveRemoveMessage"));
  EXPECT_EQ(Active(), dv::kLobbyScene);
  Click("LobbyCanvas/SaveRemoveMessage/OKBTN_DefaultGame");
  ASSERT_TRUE(ReachScene(dv::kLoadingScene, 1.0f));
  ASSERT_TRUE(ReachScene(dv::kForestScene, 4.0f));
  EXPECT_TRUE(engine::SceneManager::IsLoaded(dv::kGameScene));
}

}  // namespace
