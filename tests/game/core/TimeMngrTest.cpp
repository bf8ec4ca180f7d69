/*
 * Checks the game clock: the change of day and night, the day count, the drain of hunger, water
 * and heat, and the achievements for days survived. Most tests put the game shortly before the
 * moment of interest, by a saved slot or by playing on, and then compare both sides of a whole
 * second. Play leaves the clock at 0.25 s past its start, which is why drains and expected times
 * carry that quarter. Clock, player and game state belong to the running scene, so the order of
 * steps within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/Json.h"
#include "game/core/BalanceMngr.h"
#include "game/frontend/CustomSaveData.h"
#include "game/services/Leaderboard.h"
#include "support/GameFixture.h"

namespace {

class TimeMngr : public dvtest::GameFixture {
 protected:
  static std::string ClockText() { return Clock().timeText->text; }
  static std::string DayText() { return Clock().NaDText->text; }
  static float ArrowAngle() { return Clock().dayPerArrow->localEulerAngles().z; }
  // Drains so far: the first comes 15 s after the scene's first frame, then every 15 s.
  static int Drains(float time) { return time < 15.25f ? 0 : static_cast<int>((time - 0.25f) / 15.0f); }
};

TEST_F(TimeMngr, OnTheForestNightFallsAtThe221stSecondAndTheSecondDayAtThe341st) {
  Handover(0, 0);
  Play(0);
  KeepPlayerFed();
  // The ring shows daylight as a share of the whole cycle, 220 s of 340.
  EXPECT_FLOAT_EQ(Clock().dayPerImage->fillAmount(), 220.0f / 340.0f);
  EXPECT_EQ(DayText(), "1");

  struct Step {
    float time;
    bool night;
    int day;
    int switchCount;
    const char* clock;
  };
  // switchCount counts the seconds of the current day or night and starts again at 1 with each
  // change. At 561 s the second night begins, 340 + 220 + 1; at 3,601 s ten cycles are over and
  // day 11 is in its second 201.
  const Step steps[] = {
      {1, false, 1, 1, "0 : 0 : 1"},
      {220.75f, false, 1, 220, "0 : 3 : 40"},
      {221, true, 1, 1, "0 : 3 : 41"},
      {340.75f, true, 1, 120, "0 : 5 : 40"},
      {341, false, 2, 1, "0 : 5 : 41"},
      {560.75f, false, 2, 220, "0 : 9 : 20"},
      {561, true, 2, 1, "0 : 9 : 21"},
      {681, false, 3, 1, "0 : 11 : 21"},
      {3601, false, 11, 201, "1 : 0 : 1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("at " + std::to_string(step.time) + " s");
    PlayUntil(step.time);
    EXPECT_EQ(Game().isNight, step.night);
    EXPECT_EQ(Game().dayCount, step.day);
    EXPECT_EQ(Clock().switchCount, step.switchCount);
    EXPECT_EQ(ClockText(), step.clock);
    EXPECT_EQ(DayText(), std::to_string(step.day));
    if (&step == &steps[0]) KeepPlayerUnharmed();  // once it has got up: a death would stop the clock
  }
  EXPECT_NEAR(ArrowAngle(), Clock().onedayTime * 179.0f / 340.0f, 1e-3f);
  EXPECT_TRUE(Game().growBeard) << "the Forest's beard grows on the morning of day 6";
  EXPECT_TRUE(Player().beardObj->activeSelf());
}

TEST_F(TimeMngr, AFullMoonComesWithTheMorningOfEvery15thDayAndEndsWithTheNext) {
  Handover(1, 0);
  // Half a second before the 14th cycle ends, so that the change to day 15 is played and not
  // loaded.
  SavedSlot(Slot(0), 14, 14 * 340 - 0.5f);
  Play(0);
  KeepPlayerUnharmed();
  EXPECT_FALSE(Game().fullMoon);
  PlayUntil(14 * 340 + 1);
  EXPECT_EQ(Game().dayCount, 15);
  EXPECT_TRUE(Game().fullMoon);
  KeepPlayerUnharmed();  // it has got up: a death would stop the clock
  PlayUntil(14 * 340 + 222);
  EXPECT_TRUE(Game().isNight);
  EXPECT_TRUE(Game().fullMoon) << "through its night";
  PlayUntil(15 * 340 + 1);
  EXPECT_EQ(Game().dayCount, 16);
  EXPECT_FALSE(Game().fullMoon);
}

TEST_F(TimeMngr, AContinuedGameResumesAtThePointOfTheCycleItsTimeStandsAt) {
  struct Case {
    float saved;
    int savedDay;
    bool night;
    int switchCount;
    const char* clock;
    bool nightAfter;  // after the next second
    int dayAfter;
  };
  // The count is rebuilt from the whole seconds of the saved time: 230 - 220 = 10 seconds into the
  // night, and 680 - 340 - 220 = 120, the last second of the second night. The whole second that
  // ends a phase still belongs to it.
  const Case cases[] = {
      {230.7f, 1, true, 10, "0 : 3 : 50", true, 1},
      {220.5f, 1, false, 220, "0 : 3 : 40", true, 1},  // night begins at the next second
      {0.4f, 0, true, 120, "0 : 0 : 0", false, 1},     // saved in its first second: a morning to day 1
      {680.2f, 2, true, 120, "0 : 11 : 20", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved at " + std::to_string(c.saved) + " s");
    FreshMachine();
    Handover(1, 0);
    SavedSlot(Slot(0), c.savedDay, c.saved);
    Play(0);
    EXPECT_EQ(Game().isNight, c.night);
    EXPECT_EQ(Clock().switchCount, c.switchCount);
    EXPECT_EQ(ClockText(), c.clock);
    EXPECT_FALSE(Game().fullMoon) << "day 0 brings no full moon";
    // The cast drops the fraction, so 230.7 gives 231, the next whole second and the first one the
    // continued game has to handle.
    PlayUntil(static_cast<float>(static_cast<int>(c.saved) + 1));
    EXPECT_EQ(Game().isNight, c.nightAfter);
    EXPECT_EQ(Game().dayCount, c.dayAfter);
  }
}

TEST_F(TimeMngr, ACustomGameLivesThroughDaysAndNightsOfItsScaledLengthsAndDrainsTheGauges) {
  // The shortest day (0.7) and night (0.3) on the Forest's map: 154 and 36 seconds.
  dv::CustomSaveData setting = dv::CustomSaveData::DefaultSetting();
  setting.dayTime = 0;
  setting.nightTime = 0;
  // The setting must be stored before the scene starts, since the clock takes its lengths from it:
  // 220 x 0.7 = 154 and 120 x 0.3 = 36.
  dv::SecretPlayerPrefs::SetString("LastCustomSetting", engine::ToJson(setting));
  Handover(2, 0);
  Play(0);
  // Signed in, so that a report made by mistake would reach the service and be found by the last
  // check.
  engine::LocalGamesService::Get().SignIn(nullptr);
  ASSERT_EQ(Clock().dayTime, 154);
  ASSERT_EQ(Clock().night, 36);
  KeepPlayerUnharmed();
  // Starting values, taken before the first drain at 15.25 s.
  const float hunger = Player().hunger, water = Player().water, heat = Player().heat;

  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    // A cycle lasts 154 + 36 = 190 s, so the second day starts at 190 and its night falls at 190 +
    // 155 = 345.
    const float dayStart = 190.0f * static_cast<float>(day - 1);
    PlayUntil(dayStart + 154.75f);
    EXPECT_FALSE(Game().isNight);
    EXPECT_EQ(Game().dayCount, day);
    PlayUntil(dayStart + 155);
    EXPECT_TRUE(Game().isNight);
    PlayUntil(dayStart + 190.75f);
    EXPECT_TRUE(Game().isNight);
    EXPECT_EQ(Game().dayCount, day);
    PlayUntil(dayStart + 191);
    EXPECT_FALSE(Game().isNight);
    EXPECT_EQ(Game().dayCount, day + 1);

    // Compared with the total since the start, so a drain lost or doubled at a change of day would
    // show in the days after it. At 571 s there have been 38 drains, which is 136.8 of hunger.
    const auto drains = static_cast<float>(Drains(Clock().curTime));
    EXPECT_NEAR(Player().hunger, hunger - drains * 3.6f, 1e-3f);
    EXPECT_NEAR(Player().water, water - drains * 3.4f, 1e-3f);
    EXPECT_NEAR(Player().heat, heat - drains * 2.0f, 1e-3f);
  }
  EXPECT_TRUE(Player().isLive);
  EXPECT_FALSE(engine::LocalGamesService::Get().FindAchievement(dv::Leaderboard::instance->achieveList[7]));
}

TEST_F(TimeMngr, TheDaysSurvivedEarnTheirAchievements) {
  struct Case {
    const char* what;
    int loadLevel;
    int level;
    int day;  // the morning reached
    bool signedIn;
    int achievement;  // -1: none is due
    int reports;      // reports the service holds afterwards
  };
  // Rows run one after another on the same machine, so the once-only flags carry over.
  const Case cases[] = {
      {"day 10", 1, 0, 10, true, 7, 1},
      {"day 10 in a second game", 1, 2, 10, true, 7, 1},
      {"day 150", 1, 1, 150, true, 12, 1},
      {"day 150 in a second game", 1, 0, 150, true, 12, 2},
      {"day 20 signed out", 1, 3, 20, false, 8, 0},
      {"day 20 again, signed in", 1, 3, 20, true, 8, 0},
      {"day 30 on the Easy level", 1, 4, 30, true, 9, 0},
      {"day 30 in a custom game", 3, 0, 30, true, 9, 0},
      {"day 11", 1, 0, 11, true, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRun();
    Handover(c.loadLevel, c.level);
    dv::SaveData& record = c.loadLevel == 1 ? Slot(c.level) : CustomSlot();
    record.customSetting = dv::CustomSaveData::DefaultSetting();
    // The last second of the night before that morning.
    const float cycle = c.level == 4 ? 340.0f : c.level == 0 ? 340.0f : c.level == 3 ? 320.0f : 330.0f;
    // For day 10 on level 0 this is 340 x 9 - 0.5 = 3,059.5 s. The morning follows at 3,061,
    // within the three seconds played below.
    SavedSlot(record, c.day - 1, cycle * static_cast<float>(c.day - 1) - 0.5f);
    Play(c.level);
    // Guards the cycle lengths written above; a wrong one would put the saved time at another
    // point of the day.
    ASSERT_FLOAT_EQ(static_cast<float>(Clock().dayTime + Clock().night), cycle);
    if (c.signedIn) engine::LocalGamesService::Get().SignIn(nullptr);
    PlayUntil(Clock().curTime + 3);
    ASSERT_EQ(Game().dayCount, c.day);
    // Day 11 has no reward and so no index to look up; the row only shows that the day was
    // reached.
    if (c.achievement < 0) continue;
    const std::string& id = dv::Leaderboard::instance->achieveList[static_cast<size_t>(c.achievement)];
    const auto achievement = engine::LocalGamesService::Get().FindAchievement(id);
    // An achievement the service does not know counts as zero reports, which is what the
    // signed-out, Easy and custom rows expect.
    EXPECT_EQ(achievement ? achievement->reports : 0, c.reports);
    if (achievement) {
      EXPECT_EQ(achievement->progress, 100.0);
    }
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SurvivalDay10", 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SurvivalDay20", 0), 1) << "set even though the report was dropped";
  // Neither the Easy level nor the custom game may set the flag, since that would use up the
  // reward for a later normal game.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SurvivalDay30", 0), 0);
}

TEST_F(TimeMngr, TheDrainTakesTheLevelsAmountsTimesTheCharactersFactorsAndTheHat) {
  struct Case {
    int level;
    int actor;
    int hat;
    float hunger, water, heat;  // taken per drain
    float heatAt2;              // what the weather's heat of 2 becomes
  };
  // Each amount is the level's figure times the character's factor, and times the hat's if the hat
  // is of that kind. Actor 1 with hat 16 loses 3.6 x 0.85 x 0.9 = 2.754 hunger per drain, but its
  // water gets no hat factor.
  const Case cases[] = {
      {0, 0, -1, 3.6f, 3.4f, 2.0f, 2.0f},
      {0, 1, 16, 3.6f * 0.85f * 0.9f, 3.4f * 0.85f, 2.0f, 2.0f},     // a hunger hat
      {1, 4, 18, 3.5f * 0.9f, 4.5f * 0.65f * 0.9f, 5.0f * 1.6f, 2.0f},  // a water hat
      {2, 6, 28, 4.0f * 1.4f, 3.0f * 1.2f, 4.9f * 0.65f * 0.8f, 1.6f},  // a heat hat
      {3, 3, 24, 4.2f * 1.5f, 4.2f * 1.5f, 2.2f * 0.8f, 2.0f},       // a hat of another kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", actor " + std::to_string(c.actor));
    FreshMachine();
    Handover(0, c.level, c.actor, c.hat);
    Play(c.level);
    EXPECT_NEAR(Clock().deductAmount[0], c.hunger, 1e-4f);
    EXPECT_NEAR(Clock().deductAmount[1], c.water, 1e-4f);
    EXPECT_NEAR(Clock().deductAmount[2], c.heat, 1e-4f);
    EXPECT_FLOAT_EQ(Clock().delayDeductTime.seconds, 15);

    const float hunger = Player().hunger, water = Player().water, heat = Player().heat;
    PlayUntil(15.0f);
    EXPECT_FLOAT_EQ(Player().hunger, hunger) << "the first drain waits its interval";
    PlayUntil(15.25f);
    EXPECT_NEAR(Player().hunger, hunger - c.hunger, 1e-3f);
    EXPECT_NEAR(Player().water, water - c.water, 1e-3f);
    // The desert takes no heat by day.
    EXPECT_NEAR(Player().heat, c.level == 1 ? heat : heat - c.heat, 1e-3f);

    // A heat amount set by the weather takes the hat's factor but not the character's: hat 28
    // makes it 2 x 0.8 = 1.6, while actor 4's factor of 1.6 leaves it at 2.
    Clock().SetHeatAmount(2);
    EXPECT_NEAR(Clock().deductAmount[2], c.heatAt2, 1e-5f);
  }
}

TEST_F(TimeMngr, OnTheDesertHeatFallsOnlyAtNight) {
  // Continued at the Desert's night (a day of 210 s and a night of 120 s).
  Handover(1, 1);
  SavedSlot(Slot(1), 1, 215);
  Play(1);
  ASSERT_TRUE(Game().isNight);
  KeepPlayerUnharmed();  // the night's zombies come for it
  const float heat = Player().heat;
  // The drain's wait starts anew with the scene, so exactly one drain, due 15.25 s after the saved
  // time, falls into this span.
  PlayUntil(215 + 15.5f);
  EXPECT_NEAR(Player().heat, heat - 5.0f, 1e-3f);
}

TEST_F(TimeMngr, NothingAdvancesWhileTheTimeScaleIsZeroOrInTheFeverZoneButTheCaveRuns) {
  Handover(0, 0);
  Play(0);
  KeepPlayerUnharmed();
  PlayUntil(20);
  const float hunger = Player().hunger;
  const int second = Clock().second;

  engine::Time::timeScale = 0;
  Frames(200, kFrame);
  EXPECT_FLOAT_EQ(Clock().curTime, 20);
  EXPECT_EQ(Clock().second, second);
  EXPECT_FLOAT_EQ(Player().hunger, hunger);
  // Restored before the zone is changed; otherwise the fever check would pass merely because time
  // stood still.
  engine::Time::timeScale = 1;

  Game().curZone = dv::GameMngr::Zone::Fever;
  PlaySeconds(40);
  EXPECT_FLOAT_EQ(Clock().curTime, 20) << "play time, day and drain stop in the fever zone";
  EXPECT_EQ(Clock().switchCount, 20);
  EXPECT_FLOAT_EQ(Player().hunger, hunger);

  Game().curZone = dv::GameMngr::Zone::Cave;
  // The clock goes on from 20 to 50 s. One drain had come by 20 s and three have by 50, so two
  // more are expected, at 30.25 and 45.25 s.
  PlaySeconds(30);
  EXPECT_FLOAT_EQ(Clock().curTime, 50);
  EXPECT_EQ(Clock().switchCount, 50);
  EXPECT_NEAR(Player().hunger, hunger - 2 * 3.6f, 1e-3f) << "the cave drains as the field does";
}

TEST_F(TimeMngr, ALongFrameMovesTheClockOneSecondAndTheNextFramesCatchUp) {
  Handover(0, 0);
  Play(0);
  // Raised so that the frame of 3 s counts in full and is not cut to the engine's limit.
  engine::Time::maximumDeltaTime = 5;
  Frames(1, 3);
  EXPECT_FLOAT_EQ(Clock().curTime, 3.25f);
  // The clock's text follows the play time at once, but the count of day and night takes one step
  // per frame. It stands at 1 while the text shows 3, and needs two more frames to catch up.
  EXPECT_EQ(Clock().switchCount, 1);
  EXPECT_EQ(Clock().secCount, 1);
  EXPECT_EQ(ClockText(), "0 : 0 : 3");
  Frames(1, kFrame);
  EXPECT_EQ(Clock().switchCount, 2);
  Frames(1, kFrame);
  EXPECT_EQ(Clock().switchCount, 3);
  Frames(4, kFrame);
  EXPECT_EQ(Clock().switchCount, 4) << "caught up: one step for each whole second";
}

TEST_F(TimeMngr, AnEmptyGaugeWearsTheHitPointsDownUntilItIsFilledOrThePlayerDies) {
  Handover(0, 0);
  Play(0);
  dv::PlayerCtrl& player = Player();
  const float max = player.hp_Max;
  // Less than one drain of 3.6, so the gauge stops at 0 and does not go below.
  player.hunger = 1;
  PlayUntil(15.25f);
  EXPECT_FLOAT_EQ(player.hunger, 0);
  EXPECT_TRUE(player.startDying);
  EXPECT_FLOAT_EQ(player.hp, max * 0.95f) << "the first hurt comes at once";
  PlayUntil(16.75f);
  EXPECT_FLOAT_EQ(player.hp, max * 0.90f);

  player.hunger = 40;
  // The gauge was written directly, so the check is called by hand to end the dying. The six
  // seconds that follow would hold several more hurts if it had not stopped.
  player.CheckNgginghurt();
  EXPECT_FALSE(player.startDying);
  PlaySeconds(6);
  EXPECT_FLOAT_EQ(player.hp, max * 0.90f);

  player.water = 0;
  player.heat = 0;
  player.PlayerCheckStatus();
  // At 90 percent, 18 hurts of 5 percent are left. They come no more than 1.5 s apart, so 30 s are
  // enough to bring the player to 0.
  PlaySeconds(30);
  EXPECT_FALSE(player.isLive);
  EXPECT_EQ(player.PS, dv::PlayerCtrl::PlayerState::Death);
  EXPECT_FLOAT_EQ(player.hp, 0);
  EXPECT_FALSE(player.startDying);
  EXPECT_EQ(Game().whyDie, dv::GameMngr::WhyDie::water) << "water is tested before heat";
}

// Near 339,650 s single-precision values lie 1/32 s apart. A frame of 1/144 s is less than half of
// that and would be rounded away, while 1/60 s is just over half and would count as 1/32.
TEST_F(TimeMngr, AfterAThousandDaysEveryWholeSecondIsStillHandledOnceAtAnyFrameRate) {
  // Continued ten seconds before the morning of day 1000 on the Forest (a cycle of 340 s);
  // a sum kept in single precision stalls there at 144 frames a second and runs fast at 60.
  const double saved = 998.0 * 340 + 330.5;
  for (const int rate : {60, 144}) {
    SCOPED_TRACE(std::to_string(rate) + " frames a second");
    FreshMachine();
    Handover(1, 0);
    SavedSlot(Slot(0), 999, static_cast<float>(saved));
    Play(0);
    KeepPlayerUnharmed();
    // Second 330 of the cycle, less 220 s of daylight.
    ASSERT_EQ(Clock().switchCount, 110);
    Frames(20 * rate, 1.0f / static_cast<float>(rate));
    EXPECT_NEAR(Clock().curTime, saved + 20.25, 0.05);
    EXPECT_EQ(Game().dayCount, 1000);
    EXPECT_FALSE(Game().isNight);
    // The run ends near 339,670.75 s, and day 1000 begins at 339,661, so ten whole seconds of it
    // have been handled.
    EXPECT_EQ(Clock().switchCount, 10) << "the morning and nine seconds of day 1000, no more, no fewer";
    EXPECT_EQ(ClockText(), "94 : 21 : 10");
  }
}

}  // namespace
