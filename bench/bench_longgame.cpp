// A long game: the scripted player plays 100 in-game days on the Forest,
// headless, from one seed, and the wall time of the whole run is reported with
// the times of days 1, 25, 50 and 75 and of each of the last ten (the cost must
// not grow with the days played). DV_BENCH_BRIEF=1 in the environment plays one
// day instead, for the quick run that shows the benchmarks still work;
// DV_BENCH_DAYS=n plays n.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/FrameLoop.h"
#include "game/core/GameMngr.h"
#include "play/ScriptedPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the wall clock each time the game's day count moves on.
class DayClock : public engine::FrameSystem {
 public:
  std::vector<Clock::time_point> mornings;
  int day = 0;
  void OnFrameStart() override {
    const dv::GameMngr* game = dv::GameMngr::instance;
    if (!game || game->dayCount == day) return;
    day = game->dayCount;
    mornings.push_back(Clock::now());
  }
};

int Days() {
  const char* brief = std::getenv("DV_BENCH_BRIEF");
  if (brief && std::string(brief) == "1") return 1;
  // A shorter game, for a profile of the first days.
  const char* days = std::getenv("DV_BENCH_DAYS");
  return days && std::atoi(days) > 0 ? std::atoi(days) : 100;
}

void BM_LongGameForest(benchmark::State& state) {
  const int days = Days();
  DayClock clock;
  engine::FrameLoop::AddSystem(&clock);
  dvplay::RunResult result;
  double seconds = 0;
  for (auto _ : state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dvbench-long-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    dvplay::RunConfig config;
    config.level = 0;
    config.seed = 20;
    config.mornings = days;
    config.unharmed = true;  // a hundred days are the point, not how the player fares
    config.dataDir = made ? made : "/tmp";
    clock.mornings.clear();
    clock.day = 0;
    const auto start = Clock::now();
    result = dvplay::Play(config);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
  }
  engine::FrameLoop::RemoveSystem(&clock);
  state.counters["days"] = static_cast<double>(clock.mornings.size());
  state.counters["wall_s"] = seconds;
  state.counters["frames"] = result.frames;
  // Day n runs from the n-th morning to the next.
  const auto& m = clock.mornings;
  auto dayLength = [&m](size_t i) { return std::chrono::duration<double>(m[i + 1] - m[i]).count(); };
  std::vector<size_t> shown{1, 25, 50, 75};
  for (size_t d = 90; d < 100; ++d) shown.push_back(d);
  for (size_t d : shown)
    if (d < m.size()) state.counters["day" + std::to_string(d) + "_s"] = dayLength(d - 1);
  if (m.size() >= 3) state.counters["lastDay_s"] = dayLength(m.size() - 2);
}
BENCHMARK(BM_LongGameForest)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
