// The cave: going in through the entry rock, the three timed steps and the
// collapse, the ways out, and a save made inside.
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/world/OptimizeTileMngr.h"
#include "support/ZoneFixture.h"

namespace {

using engine::Vector3;
using Zone = dv::GameMngr::Zone;

class CaveZone : public dvtest::ZoneFixture {
 protected:
  static bool AnyChunkVisible() {
    for (const dv::OptimizeTile& tile : Chunks().allOptiTiles)
      if (tile.visible) return true;
    return false;
  }
  static int ShownCaveCreatures() {
    int n = 0;
    for (const dv::CreatureBase* c : NPC().caveMobScriptPool) n += Shown(c);
    return n;
  }
  static int ShownCaveObjects() {
    int n = 0;
    for (const dv::NaturalObject* o : Field().caveObjScriptPool) n += Shown(o);
    return n;
  }
  static bool RockShown() { return Field().caveEntryRock && Field().caveEntryRock->gameObject().activeSelf(); }
  // Plays until the current step's time is up and the next one has begun.
  static void FinishStep() {
    const int step = Cave().caveStep;
    for (int guard = 0; guard < 4000 && Cave().caveStep == step && Zone() == Zone::Cave; ++guard) Frames(1, kFrame);
  }
};

// What going in and each way out change: the zone, the field's chunks, the
// creatures, the player, the camera button, the cave's contents and the rock.
TEST_F(CaveZone, GoingInAndEachWayOutChangeWhatTheyShould) {
  struct Way {
    const char* name;
    void (*leave)();
    bool movedBack;  // the player is put back at the entrance
  };
  const Way ways[] = {
      {"exit portal",
       [] {
         Cave().EnableExitPortal();
         Cave().exitPortalObj->GetComponent<dv::EventZonePortal>()->IntoTheWormhole();
       },
       true},
      {"collapse",
       [] {
         PlaySeconds(2);  // step 1's length is drawn
         Cave().caveStep = 3;
         Cave().curStepTime = 0;
         PlaySeconds(4);
       },
       true},
      {"home",
       [] {
         Player().ForceMovePlayer({2, 0, 2});  // the way home places the player before it leaves
         Cave().GoOutCaveZone(false);
       },
       false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    FreshMachine();
    ReadyGame();
    NPC().SpawnMonster(27);
    dv::CaveEntryRock& rock = OpenRock();
    const Vector3 entrance = rock.entryEffect->transform().position();
    ASSERT_TRUE(AnyChunkVisible());
    Entrance(rock).IntoTheWormhole();
    Frames(3, kFrame);  // the generation's passes

    EXPECT_EQ(Zone(), Zone::Cave);
    EXPECT_LT(Distance2D(DV().playerTr->position(), {500, 0, 0}), 0.5f);
    EXPECT_FALSE(AnyChunkVisible());
    for (const dv::CreatureBase* monster : NPC().mobScriptPool) EXPECT_FALSE(Shown(monster));
    EXPECT_FALSE(CameraButtonShown());
    EXPECT_FALSE(rock.entryEffect->activeSelf()) << "the entrance hides once walked into";
    EXPECT_GT(ShownCaveCreatures(), 0);
    EXPECT_GT(ShownCaveObjects(), 0);
    EXPECT_TRUE(Cave().caveTerrainObj->activeSelf());
    EXPECT_EQ(Cave().caveStep, 1);
    EXPECT_EQ(Events("Entry_CaveZone"), 1);

    way.leave();
    EXPECT_EQ(Zone(), Zone::Field);
    if (way.movedBack) {
      EXPECT_LT(Distance2D(DV().playerTr->position(), entrance + Vector3(0, 0, 0.9f)), 0.5f);
    } else {
      EXPECT_LT(Distance2D(DV().playerTr->position(), {2, 0, 2}), 0.5f) << "going home places the player itself";
    }
    EXPECT_TRUE(AnyChunkVisible());
    EXPECT_TRUE(CameraButtonShown());
    EXPECT_EQ(ShownCaveCreatures(), 0);
    EXPECT_EQ(ShownCaveObjects(), 0);
    EXPECT_FALSE(Cave().caveTerrainObj->activeSelf());
    EXPECT_FALSE(Cave().exitPortalObj->activeSelf());
    EXPECT_FALSE(Game().caveBossFighting);
    PlaySeconds(2);
    EXPECT_FALSE(RockShown()) << "the rock collapses behind the player";
    EXPECT_FALSE(Field().onCaveEntry);
  }
}

// The first entry of a normal game grants its achievement once; a custom game never does.
TEST_F(CaveZone, TheFirstEntryAchievementComesOnceAndOnlyInANormalGame) {
  engine::LocalGamesService::Get().SignIn({});
  ReadyGame();
  EnterCave();
  Cave().GoOutCaveZone(true);
  PlaySeconds(3);
  EnterCave();
  const auto granted = engine::LocalGamesService::Get().Achievements();
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0].second.reports, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstEnterCave", 0), 1);

  FreshMachine();
  engine::LocalGamesService::Get().SignIn({});
  Handover(2, 0);
  Play(0);
  KeepPlayerUnharmed();
  EnterCave();
  EXPECT_EQ(Zone(), Zone::Cave);
  EXPECT_TRUE(engine::LocalGamesService::Get().Achievements().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstEnterCave", 0), 0);
}

// Seeded caves: each step lasts 180 to 280 s, the speech lines 14 to 17 come in
// their order, and the collapse throws the player out 3 s after step 3 ends.
TEST_F(CaveZone, TheStepsRunTheirTimesAndTheCollapseThrowsThePlayerOut) {
  for (const uint32_t seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    FreshMachine();
    engine::Random::InitState(seed);
    ReadyGame();
    EnterCave();
    PlaySeconds(1.75f);
    EXPECT_EQ(SpokenLine(), 14);
    for (const int line : {15, 16}) {
      EXPECT_GE(Cave().curStepTime, 180.0f);
      EXPECT_LE(Cave().curStepTime, 280.0f + (Cave().longTimeCave && line == 16 ? 35.0f : 0.0f));
      FinishStep();
      Frames(1, kFrame);  // the bubble shows on the next frame
      EXPECT_EQ(SpokenLine(), line);
    }
    FinishStep();
    ASSERT_EQ(Cave().caveStep, 4);
    EXPECT_EQ(Zone(), Zone::Cave);
    PlaySeconds(1.75f);
    EXPECT_EQ(SpokenLine(), 17);
    EXPECT_EQ(Zone(), Zone::Cave);
    PlaySeconds(1.5f);
    EXPECT_EQ(Zone(), Zone::Field);
    EXPECT_EQ(Cave().caveStep, 0);
  }
}

// A long-time cave's steps 2 and 3 last 35 s more.
TEST_F(CaveZone, ALongTimeCaveAddsItsExtraToStepsTwoAndThree) {
  ReadyGame();
  Cave().perBossSpawn = 101;
  EnterCave();
  PlaySeconds(1);
  ASSERT_TRUE(Cave().longTimeCave);
  EXPECT_LE(Cave().curStepTime, 280.0f);
  for (int step = 2; step <= 3; ++step) {
    FinishStep();
    EXPECT_EQ(Cave().caveStep, step);
    EXPECT_GE(Cave().curStepTime, 215.0f);
    EXPECT_LE(Cave().curStepTime, 315.0f);
  }
}

// Extra time lengthens the step it is taken in, and nothing once the collapse runs.
TEST_F(CaveZone, ExtraTimeCountsInStepThreeAndNotDuringTheCollapse) {
  ReadyGame();
  EnterCave();
  FinishStep();
  FinishStep();
  ASSERT_EQ(Cave().caveStep, 3);
  const float length = Cave().curStepTime;
  Cave().AddLimitTime(60);
  EXPECT_FLOAT_EQ(Cave().curStepTime, length + 60);
  FinishStep();
  ASSERT_EQ(Cave().caveStep, 4);
  const float collapsing = Cave().curStepTime;
  Cave().AddLimitTime(60);
  EXPECT_FLOAT_EQ(Cave().curStepTime, collapsing);
}

// While play is halted the step's count and the icon's fill stand still.
TEST_F(CaveZone, HaltedPlayFreezesTheStepAndItsIcon) {
  ReadyGame();
  EnterCave();
  PlaySeconds(10);
  const float counted = Cave().timeCount;
  const float fill = Cave().caveIcon->fillAmount();
  EXPECT_GT(fill, 0.0f);
  Game().isPlay = false;
  PlaySeconds(20);
  EXPECT_FLOAT_EQ(Cave().timeCount, counted);
  EXPECT_FLOAT_EQ(Cave().caveIcon->fillAmount(), fill);
  Game().isPlay = true;
  PlaySeconds(1);
  EXPECT_GT(Cave().timeCount, counted);
}

// Going home in step 2 stops the timer; no collapse speech follows and a later
// collapse never throws a player who is already home.
TEST_F(CaveZone, GoingHomeInStepTwoStopsTheCave) {
  ReadyGame();
  EnterCave();
  FinishStep();
  ASSERT_EQ(Cave().caveStep, 2);
  Cave().GoOutCaveZone(false);
  const Vector3 home = DV().playerTr->position();
  const float counted = Cave().timeCount;
  PlaySeconds(400);
  EXPECT_EQ(Cave().caveStep, 2) << "the step stays where it was";
  EXPECT_FLOAT_EQ(Cave().timeCount, counted);
  EXPECT_NE(SpokenLine(), 17);
  EXPECT_LT(Distance2D(DV().playerTr->position(), home), 0.5f);
  // A second way out in the same frame leaves nothing to leave.
  Cave().GoOutCaveZone(true);
  EXPECT_LT(Distance2D(DV().playerTr->position(), home), 0.5f);
}

// A save made inside the cave loads with the player at the entrance and the rock
// open and collapsing 0.7 s in; its drop list falls once more.
TEST_F(CaveZone, ASaveMadeInTheCaveLoadsWithTheRockCollapsing) {
  ReadyGame();
  dv::CaveEntryRock& rock = EnterCave();
  const Vector3 rockAt = rock.transform().position();
  Game().CallSaveGame([] {});
  const dv::SaveData saved = Slot(0);
  EXPECT_EQ(saved.curZoneIndex, 2);
  EXPECT_EQ(saved.caveRockPos, rockAt);
  EXPECT_TRUE(saved.openedCaveRock);

  NewRun();
  Handover(1, 0);
  Play(0);
  Drops();
  ASSERT_NE(Field().caveEntryRock, nullptr);
  dv::CaveEntryRock& loaded = *Field().caveEntryRock;
  EXPECT_EQ(Zone(), Zone::Field);
  EXPECT_LT(Distance2D(DV().playerTr->position(), rockAt), 3.0f) << "the player starts at the entrance";
  EXPECT_TRUE(loaded.opened);
  EXPECT_FALSE(loaded.entryEffect->activeSelf());
  const size_t before = Drops().ShownItems().size();
  PlaySeconds(3);
  EXPECT_FALSE(loaded.gameObject().activeSelf());
  EXPECT_FALSE(Field().onCaveEntry);
  EXPECT_EQ(Drops().ShownItems().size(), before + Row(70).dropItems.size());
}

// A saved rock that stands on no tile of the field is left out.
TEST_F(CaveZone, ASavedRockOffTheFieldIsLeftOut) {
  dv::SaveData& slot = SavedSlot(Slot(0), 6, 100);
  slot.caveRockPos = {9000, 0, 3};
  slot.openedCaveRock = true;
  Handover(1, 0);
  Play(0);
  EXPECT_EQ(Field().caveEntryRock, nullptr);
  EXPECT_FALSE(Field().onCaveEntry);
  EXPECT_TRUE(LoggedContaining("cave entry rock stands on no tile"));
}

}  // namespace
