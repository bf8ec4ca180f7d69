/*
 * Checks when the smoke of a used bone extract calls its monster waves, and when it stops. Each
 * test shows the smoke at the player, steps the game frame by frame and notes the time whenever
 * the extract system's wavesCalled counter has changed. The timing is checked in undisturbed play,
 * across a halt, and after the zone changes away from the field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/interface/EffectMngr.h"
#include "game/world/BoneExtract.h"
#include "game/world/ExtractSystem.h"
#include "support/FieldFixture.h"

namespace {

class BoneExtractWaves : public dvtest::FieldFixture {
 protected:
  static dv::ExtractSystem& Extract() { return *engine::OnTagged<dv::ExtractSystem>("NPCMngr"); }
  // Shows the extract's smoke at the player, as using the item does.
  static dv::BoneExtract& Use() {
    engine::GameObject* smoke = dv::EffectMngr::instance->SetActiveReturnObject(20, *DV().playerTr);
    EXPECT_NE(smoke, nullptr);
    return *smoke->GetComponent<dv::BoneExtract>();
  }
  // The seconds after the smoke shows at which waves come, over `seconds`.
  static std::vector<float> WaveTimes(float seconds, const std::function<void(float)>& at = {}) {
    std::vector<float> times;
    // The counter is compared with its value on entry, not with 0, because an earlier smoke in the
    // same test has already raised it.
    const int start = Extract().wavesCalled;
    int seen = start;
    // The small margin keeps rounding in the summed frame times from dropping the last frame.
    for (float t = kFrame; t <= seconds + 1e-3f; t += kFrame) {
      // The hook runs before the frame, so a change made at time t already counts in the frame
      // that ends at t.
      if (at) at(t);
      Frames(1, kFrame);
      if (Extract().wavesCalled != seen) {
        seen = Extract().wavesCalled;
        times.push_back(t);
      }
    }
    return times;
  }
};

TEST_F(BoneExtractWaves, FourWavesAt3And14And26And38Seconds) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  dv::BoneExtract& smoke = Use();
  const std::vector<float> times = WaveTimes(45);
  ASSERT_EQ(times.size(), 4u);
  const float expected[] = {3, 14, 26, 38};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 0.5f) << i;
  EXPECT_FALSE(smoke.gameObject().activeSelf()) << "hidden right after the fourth wave";
  EXPECT_EQ(smoke.runCount, 4);
}

TEST_F(BoneExtractWaves, HaltedPlayOnlyWaitsAndASideZoneEndsTheWaves) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  {
    Use();
    // Halted at the first wave: no wave then; once play runs the count starts from 0.
    const std::vector<float> times = WaveTimes(70, [](float t) {
      // These equality tests need frame steps that add up to exactly 2.5 and 10; with another
      // kFrame the halt or the resume would be passed over.
      if (t == 2.5f) Game().isPlay = false;
      if (t == 10.0f) Game().isPlay = true;
    });
    ASSERT_EQ(times.size(), 4u);
    // The tolerance lets the first gap be 11 s, as in the undisturbed 3 to 14, while the later
    // gaps are 12.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 12, 1.01f) << i;
    EXPECT_GE(times[0], 10.0f);
  }
  {
    dv::BoneExtract& smoke = Use();
    Game().curZone = dv::GameMngr::Zone::Cave;
    const std::vector<float> times = WaveTimes(6);
    EXPECT_TRUE(times.empty());
    EXPECT_FALSE(smoke.gameObject().activeSelf()) << "the smoke vanishes at the first check";
    Game().curZone = dv::GameMngr::Zone::Field;
  }
}

}  // namespace
