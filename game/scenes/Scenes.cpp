// Which builder makes which scene, and how a game is started from them.
#include "game/scenes/Scenes.h"

#include "engine/scene/SceneManager.h"

namespace dv {
namespace {

struct LevelSceneName {
  int buildIndex;
  const char* name;
};
// Easy has no row, because LevelScene sends it to the Forest.
constexpr LevelSceneName kLevelScenes[] = {
    {kForestScene, "Forest"},
    {kDesertScene, "Desert"},
    {kWinterScene, "Winter"},
    {kLavaScene, "Lava"},
};

}  // namespace

void RegisterScenes() {
  engine::SceneManager::Register(kSplashScene, "Splash", BuildSplashScene);
  engine::SceneManager::Register(kLobbyScene, "Lobby", BuildLobbyScene);
  engine::SceneManager::Register(kLoadingScene, "Loading", BuildLoadingScene);
  engine::SceneManager::Register(kIntroScene, "Intro", BuildIntroScene);
  engine::SceneManager::Register(kGameScene, "Game", BuildGameScene);
  for (const LevelSceneName& scene : kLevelScenes) {
    // The builder runs after this loop has ended, so it captures its own copy of the index.
    const int index = scene.buildIndex;
    engine::SceneManager::Register(index, scene.name, [index] { BuildLevelScene(index); });
  }
}

// Turns a level number into a build index; 0, 4 and negative numbers all take the default.
int LevelScene(int level) {
  switch (level) {
    case 1: return kDesertScene;
    case 2: return kWinterScene;
    case 3: return kLavaScene;
    default: return kForestScene;
  }
}

void StartGame(int level) {
  // The level goes first because a plain load replaces what is loaded; in the other order it would
  // drop the game scene.
  engine::SceneManager::LoadScene(LevelScene(level));
  engine::SceneManager::LoadSceneAdditive(kGameScene);
}

}  // namespace dv
