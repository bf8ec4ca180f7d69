// Cost of the cave: ten entries and exits through the entry rock, each filling the
// cave anew in its five passes. Reports the heaviest frame of the generation and
// the pools' sizes, which stop growing once every kind has been hidden once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/CaveMngr.h"
#include "game/world/EventZonePortal.h"
#include "game/world/NaturalMngr.h"

namespace {

void BM_TenCaveEntriesAndExits(benchmark::State& state) {
  double heaviest = 0;
  size_t creatures = 0, objects = 0, creaturesAfterFive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dvbench::NewGame(0, 12);
    dv::GameMngr& game = *dv::GameMngr::instance;
    game.DV->playerCtrl->noDamage = true;
    state.ResumeTiming();
    for (int entry = 0; entry < 10; ++entry) {
      const auto start = std::chrono::steady_clock::now();
      dvbench::EnterCave();
      heaviest = std::max(heaviest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      for (int frame = 0; frame < 30; ++frame) {
        const auto begin = std::chrono::steady_clock::now();
        engine::FrameLoop::StepFrames(1, 1.0f / 30.0f);
        heaviest = std::max(heaviest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
      }
      game.DV->caveMngr->GoOutCaveZone(true);
      engine::FrameLoop::StepSeconds(2, 1.0f / 30.0f);  // the rock's collapse
      if (entry == 4) creaturesAfterFive = dv::NPCMngr::instance->caveMobScriptPool.size();
    }
    creatures = dv::NPCMngr::instance->caveMobScriptPool.size();
    objects = dv::NaturalMngr::instance->caveObjScriptPool.size();
  }
  state.counters["heaviestGenerationFrameMs"] = heaviest;
  state.counters["caveCreaturePool"] = static_cast<double>(creatures);
  state.counters["caveCreaturePoolAfter5"] = static_cast<double>(creaturesAfterFive);
  state.counters["caveObjectPool"] = static_cast<double>(objects);
}
BENCHMARK(BM_TenCaveEntriesAndExits)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
