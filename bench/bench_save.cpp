// Saving a late game: every manager's share, the enciphered slot file written
// atomically, and reading the slots back when the next run starts. The whole
// save is also split into its work on the processor (the record, its text and
// the cipher) and the durable write (the file flushed to the disk and renamed),
// whose time is the disk's: on a busy disk the whole save's wall time is
// mostly that wait, while its CPU time is the game's own work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "LateSave.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/building/BuildMngr.h"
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

// The same, saved once: its slot is in the store and on the disk.
dv::SaveDataMngr& StartLateGameSaved() {
  StartLateGame();
  dv::GameMngr::instance->CallSaveGame([] {});
  return *dv::SaveDataMngr::instance;
}

void BM_CallSaveGameLateGame(benchmark::State& state) {
  StartLateGame();
  for (auto _ : state) dv::GameMngr::instance->CallSaveGame([] {});
  state.counters["bytes"] = static_cast<double>(
      std::filesystem::file_size(dv::SaveDataMngr::PathForDocumentsFile(dv::SaveDataMngr::SlotFileName(0))));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_CallSaveGameLateGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The save's work before the disk: the record rebuilt from the field, its text
// and the enciphered line.
void BM_SlotLineLateGame(benchmark::State& state) {
  dv::SaveDataMngr& store = StartLateGameSaved();
  size_t bytes = 0;
  for (auto _ : state) {
    dv::BuildMngr::instance->SaveAll();
    const std::string line = store.SetSecretString(engine::ToJson(store.SaveDataList[0]));
    bytes = line.size();
    benchmark::DoNotOptimize(line.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_SlotLineLateGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same work by phase: every manager's share into the record, the record's
// text, and the text enciphered into the line.
void BM_SaveRecordLateGame(benchmark::State& state) {
  StartLateGameSaved();
  dv::GameMngr& game = *dv::GameMngr::instance;
  for (auto _ : state) {
    dv::BuildMngr::instance->SaveAll();
    dv::Inventory::instance->SaveAll();
    game.SaveAll();
    benchmark::DoNotOptimize(game.REFSaveData->buildObjs.data());
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_SaveRecordLateGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SaveTextLateGame(benchmark::State& state) {
  dv::SaveDataMngr& store = StartLateGameSaved();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = engine::ToJson(store.SaveDataList[0]);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_SaveTextLateGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_EncipherLateGame(benchmark::State& state) {
  dv::SaveDataMngr& store = StartLateGameSaved();
  const std::string text = engine::ToJson(store.SaveDataList[0]);
  for (auto _ : state) {
    const std::string line = store.SetSecretString(text);
    benchmark::DoNotOptimize(line.data());
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_EncipherLateGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_DecipherLateGame(benchmark::State& state) {
  dv::SaveDataMngr& store = StartLateGameSaved();
  const std::string line = store.SetSecretString(engine::ToJson(store.SaveDataList[0]));
  for (auto _ : state) {
    const std::optional<std::string> text = store.GetSecretString(line);
    benchmark::DoNotOptimize(text->data());
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_DecipherLateGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The durable write alone: the line into a new file, flushed, renamed over the
// slot file, the folder flushed.
void BM_DurableWriteLateGame(benchmark::State& state) {
  dv::SaveDataMngr& store = StartLateGameSaved();
  const std::string line = store.SetSecretString(engine::ToJson(store.SaveDataList[0]));
  for (auto _ : state) dv::SaveDataMngr::WriteStringToFile(line, dv::SaveDataMngr::SlotFileName(0));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_DurableWriteLateGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// What the next run does before its lobby: the save store reads every slot file.
void BM_ReadSlotsAtRunStart(benchmark::State& state) {
  dv::SaveDataMngr& store = StartLateGameSaved();
  for (auto _ : state) {
    store.SaveDataList.clear();
    store.customSaveData = {};
    store.LoadDataAll();
    benchmark::DoNotOptimize(store.SaveDataList[0].buildObjs.size());
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_ReadSlotsAtRunStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
