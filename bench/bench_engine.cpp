// Frame cost of the object model and the routines.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"

using namespace engine;

namespace {

class Idle : public Behaviour {};

class Ticking : public Behaviour {
 public:
  float sum = 0;
  void Update() override { sum += 1.0f; }
};

class Waiting : public Behaviour {
 public:
  int wakes = 0;
  Routine Loop(float period) {
    while (true) {
      ++wakes;
      co_await Seconds{period};
    }
  }
};

// 10,000 behaviours, of which 1,000 override Update: only those cost a visit.
void BM_FrameWith10kBehaviours(benchmark::State& state) {
  FrameLoop::ResetAll();
  for (int i = 0; i < 10000; ++i) {
    GameObject* go = GameObject::Create("B");
    if (i % 10 == 0)
      go->AddComponent<Ticking>();
    else
      go->AddComponent<Idle>();
  }
  FrameLoop::Step(1.0f / 60.0f);
  for (auto _ : state) FrameLoop::Step(1.0f / 60.0f);
  state.counters["updaters"] = static_cast<double>(World::Get().updateCount());
  FrameLoop::ResetAll();
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting seconds (periods spread over 0.5 s to 1.5 s), as creature
// and pet loops do; each frame resumes the few that are due.
void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
  FrameLoop::ResetAll();
  for (int i = 0; i < 10000; ++i) {
    auto* w = GameObject::Create("R")->AddComponent<Waiting>();
    w->StartRoutine("Loop", w->Loop(0.5f + static_cast<float>(i % 100) / 100.0f));
  }
  for (auto _ : state) FrameLoop::Step(1.0f / 60.0f);
  FrameLoop::ResetAll();
}
BENCHMARK(BM_FrameWith10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects in bulk, as pools filling and a scene unload do.
void BM_Create1kAndDestroy(benchmark::State& state) {
  FrameLoop::ResetAll();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Destroy(GameObject::Create("T"));
    FrameLoop::Step(1.0f / 60.0f);
  }
  FrameLoop::ResetAll();
}
BENCHMARK(BM_Create1kAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
