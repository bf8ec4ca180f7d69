#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/core/save/SaveData.h"
#include "support/FieldFixture.h"

namespace {

using engine::Vector3;

class NaturalPools : public dvtest::FieldFixture {
 protected:
  // A saved list as (id, x, y, z) rows.
  static std::vector<std::array<float, 4>> Rows(const std::vector<dv::NaturalData>& list) {
    std::vector<std::array<float, 4>> rows;
    for (const dv::NaturalData& d : list) rows.push_back({static_cast<float>(d.itemID), d.pos.x, d.pos.y, d.pos.z});
    return rows;
  }
  static int Live(const std::vector<dv::NaturalObject*>& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](auto* n) { return n->isLive; }));
  }
  static int ShownCount(const std::vector<dv::NaturalObject*>& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](auto* n) { return Shown(n); }));
  }
  // Breaks `count` live trees of the pool as the player would.
  static void Fell(int count) {
    for (dv::NaturalObject* tree : Field().treeScriptPool) {
      if (count == 0) return;
      if (!tree->isLive) continue;
      tree->gameObject().SetActive(true);
      tree->HurtFromPlayer(10000);
      --count;
    }
  }
};

TEST_F(NaturalPools, TheMorningCensusTopsUpBelowFourFifths) {
  NewGame(0);
  struct Case {
    int total, live, expected;
  };
  for (const Case c : {Case{100, 79, 6}, Case{100, 80, 0}, Case{10, 7, 0}, Case{10, 0, 3}, Case{0, 0, 0}})
    EXPECT_EQ(Field().CensusSpawnAmount(c.total, c.live), c.expected) << c.total << " with " << c.live << " live";

  // On the field itself: a fifth of the trees felled and one more, then a morning.
  dv::NaturalMngr& field = Field();
  const int n = static_cast<int>(field.treeScriptPool.size());
  const int target = static_cast<int>(field.spawnPer * static_cast<float>(n)) - 1;
  Fell(n - target);
  ASSERT_EQ(Live(field.treeScriptPool), target);
  const int rocks = static_cast<int>(field.rockScriptPool.size());
  // The felled trees' drops drew from the generator; the morning's draws start from a known state.
  engine::Random::SetSeed(1);
  field.SpawnNaturalObj();
  EXPECT_EQ(Live(field.treeScriptPool), target + field.CensusSpawnAmount(n, target));
  EXPECT_EQ(static_cast<int>(field.treeScriptPool.size()), n) << "broken trees are reused, not made anew";
  EXPECT_EQ(static_cast<int>(field.rockScriptPool.size()), rocks) << "all rocks stand: none added";
  for (const dv::NaturalObject* tree : field.treeScriptPool) {
    if (!tree->isLive) continue;
    ASSERT_TRUE(InChunkList(*tree));
    EXPECT_EQ(Shown(tree), Chunks().allOptiTiles[static_cast<size_t>(tree->optiTileListIndex)].visible);
  }
}

TEST_F(NaturalPools, MeteorsComeOnDayFourAndAreKeptUpFromDayFive) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  ASSERT_EQ(field.meteorCount, 6);
  Game().dayCount = 3;
  field.SpawnNaturalObj();
  EXPECT_EQ(field.meteorScriptPool.size(), 0u);
  Game().dayCount = 4;
  field.SpawnNaturalObj();
  EXPECT_EQ(ShownCount(field.meteorScriptPool), 3);
  field.meteorScriptPool.front()->HurtFromPlayer(100000);
  // The broken meteor's drops drew from the generator; the morning's draws start from a known state.
  engine::Random::SetSeed(1);
  Game().dayCount = 5;
  field.SpawnNaturalObj();
  EXPECT_EQ(ShownCount(field.meteorScriptPool), 6);
  EXPECT_EQ(field.meteorScriptPool.size(), 6u) << "the broken meteor of its kind is reused when drawn";
  for (const dv::NaturalObject* meteor : field.meteorScriptPool) {
    const Vector3 at = meteor->transform().position();
    EXPECT_FALSE(TileFree(at));
    EXPECT_GE(meteor->naturalID, 19);
    EXPECT_LE(meteor->naturalID, 21);
  }
}

TEST_F(NaturalPools, AFullFieldHoldsNoMorningUp) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  Fell(static_cast<int>(field.treeScriptPool.size()));
  SetAllTiles(true);
  Game().dayCount = 6;
  const size_t trees = field.treeScriptPool.size();
  field.SpawnNaturalObj();
  EXPECT_EQ(Live(field.treeScriptPool), 0);
  EXPECT_EQ(field.treeScriptPool.size(), trees);
  EXPECT_TRUE(field.meteorScriptPool.empty());
  field.CreateBoxObject();
  field.CreateBillboardObject();
  EXPECT_EQ(field.boxScriptPool.size(), 3u);
  EXPECT_EQ(field.billboardObjPool.size(), 3u);
}

TEST_F(NaturalPools, APlantedTreeIsMarkedAfterShowingAndReusesABrokenOne) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  dv::NaturalObject* felled = FirstShown(field.treeScriptPool, [](auto& n) { return n.naturalID == 0; });
  felled->HurtFromPlayer(10000);
  const size_t pool = field.treeScriptPool.size();
  const Vector3 at = FreeTileNearPlayer();
  field.OnTreeObject(0, at);
  ASSERT_EQ(field.userCreatedTreePool.size(), 1u);
  EXPECT_EQ(field.userCreatedTreePool.front(), felled);
  EXPECT_EQ(field.treeScriptPool.size(), pool);
  EXPECT_TRUE(felled->userCreated);
  EXPECT_TRUE(felled->isLive);
  EXPECT_TRUE(Shown(felled));
  EXPECT_FALSE(TileFree(at));
  EXPECT_FALSE(InChunkList(*felled)) << "planted trees are never hidden by distance";

  // A kind with no broken one makes a new tree.
  field.OnTreeObject(29, FreeTileNearPlayer());
  EXPECT_EQ(field.treeScriptPool.size(), pool + 1);
  EXPECT_TRUE(field.userCreatedTreePool.back()->userCreated);

  // Broken by the player, it leaves the planted list.
  felled->HurtFromPlayer(10000);
  EXPECT_EQ(field.userCreatedTreePool.size(), 1u);
}

TEST_F(NaturalPools, TheFarmPlotStepsAndFreesItsOwnTile) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  const Vector3 at = FreeTileNearPlayer();
  field.OnFarmObject(field.baseFarmID, at);
  dv::NaturalObject* plot = field.farmScriptPool.back();
  field.ChangeFarmStep01(*plot);
  EXPECT_FALSE(Shown(plot));
  dv::NaturalObject* watered = field.farmScriptPool.back();
  EXPECT_EQ(watered->naturalID, 44);
  EXPECT_FALSE(TileFree(at));
  // Broken at a point with a fraction, the plot still frees its own tile.
  field.OffFarmObject(watered->naturalIndex, at + Vector3(0.3f, 0.5f, 0.2f));
  EXPECT_TRUE(TileFree(at));
  // A box likewise.
  dv::NaturalObject* box = field.boxScriptPool.front();
  const Vector3 boxAt = box->transform().position();
  field.OffBoxObject(box->naturalIndex, boxAt + Vector3(0.5f, 0, 0));
  EXPECT_TRUE(TileFree(boxAt));

  // Ripe plots beyond the side-zone line never become the beanstalk.
  for (int i = 0; i < 2000; ++i) field.OnFruitFarmObject({250, 0, static_cast<float>(i % 7)});
  for (const dv::NaturalObject* farm : field.farmScriptPool) EXPECT_NE(farm->naturalID, 71);
}

TEST_F(NaturalPools, WhiteAntsEatOnlyPlantedTreesThatAreStillThere) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  for (int i = 0; i < 3; ++i) field.OnTreeObject(0, FreeTileNearPlayer());
  const std::vector<dv::NaturalObject*> planted = field.userCreatedTreePool;
  field.callAntsNextTime = {10, 10};
  field.antRemoveTreeAmount = {4, 5};  // at least the three planted: one is eaten
  DV().balanceMngr->whiteAntsPer = 101;
  field.ConfirmWhiteAnts();
  ASSERT_TRUE(field.IsRoutineRunning("CallWhiteAnts"));
  PlaySeconds(10 + 2.5f + 2.5f);
  EXPECT_EQ(field.userCreatedTreePool.size(), 2u);
  EXPECT_EQ(std::count_if(planted.begin(), planted.end(), [](auto* t) { return !t->isLive; }), 1);

  // Two to eat, but the player fells both trees during the first 2 s: the ants stop.
  field.antRemoveTreeAmount = {2, 3};
  field.OnTreeObject(0, FreeTileNearPlayer());
  ASSERT_EQ(field.userCreatedTreePool.size(), 3u);
  field.ConfirmWhiteAnts();
  PlaySeconds(10 + 2.2f + 0.5f);
  for (dv::NaturalObject* tree : std::vector(field.userCreatedTreePool)) tree->HurtFromPlayer(10000);
  ASSERT_TRUE(field.userCreatedTreePool.empty());
  PlaySeconds(5);
  EXPECT_FALSE(field.IsRoutineRunning("CallWhiteAnts"));

  // One to eat of two apple trees; both felled during the 2 s and planted again
  // elsewhere: neither is the tree the ants picked.
  field.antRemoveTreeAmount = {1, 2};
  std::vector<Vector3> spots;
  for (int i = 0; i < 4; ++i) {
    spots.push_back(FreeTileNearPlayer(4));
    field.SetEmptyTilePosition(spots.back().x, spots.back().z, true);
  }
  for (int i = 0; i < 2; ++i) field.OnTreeObject(4, spots[static_cast<size_t>(i)]);
  const std::vector<dv::NaturalObject*> apples = field.userCreatedTreePool;
  field.ConfirmWhiteAnts();
  PlaySeconds(10 + 2.2f + 0.5f);
  for (dv::NaturalObject* tree : apples) tree->HurtFromPlayer(10000);
  for (int i = 2; i < 4; ++i) field.OnTreeObject(4, spots[static_cast<size_t>(i)]);
  ASSERT_EQ(field.userCreatedTreePool, apples) << "the same two objects, planted again";
  PlaySeconds(5);
  EXPECT_FALSE(field.IsRoutineRunning("CallWhiteAnts"));
  EXPECT_EQ(field.userCreatedTreePool.size(), 2u);
  for (const dv::NaturalObject* tree : apples) EXPECT_TRUE(tree->isLive);

  // No planted tree: the ants never come.
  for (dv::NaturalObject* tree : apples) tree->HurtFromPlayer(10000);
  field.ConfirmWhiteAnts();
  EXPECT_FALSE(field.IsRoutineRunning("CallWhiteAnts"));
}

// The clock's mornings respawn the field (only while the player is on it) and
// may send the white ants.
TEST_F(NaturalPools, MorningsRespawnTheFieldAndMaySendTheAnts) {
  for (const bool inField : {true, false}) {
    SCOPED_TRACE(inField ? "in the field" : "in the cave");
    FreshMachine();
    NewGame(0);
    KeepPlayerUnharmed();
    dv::NaturalMngr& field = Field();
    KeepPlayerUnharmed();  // a death would stop the clock before the morning
    Fell(static_cast<int>(field.treeScriptPool.size()) / 2);
    // The felled trees' drops play no part, and a whole day of them lying is slow.
    Drops().OffAllDropItem();
    field.OnTreeObject(0, FreeTileNearPlayer());
    DV().balanceMngr->whiteAntsPer = 101;
    const int live = Live(field.treeScriptPool);
    PlayUntil(static_cast<float>(Clock().dayTime) + 1);
    if (!inField) Game().curZone = dv::GameMngr::Zone::Cave;
    PlayUntil(static_cast<float>(Clock().dayTime + Clock().night) + 2);
    ASSERT_EQ(Game().dayCount, 2);
    EXPECT_EQ(Live(field.treeScriptPool) > live, inField);
    EXPECT_TRUE(field.IsRoutineRunning("CallWhiteAnts"));
  }
}

// Plant, break boxes, save, continue, save: the two saves agree.
TEST_F(NaturalPools, TheSaveShareRoundTrips) {
  dv::SaveData& slot = SavedSlot(Slot(0), 2, 300);
  Handover(0, 0);
  Play(0);
  Drops();
  dv::NaturalMngr& field = Field();
  field.OnTreeObject(0, {20, 0, 20});
  field.OnTreeObject(28, {21, 0, 20});
  field.OnTreeObject(1, {250, 0, 0});  // beyond the side-zone line: not saved
  field.OnFarmObject(43, {22, 0, 20});
  field.OnFarmObject(47, {23, 0, 20});
  field.boxScriptPool.front()->HurtFromPlayer(10000);
  const Vector3 flagAt = field.factionFlagObj->transform().position();
  field.SaveAll();
  slot.saved = true;
  slot.dayCount = 2;
  const dv::SaveData first = slot;
  EXPECT_EQ(first.specialBoxAmount, 2);
  EXPECT_TRUE(first.isFactionFlag);
  EXPECT_EQ(first.factionFlagPos, flagAt);
  EXPECT_EQ(first.naturalObjs.size(), 2u);
  EXPECT_EQ(first.farmObjs.size(), 2u);

  Handover(1, 0);
  Play(0);
  ASSERT_TRUE(Game().loadLevel);
  Field().SaveAll();
  EXPECT_EQ(slot.specialBoxAmount, first.specialBoxAmount);
  EXPECT_EQ(slot.isFactionFlag, first.isFactionFlag);
  EXPECT_EQ(slot.factionFlagPos, first.factionFlagPos);
  EXPECT_EQ(Rows(slot.factionIDs), Rows(first.factionIDs));
  EXPECT_EQ(Rows(slot.naturalObjs), Rows(first.naturalObjs));
  EXPECT_EQ(Rows(slot.farmObjs), Rows(first.farmObjs));
  for (const dv::NaturalObject* tree : Field().userCreatedTreePool) EXPECT_TRUE(tree->userCreated);

  // The flag broken: the save says so, with an empty warrior list.
  Field().factionFlagObj->GetComponent<dv::NaturalObject>()->HurtFromPlayer(100000);
  slot.factionIDs = {dv::NaturalData(80, {})};
  Field().SaveAll();
  EXPECT_FALSE(slot.isFactionFlag);
  EXPECT_EQ(slot.factionFlagPos, Vector3(0.0f));
  EXPECT_TRUE(slot.factionIDs.empty());
}

TEST_F(NaturalPools, ATamperedRecordLoadsCleanly) {
  dv::SaveData& slot = SavedSlot(Slot(0), 6, 300);
  slot.specialBoxAmount = 1000000000;
  slot.isFactionFlag = true;
  slot.factionFlagPos = {1e9f, 0, NAN};
  slot.naturalObjs = {{0, {20, 0, 20}}, {999, {21, 0, 20}}, {-1, {22, 0, 20}}, {12, {23, 0, 20}},
                      {0, {3.5f, 0, 2}}, {0, {NAN, 0, 0}}, {28, {24, 0, 20}}};
  slot.farmObjs = {{47, {25, 0, 20}}, {0, {26, 0, 20}}, {44, {500, 0, 0}}};
  Handover(1, 0);
  Play(0);
  dv::NaturalMngr& field = Field();
  EXPECT_EQ(field.boxScriptPool.size(), 3u) << "no more boxes than the level places";
  ASSERT_TRUE(field.factionFlagObj);
  const Vector3 flag = field.factionFlagObj->transform().position();
  EXPECT_TRUE(field.IsTile(flag.x, flag.z)) << "placed as a new game places it";
  ASSERT_EQ(field.userCreatedTreePool.size(), 2u);
  EXPECT_EQ(field.userCreatedTreePool[0]->naturalID, 0);
  EXPECT_EQ(field.userCreatedTreePool[1]->naturalID, 28);
  ASSERT_EQ(field.farmScriptPool.size(), 1u);
  EXPECT_EQ(field.farmScriptPool[0]->naturalID, 47);
  EXPECT_EQ(field.meteorScriptPool.size(), 3u) << "continued on day 6: half the meteors";
  EXPECT_TRUE(LoggedContaining("special boxes"));
  EXPECT_TRUE(LoggedContaining("left out"));
}

}  // namespace
