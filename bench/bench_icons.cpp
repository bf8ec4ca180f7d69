// Item icons painted from their models on the CPU: one icon (its model read once
// before), as the interface's painting ahead pays for it each frame.
#include <benchmark/benchmark.h>

#include <array>

#include "app/core/ItemIcons.h"
#include "app/core/ScenePicture.h"
#include "engine/time/FrameLoop.h"
#include "game/data/ItemResources.h"

namespace {

void BM_PaintOneItemIcon(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  dv::RegisterItemResources();
  // A block, a tall tower, a fire under a grate, a thin tool and a thin rod.
  constexpr std::array<const char*, 5> kNames = {"Wall_Iron", "ATower_Stone", "Campfire_Grill", "Pickax_Gold",
                                                 "FishingRod_L"};
  for (const char* name : kNames) benchmark::DoNotOptimize(dvapp::PaintItemIcon(name));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(dvapp::PaintItemIcon(kNames[i++ % kNames.size()]));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_PaintOneItemIcon)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One of the front end's scene pictures, the largest kind (an intro page's), its
// models read once before.
void BM_PaintIntroScene(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  const std::optional<dvapp::Scene> scene = dvapp::NamedScene("intro-3");
  benchmark::DoNotOptimize(dvapp::PaintScene(*scene, 480, 226));
  for (auto _ : state) benchmark::DoNotOptimize(dvapp::PaintScene(*scene, 480, 226));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_PaintIntroScene)->Unit(benchmark::kMillisecond);

}  // namespace
