// The late-game frame, where the game is heaviest: the large field (the Desert,
// 253 x 253 tiles, some 2,600 trees and rocks), 1,000 structures with 30 towers,
// 20 traps and 13 lights round the player, 200 night zombies coming for the
// player through the gaps in the walls, the towers' fire and its effects, the
// night fog with the lights' holes on; the
// set-up the desktop program's --late-game shows. The frame is timed as a whole,
// then a second pass with the frame profile on gives each part's share
// (scripts, routines, physics, navigation, animation, effects, the rest) in µs a
// frame, measured against the whole frame.
// The growth: the same frame with 50, 200 and 800 zombies, and with 250, 1,000
// and 4,000 structures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "BenchGame.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/FrameProfile.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/NPCMngr.h"
#include "game/scenes/LateGame.h"
#include "game/scenes/Scenes.h"

using namespace engine;

namespace {

constexpr int kDesert = 1;
constexpr float kFrame = 1.0f / 60.0f;

// Which part of the frame a share of the profile belongs to.
std::string PartOf(const std::string& share) {
  auto has = [&share](const char* word) { return share.find(word) != std::string::npos; };
  if (has("Navigation") || has("NavAgent")) return "navigation";
  if (has("PhysicsScene") || has("Rigidbody") || has("CharacterMover") || has("Collider")) return "physics";
  if (has("Animator") || has("Animation")) return "animation";
  if (has("Effect") || has("Bullet") || has("Projectile") || has("Particle") || has("Fx") || has("Smoke") || has("Dust")) return "effects";
  if (share.starts_with("routine") || share == "delayed calls") return "routines";
  if (has("::")) return "scripts";
  return "rest";  // starts, destruction, posted calls, scene loads
}

void LateGameFrame(benchmark::State& state, const dv::LateGameSize& size) {
  dvbench::NewGame(kDesert, 0.0f);
  for (int i = 0; i < 600 && !dv::SetUpLateGame(size); ++i) FrameLoop::Step(kFrame);
  // The towers find their targets, the paths settle, the pools grow to the night.
  FrameLoop::StepSeconds(4, kFrame);
  for (auto _ : state) FrameLoop::Step(kFrame);

  FrameProfile profile;
  FrameProfile::active = &profile;
  FrameLoop::StepFrames(120, kFrame);
  FrameProfile::active = nullptr;
  std::map<std::string, double> parts;
  for (const auto& [share, seconds] : profile.seconds()) parts[PartOf(share)] += seconds;
  if (std::getenv("DV_BENCH_SHARES"))
    for (const auto& [share, seconds] : profile.seconds())
      std::fprintf(stderr, "%10.2f us  %s\n", seconds / static_cast<double>(profile.frames()) * 1e6, share.c_str());
  const double frames = static_cast<double>(profile.frames());
  for (const auto& [part, seconds] : parts) state.counters[part + "_us"] = seconds / frames * 1e6;
  int shown = 0;
  if (dv::NPCMngr* npc = dv::NPCMngr::instance)
    for (const auto* zombie : npc->zombieScriptPool) shown += zombie->gameObject().activeSelf() ? 1 : 0;
  state.counters["zombies"] = shown;
}

bool Brief() {
  const char* brief = std::getenv("DV_BENCH_BRIEF");
  return brief && std::string(brief) == "1";
}

// Each measurement is one run of 300 frames (5 s of play) on its own fresh field;
// DV_BENCH_BRIEF=1 makes it one short run of the first alone.
const bool registered = [] {
  const int frames = Brief() ? 10 : 300;
  benchmark::RegisterBenchmark("BM_LateGameFrame", [](benchmark::State& state) { LateGameFrame(state, {}); })
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(frames);
  if (Brief()) return true;
  // The growth: one count changed at a time.
  const struct {
    const char* name;
    int dv::LateGameSize::*count;
    int values[3];
  } growth[] = {{"BM_LateGameFrameByZombies/", &dv::LateGameSize::zombies, {50, 200, 800}},
                {"BM_LateGameFrameByStructures/", &dv::LateGameSize::structures, {250, 1000, 4000}}};
  for (const auto& g : growth)
    for (int value : g.values) {
      dv::LateGameSize size;
      size.*g.count = value;
      benchmark::RegisterBenchmark((g.name + std::to_string(value)).c_str(),
                                   [size](benchmark::State& state) { LateGameFrame(state, size); })
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(frames);
    }
  return true;
}();

}  // namespace
