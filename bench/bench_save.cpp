// Saving a late game: every manager's share, the enciphered slot file written
// atomically, and reading the slots back when the next run starts.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "LateSave.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/scenes/Scenes.h"

namespace {

void FreshData() {
  const auto dir = std::filesystem::temp_directory_path() / "dvbench-save";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Close();
  engine::FrameLoop::ResetAll();
}

// A Forest game of many days: 1,000 structures and a full bag.
void StartLateGame() {
  FreshData();
  engine::PlayerPrefs::SetInt("LoadLevel", 0);
  engine::PlayerPrefs::SetInt("BGLevel", 0);
  dv::RegisterScenes();
  dv::StartGame(0);
  engine::FrameLoop::StepFrames(1, 0.25f);
  dvbench::MakeLateGame();
}

void BM_CallSaveGameLateGame(benchmark::State& state) {
  StartLateGame();
  for (auto _ : state) dv::GameMngr::instance->CallSaveGame([] {});
  state.counters["bytes"] = static_cast<double>(
      std::filesystem::file_size(dv::SaveDataMngr::PathForDocumentsFile(dv::SaveDataMngr::SlotFileName(0))));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_CallSaveGameLateGame)->Unit(benchmark::kMillisecond);

// What the next run does before its lobby: the save store reads every slot file.
void BM_ReadSlotsAtRunStart(benchmark::State& state) {
  StartLateGame();
  dv::GameMngr::instance->CallSaveGame([] {});
  dv::SaveDataMngr& store = *dv::SaveDataMngr::instance;
  for (auto _ : state) {
    store.SaveDataList.clear();
    store.customSaveData = {};
    store.LoadDataAll();
    benchmark::DoNotOptimize(store.SaveDataList[0].buildObjs.size());
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_ReadSlotsAtRunStart)->Unit(benchmark::kMillisecond);

}  // namespace
