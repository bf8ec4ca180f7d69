/*
 * Drives the player's hit points, hunger, water, heat and toilet gauge to their limits and checks
 * what follows: dying, recovery, the cause of death, revival, poison and rooting. A test starts a
 * new game, sets the gauges with Full or by writing the fields, calls a method of the player and
 * lets time pass in kStep frames, as the hurts, heals and effects run on timers. Calls to the
 * interface are counted in the feedback record, which runs on from NewGameStanding unless a test
 * clears it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerFixture.h"

namespace {

using State = dv::PlayerCtrl::PlayerState;
using Why = dv::GameMngr::WhyDie;

class PlayerGauges : public dvtest::PlayerFixture {};

TEST_F(PlayerGauges, OneDyingLoopHurtsFivePerCentAtOnceThenEveryOneAndAHalfSeconds) {
  NewGameStanding();
  Full();
  // The amount is far beyond the gauge, so hunger stops at 0. The dying loop starts within this
  // call, before a frame has run: 100 - 5 = 95.
  Player().DownHunger(1e6f);
  EXPECT_EQ(Player().hunger, 0);
  EXPECT_TRUE(Player().startDying);
  EXPECT_EQ(Player().hp, 95) << "the first hurt comes at once";
  Player().DownWater(1e6f);
  Player().PlayerCheckStatus();
  EXPECT_EQ(Count("ShowMessage 14"), 1) << "one message, one loop";
  EXPECT_EQ(Player().hp, 95);
  // The extra frame carries the clock past the first 1.5 s wait: 95 - 5 = 90.
  Seconds(1.5f + kStep, kStep);
  EXPECT_EQ(Player().hp, 90);
  Seconds(1.5f, kStep);
  EXPECT_EQ(Player().hp, 85);

  // Water back while hunger is still empty: the loop goes on; fed too, it stops before its next hurt.
  Player().DrinkWater(50.0f);
  EXPECT_TRUE(Player().startDying);
  Player().hunger = 10;
  Player().DrinkWater(1.0f);
  EXPECT_FALSE(Player().startDying);
  const float hp = Player().hp;
  // Two waits long, so a loop still running would show in the hit points.
  Seconds(3, kStep);
  EXPECT_EQ(Player().hp, hp);
}

TEST_F(PlayerGauges, OverfillingWhileTheOtherIsFullStartsOneRecovery) {
  NewGameStanding();
  Full();
  // Leaves room for the heals: 50 + 6 * 5 = 80 stays under the maximum of 100, so a second loop
  // would show as a higher figure.
  Player().hp = 50;
  dv::Item apple = DV().database->items.at(87);
  Player().EatFood(apple);
  EXPECT_TRUE(Player().recovering);
  Player().EatFood(apple);
  EXPECT_EQ(Count("ShowMessage 13"), 1);
  EXPECT_EQ(Player().hp, 55) << "the first heal at once";
  Seconds(18.5f, kStep);
  EXPECT_FALSE(Player().recovering);
  EXPECT_EQ(Player().hp, 80) << "6 heals of 5";
}

TEST_F(PlayerGauges, TheCauseOfDeathIsTheToiletThenHungerWaterHeatElseHp) {
  struct Case {
    bool pooFull, hungerEmpty, waterEmpty, heatEmpty;
    Why why;
  };
  // The first three rows set two causes at once and so test the rank between neighbours: a full
  // toilet together with empty hunger must give poo.
  const Case cases[] = {{true, true, false, false, Why::poo},    {false, true, true, false, Why::hunger},
                        {false, false, true, true, Why::water},  {false, false, false, true, Why::heat},
                        {false, false, false, false, Why::hp}};
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - cases));
    // The case before ended in death with play stopped, so each one starts on a new machine.
    FreshMachine();
    NewGameStanding();
    dv::PlayerCtrl& p = Player();
    Full();
    if (c.pooFull) p.poo = p.poo_Max;
    if (c.hungerEmpty) p.hunger = 0;
    if (c.waterEmpty) p.water = 0;
    if (c.heatEmpty) p.heat = 0;
    // 1000 is more than the 100 hit points, so this blow kills at once; no frame runs before it in
    // which an empty gauge could hurt.
    p.Hurt(1000, true);
    EXPECT_FALSE(p.isLive);
    EXPECT_EQ(p.PS, State::Death);
    EXPECT_EQ(Game().whyDie, c.why);
    EXPECT_FALSE(Game().isPlay);
  }
}

TEST_F(PlayerGauges, ADeadPlayerTakesNoFurtherBlowAndDropsItsActionBarOnce) {
  NewGameStanding();
  Hold(24);
  Player().Hurt(1e6f, false);
  EXPECT_EQ(Bag().SlotItem(0).itemID, -1);
  // Taken after the first death, so that a second drop of the bar would show as a larger count.
  const size_t dropped = dv::DropItemMngr::instance->ShownItems().size();
  EXPECT_EQ(Count("DeadSound"), 0);  // the death sound is the speaker's, not the record's
  dv::feedback::ClearRecord();
  Player().Hurt(10, true);
  EXPECT_TRUE(dv::feedback::Recorded().empty()) << "no blood, no bar, no second death";
  EXPECT_EQ(dv::DropItemMngr::instance->ShownItems().size(), dropped);
  EXPECT_FALSE(Player().IsRoutineRunning("UpdateState"));
}

TEST_F(PlayerGauges, RevivalGivesEightyPerCentOfTheMaximumAndSeventyOfTheStartValues) {
  NewGameStanding();
  Player().hp_Max = 150;  // armour on
  Player().Hurt(1e6f, false);
  // As the game-over window revives: play and time run again.
  Game().ContinuePlay();
  const dv::Actor& a = Player().actor;
  // 0.8 * 150 = 120: hit points follow the raised maximum, while the gauges below take 0.7 of the
  // actor's start values and the toilet gauge its whole start value.
  EXPECT_FLOAT_EQ(Player().hp, 120);
  EXPECT_FLOAT_EQ(Player().heat, a.heat * 0.7f);
  EXPECT_FLOAT_EQ(Player().hunger, a.hunger * 0.7f);
  EXPECT_FLOAT_EQ(Player().water, a.water * 0.7f);
  EXPECT_FLOAT_EQ(Player().poo, a.poo);
  EXPECT_TRUE(Player().isLive);
  EXPECT_EQ(Player().PS, State::Idle);
  EXPECT_TRUE(Player().IsRoutineRunning("UpdateState"));
  EXPECT_TRUE(Player().noDamage);
  EXPECT_FLOAT_EQ(Player().speed, Player().speed_Cur * 1.5f);
  Player().Hurt(50, false);
  EXPECT_FLOAT_EQ(Player().hp, 120) << "invulnerable for 5 s";
  Seconds(5.1f, kStep);
  EXPECT_FALSE(Player().noDamage);
  EXPECT_FLOAT_EQ(Player().speed, Player().speed_Cur);
  Player().Hurt(20, false);
  EXPECT_FLOAT_EQ(Player().hp, 100);
}

TEST_F(PlayerGauges, ASecondPoisonRestartsTheCountWithTheFirstLength) {
  NewGameStanding();
  dv::PlayerCtrl& p = Player();
  p.AniSpeedDown(0.4f, 10);
  Seconds(6, kStep);
  p.AniSpeedDown(0.45f, 8);
  EXPECT_EQ(Count("SetActiveFollowObject 23"), 1) << "one stun effect";
  EXPECT_FLOAT_EQ(p.speed, p.speed_Cur * 0.45f);
  EXPECT_FLOAT_EQ(p.walkAniState->speed, 0.45f);
  EXPECT_EQ(p.bodyTint, p.poisonColor);
  Seconds(9.5f, kStep);
  // The second dose came at 6 s. Its own 8 s would have run out by now, and so would the first
  // count, due at 10 s; a restart with the first length still holds 9.5 s later.
  EXPECT_TRUE(p.takePoison) << "the first length, 10 s, from the second dose";
  Seconds(1, kStep);
  EXPECT_FALSE(p.takePoison);
  EXPECT_FLOAT_EQ(p.speed, p.speed_Cur);
  EXPECT_FLOAT_EQ(p.walkAniState->speed, 1);
  EXPECT_FLOAT_EQ(p.attakAniState->speed, p.actor.attackS);
  EXPECT_EQ(p.bodyTint, p.originColor);
}

TEST_F(PlayerGauges, WhileInvulnerableNothingHurtsOrRootsAndThePooIconWaitsForNinetyPerCent) {
  NewGameStanding();
  dv::PlayerCtrl& p = Player();
  p.noDamage = true;
  const engine::Vector3 at = p.transform().position();
  p.Hurt(30, true);
  p.CallCanNotMovePlayer({5, 0, 5}, 2);
  EXPECT_TRUE(dv::feedback::Recorded().empty());
  EXPECT_EQ(p.transform().position(), at);
  EXPECT_FALSE(p.dontMove);
  p.noDamage = false;

  // The same call as above, now without invulnerability, so the flag alone makes the difference.
  p.CallCanNotMovePlayer({5, 0, 5}, 2);
  EXPECT_TRUE(p.dontMove);
  EXPECT_EQ(p.bodyTint, p.grayColor);
  Seconds(2.1f, kStep);
  EXPECT_FALSE(p.dontMove);
  EXPECT_EQ(Count("GrassDeath"), 1);

  p.poo = 0;
  // Exactly nine tenths does not show the icon; the next hundredth, to 0.91, does.
  p.UpPoo(p.poo_Max * 0.9f);
  EXPECT_EQ(Count("SHowDangerIcon 4 show"), 0);
  p.UpPoo(p.poo_Max * 0.01f);
  EXPECT_EQ(Count("SHowDangerIcon 4 show"), 1);
}

}  // namespace
