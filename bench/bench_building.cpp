// Cost of the built world's share of the save with a large base: 1,000 standing
// structures, 100 of them chests with 14 filled slots. SaveAll alone, and the
// rebuilding of a continued game's base (LoadAll) with the frame after it, where
// the structures' navigation blocks are carved.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/workshops/Storage.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SaveData.h"
#include "game/data/ItemDatabase.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr int kStructures = 1000;
constexpr int kChests = 100;

// A new Forest game in a fresh data folder with the base built on its field.
dv::BuildMngr& GameWithBase() {
  dvbench::NewGame(0, 1);
  dv::BuildMngr& builder = *dv::BuildMngr::instance;
  const dv::ItemDatabase& table = *dv::GameMngr::instance->DV->database;
  constexpr int kKinds[] = {60, 54, 66, 61, 72, 120, 45, 47, 49};
  int chests = 0;
  for (int i = 0; i < kStructures; ++i) {
    const engine::Vector3 at(static_cast<float>(i % 40 - 20), 0, static_cast<float>(i / 40 + 4));
    const int id = i % 10 == 0 && chests < kChests ? 48 : kKinds[i % 9];
    dv::BuildItem* built = builder.CreateBuildObjPool(id, at);
    if (id != 48 || !built) continue;
    ++chests;
    auto* chest = built->gameObject().GetComponent<dv::Storage>();
    for (int slot = 0; slot < dv::Storage::kSlotCount; ++slot) {
      dv::Item item = table.items[static_cast<size_t>(5 + slot)];
      item.itemValue = 1 + slot;
      chest->ForceSetSlot(slot, item);
    }
  }
  engine::FrameLoop::StepSeconds(0.1f, 1.0f / 30.0f);
  return builder;
}

void BM_SaveAll1000Structures(benchmark::State& state) {
  dv::BuildMngr& builder = GameWithBase();
  for (auto _ : state) {
    builder.SaveAll();
    benchmark::DoNotOptimize(dv::GameMngr::instance->REFSaveData->buildObjs.data());
  }
  state.counters["records"] = static_cast<double>(dv::GameMngr::instance->REFSaveData->buildObjs.size());
}
BENCHMARK(BM_SaveAll1000Structures)->Unit(benchmark::kMillisecond);

void BM_LoadAll1000StructuresAndTheFirstFrame(benchmark::State& state) {
  dv::BuildMngr& builder = GameWithBase();
  builder.SaveAll();
  for (auto _ : state) {
    state.PauseTiming();
    // LoadAll fills empty pools, as in a fresh game scene.
    for (auto& entry : builder.buildObjPool)
      if (engine::GameObject* go = entry.Get()) engine::Destroy(go);
    builder.buildObjPool.clear();
    builder.buildScriptPool.clear();
    builder.curElec = 0;
    builder.maxElec = builder.defaultElecPower;
    engine::FrameLoop::Step(1.0f / 30.0f);
    state.ResumeTiming();
    builder.LoadAll();
    engine::FrameLoop::Step(1.0f / 30.0f);
  }
  state.counters["structures"] = static_cast<double>(builder.buildObjPool.size());
}
BENCHMARK(BM_LoadAll1000StructuresAndTheFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
