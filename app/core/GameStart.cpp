#include "app/core/GameStart.h"

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"

#if __has_include("game/scenes/Scenes.h")
#include "game/scenes/Scenes.h"
#define DV_APP_HAS_GAME_SCENES 1
#endif

namespace dvapp {
namespace {
constexpr int kGameScene = 3;
constexpr int kFirstLevelScene = 4;
constexpr int kLastLevelScene = 7;
constexpr int kLastBuildIndex = 8;
}  // namespace

void RegisterGameScenes() {
#ifdef DV_APP_HAS_GAME_SCENES
  dv::RegisterScenes();
#endif
}

std::optional<int> LevelOfScene(int buildIndex) {
  if (buildIndex < kFirstLevelScene || buildIndex > kLastLevelScene) return std::nullopt;
  return buildIndex - kFirstLevelScene;
}

SceneStart StartAtScene(int buildIndex) {
  using engine::SceneManager::IsRegistered;
  auto notBuilt = [](int index) {
    std::string built;
    for (int i = 0; i <= kLastBuildIndex; ++i)
      if (IsRegistered(i))
        built += (built.empty() ? "" : ", ") + std::to_string(i) + " (" + engine::SceneManager::SceneName(i) + ")";
    return SceneStart{false, "Scene " + std::to_string(index) + " is not built yet: there is nothing to show. " +
                                 (built.empty() ? std::string("No scene is built yet.")
                                                : "Built so far: " + built + "; start one with --scene N.")};
  };
  if (!IsRegistered(buildIndex)) return notBuilt(buildIndex);

  const std::optional<int> level = LevelOfScene(buildIndex);
  if (!level) {
    engine::SceneManager::LoadScene(buildIndex);
    return {true, "Started scene " + std::to_string(buildIndex) + " (" +
                      engine::SceneManager::SceneName(buildIndex) + ")."};
  }
  if (!IsRegistered(kGameScene)) return notBuilt(kGameScene);

  // What the lobby hands over for a new normal game on this level, with no start items;
  // the character, hat and pet stay as stored.
  engine::PlayerPrefs::SetInt("LoadLevel", 0);
  engine::PlayerPrefs::SetInt("BGLevel", *level);
  for (int i = 0; i < 5; ++i) engine::PlayerPrefs::SetInt("AddItem" + std::to_string(i), 0);

  engine::SceneManager::LoadScene(buildIndex);
  engine::SceneManager::LoadSceneAdditive(kGameScene);
  return {true, "Started a new game on level " + std::to_string(*level) + " (scene " + std::to_string(buildIndex) +
                    ", " + engine::SceneManager::SceneName(buildIndex) + ")."};
}

int DefaultStartScene() {
  using engine::SceneManager::IsRegistered;
  if (IsRegistered(0)) return 0;
  if (IsRegistered(kFirstLevelScene) && IsRegistered(kGameScene)) return kFirstLevelScene;
  return 0;
}

}  // namespace dvapp
