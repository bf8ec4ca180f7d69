// Cost of the physics queries on a large level: the world build's ray down at
// every tile, the target search's overlap sphere, and one physics step.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

constexpr int kHalf = 126;  // the larger levels: 253 x 253 tiles
const int kLayers[] = {10, 11, 12, 15, 20, 21, 22, 23, 25, 28};

// The ground and 10,000 colliders scattered over the field: trees and rocks as
// capsules and spheres, structures and pools as boxes, a few triggers.
void BuildField(int count = 10000) {
  FrameLoop::ResetAll();
  Random::InitState(7);
  auto* ground = GameObject::Create("Ground");
  ground->SetTag("DIRT");
  ground->SetLayer(11);
  ground->AddComponent<GroundCollider>()->SetSize(Vector2(2 * kHalf + 1.0f));
  for (int i = 0; i < count; ++i) {
    auto* go = GameObject::Create("Thing");
    go->transform().SetPosition(Vector3(Random::Range(-kHalf * 1.0f, kHalf * 1.0f), Random::Range(0.0f, 1.0f),
                                        Random::Range(-kHalf * 1.0f, kHalf * 1.0f)));
    go->SetLayer(kLayers[i % 10]);
    switch (i % 3) {
      case 0:
        go->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.3f, 1.0f));
        break;
      case 1:
        go->AddComponent<BoxCollider>()->SetSize(
            Vector3(Random::Range(0.5f, 2.0f), Random::Range(0.5f, 3.0f), Random::Range(0.5f, 2.0f)));
        break;
      default: {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetRadius(0.4f);
        c->SetHeight(Random::Range(1.0f, 4.0f));
      }
    }
    if (i % 50 == 0) go->GetComponent<Collider>()->SetIsTrigger(true);
  }
  Physics::SyncTransforms();
}

// The world build: one ray down at each of the 64,009 tiles, length 6, against
// layers 10, 11, 12, 15 and 22.
void BM_TileMapDownCasts(benchmark::State& state) {
  BuildField();
  const uint32_t mask = LayerMask(10, 11, 12, 15, 22);
  int free = 0;
  for (auto _ : state) {
    free = 0;
    for (int x = -kHalf; x <= kHalf; ++x)
      for (int z = -kHalf; z <= kHalf; ++z) {
        const auto hit = Physics::Raycast(Vector3(x, 5, z), Vector3(0, -1, 0), 6.0f, mask);
        if (hit && hit->tag() == "DIRT") ++free;
      }
    benchmark::DoNotOptimize(free);
  }
  state.counters["casts"] = (2 * kHalf + 1) * (2 * kHalf + 1);
  state.counters["freeTiles"] = free;
  FrameLoop::ResetAll();
}
BENCHMARK(BM_TileMapDownCasts)->Unit(benchmark::kMillisecond);

// The target search: one overlap sphere of radius 5 among the 10,000 colliders.
void BM_OverlapSphere(benchmark::State& state) {
  BuildField();
  size_t found = 0;
  int i = 0;
  for (auto _ : state) {
    const Vector3 at(static_cast<float>((i * 37) % 240 - 120), 0.5f, static_cast<float>((i * 91) % 240 - 120));
    ++i;
    found += Physics::OverlapSphere(at, 5.0f).size();
  }
  state.counters["perQuery"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
  FrameLoop::ResetAll();
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

// One physics step with the 10,000 colliders standing still, 20 drops resting and
// 200 triggers (every 50th collider) checked for contacts.
void BM_PhysicsStep(benchmark::State& state) {
  BuildField();
  for (int i = 0; i < 20; ++i) {
    auto* go = GameObject::Create("Drop");
    go->transform().SetPosition(Vector3(static_cast<float>(i), 0.5f, 0));
    go->AddComponent<SphereCollider>()->SetRadius(0.2f);
    go->AddComponent<Rigidbody>();
  }
  FrameLoop::StepFrames(100, 0.02f);
  for (auto _ : state) FrameLoop::Step(0.02f);
  FrameLoop::ResetAll();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
