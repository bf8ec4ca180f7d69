/*
 * Checks three special creatures that share the animal pool: a pig that flees and vanishes, a
 * unicorn that counts up to a portal, and a boss tied to its home by a leash. The creature manager
 * keeps their places in the pool as indices, and the fixture turns these into typed references.
 * Tests show the creatures directly instead of waiting for the manager's timers, and stop the
 * pig's timer where it would interfere. Much depends on adding up time: several checks look just
 * before and just after the moment a routine should end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/LocalGamesService.h"
#include "engine/random/Random.h"
#include "engine/render/Effects.h"
#include "game/core/save/SaveData.h"
#include "game/creatures/AnimalCtrl_Escape.h"
#include "game/creatures/AnimalCtrl_FieldBoss.h"
#include "game/creatures/AnimalCtrl_Unicorn.h"
#include "game/data/CreatureDatabase.h"
#include "game/interface/SpeechBubble.h"
#include "game/services/Leaderboard.h"
#include "game/world/BossSystem.h"
#include "game/world/FeverMngr.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class RareVisitors : public CreatureFixture {
 protected:
  // at() throws for an index outside the pool, but the cast is unchecked, so each index must be
  // paired with its own type, as in the three accessors below.
  template <class T>
  static T& Special(int index) {
    return *static_cast<T*>(NPC().animalObjPool.at(static_cast<size_t>(index)));
  }
  static dv::AnimalCtrl_Escape& Pig() { return Special<dv::AnimalCtrl_Escape>(NPC().goldPigIndex); }
  static dv::AnimalCtrl_Unicorn& Unicorn() { return Special<dv::AnimalCtrl_Unicorn>(NPC().unicornIndex); }
  static dv::AnimalCtrl_FieldBoss& Boss() { return Special<dv::AnimalCtrl_FieldBoss>(NPC().fieldBossIndex); }
  static Vector3 PlayerAt() { return DV().playerTr->position(); }
  // Nothing on the ground: every shown item and coin pile put away.
  static void ClearDrops() {
    for (const dv::DroppedItem* drop : Drops().ShownItems()) const_cast<dv::DroppedItem*>(drop)->gameObject().SetActive(false);
    ClearCoins();
  }
  // Uses the creature ID as the position in the database list, so the list has to stay in ID
  // order.
  static const dv::Creature& Row(int id) { return NPC().crtDatabase->creatures.at(static_cast<size_t>(id)); }
  static int Count(const std::vector<int>& ids, int id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
};

// ---- the gold pig ----

TEST_F(RareVisitors, AVisitorKilledEarlierIsAliveWhenItIsShownAgain) {
  NewGame(0);
  for (dv::AnimalCtrl* visitor : std::array<dv::AnimalCtrl*, 3>{&Pig(), &Unicorn(), &Boss()}) {
    SCOPED_TRACE("creature " + std::to_string(visitor->creature.creatureID));
    ShowAt(*visitor, PlayerAt() + Vector3(8, 0, 0));
    PlaySeconds(0.5f);
    // One more than the remaining health always kills, whichever visitor it is.
    visitor->Hurt(visitor->hp + 1);
    ASSERT_FALSE(visitor->isLive);
    visitor->gameObject().SetActive(false);
    // The creature manager shows these again without a word about their life.
    ShowAt(*visitor, PlayerAt() + Vector3(8, 0, 0));
    EXPECT_TRUE(visitor->isLive);
    // The second look after 1.5 s catches a routine left over from the death that would strike
    // down the revived creature.
    PlaySeconds(1.5f);
    EXPECT_TRUE(visitor->isLive);
    EXPECT_NE(visitor->creatureState, dv::CreatureBase::CreatureState::Death);
    visitor->gameObject().SetActive(false);
  }
}

TEST_F(RareVisitors, AGoldPigHitAtRestFleesAtOnceAndVanishesTenSecondsLater) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Escape& pig = Pig();
  EXPECT_FALSE(Shown(&pig)) << "it waits for the manager's timer";
  EXPECT_FLOAT_EQ(pig.limitDis, 50);
  EXPECT_FLOAT_EQ(pig.waitingTime, 20);
  ShowAt(pig, PlayerAt() + Vector3(20, 0, 0));
  Frames(1, kFrame);
  // With the waypoint under its feet the pig has already arrived, so it rests and the hit finds it
  // idle.
  pig.curWaypointTr->SetPosition(pig.transform().position());
  PlaySeconds(2);
  ASSERT_EQ(pig.creatureState, State::Idle);
  ASSERT_TRUE(pig.IsRoutineRunning("CheckWaitingTime"));
  // Stopped here so that finding it running at the end proves that the vanishing started it again.
  NPC().StopRoutine("WaitAndSpawnGoldPig");

  EXPECT_TRUE(pig.HurtFromPlayer(1));
  EXPECT_TRUE(pig.beginTracing);
  EXPECT_FALSE(pig.IsRoutineRunning("FindBuildTarget")) << "it no longer looks for anything";
  Frames(1, kFrame);
  EXPECT_FALSE(pig.IsRoutineRunning("CheckWaitingTime")) << "the rest ends on the next frame";
  PlaySeconds(1.5f);
  EXPECT_EQ(pig.creatureState, State::Trace);
  EXPECT_FLOAT_EQ(pig.agent->speed(), pig.runSpeed);
  // A second hit does not start a second vanishing.
  pig.HurtFromPlayer(1);
  // The 7.75 s here and the 1.5 s before make 9.25 s since the hit, so the pig is still there.
  // Another 0.75 s brings it just past 10.
  PlaySeconds(10 - 1.75f - 0.5f);
  EXPECT_TRUE(Shown(&pig));
  PlaySeconds(0.75f);
  EXPECT_FALSE(Shown(&pig));
  EXPECT_TRUE(NPC().IsRoutineRunning("WaitAndSpawnGoldPig")) << "the manager's timer starts again";
  const std::vector<int> dropped = DroppedIds();
  // IDs 13 to 15 are the pig's stones. Vanishing is not a kill and must not yield them.
  EXPECT_TRUE(std::none_of(dropped.begin(), dropped.end(), [](int id) { return id >= 13 && id <= 15; }));
}

// Killed 2 s before its vanishing: the vanishing comes first and is the only one;
// the manager is told once, so the pig comes back once, after its timer.
TEST_F(RareVisitors, APigKilledJustBeforeItsVanishingIsReportedOnce) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Escape& pig = Pig();
  NPC().StopRoutine("WaitAndSpawnGoldPig");
  // Equal bounds make the wait exactly 3 s, so the return can be timed.
  NPC().nextGoldPigTime = {3, 3};
  ShowAt(pig, PlayerAt() + Vector3(20, 0, 0));
  PlaySeconds(1);
  // Starts the 10 s to the vanishing. The kill follows at 8 s, and the look after it at 10.25 s.
  pig.StartTracing();
  PlaySeconds(8);
  EXPECT_FALSE(pig.Hurt(1000));
  EXPECT_FALSE(pig.isLive);
  EXPECT_FALSE(pig.Hurt(1)) << "a dead pig takes no more hits";
  PlaySeconds(2.25f);
  ASSERT_FALSE(Shown(&pig)) << "vanished at 10 s";
  // The vanishing at 10 s starts the 3 s timer, so the pig is due at 13 s and this look comes at
  // 13.25 s.
  PlaySeconds(3);
  ASSERT_TRUE(Shown(&pig)) << "the timer of 3 s ran out";
  EXPECT_TRUE(pig.isLive);
  EXPECT_FALSE(pig.beginTracing);
  // A second report would have hidden it at 12 s and started another timer.
  PlaySeconds(4);
  EXPECT_TRUE(Shown(&pig));
  EXPECT_FALSE(NPC().IsRoutineRunning("WaitAndSpawnGoldPig"));
}

TEST_F(RareVisitors, APigsStonesDropEachOnItsOwnChance) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Escape& pig = Pig();
  NPC().StopRoutine("WaitAndSpawnGoldPig");
  // A fixed seed makes the draws, and so the counts below, repeatable.
  engine::Random::InitState(2811);
  constexpr int kKills = 300;
  std::array<int, 3> stones{};
  std::array<int, 4> kills{};  // by the number of stones a kill gave
  for (int k = 0; k < kKills; ++k) {
    ClearDrops();
    // Hiding and showing the pig again brings it back to life, so one pig serves for all 300
    // kills.
    pig.gameObject().SetActive(false);
    ShowAt(pig, PlayerAt() + Vector3(15, 0, 0));
    pig.Hurt(1000);
    const std::vector<int> ids = DroppedIds();
    int n = 0;
    for (int s = 0; s < 3; ++s) {
      const int c = Count(ids, 13 + s);
      // A stone has a single draw per kill, so two of the same kind would mean that the death was
      // handled twice.
      ASSERT_LE(c, 1);
      stones[static_cast<size_t>(s)] += c;
      n += c;
    }
    ++kills[static_cast<size_t>(n)];
  }
  // 30 in 101 each: about 89 of 300.
  for (const int s : stones) EXPECT_TRUE(s > 60 && s < 120) << s;
  // Both extremes must occur if the stones are drawn separately: none in about 0.703 cubed, or 104
  // of 300 kills, and all three in about 0.297 cubed, or 8 of 300. Picking one stone out of three
  // could never fill the last count.
  EXPECT_GT(kills[0], 0);
  EXPECT_GT(kills[3], 0);
  EXPECT_EQ(pig.creature.score, 80);
}

// A structure nearer than the player starts the flight without a vanishing: kept.
TEST_F(RareVisitors, APigThatSawAStructureFirstFleesWithoutAVanishing) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Escape& pig = Pig();
  const Vector3 at = PlayerAt() + Vector3(0, 0, 4);
  Wall(at + Vector3(0, 0, 1.5f), 100000);
  Frames(2, kFrame);
  ShowAt(pig, at);
  PlaySeconds(1.5f);
  // No hit was struck, so it was the wall 1.5 away that set the pig running.
  ASSERT_TRUE(pig.beginTracing);
  EXPECT_FALSE(pig.IsRoutineRunning("RemoveCreature"));
  // Longer than the 10 s after which a pig that was hit is gone.
  PlaySeconds(12);
  EXPECT_TRUE(Shown(&pig));
}

// ---- the unicorn ----

class UnicornCount : public RareVisitors {
 protected:
  // The unicorn beside a player who keeps beside it; records each tone's pitch and
  // time (the count starts with the source's pitch at 0).
  struct Tone {
    // Seconds since Follow began, and the pitch the audio source had then.
    float at, pitch;
  };
  // Plays frame by frame and takes a change of pitch as a new tone; two tones of equal pitch in a
  // row would count as one. hiddenAt gets the time at which the unicorn was found gone, or stays
  // at -1 if it was still there at the end.
  static std::vector<Tone> Follow(dv::AnimalCtrl_Unicorn& unicorn, float seconds, float& hiddenAt) {
    std::vector<Tone> tones;
    float last = 0;
    hiddenAt = -1;
    for (float t = 0; t < seconds; t += kFrame) {
      // Read before the frame is played, so a tone already set by StartTracing is recorded at time
      // 0. The initialiser also stores the pitch in last.
      if (unicorn.audioSource->pitch != last) tones.push_back({t, last = unicorn.audioSource->pitch});
      if (!Shown(&unicorn)) {
        hiddenAt = t;
        break;
      }
      // The unicorn moves, so the player is put beside it again in each frame; falling behind
      // would end the count.
      MovePlayer(unicorn.transform().position() + Vector3(1, 0, 0));
      Frames(1, kFrame);
    }
    return tones;
  }
  static dv::AnimalCtrl_Unicorn& ShowUnicorn() {
    dv::AnimalCtrl_Unicorn& unicorn = Unicorn();
    ShowAt(unicorn, PlayerAt() + Vector3(2, 0, 0));
    // Done after showing, so that no earlier pitch passes for a tone. The first real tone, at 1.0,
    // then stands out from 0.
    unicorn.audioSource->pitch = 0;
    return unicorn;
  }
};

TEST_F(UnicornCount, SevenRisingTonesThenThePortalAndASaveWithoutIt) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Unicorn& unicorn = ShowUnicorn();
  ASSERT_TRUE(unicorn.runAway);
  ASSERT_NE(unicorn.audioSource, nullptr);
  EXPECT_TRUE(unicorn.auroraEffect->activeSelf());
  // A made-up position that the save must overwrite; otherwise the check at the end would prove
  // nothing.
  Game().REFSaveData->unicornPos = {5, 5, 5};
  unicorn.StartTracing();
  ASSERT_TRUE(unicorn.feverTimeCounting);
  float hiddenAt = 0;
  const Vector3 before = unicorn.transform().position();
  const std::vector<Tone> tones = Follow(unicorn, 40, hiddenAt);
  // Seven tones at 0, 3.5 and so on up to 21 s, with pitches from 1.0 to 1.6. The eighth step, at
  // 7 * 3.5 = 24.5 s, opens the portal instead of sounding.
  ASSERT_EQ(tones.size(), 7u);
  for (size_t i = 0; i < tones.size(); ++i) {
    EXPECT_NEAR(tones[i].at, 3.5f * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(tones[i].pitch, 1.0f + 0.1f * static_cast<float>(i), 1e-5f);
  }
  EXPECT_NEAR(hiddenAt, 24.5f, 1e-3f) << "the eighth step";
  EXPECT_FALSE(unicorn.feverTimeCounting);
  // The portal stands where the unicorn vanished, and the save found no unicorn out.
  EXPECT_LT(glm::length(DV().feverMngr->tempEnterPosition - unicorn.transform().position()), 1e-3f);
  EXPECT_LT(glm::length(DV().feverMngr->tempEnterPosition - before), 30.0f);
  EXPECT_EQ(Game().REFSaveData->unicornPos, Vector3(1, 1, 1));
}

TEST_F(UnicornCount, SteppingAwayEndsTheCountAndTheNextStartsAgainFromTheFirstTone) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Unicorn& unicorn = ShowUnicorn();
  unicorn.StartTracing();
  float hiddenAt = 0;
  // The tones at 0, 3.5 and 7 s fall within these 7.5 s.
  EXPECT_EQ(Follow(unicorn, 7.5f, hiddenAt).size(), 3u);
  MovePlayer(unicorn.transform().position() + Vector3(20, 0, 0));
  // One whole step, so the count comes to its next step and finds the player gone.
  PlaySeconds(3.5f);
  EXPECT_FALSE(unicorn.feverTimeCounting);
  EXPECT_FALSE(unicorn.IsRoutineRunning("StartFeverTimeCount"));
  EXPECT_TRUE(unicorn.friendly);
  MovePlayer(unicorn.transform().position() + Vector3(1, 0, 0));
  // Without this the pitch left from the broken count would be recorded as the first tone of the
  // new one.
  unicorn.audioSource->pitch = 0;
  unicorn.StartTracing();
  const std::vector<Tone> again = Follow(unicorn, 1, hiddenAt);
  ASSERT_EQ(again.size(), 1u);
  // The first pitch again; a count that resumed would go on at 1.3.
  EXPECT_FLOAT_EQ(again[0].pitch, 1.0f);
}

TEST_F(UnicornCount, AHitDuringTheCountBreaksFriendlinessUntilARest) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Unicorn& unicorn = ShowUnicorn();
  unicorn.StartTracing();
  float hiddenAt = 0;
  Follow(unicorn, 4, hiddenAt);
  EXPECT_TRUE(unicorn.HurtFromPlayer(1));
  EXPECT_FALSE(unicorn.feverTimeCounting);
  EXPECT_FALSE(unicorn.friendly);
  EXPECT_FALSE(unicorn.auroraEffect->activeSelf());
  EXPECT_TRUE(unicorn.beginTracing) << "it flees";
  unicorn.StartTracing();
  EXPECT_FALSE(unicorn.feverTimeCounting) << "no count while unfriendly";
  // Left alone it ends its flight, walks to its waypoint and rests 10 s.
  MovePlayer(PlayerAt() + Vector3(0, 0, 40));
  bool rested = false;
  // The flight, the walk and the rest have no fixed total length, so the loop watches for
  // friendliness and gives up after 240 frames. Until then the aurora must stay dark, because it
  // shows the same condition to the player.
  for (int i = 0; i < 240 && !rested; ++i) {
    PlaySeconds(kFrame);
    rested = unicorn.friendly;
    if (!rested) { ASSERT_FALSE(unicorn.auroraEffect->activeSelf()); }
  }
  EXPECT_TRUE(rested);
  EXPECT_TRUE(unicorn.auroraEffect->activeSelf());
  EXPECT_EQ(unicorn.creatureState, State::Patrol) << "on to its next waypoint";
}

TEST_F(UnicornCount, AHitOutsideACountLeavesItFriendlyAndAKillOpensNoPortal) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_Unicorn& unicorn = ShowUnicorn();
  PlaySeconds(0.5f);
  // With the search stopped, the flight checked below can only come from the hit.
  unicorn.StopRoutine("FindBuildTarget");
  unicorn.HurtFromPlayer(1);
  EXPECT_TRUE(unicorn.friendly);
  EXPECT_TRUE(unicorn.beginTracing);
  // Remembered so that the last check can show that the death left the portal's place alone.
  const Vector3 portal = DV().feverMngr->tempEnterPosition;
  ClearDrops();
  EXPECT_FALSE(unicorn.Hurt(10000));
  EXPECT_TRUE(dv::SpeechBubble::instance->onSpeech);
  const std::vector<int> ids = DroppedIds();
  EXPECT_EQ(Count(ids, 83), 2);
  EXPECT_EQ(Count(ids, 105), 2);
  PlaySeconds(4.25f);
  EXPECT_FALSE(Shown(&unicorn));
  EXPECT_EQ(DV().feverMngr->tempEnterPosition, portal);
}

// ---- the field boss ----

TEST_F(RareVisitors, EachFieldBossTurnsHomeJustBeyondItsLeash) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_FieldBoss& boss = Boss();
  // Pairs of creature ID and leash length. The ASSERT in the loop compares them with the database,
  // so a changed row is reported there and not as odd behaviour later.
  const std::vector<std::pair<int, float>> leashes = {{23, 34}, {24, 36}, {25, 40}, {26, 44}, {44, 32}};
  const Vector3 home = PlayerAt() + Vector3(-8, 0, 0);
  for (const auto& [id, leash] : leashes) {
    SCOPED_TRACE(id);
    boss.gameObject().SetActive(false);
    // One pooled boss plays all five: the row is swapped while it is hidden, and showing it then
    // starts it with the new values.
    boss.creature = Row(id);
    ASSERT_FLOAT_EQ(boss.creature.limitWaypointDist, leash);
    ShowAt(boss, home);
    EXPECT_EQ(boss.curWaypointTr->position(), home) << "home is where it was shown";
    // Half a unit on either side of the leash. For creature 23 a marker at 33.5 lets the chase go
    // on, while one at 34.5 sends the boss home.
    for (const float past : {-0.5f, 0.5f}) {
      // Cleared by hand, because a boss on its way home does not take up a chase.
      boss.goBack = false;
      boss.StartTracing();
      ASSERT_TRUE(boss.beginTracing);
      boss.curWaypointTr->SetPosition(boss.transform().position() + Vector3(0, 0, leash + past));
      PlaySeconds(1);
      EXPECT_EQ(boss.goBack, past > 0);
      EXPECT_EQ(boss.beginTracing, past < 0);
    }
    boss.curWaypointTr->SetPosition(home);
  }
}

TEST_F(RareVisitors, ABossRunningHomeTakesHitsButDoesNotTurn) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_FieldBoss& boss = Boss();
  dv::BossSystem::instance->calledBoss = true;
  ShowAt(boss, PlayerAt() + Vector3(-10, 0, 0));
  PlaySeconds(1);
  EXPECT_EQ(boss.creatureState, State::Idle) << "it waits at home";
  boss.HurtFromPlayer(1);
  ASSERT_TRUE(boss.beginTracing);
  // Moving home 5 beyond the leash has the same effect as luring the boss that far.
  boss.curWaypointTr->SetPosition(boss.transform().position() + Vector3(0, 0, boss.creature.limitWaypointDist + 5));
  PlaySeconds(1.5f);
  ASSERT_TRUE(boss.goBack);
  const float hp = boss.hp;
  // The hit costs health as usual; only the turn towards the player is held back until it is home.
  EXPECT_TRUE(boss.HurtFromPlayer(10));
  EXPECT_FLOAT_EQ(boss.hp, hp - 10);
  EXPECT_FALSE(boss.beginTracing);
  PlaySeconds(1.5f);
  EXPECT_EQ(boss.creatureState, State::Patrol);
  EXPECT_FLOAT_EQ(boss.agent->speed(), boss.runSpeed * 2.5f);
  EXPECT_FALSE(boss.beginTracing);
}

TEST_F(RareVisitors, ABossStrikesAStructureFourfold) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::AnimalCtrl_FieldBoss& boss = Boss();
  dv::BuildItem& wall = Wall(PlayerAt() + Vector3(0, 0, 8), 100000);
  Frames(2, kFrame);
  ShowAt(boss, PlayerAt() + Vector3(0, 0, 10));
  // Setting the target by hand makes the single Attack call strike the wall, although the player
  // is near as well. With an attack power of 50 the wall would lose 200.
  boss.nearBuildTr = &wall.transform();
  boss.nearBuildScript = &wall;
  boss.Attack();
  EXPECT_FLOAT_EQ(100000 - wall.hp, boss.atkPower * 4);
}

// The boss's death saves at once (the event is over) and the body lies 6 s; only
// the spider boss of a normal game unlocks achievement 18.
TEST_F(RareVisitors, ABossDeathSavesBeforeItHidesAndOnlyTheSpiderGrantsTheAchievement) {
  struct Case {
    int level;
    bool custom;
    bool achievement;
  };
  // The second case differs from the first only in being a custom game, the third in the level and
  // so in its boss. That separates the two conditions for the achievement.
  for (const Case c : {Case{3, false, true}, Case{3, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(c.level);
    SCOPED_TRACE(c.custom);
    FreshMachine();
    NewGame(c.level);
    KeepPlayerUnharmed();
    // Signed in for all the cases, so a missing achievement comes from the game's rule and not
    // from the service.
    engine::LocalGamesService::Get().SignIn({});
    Game().defaultGame = !c.custom;
    dv::AnimalCtrl_FieldBoss& boss = Boss();
    dv::BossSystem::instance->calledBoss = true;
    ShowAt(boss, PlayerAt() + Vector3(-10, 0, 0));
    PlaySeconds(0.5f);
    // Set in the save data as well, so that finding it false after the kill proves that a save was
    // written.
    Game().REFSaveData->calledBoss = true;
    ClearDrops();
    EXPECT_FALSE(boss.Hurt(1e9f));
    EXPECT_FALSE(dv::BossSystem::instance->calledBoss);
    EXPECT_FALSE(Game().REFSaveData->calledBoss) << "saved at once";
    EXPECT_EQ(Count(DroppedIds(), 114), 1);
    // The looks at 5.5 s and 6.25 s enclose the hiding of the body at 6 s.
    PlaySeconds(5.5f);
    EXPECT_TRUE(Shown(&boss));
    PlaySeconds(0.75f);
    EXPECT_FALSE(Shown(&boss));
    EXPECT_EQ(engine::LocalGamesService::Get().FindAchievement(dv::Leaderboard::instance->achieveList.at(18)).has_value(),
              c.achievement);
  }
}

}  // namespace
}  // namespace dvtest
