/*
 * Checks the nightly zombie waves: which kinds come out and how many, how they are spaced, when
 * the killed return, what dawn does, and how their strength grows with the days. Most tests write
 * the day count and the night flag themselves and then call the creature manager's start and stop
 * routines, while the last one lets the game clock do it. The day and the flags have to be set
 * before the start call, because they decide the wave. ZombiesOut sums up the result as a map from
 * creature ID to the number shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/ui/Text.h"
#include "game/interface/UIMngr.h"
#include "game/localisation/Language.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

class NightWaves : public CreatureFixture {
 protected:
  // A night of day `day` with the wave started, played long enough for the whole row.
  static void Night(int day) {
    Player().noDamage = true;
    Game().dayCount = day;
    Game().isNight = true;
    NPC().SpawnZBCoroutineStart();
    // With half a second between arrivals, the full pool of 18 is out after about 9 s, so 15 s
    // covers the largest wave.
    PlaySeconds(15);
  }
};

TEST_F(NightWaves, EachNightTakesItsRowOfTheLevelsTableUpToThePool) {
  struct Case {
    const char* what;
    int level;
    int day;
    std::map<int, int> out;
  };
  // Rows count from 0, so night 20 takes row 19, and day 0 is held at row 0. After night 20 the
  // last rows come round again: night 21 takes row 18 and night 25 row 19. A zombie kind that
  // stays away is left out of the map.
  const Case cases[] = {
      {"Forest night 1: an empty row", 0, 1, {}},
      {"Lava night 1", 3, 1, {{17, 2}}},
      {"Forest night 5", 0, 5, {{17, 3}, {18, 2}}},
      {"Forest night 20 takes row 19", 0, 20, {{17, 7}, {18, 7}, {19, 3}, {20, 1}}},
      {"Forest night 21 takes row 18", 0, 21, {{17, 6}, {18, 6}, {19, 2}}},
      {"Forest night 25 takes row 19 again", 0, 25, {{17, 7}, {18, 7}, {19, 3}, {20, 1}}},
      {"a game continued on day 0 takes row 0", 3, 0, {{17, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case afresh, so zombies from the row before cannot be counted.
    FreshMachine();
    NewGame(c.level);
    Night(c.day);
    EXPECT_EQ(ZombiesOut(), c.out);
  }
}

TEST_F(NightWaves, TheForestPoolCapsWhatARowAsks) {
  NewGame(0);
  // Raises each slot of row 0, which night 1 reads, to 10. That is more than the pool holds of any
  // kind, so the result shows the pool's own limits: 7 + 7 + 3 + 1 = 18.
  for (auto& slot : NPC().zombieAmount[0]) slot.count = 10;
  Night(1);
  EXPECT_EQ(ZombiesOut(), (std::map<int, int>{{17, 7}, {18, 7}, {19, 3}, {20, 1}}));
  EXPECT_EQ(NPC().zombieScriptPool.size(), 18u);
}

TEST_F(NightWaves, ZombiesComeOutHalfASecondApartNearThePlayer) {
  NewGame(3);
  Player().noDamage = true;
  Game().dayCount = 1;
  Game().isNight = true;
  NPC().SpawnZBCoroutineStart();
  // The first zombie comes out within the start call itself, before any time has run.
  EXPECT_EQ(ZombiesOut()[17], 1);
  PlaySeconds(0.25f);
  EXPECT_EQ(ZombiesOut()[17], 1);
  // Now 0.75 s after the start: past the second arrival at 0.5 s but before a third would be due.
  PlaySeconds(0.5f);
  EXPECT_EQ(ZombiesOut()[17], 2);
}

TEST_F(NightWaves, AZombieKilledAtNightIsBackSevenSecondsLaterButNotAfterDawn) {
  for (bool dawn : {false, true}) {
    SCOPED_TRACE(dawn ? "killed just before dawn" : "killed at night");
    FreshMachine();
    NewGame(3);
    Night(1);
    dv::MonsterCtrl& zombie = Zombie(17);
    ASSERT_TRUE(Shown(&zombie));
    EXPECT_FALSE(zombie.Hurt(zombie.hp + 1));
    // Only the flag changes and the stop routine is not called, so the pending return has to look
    // at the flag itself when its time comes.
    if (dawn) Game().isNight = false;
    // The looks at 6.75 s and 7.25 s enclose the return at 7 s.
    PlaySeconds(6.75f);
    EXPECT_FALSE(Shown(&zombie));
    PlaySeconds(0.5f);
    EXPECT_EQ(Shown(&zombie), !dawn);
    if (dawn) continue;
    EXPECT_TRUE(zombie.isLive);
    const engine::Vector3 d = zombie.transform().position() - DV().playerTr->position();
    EXPECT_LE(glm::length(glm::vec2(d.x, d.z)), 21.0f);
  }
}

TEST_F(NightWaves, MorningKillsTheZombiesWithoutDropsAndTheyStayAway) {
  NewGame(3);
  Night(2);
  ASSERT_EQ(ZombiesOut(), (std::map<int, int>{{17, 2}, {18, 1}}));
  // Resting chickens drop seeds meanwhile; the zombies' drops are other items.
  auto notSeeds = [] {
    const std::vector<int> ids = DroppedIds();
    return std::count_if(ids.begin(), ids.end(), [](int id) { return id != 126; });
  };
  Drops().OffAllDropItem();
  ClearCoins();
  Game().dayCount = 3;
  Game().isNight = false;
  // Must come after the day and the night flag have been changed, as on a real morning.
  NPC().SpawnZBCoroutineStop();
  for (const dv::CreatureBase* z : NPC().zombieScriptPool)
    if (Shown(z)) {
      EXPECT_EQ(z->creatureState, State::Death);
      EXPECT_FALSE(z->isLive);
    }
  // A hit on a body after the morning's kill finds nothing to kill again.
  dv::MonsterCtrl& zombie = Zombie(17);
  // The morning's kill leaves the health as it was. Hurt must therefore go by isLive, or this hit
  // would count as a second death and bring drops.
  EXPECT_GT(zombie.hp, 0.0f);
  EXPECT_FALSE(zombie.Hurt(zombie.hp + 1));
  // Longer than the 7 s after which a zombie killed at night comes back.
  PlaySeconds(10);
  EXPECT_TRUE(ZombiesOut().empty());
  EXPECT_TRUE(DroppedCoins().empty());
  EXPECT_EQ(notSeeds(), 0);
}

TEST_F(NightWaves, PowerUpMorningsRaiseTheMultiplierByWholeSteps) {
  struct Case {
    int morning;
    float per;
    bool notice;
  };
  NewGame(0);
  engine::Text* notice = dv::UIMngr::instance->textList.zombiePowerUp.Get();
  ASSERT_NE(notice, nullptr);
  const std::string* row41 = dv::Language::Text(0, 41, Game().languageIndex);
  ASSERT_NE(row41, nullptr);
  EXPECT_EQ(notice->text, *row41);
  // The multiplier grows by 0.15 for each full five days after day 1. Day 6 gives 1.15, day 7
  // stays there because 6 / 5 rounds down to 1, and day 16 gives 1 + 3 * 0.15 = 1.45. The notice
  // comes only on mornings that bring a step.
  for (const Case& c : {Case{2, 1.0f, false}, Case{6, 1.15f, true}, Case{7, 1.15f, false}, Case{11, 1.3f, true},
                        Case{16, 1.45f, true}}) {
    SCOPED_TRACE("morning of day " + std::to_string(c.morning));
    // Hidden by hand, so a notice seen later belongs to this morning.
    notice->gameObject().SetActive(false);
    Game().dayCount = c.morning;
    NPC().SpawnZBCoroutineStop();
    PlaySeconds(0.9f);
    EXPECT_FALSE(notice->gameObject().activeInHierarchy()) << "the notice waits for the howl";
    PlaySeconds(0.6f);
    EXPECT_NEAR(NPC().zombiePowerPer, c.per, 1e-5f);
    EXPECT_EQ(notice->gameObject().activeInHierarchy(), c.notice);
    if (c.notice) {
      PlaySeconds(4);
      EXPECT_FALSE(notice->gameObject().activeSelf()) << "it fades out and hides itself";
    }
  }
  // A zombie shown afterwards takes the new strength.
  Night(16);
  const dv::MonsterCtrl& zombie = Zombie(17);
  ASSERT_TRUE(Shown(&zombie));
  // Strength is the database value times the multiplier: a base of 20 would become 29.
  EXPECT_NEAR(zombie.atkPower, zombie.creature.atkPower * 1.45f, 1e-3f);
}

TEST_F(NightWaves, AGameContinuedOnDayTwelveStartsWithItsMultiplier) {
  for (bool powerUp : {true, false}) {
    SCOPED_TRACE(powerUp ? "power-up on" : "power-up off");
    FreshMachine();
    SavedSlot(Slot(0), 12, 100);
    Handover(1, 0);
    Play(0);
    if (powerUp) {
      // Day 12 has two full steps of five days behind it, hence 1 + 2 * 0.15.
      EXPECT_NEAR(NPC().zombiePowerPer, 1.3f, 1e-5f);
    } else {
      DV().balanceMngr->zombiePowerUp = false;
      // The multiplier is worked out during loading, so changing the switch takes effect only
      // after LoadAll has run again.
      NPC().LoadAll();
      EXPECT_NEAR(NPC().zombiePowerPer, 1.0f, 1e-5f);
    }
  }
}

TEST_F(NightWaves, AFullMoonBringsNoWaveAlsoAfterAZoneReturn) {
  NewGame(3);
  // Set before Night, because the start call must already find it.
  Game().fullMoon = true;
  Night(1);
  EXPECT_TRUE(ZombiesOut().empty());
  Game().curZone = dv::GameMngr::Zone::Cave;
  NPC().ForceOffAllZB();
  Game().curZone = dv::GameMngr::Zone::Field;
  // Coming back to the field starts the wave a second time on the same night, and the full moon
  // has to hold it back then as well.
  NPC().SpawnZBCoroutineStart();
  PlaySeconds(5);
  EXPECT_TRUE(ZombiesOut().empty());
}

TEST_F(NightWaves, ASideZoneHidesTheWaveAndAPendingReturnStaysAway) {
  NewGame(3);
  Night(3);
  ASSERT_FALSE(ZombiesOut().empty());
  dv::MonsterCtrl& zombie = Zombie(17);
  zombie.Hurt(zombie.hp + 1);
  // The killed zombie is due back at 7 s. The zone changes at 4.25 s and the next wait ends at
  // 8.25 s, so the return falls due while the player is in the cave.
  PlaySeconds(4.25f);
  Game().curZone = dv::GameMngr::Zone::Cave;
  NPC().ForceOffAllZB();
  EXPECT_TRUE(ZombiesOut().empty());
  PlaySeconds(4);
  EXPECT_TRUE(ZombiesOut().empty());
}

TEST_F(NightWaves, TheClockStartsTheWaveAtNightfallAndEndsItInTheMorning) {
  NewGame(3);
  Player().noDamage = true;
  const int day = Clock().dayTime;
  PlayUntil(static_cast<float>(day) + 3);
  ASSERT_TRUE(Game().isNight);
  EXPECT_EQ(ZombiesOut()[17], 2);
  // The end of the night plus 2 s: the day has changed, but bodies may still lie about. The loop
  // below therefore asks that those shown are dead, not that none are shown.
  PlayUntil(static_cast<float>(day + Clock().night) + 2);
  ASSERT_FALSE(Game().isNight);
  ASSERT_EQ(Game().dayCount, 2);
  for (const dv::CreatureBase* z : NPC().zombieScriptPool)
    if (Shown(z)) { EXPECT_FALSE(z->isLive); }
  PlaySeconds(10);
  EXPECT_TRUE(ZombiesOut().empty());
}

}  // namespace
}  // namespace dvtest
