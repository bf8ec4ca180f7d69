// Starting a level: the scenes made, the world build (the tile map's rays, the
// covering of the field, the trees, rocks and pools, the creatures' pools) and
// the first frame, on each level as a new game; and a continued game whose save
// holds 1,000 structures and a full bag.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchFolder.h"
#include "LateSave.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/building/BuildMngr.h"
#include "game/core/GameMngr.h"
#include "game/scenes/Scenes.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the lobby hands over, then the level's scenes and their first frame.
void StartLevel(int level, bool continued) {
  FrameLoop::ResetAll();
  Random::InitState(7);
  PlayerPrefs::SetInt(dv::GameMngr::kLoadLevelKey, continued ? 1 : 0);
  PlayerPrefs::SetInt(dv::GameMngr::kBGLevelKey, level);
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("AddItem" + std::to_string(i), 0);
  dv::RegisterScenes();
  dv::StartGame(level);
  FrameLoop::Step(kFrame);
}

// Argument: the level (0 Forest, 1 Desert, 2 Winter, 3 Lava, 4 Easy).
void BM_NewGameStart(benchmark::State& state) {
  dvbench::Folder folder;
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) StartLevel(level, false);
  FrameLoop::ResetAll();
}
BENCHMARK(BM_NewGameStart)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The late Forest game of the saving benchmark, saved once, then continued.
void BM_ContinuedLateGameStart(benchmark::State& state) {
  dvbench::Folder folder;
  StartLevel(0, false);
  dv::GameMngr& game = *dv::GameMngr::instance;
  dvbench::MakeLateGame();
  game.CallSaveGame([] {});
  size_t structures = 0;
  for (auto _ : state) {
    StartLevel(0, true);
    structures = dv::BuildMngr::instance->buildObjPool.size();
  }
  state.counters["structures"] = static_cast<double>(structures);
  FrameLoop::ResetAll();
}
BENCHMARK(BM_ContinuedLateGameStart)->Unit(benchmark::kMillisecond);

}  // namespace
