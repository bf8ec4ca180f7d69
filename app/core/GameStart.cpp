#include "app/core/GameStart.h"

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMngr.h"
#include "game/scenes/Scenes.h"

namespace dvapp {

void RegisterGameScenes() { dv::RegisterScenes(); }

std::optional<int> LevelOfScene(int buildIndex) {
  if (buildIndex < dv::kForestScene || buildIndex > dv::kLavaScene) return std::nullopt;
  return buildIndex - dv::kForestScene;
}

std::optional<std::string> SceneNotBuilt(int buildIndex) {
  using engine::SceneManager::IsRegistered;
  // A level needs the shared game scene on top of it as well.
  const int missing = !IsRegistered(buildIndex)                                      ? buildIndex
                      : LevelOfScene(buildIndex) && !IsRegistered(dv::kGameScene) ? dv::kGameScene
                                                                                     : -1;
  if (missing < 0) return std::nullopt;
  std::string built;
  for (int i = 0; i <= dv::kIntroScene; ++i)
    if (IsRegistered(i))
      built += (built.empty() ? "" : ", ") + std::to_string(i) + " (" + engine::SceneManager::SceneName(i) + ")";
  return "Scene " + std::to_string(missing) + " is not built yet: there is nothing to show. " +
         (built.empty() ? std::string("No scene is built yet.") : "Built so far: " + built + "; start one with --scene N.");
}

SceneStart StartAtScene(int buildIndex) {
  if (std::optional<std::string> problem = SceneNotBuilt(buildIndex)) return {false, std::move(*problem)};

  const std::optional<int> level = LevelOfScene(buildIndex);
  if (!level) {
    engine::SceneManager::LoadScene(buildIndex);
    return {true, "Started scene " + std::to_string(buildIndex) + " (" +
                      engine::SceneManager::SceneName(buildIndex) + ")."};
  }

  // What the lobby hands over for a new normal game on this level, with no start items;
  // the character, hat and pet stay as stored.
  engine::PlayerPrefs::SetInt(dv::GameMngr::kLoadLevelKey, 0);
  engine::PlayerPrefs::SetInt(dv::GameMngr::kBGLevelKey, *level);
  for (int i = 0; i < 5; ++i) engine::PlayerPrefs::SetInt("AddItem" + std::to_string(i), 0);

  dv::StartGame(*level);
  return {true, "Started a new game on level " + std::to_string(*level) + " (scene " + std::to_string(buildIndex) +
                    ", " + engine::SceneManager::SceneName(buildIndex) + ")."};
}

int DefaultStartScene() {
  using engine::SceneManager::IsRegistered;
  if (IsRegistered(dv::kSplashScene)) return dv::kSplashScene;
  if (IsRegistered(dv::kForestScene) && IsRegistered(dv::kGameScene)) return dv::kForestScene;
  return dv::kSplashScene;
}

}  // namespace dvapp
