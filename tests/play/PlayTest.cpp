// The scripted player's runs: three days on every level against golden logs, a
// game saved, quit and continued against an unbroken one, and a ten-day soak whose
// pools must stay within what the run ever showed at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "play/ScriptedPlayer.h"
#include "support/Headless.h"

namespace dvplay {
namespace {

constexpr uint32_t kSeed = 20;

class PlayRun : public dvtest::Headless {
 protected:
  RunConfig Config(int level, int mornings) const {
    RunConfig config;
    config.level = level;
    config.seed = kSeed;
    config.mornings = mornings;
    config.dataDir = dataDir();
    return config;
  }
};

class ThreeDays : public PlayRun, public ::testing::WithParamInterface<int> {};

TEST_P(ThreeDays, TheLogMatchesTheGoldenFile) {
  const int level = GetParam();
  const RunResult run = Play(Config(level, 3));
  EXPECT_FALSE(run.log.lines().empty());
  const std::string difference = CompareWithGolden(run.log, GoldenFolder() / ("level-" + std::to_string(level) + ".log"));
  EXPECT_TRUE(difference.empty()) << difference << "\nthe whole log:\n" << run.log.Text();
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"Forest", "Desert", "Winter", "Lava", "Easy"};
  return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(EveryLevel, ThreeDays, ::testing::Values(0, 1, 2, 3, 4), LevelName);

// Saved at a morning, quit and continued, the game plays on as if never left.
// The first day is played (gathered, crafted, built), so the save carries a bag
// and structures; from the save on the player only waits, so that what follows
// depends on the saved game alone.
TEST_F(PlayRun, AGameSavedQuitAndContinuedPlaysOnAsAnUnbrokenOne) {
  const int level = 0;
  // The field's creatures are not what this measures: an animal that ends the
  // first day would leave no morning save to continue from.
  RunConfig first = Config(level, 2);
  first.unharmed = true;
  first.quitAfterFirstSave = true;
  const RunResult beforeQuit = Play(first);
  ASSERT_TRUE(beforeQuit.saved) << beforeQuit.log.Text();

  RunConfig again = Config(level, 1);
  again.unharmed = true;
  again.continueSaved = true;
  again.goals = QuietGoals;
  const RunResult afterLoad = Play(again);

  std::filesystem::remove_all(dataDir() / "unbroken");
  RunConfig unbrokenConfig = Config(level, 2);
  unbrokenConfig.unharmed = true;
  unbrokenConfig.quietAfterFirstSave = true;
  unbrokenConfig.dataDir = dataDir() / "unbroken";
  std::filesystem::create_directories(unbrokenConfig.dataDir);
  const RunResult unbroken = Play(unbrokenConfig);

  // From the save on, the unbroken log must read as the continued one (less its first line).
  const auto& whole = unbroken.log.lines();
  const auto& continued = afterLoad.log.lines();
  const size_t saveLine = beforeQuit.log.lines().size() - 1;  // the last before "quit"
  ASSERT_GT(continued.size(), 1u);
  // The same events in the same order. Their times may differ by less than the
  // drain's 15 s: a continued game's drain starts its wait anew with the scene.
  // The goals the player sets itself are its own, not the game's.
  auto events = [](auto first, auto last) {
    std::vector<std::string> out;
    for (auto line = first; line != last; ++line) {
      const std::string event = line->substr(std::min(line->find(": "), line->size()));
      // Nor are the gauges' empty marks: the drain's wait starts anew with the
      // continued scene, so a mark may fall on either side of the last morning.
      const bool gauge = event.ends_with(" empty");
      // Nor what falls into the bag unasked: a continued game places the field's
      // creatures anew, so what they let fall by the waiting player differs.
      const bool fallen = event.rfind(": bag +", 0) == 0;
      // Nor the walls they break: the fort stands at the save, and the waiting
      // player sets nothing down, so every change of the count is a creature's.
      const bool broken = event.rfind(": structures standing:", 0) == 0;
      if (event.rfind(": goal:", 0) != 0 && !gauge && !fallen && !broken) out.push_back(event);
    }
    return out;
  };
  const std::vector<std::string> expected = events(whole.begin() + std::min(saveLine, whole.size()), whole.end());
  const std::vector<std::string> played = events(continued.begin() + 1, continued.end());
  EXPECT_EQ(played, expected);
}

// Ten days under the sanitizers with the scripted player gathering, crafting and
// placing; each morning the pools are sampled. A custom game whose gauges do not
// drain keeps it alive.
TEST_F(PlayRun, TenDaysKeepEveryPoolWithinWhatWasShownAtOnce) {
  RunConfig config = Config(0, 10);
  config.custom = dv::CustomSaveData::DefaultSetting();
  config.custom->deductHunger = config.custom->deductWater = config.custom->deductHeat = 0;
  // Until the player can fight, no night waves: the zombies would end the run.
  config.custom->zombieDifficulty = 0;
  // Nor can it fend off the animals that hunt it.
  config.unharmed = true;
  config.watchPools = true;
  const RunResult run = Play(config);
  ASSERT_FALSE(run.pools.empty());
  EXPECT_EQ(run.pools.back().day, 11) << "ten mornings did not come:\n" << run.log.Text();
  // Per pool: the most it held at a morning, what it was made with, the most shown at once.
  std::map<std::string, std::array<int, 3>> most;
  for (const PoolSample& sample : run.pools) {
    EXPECT_LE(sample.size, std::max(sample.start, sample.peakShown))
        << "day " << sample.day << ": " << sample.pool << " holds " << sample.size << ", made with " << sample.start
        << ", and at most " << sample.peakShown << " were ever shown at once";
    auto& [held, start, shown] = most[sample.pool];
    held = std::max(held, sample.size);
    start = sample.start;
    shown = std::max(shown, sample.peakShown);
  }
  // The figures for the closing note: the effect pools summed, every other pool by name.
  std::array<int, 3> effects{};
  std::string figures;
  for (const auto& [pool, counts] : most) {
    if (pool.rfind("effect ", 0) == 0) {
      for (size_t i = 0; i < 3; ++i) effects[i] += counts[i];
      continue;
    }
    figures += "; " + pool + " " + std::to_string(counts[0]) + "/" + std::to_string(counts[1]) + "/" +
               std::to_string(counts[2]);
  }
  figures += "; effects (65 pools) " + std::to_string(effects[0]) + "/" + std::to_string(effects[1]) + "/" +
             std::to_string(effects[2]);
  std::printf("soak: %d frames, %d mornings; pools held at most at a morning/made with/most shown at once%s\n",
              run.frames, run.pools.back().day - 1, figures.c_str());
}

}  // namespace
}  // namespace dvplay
