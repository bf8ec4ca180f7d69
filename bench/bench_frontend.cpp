// The lobby: building the whole scene (every window, seven characters, 49 pets), a
// lobby frame while a credit count-up runs, and a change of language.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/frontend/CustomModeSettingMngr.h"
#include "game/frontend/LobbyManager.h"
#include "game/scenes/Scenes.h"

namespace {

// A data folder of the benchmark's own, so a run leaves the player's store alone.
void FreshData() {
  const auto dir = std::filesystem::temp_directory_path() / "dvbench-frontend";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Close();
  engine::FrameLoop::ResetAll();
  dv::RegisterScenes();
  engine::PlayerPrefs::SetInt("FirstLobby", 1);
}

void BM_LoadLobbyScene(benchmark::State& state) {
  FreshData();
  for (auto _ : state) {
    engine::SceneManager::LoadScene(dv::kLobbyScene);
    benchmark::DoNotOptimize(dv::LobbyManager::instance);
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_LoadLobbyScene)->Unit(benchmark::kMillisecond);

void BM_LobbyFrameCountingUp(benchmark::State& state) {
  FreshData();
  engine::SceneManager::LoadScene(dv::kLobbyScene);
  engine::FrameLoop::StepSeconds(1.5f);
  int frame = 0;
  for (auto _ : state) {
    // A fast count-up lasts 0.4 s: a fresh one every half second keeps one running.
    if (frame++ % 30 == 0) dv::LobbyManager::instance->SetCreditMoney(2070, true);
    engine::FrameLoop::Step(1.0f / 60.0f);
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_LobbyFrameCountingUp)->Unit(benchmark::kMicrosecond);

// The whole lobby's language pass, the custom-game window's rows and the hat and
// pet names included, alternating between two languages of different fonts.
void BM_LobbyChangeLanguage(benchmark::State& state) {
  FreshData();
  engine::SceneManager::LoadScene(dv::kLobbyScene);
  engine::FrameLoop::StepSeconds(1.5f);
  dv::LobbyManager& lobby = *dv::LobbyManager::instance;
  lobby.ShowCustomGameWindow();
  engine::FrameLoop::Step(1.0f / 60.0f);
  if (!lobby.customModeMngr || !lobby.customModeMngr->firstSet) state.SkipWithError("the custom window did not set up");
  int language = 0;
  for (auto _ : state) {
    language = language == 2 ? 0 : 2;
    lobby.languageIndex = language;
    lobby.ChangeLanguage();
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_LobbyChangeLanguage)->Unit(benchmark::kMicrosecond);

}  // namespace
