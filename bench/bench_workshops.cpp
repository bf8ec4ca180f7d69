// Frame cost of the workshops in a Winter base: 20 purifiers purifying (their
// clean water never full, so every one works every frame), one of them shown in
// its window, and 30 chests with all 14 slots filled. The same game without them
// is the baseline; the same base with the purifiers idle, and 50 walls in their
// place, tell what any standing structure costs from what the workshops do.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/workshops/Purifier.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/building/workshops/Storage.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerCtrl.h"

namespace {

constexpr int kWinter = 2;
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kPurifiers = 20, kChests = 30;

enum class Base { None, Walls, Idle, Purifying };

void WorkshopFrame(benchmark::State& state, Base base) {
  const bool withBase = base != Base::None;
  dvbench::NewGame(kWinter, 5);
  dv::GameMngr& game = *dv::GameMngr::instance;
  game.DV->playerCtrl->noDamage = true;
  if (withBase) {
    dv::BuildMngr& builder = *dv::BuildMngr::instance;
    builder.maxElec = 1e9f;
    const engine::Vector3 p = game.DV->playerTr->position();
    const dv::ItemDatabase& table = *game.DV->database;
    dv::PurifierSystem* window = dv::UIMngr::instance->purifierSystem;
    window->cleanMaxAmount = 1000000;
    for (int i = 0; i < kPurifiers + kChests; ++i) {
      const engine::Vector3 at(std::round(p.x) - 10 + static_cast<float>(i % 10) * 2, 0,
                               std::round(p.z) + 3 + static_cast<float>(i / 10) * 2);
      const int id = base == Base::Walls ? 60 : i < kPurifiers ? 49 : 48;
      dv::BuildItem* built = builder.CreateBuildObjPool(id, at);
      if (!built) continue;
      if (auto* purifier = built->GetComponent<dv::Purifier>()) {
        if (base == Base::Purifying) purifier->CheckPurifier(100000);
        if (i == 0) window->RenewalCurPurifier(&built->gameObject());
      }
      if (auto* chest = built->GetComponent<dv::Storage>())
        for (int slot = 0; slot < dv::Storage::kSlotCount; ++slot) {
          dv::Item item = table.items[static_cast<size_t>(5 + slot)];
          item.itemValue = 1 + slot;
          chest->ForceSetSlot(slot, item);
        }
    }
  }
  engine::FrameLoop::StepSeconds(1, kFrame);
  for (auto _ : state) engine::FrameLoop::StepFrames(1, kFrame);
  state.counters["workshops"] = withBase ? kPurifiers + kChests : 0;
}

void BM_WinterFrameWithoutWorkshops(benchmark::State& state) { WorkshopFrame(state, Base::None); }
void BM_WinterFrameWith50Walls(benchmark::State& state) { WorkshopFrame(state, Base::Walls); }
void BM_WinterFrameWithIdleWorkshops(benchmark::State& state) { WorkshopFrame(state, Base::Idle); }
void BM_WinterFrameWith20PurifiersAnd30Chests(benchmark::State& state) { WorkshopFrame(state, Base::Purifying); }
BENCHMARK(BM_WinterFrameWithoutWorkshops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinterFrameWith50Walls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinterFrameWithIdleWorkshops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinterFrameWith20PurifiersAnd30Chests)->Unit(benchmark::kMicrosecond);

}  // namespace
