// Cost of a Winter base's fires, as a second of play (30 frames) of a new Winter
// game whose player is kept fed and unharmed:
// - Field: the game alone, the baseline;
// - Thawing: 40 campfires and torches beside the field's frozen pools (held
//   frozen, so each search every 5 s finds its pool and warms it);
// - Cooking: 10 campfires, three cooked pieces lying in each bed (a cooking tick
//   every 0.5 s walks them, the beds meet them at every physics step);
// - PiecesWithoutBeds: the same campfires and pieces with the beds switched off,
//   so that Cooking minus this is the beds' and the cooking's own share, apart
//   from the pieces' contacts with the fires and each other.
// The fires' per-frame work is the difference to the baseline over 30.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/FrameLoop.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/Campfire.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/WaterAndIce.h"

namespace {

constexpr int kWinter = 2;
constexpr float kFrame = 1.0f / 30.0f;

enum class Base { Field, Thawing, Cooking, PiecesWithoutBeds };

// Forty fires, campfires and torches in turn, eight round each pool's edge.
void ThawingFires(dv::DVSystem& DV, dv::BuildMngr& builder) {
  std::vector<dv::WaterAndIce*> pools;
  for (const auto& entry : DV.mapMngr->waterLists)
    if (engine::GameObject* go = entry.Get())
      if (auto* pool = go->GetComponent<dv::WaterAndIce>()) {
        pool->maxHeat = 1e9f;
        pools.push_back(pool);
      }
  const int n = static_cast<int>(pools.size());
  for (int placed = 0; placed < 40 && n > 0; ++placed) {
    const dv::WaterAndIce& pool = *pools[static_cast<size_t>(placed % n)];
    const auto* box = pool.GetComponent<engine::BoxCollider>();
    const float edge = (box ? box->size().z * 0.5f : 2.0f) + 0.5f;
    const int slot = (placed / n) % 8;
    const engine::Vector3 spot =
        pool.transform().position() + engine::Vector3(static_cast<float>(slot % 4) - 1.5f, 0, slot < 4 ? -edge : edge);
    if (placed % 2 == 0)
      builder.CreateBuildObjPool(46, spot);
    else
      builder.OnInstallConsumableObject(90, spot);
  }
}

// Ten campfires in a row by the start, three cooked pieces lying in each bed.
void CookingFires(dv::BuildMngr& builder, bool beds) {
  dv::DropItemMngr& drops = *dv::DropItemMngr::instance;
  std::vector<engine::Vector3> fires;
  for (int i = 0; i < 10; ++i) {
    const engine::Vector3 spot(static_cast<float>(i * 2 - 10), 0, 12);
    dv::BuildItem* fire = builder.CreateBuildObjPool(46, spot);
    if (!fire) continue;
    fires.push_back(spot);
    if (!beds)
      if (auto* bed = fire->GetComponentInChildren<dv::Campfire>()) bed->gameObject().SetActive(false);
    for (int piece = 0; piece < 3; ++piece) drops.DropItem(84, spot);
  }
  size_t placed = 0;
  for (dv::DroppedItem* d : drops.dropItemScriptPool) {
    if (!d->gameObject().activeSelf() || d->item.itemID != 84 || placed >= fires.size() * 3) continue;
    if (d->rigidbody) d->rigidbody->SetIsKinematic(true);
    d->transform().SetPosition(fires[placed / 3] +
                               engine::Vector3(0.3f * static_cast<float>(placed % 3) - 0.3f, 1.2f, 0));
    ++placed;
  }
}

void WinterGame(Base base) {
  dvbench::NewGame(kWinter, 6);
  dv::DVSystem& DV = *dv::GameMngr::instance->DV;
  dv::PlayerCtrl& player = *DV.playerCtrl;
  player.noDamage = true;
  player.hunger = player.hunger_Max = player.water = player.water_Max = player.heat = player.heat_Max = 1e9f;
  dv::BuildMngr& builder = *dv::BuildMngr::instance;
  if (base == Base::Thawing) ThawingFires(DV, builder);
  if (base == Base::Cooking || base == Base::PiecesWithoutBeds) CookingFires(builder, base == Base::Cooking);
  engine::FrameLoop::StepSeconds(6, kFrame);
}

void SecondsOfPlay(benchmark::State& state, Base base) {
  WinterGame(base);
  for (auto _ : state)
    for (int frame = 0; frame < 30; ++frame) engine::FrameLoop::Step(kFrame);
  size_t listed = 0;
  for (const auto& entry : dv::BuildMngr::instance->buildObjPool)
    if (engine::GameObject* go = entry.Get())
      if (auto* fire = go->GetComponentInChildren<dv::Campfire>()) listed += fire->droppedItemList.size();
  state.counters["structures"] = static_cast<double>(dv::BuildMngr::instance->buildObjPool.size());
  state.counters["torches"] = static_cast<double>(dv::BuildMngr::instance->installConsumablePool.size());
  state.counters["pieces_in_beds"] = static_cast<double>(listed);
}

void BM_WinterSecondField(benchmark::State& state) { SecondsOfPlay(state, Base::Field); }
void BM_WinterSecondThawing(benchmark::State& state) { SecondsOfPlay(state, Base::Thawing); }
void BM_WinterSecondCooking(benchmark::State& state) { SecondsOfPlay(state, Base::Cooking); }
void BM_WinterSecondPiecesWithoutBeds(benchmark::State& state) { SecondsOfPlay(state, Base::PiecesWithoutBeds); }
BENCHMARK(BM_WinterSecondField)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_WinterSecondThawing)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_WinterSecondCooking)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_WinterSecondPiecesWithoutBeds)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
