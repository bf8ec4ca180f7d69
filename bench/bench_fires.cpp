// Cost of a Winter base's fires: 40 campfires and torches thawing beside the
// field's frozen pools (held frozen, so every search finds its pool), and 10
// campfires each with 3 cooked pieces lying in its bed. A frame of the game with
// that base against the same game without it; the difference is the fires' own
// per-frame work (their searches every 5 s, their cooking ticks every 0.5 s and
// the beds' trigger contacts at every physics step).
#include <benchmark/benchmark.h>

#include <chrono>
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

// A new Winter game whose player is kept from harm; with `base`, the fires.
void WinterGame(bool base) {
  dvbench::NewGame(kWinter, 1);
  dv::DVSystem& DV = *dv::GameMngr::instance->DV;
  DV.playerCtrl->noDamage = true;
  if (!base) return;
  dv::BuildMngr& builder = *dv::BuildMngr::instance;
  std::vector<dv::WaterAndIce*> pools;
  for (const auto& entry : DV.mapMngr->waterLists)
    if (engine::GameObject* go = entry.Get())
      if (auto* pool = go->GetComponent<dv::WaterAndIce>()) {
        pool->maxHeat = 1e9f;  // it stays frozen, so the fires keep at it
        pools.push_back(pool);
      }
  // Eight fires round each pool's edge, campfires and torches in turn.
  for (int placed = 0; placed < 40 && !pools.empty(); ++placed) {
    const int n = static_cast<int>(pools.size());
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
  // Ten cooking campfires in a row by the start, three cooked pieces in each.
  dv::DropItemMngr& drops = *dv::DropItemMngr::instance;
  for (int i = 0; i < 10; ++i) {
    const engine::Vector3 spot(static_cast<float>(i * 2 - 10), 0, 12);
    dv::BuildItem* fire = builder.CreateBuildObjPool(46, spot);
    if (!fire) continue;
    for (int piece = 0; piece < 3; ++piece) drops.DropItem(84, spot + engine::Vector3(0, 1.2f, 0));
  }
  engine::FrameLoop::StepSeconds(1, kFrame);
  for (dv::DroppedItem* d : drops.dropItemScriptPool)
    if (d->gameObject().activeSelf() && d->rigidbody) d->rigidbody->SetIsKinematic(true);
  engine::FrameLoop::StepSeconds(6, kFrame);
}

void Frames(benchmark::State& state, bool base) {
  WinterGame(base);
  for (auto _ : state) engine::FrameLoop::Step(kFrame);
  size_t listed = 0;
  for (const auto& entry : dv::BuildMngr::instance->buildObjPool)
    if (engine::GameObject* go = entry.Get())
      if (auto* fire = go->GetComponentInChildren<dv::Campfire>()) listed += fire->droppedItemList.size();
  state.counters["structures"] = static_cast<double>(dv::BuildMngr::instance->buildObjPool.size());
  state.counters["torches"] = static_cast<double>(dv::BuildMngr::instance->installConsumablePool.size());
  state.counters["pieces_in_beds"] = static_cast<double>(listed);
}

void BM_WinterFrameWithFires(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_WinterFrameWithFires)->Unit(benchmark::kMicrosecond);

void BM_WinterFrameWithoutFires(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_WinterFrameWithoutFires)->Unit(benchmark::kMicrosecond);

}  // namespace
