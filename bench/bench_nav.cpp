// Cost of the navigation on the large field (253 x 253 tiles) with 1,000
// structures: a single path across the field, a path into a walled yard (the
// partial case), and a frame of 200 agents that each plan once a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "NavField.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/random/Random.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

constexpr int kHalf = dvbench::kFieldHalf;
constexpr int kAgents = 200;

using dvbench::PlaceStructure;
Vector3 BuildField() { return dvbench::BuildNavField().shutYard; }

Vector3 RandomPoint(float reach = static_cast<float>(kHalf)) {
  return Vector3(Random::Range(-reach, reach), 0.0f, Random::Range(-reach, reach));
}

// One path from corner to corner of the field.
void BM_PathAcrossField(benchmark::State& state) {
  BuildField();
  NavPath path;
  const Vector3 from(-120, 0, -118), to(121, 0, 119);
  Navigation::Get().CalculatePath(from, to, path);  // areas worked out once, outside the timing
  for (auto _ : state) {
    Navigation::Get().CalculatePath(from, to, path);
    benchmark::DoNotOptimize(path.corners().data());
  }
  state.counters["corners"] = static_cast<double>(path.corners().size());
  state.counters["cells"] = static_cast<double>(Navigation::Get().GridAt(from)->lastExpanded());
  state.counters["complete"] = path.status() == NavPathStatus::Complete ? 1 : 0;
  state.counters["stretch"] = path.length() / Distance(from, to);
}
BENCHMARK(BM_PathAcrossField)->Unit(benchmark::kMicrosecond);

// A zombie at the far side of the field going for a player shut in a yard.
void BM_PartialPathIntoAShutYard(benchmark::State& state) {
  const Vector3 yard = BuildField();
  NavPath path;
  const Vector3 from(-yard.x, 0.0f, -yard.z);
  Navigation::Get().CalculatePath(from, yard, path);
  for (auto _ : state) {
    Navigation::Get().CalculatePath(from, yard, path);
    benchmark::DoNotOptimize(path.corners().data());
  }
  state.counters["partial"] = path.status() == NavPathStatus::Partial ? 1 : 0;
  state.counters["cells"] = static_cast<double>(Navigation::Get().GridAt(from)->lastExpanded());
}
BENCHMARK(BM_PartialPathIntoAShutYard)->Unit(benchmark::kMicrosecond);

// A frame of the field at night: 200 agents, each giving itself a new
// destination once a second (a sixtieth of them every frame), and all walking.
// Argument 0: half of them go for the player (who now and then hides in the
// shut yard), half for a point within 30 units of where they stand.
// Argument 1, a harder night than the game has: every one for a point drawn
// anywhere on the field.
void BM_AgentsPlanningOnceASecond(benchmark::State& state) {
  const bool anywhere = state.range(0) == 1;
  const Vector3 yard = BuildField();
  std::vector<NavAgent*> agents;
  {
    ConstructionBatch batch;
    for (int i = 0; i < kAgents; ++i) {
      auto* go = GameObject::Create("Zombie");
      go->transform().SetPosition(RandomPoint());
      auto* agent = go->AddComponent<NavAgent>();
      agent->SetStoppingDistance(1.3f);
      agents.push_back(agent);
    }
  }
  Vector3 player(0.0f);
  int frame = 0;
  auto planSome = [&] {
    // The player wanders, now and then into the shut yard's neighbourhood.
    player = (frame / 600) % 3 == 2 ? yard : Vector3(20.0f * std::sin(frame * 0.01f), 0, 15.0f * std::cos(frame * 0.013f));
    for (size_t i = static_cast<size_t>(frame % 60); i < agents.size(); i += 60) {
      NavAgent* a = agents[i];
      const Vector3 target = anywhere      ? RandomPoint()
                             : i % 2 == 0 ? player
                                          : a->transform().position() + RandomPoint(30.0f);
      a->SetDestination(target);
    }
    ++frame;
  };
  // A second to settle: every agent has had its first path.
  for (int i = 0; i < 60; ++i) {
    planSome();
    FrameLoop::Step(1.0f / 60.0f);
  }
  size_t paths = 0, cells = 0;
  for (auto _ : state) {
    planSome();
    FrameLoop::Step(1.0f / 60.0f);
    paths += Navigation::Get().pathsLastFrame();
    cells += Navigation::Get().cellsLastFrame();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["paths/frame"] = static_cast<double>(paths) / frames;
  state.counters["cells/frame"] = static_cast<double>(cells) / frames;
}
BENCHMARK(BM_AgentsPlanningOnceASecond)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Placing a structure and taking it away again: the carving, and the areas
// worked out afresh at the next path.
void BM_CarveAndPath(benchmark::State& state) {
  BuildField();
  NavPath path;
  int i = 0;
  for (auto _ : state) {
    {
      ConstructionBatch batch;
      PlaceStructure(0, (i++ % 50) - 25);
    }
    Navigation::Get().CalculatePath(Vector3(-20, 0, 0), Vector3(20, 0, 0), path);
    state.PauseTiming();
    Destroy(World::Get().objects().back());
    World::Get().ProcessDestroys();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CarveAndPath)->Unit(benchmark::kMicrosecond);

}  // namespace
