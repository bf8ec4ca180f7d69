/*
 * Turns a scene's build index into a running scene, or into a message saying why it cannot run.
 * StartAtScene asks SceneNotBuilt first, then LevelOfScene decides between a plain scene load and
 * a new game, for which the preferences are written before dv::StartGame is called.
 * OpenCaveRockOnStart is separate: it creates an object that polls each frame until the field and
 * player exist, then acts once and destroys itself.
 */
#include "app/core/GameStart.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/NaturalMngr.h"
#include "game/scenes/Scenes.h"

namespace dvapp {

void RegisterGameScenes() { dv::RegisterScenes(); }

std::optional<int> LevelOfScene(int buildIndex) {
  // Relies on the level scenes having consecutive build indices in level order, so that the
  // subtraction below gives the level.
  if (buildIndex < dv::kForestScene || buildIndex > dv::kLavaScene) return std::nullopt;
  return buildIndex - dv::kForestScene;
}

std::optional<std::string> SceneNotBuilt(int buildIndex) {
  using engine::SceneManager::IsRegistered;
  // A level needs the shared game scene on top of it as well.
  const int missing = !IsRegistered(buildIndex)                                      ? buildIndex
                      : LevelOfScene(buildIndex) && !IsRegistered(dv::kGameScene) ? dv::kGameScene
                                                                                     : -1;
  // -1 stands for nothing missing; a missing level scene is reported before a missing shared game
  // scene.
  if (missing < 0) return std::nullopt;
  std::string built;
  for (int i = 0; i <= dv::kIntroScene; ++i)
    if (IsRegistered(i))
      built += (built.empty() ? "" : ", ") + std::to_string(i) + " (" + engine::SceneManager::SceneName(i) + ")";
  return "Scene " + std::to_string(missing) + " is not built yet: there is nothing to show. " +
         (built.empty() ? std::string("No scene is built yet.") : "Built so far: " + built + "; start one with --scene N.");
}

SceneStart StartAtScene(int buildIndex, bool easy) {
  // This check comes before the preferences are written, so a refused start leaves the stored
  // values as they were.
  if (std::optional<std::string> problem = SceneNotBuilt(buildIndex)) return {false, std::move(*problem)};

  std::optional<int> level = LevelOfScene(buildIndex);
  // Easy has no build index of its own, so LevelOfScene cannot return it; on other levels the flag
  // has no effect.
  if (level && easy && buildIndex == dv::kForestScene) level = static_cast<int>(dv::BalanceMngr::LevelType::Easy);
  if (!level) {
    engine::SceneManager::LoadScene(buildIndex);
    return {true, "Started scene " + std::to_string(buildIndex) + " (" +
                      engine::SceneManager::SceneName(buildIndex) + ")."};
  }

  // What the lobby hands over for a new normal game on this level, with no start items;
  // the character, hat and pet stay as stored.
  engine::PlayerPrefs::SetInt(dv::GameMngr::kLoadLevelKey, 0);
  engine::PlayerPrefs::SetInt(dv::GameMngr::kBGLevelKey, *level);
  // Clears AddItem0 to AddItem4, since values stored earlier would otherwise still be there for
  // the new game.
  for (int i = 0; i < 5; ++i) engine::PlayerPrefs::SetInt("AddItem" + std::to_string(i), 0);

  dv::StartGame(*level);
  return {true, "Started a new game on level " + std::to_string(*level) + " (scene " + std::to_string(buildIndex) +
                    ", " + engine::SceneManager::SceneName(buildIndex) + ")."};
}

namespace {

// Waits for the world build, places the rock once and goes.
class CaveRockOpener : public engine::Behaviour {
 public:
  void Update() override {
    dv::NaturalMngr* field = dv::NaturalMngr::instance;
    dv::GameMngr* game = dv::GameMngr::instance;
    // Nothing is destroyed on this path, so the test runs again next frame until the managers, the
    // player and the tile list are all there.
    if (!field || !game || !game->DV || !game->DV->playerTr || field->tileEmptyInfo.empty()) return;
    const engine::Vector3 player = game->DV->playerTr->position();
    // Rounded to whole coordinates at height 0: a player at x 10.4, z 7.6 gets the rock at x 16, z
    // 8.
    const engine::Vector3 at(std::round(player.x) + 6, 0, std::round(player.z));
    if (!field->onCaveEntry) {
      field->ForceSpawnCaveEntryRock(at);
      field->SetEmptyTilePosition(at.x, at.z, true);
      if (field->caveEntryRock) field->CallOpenCaveEntry(at);
    }
    // Also reached when the field already had a cave entry; then no second rock is placed.
    engine::Destroy(&gameObject());
  }
};

}  // namespace

void OpenCaveRockOnStart() { engine::GameObject::Create("CaveRockOpener")->AddComponent<CaveRockOpener>(); }

int DefaultStartScene() {
  using engine::SceneManager::IsRegistered;
  if (IsRegistered(dv::kSplashScene)) return dv::kSplashScene;
  if (IsRegistered(dv::kForestScene) && IsRegistered(dv::kGameScene)) return dv::kForestScene;
  return dv::kSplashScene;
}

}  // namespace dvapp
