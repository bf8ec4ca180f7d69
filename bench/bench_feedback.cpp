// Frame cost of the effect pools: 500 effects shown (100 of them following a
// moving node) and 200 requests a frame, every one finding a free object.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/ObjectPool.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of the program, so a request can show it makes none.
// (The compiler cannot see that these two pair with each other.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Vector3;

void BM_FrameWith500EffectsAnd200Requests(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  auto* effects = engine::GameObject::Create("EffectMngr")->AddComponent<dv::EffectMngr>();
  engine::FrameLoop::Step(1.0f / 60.0f);  // the pools are set up

  std::vector<engine::Transform*> carriers;
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Carrier");
    go->transform().SetPosition({static_cast<float>(i), 0, 0});
    carriers.push_back(&go->transform());
  }
  engine::Transform& at = engine::GameObject::Create("At")->transform();
  // Long-lived effects: 100 following, 400 standing, spread over pools of their own.
  for (engine::Transform* carrier : carriers) effects->SetActiveFollowObject(22, *carrier, true);
  const int standing[] = {9, 10, 14, 15, 19, 20, 23, 31};
  for (int i = 0; i < 400; ++i) effects->SetActiveReturnObject(standing[i % 8], at, 1e9f);

  // Requests over eight other pools, each effect ending with the next frame.
  const int passing[] = {6, 7, 8, 17, 29, 35, 40, 43};
  auto requests = [&] {
    for (int i = 0; i < 200; ++i) effects->SetActiveReturnObject(passing[i % 8], at, 0.0f);
  };
  for (int warm = 0; warm < 10; ++warm) {  // the pools grow to what a frame needs
    requests();
    engine::FrameLoop::Step(1.0f / 60.0f);
  }
  long madeByRequests = 0;
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (engine::Transform* carrier : carriers) carrier->SetPosition({x, 0, 0});
    const long before = allocations.load();
    requests();
    madeByRequests += allocations.load() - before;
    engine::FrameLoop::Step(1.0f / 60.0f);
  }
  state.counters["allocationsPerRequest"] =
      static_cast<double>(madeByRequests) / (200.0 * static_cast<double>(state.iterations()));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_FrameWith500EffectsAnd200Requests)->Unit(benchmark::kMicrosecond);

// Every other form of request, on objects that are free: clip-ended effects at a
// node and at a point, turned and following; and the three projectile forms.
void BM_EveryFormOfRequestOnFreeObjects(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  auto* effects = engine::GameObject::Create("EffectMngr")->AddComponent<dv::EffectMngr>();
  engine::FrameLoop::Step(1.0f / 60.0f);
  engine::Transform& at = engine::GameObject::Create("At")->transform();
  engine::Transform& target = engine::GameObject::Create("Target")->transform();
  target.SetPosition({50, 0, 0});
  auto hideAll = [&] {
    for (int id : {0, 3, 11, 12, 13, 23, 54})
      for (auto& ref : effects->effectPoolList[static_cast<size_t>(id)]->objectPool) ref->SetActive(false);
  };
  auto requests = [&] {
    effects->SetActiveObject(11, at);
    effects->SetActiveObject(12, Vector3(1, 0, 1));
    effects->SetActiveRotateObject(13, at);
    effects->SetActiveFollowObject(23, at, true);
  };
  // A projectile's flight is a routine of its own, which showing it starts.
  auto shots = [&] {
    effects->SetActiveBullet(0, at, target, 5);
    effects->SetActiveBullet(3, at, Vector3(9, 0, 9), 5);
    effects->SetActiveBullet(54, Vector3(0.0f), 45.0f, 5);
  };
  requests();  // the pools that start empty make their first object
  shots();
  hideAll();
  long made = 0, madeByShots = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    requests();
    made += allocations.load() - before;
    const long beforeShots = allocations.load();
    shots();
    madeByShots += allocations.load() - beforeShots;
    state.PauseTiming();
    hideAll();
    state.ResumeTiming();
  }
  state.counters["allocationsPerRequest"] = static_cast<double>(made) / (4.0 * static_cast<double>(state.iterations()));
  state.counters["allocationsPerShot"] = static_cast<double>(madeByShots) / (3.0 * static_cast<double>(state.iterations()));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_EveryFormOfRequestOnFreeObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
