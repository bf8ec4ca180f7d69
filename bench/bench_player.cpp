// Cost of the player's own work in a running game: one pass of the target search
// with 300 colliders in its sphere, and one frame of a walking player (its frame
// routine, the character mover and the clips, with the rest of the game scene).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/controls/FieldOfView.h"
#include "game/scenes/Scenes.h"

namespace {

// A new Forest game in a fresh data folder, played until the player stands.
dv::PlayerCtrl& StandingPlayer() {
  dvbench::NewGame(0, 5);
  dv::PlayerCtrl& player = *dv::GameMngr::instance->DV->playerCtrl;
  // The drain must not end the game while the benchmark runs.
  player.hunger = player.hunger_Max = player.water = player.water_Max = player.heat = player.heat_Max = 1e9f;
  return player;
}

void BM_TargetPassWith300Colliders(benchmark::State& state) {
  dv::PlayerCtrl& player = StandingPlayer();
  auto* view = player.GetComponent<dv::FieldOfView>();
  const engine::Vector3 at = player.transform().position();
  for (int i = 0; i < 300; ++i) {
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->SetTag(i % 3 == 0 ? "Creature" : "Rock");
    rock->SetLayer(i % 3 == 0 ? dv::kCreatureLayer : dv::kNaturalLayer);
    const float a = engine::Random::Range(0.0f, 6.283f), r = engine::Random::Range(0.0f, view->viewRadius);
    rock->transform().SetPosition(at + engine::Vector3(std::cos(a) * r, 0, std::sin(a) * r));
    rock->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  }
  engine::Physics::SyncTransforms();
  for (auto _ : state) {
    view->FindVisibleTargets();
    benchmark::DoNotOptimize(player.targetObj.Get());
  }
  state.counters["colliders"] = static_cast<double>(view->targetsInViewRadius.size());
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_TargetPassWith300Colliders)->Unit(benchmark::kMicrosecond);

void BM_WalkingPlayerFrame(benchmark::State& state) {
  dv::PlayerCtrl& player = StandingPlayer();
  int frames = 0;
  bool up = true;
  engine::Vector3 start = player.transform().position();
  engine::InputSource::FeedKey(engine::KeyCode::W, true);
  for (auto _ : state) {
    // Up and down the field, so that the walk never leaves the ground.
    if (++frames % 120 == 0) {
      state.PauseTiming();
      start = player.transform().position();
      engine::InputSource::FeedKey(up ? engine::KeyCode::W : engine::KeyCode::S, false);
      up = !up;
      engine::InputSource::FeedKey(up ? engine::KeyCode::W : engine::KeyCode::S, true);
      state.ResumeTiming();
    }
    engine::FrameLoop::StepFrames(1, 1.0f / 60.0f);
  }
  // How far the last leg went: the player did walk.
  state.counters["walked"] = std::abs(player.transform().position().z - start.z);
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_WalkingPlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
