/*
 * Plays growing things and liquid pools forward in time and checks what they have become. The
 * first half puts plots, saplings and a thorn vine on the field; plots are looked up again by
 * position, because one that grows is replaced by another object. The second half takes the water
 * and lava the level placed, overwrites some capacities to get round numbers, then scoops, fills,
 * warms or lets frames pass. Each test starts a game first, since the field and the map's pool
 * lists are read from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/core/BalanceMngr.h"
#include "game/core/MapMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/FarmScript.h"
#include "game/world/Lava.h"
#include "game/world/LavaWarmObject.h"
#include "game/world/PlantScript.h"
#include "game/world/ThornVine.h"
#include "game/world/WaterAndIce.h"
#include "support/FieldFixture.h"

namespace {

using engine::Vector3;

class GrowthAndPools : public dvtest::FieldFixture {
 protected:
  // The shown plot of `id` standing at `at`, if any.
  static dv::NaturalObject* PlotAt(int id, const Vector3& at) {
    // Exact equality works because a plot stands at the very coordinates it was given; y takes no
    // part. A hidden plot still lying in the pool at that spot does not count, so the tests can
    // read null as gone.
    return FirstShown(Field().farmScriptPool, [&](const dv::NaturalObject& n) {
      return n.naturalID == id && n.transform().position().x == at.x && n.transform().position().z == at.z;
    });
  }
  // For a ripened plot: which kind it becomes is not fixed, so it can only be asked for by its
  // place.
  static dv::NaturalObject* AnyPlotAt(const Vector3& at) {
    return FirstShown(Field().farmScriptPool, [&](const dv::NaturalObject& n) {
      return n.transform().position().x == at.x && n.transform().position().z == at.z;
    });
  }
  static dv::PlantScript& Sapling(const Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create("Sapling");
    go->SetTag("TorchPlant");
    go->transform().SetPosition(at);
    return *go->AddComponent<dv::PlantScript>();
  }
  static size_t PlantedTrees() { return Field().userCreatedTreePool.size(); }
  static float Scale(const dv::PlantScript& plant) { return plant.transform().localScale().x; }
};

TEST_F(GrowthAndPools, APlotGrowsAStepEvery160SecondsAndTheLastRipens) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  const Vector3 at = FreeTileNearPlayer();
  Field().OnFarmObject(Field().baseFarmID, at);
  Field().ChangeFarmStep01(*PlotAt(Field().baseFarmID, at));
  ASSERT_NE(PlotAt(44, at), nullptr);
  ASSERT_NE(PlotAt(44, at)->GetComponent<dv::FarmScript>(), nullptr);
  EXPECT_TRUE(PlotAt(46, at) == nullptr);
  float played = 0;
  // Takes a time since the start and plays only the missing part: 159 plays 159 s, then 160.5
  // plays 1.5 s and 319 plays 158.5 s. Times must rise from call to call.
  auto playTo = [&played](float t) {
    PlaySeconds(t - played);
    played = t;
  };
  float due = 160;
  for (int step : {44, 45, 46}) {
    playTo(due - 1);
    EXPECT_NE(PlotAt(step, at), nullptr) << "step " << step << " still stands 1 s before its time";
    playTo(due + 0.5f);
    EXPECT_EQ(PlotAt(step, at), nullptr) << "step " << step << " gone after 160 s";
    EXPECT_FALSE(TileFree(at)) << "the next plot stands on the tile";
    due += 160;
  }
  const dv::NaturalObject* ripe = AnyPlotAt(at);
  ASSERT_NE(ripe, nullptr);
  EXPECT_TRUE((ripe->naturalID >= 47 && ripe->naturalID <= 52) || ripe->naturalID == 71) << ripe->naturalID;
  EXPECT_EQ(ripe->GetComponent<dv::FarmScript>(), nullptr) << "a ripe plot grows no further";
  EXPECT_TRUE(PlotAt(46, at) == nullptr);
}

TEST_F(GrowthAndPools, ABrokenPlotNeverRipensAndAShownOneStartsAFreshWait) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  const Vector3 at = FreeTileNearPlayer();
  Field().OnFarmObject(45, at);
  dv::NaturalObject* plot = PlotAt(45, at);
  ASSERT_NE(plot, nullptr);
  PlaySeconds(100);
  // Hiding stands for breaking here. The 100 s already waited and the 200 to come pass the 160 s
  // mark, so a wait that ran on while hidden would show up as a step 46.
  plot->gameObject().SetActive(false);
  PlaySeconds(200);
  EXPECT_EQ(PlotAt(46, at), nullptr);
  // Reused from the pool, it waits the whole time again.
  Field().OnFarmObject(45, at);
  ASSERT_EQ(PlotAt(45, at), plot);
  // With the first 100 s counted in, this would make 200 and the plot would have changed; a fresh
  // wait needs the further 61 s.
  PlaySeconds(100);
  EXPECT_EQ(PlotAt(46, at), nullptr);
  PlaySeconds(61);
  EXPECT_NE(PlotAt(46, at), nullptr);
}

// The probes fall 149, 150.5, 298.5 and 300 s after the call, whose arguments are the id of the
// tree to become and the step to start from. The second wait swaps the sapling for a planted tree
// on the same spot.
TEST_F(GrowthAndPools, ASaplingDoublesAt150SecondsAndIsATreeAt300) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  const Vector3 at = FreeTileNearPlayer();
  dv::PlantScript& plant = Sapling(at);
  Frames(1, kFrame);
  plant.CallChangeToTree(2, 0);
  const size_t before = PlantedTrees();
  PlaySeconds(149);
  EXPECT_EQ(plant.step, 0);
  EXPECT_FLOAT_EQ(Scale(plant), 1);
  PlaySeconds(1.5f);
  EXPECT_EQ(plant.step, 1);
  EXPECT_FLOAT_EQ(Scale(plant), 2);
  PlaySeconds(148);
  EXPECT_TRUE(plant.gameObject().activeSelf());
  PlaySeconds(1.5f);
  EXPECT_FALSE(plant.gameObject().activeSelf());
  ASSERT_EQ(PlantedTrees(), before + 1);
  const dv::NaturalObject* tree = Field().userCreatedTreePool.back();
  EXPECT_EQ(tree->naturalID, 2);
  EXPECT_EQ(tree->transform().position().x, at.x);
  EXPECT_EQ(tree->transform().position().z, at.z);
}

// A sapling put back at step 1 starts at twice the size with only its second 150 s to go, so it is
// gone by 150.5 s. The other stands at x = 250, beyond the side-zone line, and is still at step 0
// after 550.5 s, when a field sapling would long have been a tree.
TEST_F(GrowthAndPools, ASavedGrownSaplingNeeds150SecondsAndOneInASideZoneNeverGrows) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  dv::PlantScript& saved = Sapling(FreeTileNearPlayer());
  dv::PlantScript& east = Sapling({250, 0, 3});
  Frames(1, kFrame);
  saved.CallChangeToTree(1, 1);
  east.CallChangeToTree(1, 0);
  EXPECT_FLOAT_EQ(Scale(saved), 2);
  PlaySeconds(149);
  EXPECT_TRUE(saved.gameObject().activeSelf());
  PlaySeconds(1.5f);
  EXPECT_FALSE(saved.gameObject().activeSelf());
  PlaySeconds(400);
  EXPECT_TRUE(east.gameObject().activeSelf());
  EXPECT_EQ(east.step, 0);
  // Shown again, a sapling starts small.
  east.gameObject().SetActive(false);
  saved.gameObject().SetActive(true);
  EXPECT_EQ(saved.step, 0);
  EXPECT_FLOAT_EQ(Scale(saved), 1);
}

TEST_F(GrowthAndPools, TendingASaplingMakesItsTreeAtOnceWhateverItsStep) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  // White ants coming at a morning would eat the planted trees being counted.
  DV().balanceMngr->whiteAntsPer = 0;
  for (int step : {0, 1}) {
    const Vector3 at = FreeTileNearPlayer();
    dv::PlantScript& plant = Sapling(at);
    Frames(1, kFrame);
    plant.CallChangeToTree(3, step);
    const size_t before = PlantedTrees();
    // Ten seconds in, a growth is under way for the tending to stop. What would be left of it, 290
    // s from step 0 or 140 s from step 1, fits inside the 310 s played below.
    PlaySeconds(10);
    plant.JustChangeToTree();
    EXPECT_FALSE(plant.gameObject().activeSelf()) << "step " << step;
    ASSERT_EQ(PlantedTrees(), before + 1) << "step " << step;
    // The stopped growth places no second tree.
    PlaySeconds(310);
    EXPECT_EQ(PlantedTrees(), before + 1) << "step " << step;
  }
}

// Entry and hold are timed in 0.05 s frames: the first frame after the move takes the hit point,
// 41 frames (2.05 s) are still inside the hold and 53 frames (2.65 s) are past it.
TEST_F(GrowthAndPools, EachEntryIntoAVineCostsOneHitPointAndHoldsThePlayerFor2Point5Seconds) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  dv::PlayerCtrl& player = Player();
  player.noDamage = false;
  const Vector3 home = player.transform().position();
  const Vector3 at = FreeTileNearPlayer();
  engine::GameObject* vine = engine::Resources::Instantiate(engine::Resources::LoadModel("NaturalOBJ/ThornVineA"));
  ASSERT_NE(vine, nullptr);
  ASSERT_NE(vine->GetComponent<dv::ThornVine>(), nullptr);
  vine->transform().SetPosition(at);
  Frames(1, kFrame);
  const float hp = player.hp;

  MovePlayer(at);
  Frames(1, 0.05f);
  EXPECT_FLOAT_EQ(player.hp, hp - 1);
  EXPECT_TRUE(player.dontMove);
  Frames(40, 0.05f);  // 2 s inside
  EXPECT_FLOAT_EQ(player.hp, hp - 1) << "staying inside costs nothing more";
  EXPECT_TRUE(player.dontMove);
  Frames(12, 0.05f);
  EXPECT_FALSE(player.dontMove) << "held 2.5 s";

  MovePlayer(home);
  Frames(2, 0.05f);
  MovePlayer(at);
  Frames(1, 0.05f);
  EXPECT_FLOAT_EQ(player.hp, hp - 2) << "a new entry costs again";
  // These 3 s outlast the second hold, so dontMove is false again before the last entry and its
  // final check speaks for the zone alone.
  Frames(60, 0.05f);

  MovePlayer(home);
  Frames(2, 0.05f);
  // Only the zone mark changes; player and vine stay on the field, so the vine has to go by the
  // mark and not by the place.
  Game().curZone = dv::GameMngr::Zone::Fever;
  MovePlayer(at);
  Frames(2, 0.05f);
  EXPECT_FLOAT_EQ(player.hp, hp - 2) << "no thorns while in the fever zone";
  EXPECT_FALSE(player.dontMove);
}

// ---- water and lava ----

class Pools : public dvtest::FieldFixture {
 protected:
  static dv::WaterAndIce& Water(size_t i = 0) {
    return *DV().mapMngr->waterLists.at(i)->GetComponent<dv::WaterAndIce>();
  }
  // Lava lies only in level 3, so call this after NewGame(3).
  static dv::Lava& LavaPool(size_t i = 0) { return *DV().mapMngr->lavaLists.at(i)->GetComponent<dv::Lava>(); }
  static float SurfaceY(const dv::WaterAndIce& pool) { return pool.waterTr->localPosition().y; }
  static bool On(const engine::Ref<engine::MeshRenderer>& r) { return r.Get() && r->enabled; }
};

TEST_F(Pools, EveryLevelPoolHasItsModelValues) {
  for (int level : {0, 1, 2, 3}) {
    NewGame(level);
    for (const auto& go : DV().mapMngr->waterLists) {
      const auto* pool = go->GetComponent<dv::WaterAndIce>();
      ASSERT_NE(pool, nullptr);
      EXPECT_GT(pool->maxAmount, 0);
      EXPECT_GT(pool->maxHeat, 0);
      EXPECT_FLOAT_EQ(pool->curAmount, pool->maxAmount);
    }
    EXPECT_EQ(DV().mapMngr->lavaLists.empty(), level != 3);
    for (const auto& go : DV().mapMngr->lavaLists) {
      const auto* lava = go->GetComponent<dv::Lava>();
      ASSERT_NE(lava, nullptr);
      EXPECT_GT(lava->maxAmount, 0);
      EXPECT_FLOAT_EQ(lava->curAmount, lava->maxAmount);
      const auto* warm = go->GetComponentInChildren<dv::LavaWarmObject>();
      ASSERT_NE(warm, nullptr);
      EXPECT_GT(warm->warmPower, 0);
    }
    NewRun();
  }
}

TEST_F(Pools, ABowlOf4EmptiesAPoolOf10InThreeScoops) {
  NewGame(0);
  dv::WaterAndIce& pool = Water();
  pool.maxAmount = 10;
  pool.ResetWaterAmount();
  struct Scoop {
    bool gives;
    float left;
    bool empty;
  };
  // A scoop succeeds while anything is left, even less than the bowl holds: 10 goes to 6, then 2,
  // and the last 2 still count and mark the pool empty. Only the fourth is refused.
  for (const Scoop s : {Scoop{true, 6, false}, Scoop{true, 2, false}, Scoop{true, 0, true}, Scoop{false, 0, true}}) {
    EXPECT_EQ(pool.DownWaterAmount(4), s.gives);
    EXPECT_FLOAT_EQ(pool.curAmount, s.left);
    EXPECT_EQ(pool.empty, s.empty);
  }
  pool.UpWaterAmount(25);
  EXPECT_FALSE(pool.empty);
  EXPECT_FLOAT_EQ(pool.curAmount, 10) << "never beyond the capacity";
}

TEST_F(Pools, TheSurfaceFollowsTheAmount) {
  NewGame(0);
  dv::WaterAndIce& pool = Water();
  pool.maxAmount = 20;
  pool.littleY = -0.8f;  // as its set-up makes it for a capacity up to 20
  struct Case {
    float share, y;
    bool main;
  };
  // The surface sits at share - 1, so half full is -0.5, but an empty pool drops further, to -1.2.
  // The mesh changes where the height passes littleY: -0.75 is above -0.8 and shows the main one,
  // -0.85 is below it and shows the little one.
  for (const Case c : {Case{1, 0, true}, Case{0.5f, -0.5f, true}, Case{0.25f, -0.75f, true}, Case{0.15f, -0.85f, false},
                       Case{0, -1.2f, false}}) {
    pool.ForceSetWater(pool.maxAmount * c.share, false);
    EXPECT_NEAR(SurfaceY(pool), c.y, 1e-5f) << c.share;
    EXPECT_EQ(On(pool.waterMesh), c.main) << c.share;
    EXPECT_EQ(On(pool.littleWaterMesh), !c.main) << c.share;
    EXPECT_FALSE(On(pool.iceMesh) || On(pool.littleIceMesh));
  }
  // A saved amount out of bounds is brought inside them.
  pool.ForceSetWater(999, false);
  EXPECT_FLOAT_EQ(pool.curAmount, pool.maxAmount);
  EXPECT_NEAR(SurfaceY(pool), 0, 1e-5f);
  pool.ForceSetWater(-5, false);
  EXPECT_FLOAT_EQ(pool.curAmount, 0);
  EXPECT_TRUE(pool.empty);
  EXPECT_NEAR(SurfaceY(pool), -1.2f, 1e-5f);
}

TEST_F(Pools, IceRefusesScoopsStillFillsAndMeltsOnTheFourthWarming) {
  NewGame(0);
  dv::WaterAndIce& pool = Water();
  pool.maxHeat = 10;
  pool.ForceSetWater(pool.maxAmount / 2, true);
  EXPECT_EQ(pool.gameObject().layer(), dv::WaterAndIce::kIceLayer);
  for (const auto& box : pool.colliders) EXPECT_FLOAT_EQ(box->size().y, 1.1f);
  EXPECT_FALSE(pool.DownWaterAmount(4));
  EXPECT_FLOAT_EQ(pool.curAmount, pool.maxAmount / 2);
  pool.UpWaterAmount(1);
  EXPECT_FLOAT_EQ(pool.curAmount, pool.maxAmount / 2 + 1);
  // Despite the name DownWaterHeat, curHeat climbs from 0 towards maxHeat: 3, 6 and 9 fall short
  // of 10, and the fourth warming would make 12, which melts the ice and leaves curHeat at 10.
  for (int warming = 1; warming <= 3; ++warming) {
    pool.DownWaterHeat(3);
    EXPECT_TRUE(pool.freeze) << warming;
  }
  pool.DownWaterHeat(3);
  EXPECT_FALSE(pool.freeze);
  EXPECT_FLOAT_EQ(pool.curHeat, pool.maxHeat);
  EXPECT_EQ(pool.gameObject().layer(), dv::WaterAndIce::kWaterLayer);
  for (const auto& box : pool.colliders) EXPECT_FLOAT_EQ(box->size().y, 3);
  pool.DownWaterHeat(3);
  EXPECT_FLOAT_EQ(pool.curHeat, pool.maxHeat) << "water takes no warmth";
  EXPECT_TRUE(pool.DownWaterAmount(4));
  pool.WaterFreeze();
  EXPECT_TRUE(pool.freeze);
  EXPECT_FLOAT_EQ(pool.curHeat, 0);
}

TEST_F(Pools, ALavaPoolRefillsByTwoASecondFromOneSecondAfterTheScoop) {
  NewGame(3);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  dv::Lava& lava = LavaPool();
  lava.maxAmount = 10;
  lava.curAmount = 10;
  // The refill adds 1 every 0.5 s, first at 1 s: 5 becomes 6, the second scoop makes it 5 again,
  // then it is 6 at 1.5 s, 9 at 3 s and 10 at 3.5 s. A second refill alongside would overshoot
  // these values.
  ASSERT_TRUE(lava.DownLavaAmount(5));
  EXPECT_TRUE(lava.filling);
  constexpr float dt = 0.05f;
  // Plays on from now, not up to a fixed time. Adding 0.5 rounds to the nearest frame, as 0.95 /
  // 0.05 may come out just under 19 and the cast would cut it to 18.
  auto at = [&](float seconds) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); };
  at(0.95f);
  EXPECT_FLOAT_EQ(lava.curAmount, 5);
  at(0.1f);  // 1.05 s
  EXPECT_FLOAT_EQ(lava.curAmount, 6);
  // A second scoop while it refills starts no second refill.
  ASSERT_TRUE(lava.DownLavaAmount(1));
  EXPECT_FLOAT_EQ(lava.curAmount, 5);
  at(0.5f);  // 1.55 s
  EXPECT_FLOAT_EQ(lava.curAmount, 6);
  at(1.5f);  // 3.05 s
  EXPECT_FLOAT_EQ(lava.curAmount, 9);
  at(0.5f);  // 3.55 s
  EXPECT_FLOAT_EQ(lava.curAmount, 10);
  // Reaching the capacity does not clear the flag yet; that happens one refill step later, at
  // about 4 s.
  EXPECT_TRUE(lava.filling);
  at(0.5f);  // 4.05 s
  EXPECT_FALSE(lava.filling);
  // A drained pool refuses.
  ASSERT_TRUE(lava.DownLavaAmount(20));
  EXPECT_TRUE(lava.empty);
  EXPECT_FALSE(lava.DownLavaAmount(1));
}

TEST_F(Pools, StandingInWarmLavaFor9SecondsWarmsThreeTimes) {
  NewGame(3);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  dv::LavaWarmObject& warm = *DV().mapMngr->lavaLists.at(0)->GetComponentInChildren<dv::LavaWarmObject>();
  const engine::Vector3 brim = warm.transform().position();
  MovePlayer({brim.x, 0.05f, brim.z});
  Player().dontMove = true;
  // Every warming lifts the heat by warmPower at once; the drain takes far less a frame.
  Player().heat = 1000;
  int warmings = 0;
  for (int frame = 0; frame < 180; ++frame) {  // 9 s of 0.05 s frames
    const float before = Player().heat;
    Frames(1, 0.05f);
    // A warming shows as a jump of nearly warmPower in one frame, while other frames lose a little
    // heat, so half the power tells them apart. Three jumps in 180 frames make one about every 3
    // s.
    if (Player().heat - before > warm.warmPower * 0.5f) ++warmings;
  }
  EXPECT_EQ(warmings, 3);
}

}  // namespace
