/*
 * Checks how a scene number turns into a running game. LevelOfScene maps a scene to a level,
 * StartAtScene either loads or refuses with a message, and DefaultStartScene picks a scene when
 * none is given. The fixture registers stub scenes whose builders record their order and the
 * stored level, so a test can see what was ready at build time. Scenes must be registered before
 * StartAtScene is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/GameStart.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "support/Headless.h"

namespace dvapp {
namespace {

using engine::PlayerPrefs;
using engine::SceneManager::LoadedScenes;

class AppGameStart : public dvtest::Headless {
 protected:
  // Scenes that note when they are built and what the hand-over keys held then.
  void RegisterScene(int index, const std::string& name) {
    // The builder runs when the scene loads, not here, so it keeps its own copies of index and
    // name.
    engine::SceneManager::Register(index, name, [this, index, name] {
      built.push_back(index);
      // The default -1 tells a key that was never stored from level 0.
      levelSeenBy[index] = PlayerPrefs::GetInt("BGLevel", -1);
      engine::GameObject::Create(name);
    });
  }
  std::vector<int> built;
  std::map<int, int> levelSeenBy;
};

TEST_F(AppGameStart, OnlyTheFourLevelScenesAreLevels) {
  // Scenes 4 to 7 give the scene number less 4; 8 and -1 probe just past both ends.
  const std::vector<std::pair<int, std::optional<int>>> cases = {
      {0, std::nullopt}, {1, std::nullopt}, {2, std::nullopt}, {3, std::nullopt}, {4, 0},
      {5, 1},            {6, 2},            {7, 3},            {8, std::nullopt}, {-1, std::nullopt}};
  for (auto [scene, level] : cases) EXPECT_EQ(LevelOfScene(scene), level) << "scene " << scene;
}

TEST_F(AppGameStart, ASceneNotBuiltYetIsSaidPlainlyAndNothingLoads) {
  const SceneStart start = StartAtScene(0);
  EXPECT_FALSE(start.started);
  EXPECT_NE(start.message.find("Scene 0 is not built yet"), std::string::npos) << start.message;
  EXPECT_NE(start.message.find("No scene is built yet"), std::string::npos) << start.message;
  EXPECT_TRUE(LoadedScenes().empty());

  // A level whose shared game scene is missing cannot start a game either; the message names what is missing.
  RegisterScene(5, "Desert");
  // Scene 5 is registered but the shared scene 3 is not, so the refusal must come before any
  // builder runs or any key is written.
  const SceneStart level = StartAtScene(5);
  EXPECT_FALSE(level.started);
  EXPECT_NE(level.message.find("Scene 3"), std::string::npos) << level.message;
  EXPECT_NE(level.message.find("Built so far: 5 (Desert)"), std::string::npos) << level.message;
  EXPECT_TRUE(built.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("LoadLevel"));
}

TEST_F(AppGameStart, WithoutASceneFlagTheRunStartsAtTheFirstSceneBuilt) {
  EXPECT_EQ(DefaultStartScene(), 0) << "nothing built: the splash's index, which says so";
  RegisterScene(4, "Forest");
  EXPECT_EQ(DefaultStartScene(), 0) << "a level alone cannot start a game";
  RegisterScene(3, "Game");
  EXPECT_EQ(DefaultStartScene(), 4);
  RegisterScene(0, "Splash");
  EXPECT_EQ(DefaultStartScene(), 0);
}

TEST_F(AppGameStart, ALevelStartsANewGameAsTheLobbyHandsItOver) {
  RegisterScene(3, "Game");
  RegisterScene(6, "Winter");
  // Stale values go in first, so the checks below prove a reset rather than a fresh store.
  PlayerPrefs::SetInt("LoadLevel", 1);  // a continue left over from an earlier run
  PlayerPrefs::SetInt("AddItem2", 1);
  PlayerPrefs::SetInt("ActorIndex", 4);

  const SceneStart start = StartAtScene(6);
  ASSERT_TRUE(start.started) << start.message;
  EXPECT_EQ(built, (std::vector<int>{6, 3}));  // the level first, the shared game scene on top
  // Scene 6 is level 6 - 4 = 2, and it must be stored before scene 3 is built; writing it after
  // loading would leave -1 or an old level here.
  EXPECT_EQ(levelSeenBy[3], 2) << "the game scene reads the level the lobby would have stored";
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("BGLevel", -1), 2);
  // Reading with -1 as default means each of the five keys must hold a written 0; merely deleting
  // them would fail.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PlayerPrefs::GetInt("AddItem" + std::to_string(i), -1), 0) << i;
  EXPECT_EQ(PlayerPrefs::GetInt("ActorIndex", -1), 4) << "the chosen character stays";
}

TEST_F(AppGameStart, AnyOtherSceneLoadsAloneAndTouchesNoPreference) {
  RegisterScene(1, "Lobby");
  RegisterScene(3, "Game");
  const SceneStart start = StartAtScene(1);
  ASSERT_TRUE(start.started) << start.message;
  // Scene 3 is registered too, yet must stay unbuilt: only a level brings it along.
  EXPECT_EQ(built, (std::vector<int>{1}));
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1}));
  EXPECT_FALSE(PlayerPrefs::HasKey("LoadLevel"));
}

}  // namespace
}  // namespace dvapp
