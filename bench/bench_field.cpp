// Cost of the field on a large level (mapSize 126): the whole world build (the
// 64,009 rays of the tile map, the structures, the boxes, the flag, some 2,600
// trees and rocks, the billboards and the first chunks), a renewal of the
// visibility chunks one chunk east, and an idle frame with the field standing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/scenes/Scenes.h"
#include "game/world/NaturalMngr.h"
#include "game/world/OptimizeTileMngr.h"

using namespace engine;

namespace {

constexpr int kDesert = 1;  // a large field

using dvbench::Folder;

// A new game on the large field whose scenes are made and started, all but the
// world build, which is left to the caller.
dv::NaturalMngr* GameWithoutItsWorld() {
  FrameLoop::ResetAll();
  Random::InitState(7);
  PlayerPrefs::SetInt("LoadLevel", 0);
  PlayerPrefs::SetInt("BGLevel", kDesert);
  dv::RegisterScenes();
  dv::StartGame(kDesert);
  dv::NaturalMngr* natural = dv::NaturalMngr::instance;
  natural->SetEnabled(false);
  FrameLoop::StepFrames(1, 1.0f / 60.0f);
  return natural;
}

void BM_WorldBuildLargeField(benchmark::State& state) {
  Folder folder;
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dv::NaturalMngr* natural = GameWithoutItsWorld();
    state.ResumeTiming();
    natural->Start();
    objects = natural->treeScriptPool.size() + natural->rockScriptPool.size();
  }
  state.counters["treesAndRocks"] = static_cast<double>(objects);
}
BENCHMARK(BM_WorldBuildLargeField)->Unit(benchmark::kMillisecond);

// A new game on the large field with its world built.
dv::NaturalMngr* GameWithItsWorld() {
  dv::NaturalMngr* natural = GameWithoutItsWorld();
  natural->Start();
  return natural;
}

// The player walks one chunk east and back: each renewal hides one column of
// three chunks and shows another.
void BM_ChunkRenewalOneEast(benchmark::State& state) {
  Folder folder;
  dv::NaturalMngr* natural = GameWithItsWorld();
  dv::OptimizeTileMngr& chunks = *natural->DV->optiTileMngr;
  float x = 0;
  for (auto _ : state) {
    x = x == 0 ? 25.0f : 0.0f;
    chunks.oldPlayerPos = Vector3(x, 0, 0);
    chunks.RenewalVisibleTiles();
  }
}
BENCHMARK(BM_ChunkRenewalOneEast)->Unit(benchmark::kMicrosecond);

// One frame of play with nothing happening, with and without the field built.
void IdleFrame(benchmark::State& state, bool field) {
  Folder folder;
  if (field)
    GameWithItsWorld();
  else
    GameWithoutItsWorld();
  for (auto _ : state) FrameLoop::StepFrames(1, 1.0f / 60.0f);
  state.counters["colliders"] = static_cast<double>(Physics::colliderCount());
}
void BM_IdleFrameWithField(benchmark::State& state) { IdleFrame(state, true); }
void BM_IdleFrameWithoutField(benchmark::State& state) { IdleFrame(state, false); }
BENCHMARK(BM_IdleFrameWithField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrameWithoutField)->Unit(benchmark::kMicrosecond);

}  // namespace
