/*
 * Checks what fires do: cook and hatch drops that fall into them, cook meat held before them, warm
 * the player and thaw frozen pools. FiresTest runs on the starting field, where water never
 * freezes, and feeds fires through Throw; WinterFiresTest plays a snowy level for the thawing.
 * Nearly all checks depend on time, as a fire works in ticks with the first at the moment
 * something enters it while idle. The frame counts are therefore chosen to stop just before and
 * just after a tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/core/MapMngr.h"
#include "game/world/WaterAndIce.h"
#include "game/building/Campfire.h"
#include "game/building/InstallConsumable.h"
#include "game/building/WarmObject.h"
#include "game/interface/UIMngr.h"
#include "game/player/controls/Btn_AddAct.h"
#include "game/building/BuildFixture.h"

namespace {

using engine::Vector3;

class FiresTest : public dvtest::BuildFixture {
 protected:
  // A power of two, so frame times add up without rounding and the campfire's half second is
  // exactly 16 frames.
  static constexpr float kTick = 1.0f / 32.0f;
  void SetUp() override {
    BuildFixture::SetUp();
    NewGameStanding();
  }
  static void Tick(int frames = 1) { Frames(frames, kTick); }
  static dv::Campfire& FireOf(dv::BuildItem& s) { return *s.GetComponentInChildren<dv::Campfire>(); }
  // A drop of `id` let fall into the fire, away from the player's reach.
  static dv::DroppedItem* Throw(int id, dv::BuildItem& fire) {
    dv::DropItemMngr& drops = *dv::DropItemMngr::instance;
    std::vector<dv::DroppedItem*> hidden;
    for (dv::DroppedItem* d : drops.dropItemScriptPool)
      if (!d->gameObject().activeSelf()) hidden.push_back(d);
    drops.DropItem(id, fire.transform().position() + Vector3(0, 1.2f, 0));
    for (dv::DroppedItem* d : drops.dropItemScriptPool)
      if (d->gameObject().activeSelf() &&
          (std::find(hidden.begin(), hidden.end(), d) != hidden.end() || d == drops.dropItemScriptPool.back())) {
        d->rigidbody->SetIsKinematic(true);  // it stays in the bed
        return d;
      }
    return nullptr;
  }
  // Counts drops, not pieces: a stack on the ground adds one whatever its size.
  static int Lying(int id) {
    int n = 0;
    for (const Drop& d : Drops()) n += d.item.itemID == id ? 1 : 0;
    return n;
  }
};

TEST_F(FiresTest, RawMeatCooksAsItFallsInAndTheNextAtTheFollowingTick) {
  dv::BuildItem& fire = *Place(Row(46), Tile(8, 0));
  Tick();
  EXPECT_FLOAT_EQ(FireOf(fire).reloadTime, 0.5f);
  dv::DroppedItem* first = Throw(83, fire);
  Tick(2);
  EXPECT_FALSE(first->gameObject().activeSelf()) << "cooked as it entered the idle fire";
  EXPECT_EQ(Lying(84), 1);
  EXPECT_TRUE(FireOf(fire).cooking);

  // 0.2 s comes to 6.4 frames and is cut to 6, so the second piece falls in well before the tick
  // at half a second.
  Frames(static_cast<int>(0.2f / kTick), kTick);
  dv::DroppedItem* second = Throw(83, fire);
  Tick(2);
  EXPECT_TRUE(second->gameObject().activeSelf()) << "waits for the fire's next tick";
  // 9 frames less the 2 just run are 7. With the earlier 2, 6 and 2 that makes 17 since the first
  // throw, one past the 16 frames of a half second.
  Frames(static_cast<int>(0.3f / kTick) - 2, kTick);
  EXPECT_FALSE(second->gameObject().activeSelf()) << "0.5 s after the first";
  EXPECT_EQ(Lying(84), 2);
  // Three seconds are six more ticks of this fire, enough to show that cooked meat is not cooked
  // again.
  Frames(32 * 3, kTick);
  EXPECT_EQ(Lying(84), 2) << "the cooked meat in the fire stays as it is";

  // An entry reported twice without a leaving is listed once.
  dv::Campfire& bed = FireOf(fire);
  const size_t listed = bed.droppedItemList.size();
  engine::Collider* cooked = nullptr;
  for (dv::DroppedItem* d : dv::DropItemMngr::instance->dropItemScriptPool)
    if (d->gameObject().activeSelf() && d->item.itemID == 84) cooked = d->sphereCollider;
  ASSERT_NE(cooked, nullptr);
  // The cooked drop already lies in the bed and is listed, so both calls must leave the list's
  // length as it was.
  bed.OnTriggerEnter(*cooked);
  bed.OnTriggerEnter(*cooked);
  EXPECT_EQ(bed.droppedItemList.size(), listed);
}

TEST_F(FiresTest, TheGrillHasItsOwnSteakAndFriedEgg) {
  struct Case {
    int fire, raw, cooked;
  };
  // The same raw item gives a different result by fire: 83 becomes 84 on fire 46 but 156 on fire
  // 173.
  const Case cases[] = {{46, 83, 84}, {46, 136, 137}, {173, 83, 156}, {173, 136, 157}, {173, 85, 86}};
  int column = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fire * 1000 + c.raw);
    dv::BuildItem& fire = *Place(Row(c.fire), Tile(column, 3));
    column += 3;
    Tick();
    // Counted before the throw, so drops left by earlier cases do not matter. Three frames are
    // enough even at the slower reload, since an idle fire works at once.
    const int before = Lying(c.cooked);
    Throw(c.raw, fire);
    Tick(3);
    EXPECT_EQ(Lying(c.cooked), before + 1);
    EXPECT_FLOAT_EQ(FireOf(fire).reloadTime, c.fire == 46 ? 0.5f : 1.0f);
  }
}

TEST_F(FiresTest, AnEggInTheFireHatchesAtItsThirtyFirstTick) {
  dv::BuildItem& fire = *Place(Row(46), Tile(8, 0));
  Tick();
  // An egg hatches only once its pet is owned.
  if (Game().petIsOpen.size() <= 45) Game().petIsOpen.resize(46, 0);
  Game().petIsOpen[45] = 1;
  dv::DroppedItem* egg = Throw(158, fire);
  Tick(2);
  // 480 frames less 8 are 472, or 14.75 s. The first tick comes on entry and the 30th at 14.5 s,
  // so the egg must still be there; the next 8 frames pass the 31st.
  Frames(32 * 15 - 8, kTick);
  EXPECT_TRUE(egg->gameObject().activeSelf()) << "30 ticks in 14.75 s";
  Frames(8, kTick);
  EXPECT_FALSE(egg->gameObject().activeSelf()) << "the 31st at 15 s";
}

TEST_F(FiresTest, MeatHeldBeforeACampfireCooksByTheAddActionButton) {
  Face({0, 0, 1});
  const Vector3 at = Player().transform().position();
  // The tile directly ahead of the player, who faces along z, with the position rounded to whole
  // tiles.
  const Vector3 front(std::round(at.x), 0, std::round(at.z) + 1);
  Field().SetEmptyTilePosition(front.x, front.z, false);
  dv::BuildItem& fire = *Place(Row(46), front);
  Hold(83, 3);
  Step();
  dv::UIMngr& ui = *dv::UIMngr::instance;
  ui.ShowButtonAddAct(46, &fire.gameObject());
  ui.btn_AddAct->OnPointerDown();
  Seconds(1, kStep);
  EXPECT_EQ(Bag().HeldItem().itemValue, 2);
  bool cooked = Lying(84) == 1;
  // The cooked piece may have been picked up within the second that passed, so all 28 bag slots
  // are searched as well as the ground.
  for (int i = 0; i < 28; ++i) cooked |= Bag().slotScripts[static_cast<size_t>(i)]->item.itemID == 84;
  EXPECT_TRUE(cooked) << "on the ground or already picked up";
}

TEST_F(FiresTest, EachFireWarmsThePlayerByItselfAtMostEveryFourSeconds) {
  Place(Row(46), Tile(1, 0));
  Place(Row(46), Tile(-1, 0));
  Player().heat = 10;
  // A high maximum leaves room for more heat, so a full bar cannot stop the later bounces.
  Player().heat_Max = 1000;
  Seconds(0.3f, kStep);
  // Each fire gives its own bounce and keeps its own wait: 2 at 0.3 s, still 2 at 3.8 s, and 4 at
  // 4.3 s.
  EXPECT_EQ(Count("Bar 1 bounce"), 2) << "3 from each";
  Seconds(3.5f, kStep);
  EXPECT_EQ(Count("Bar 1 bounce"), 2);
  Seconds(0.5f, kStep);
  EXPECT_EQ(Count("Bar 1 bounce"), 4);
}

TEST_F(FiresTest, NoThawingWhereTheWaterNeverFreezes) {
  dv::BuildItem& fire = *Place(Row(46), Tile(4, 0));
  Builder().OnInstallConsumableObject(90, Tile(6, 0));
  Step();
  EXPECT_FALSE(fire.GetComponent<dv::WarmObject>()->melting);
  // Asking the fires to search again must not start them either, on a map where the water never
  // freezes.
  Builder().ReMeltWarmObject();
  EXPECT_FALSE(fire.GetComponent<dv::WarmObject>()->melting);
  EXPECT_FALSE(Builder().installConsumablePool[0]->GetComponent<dv::WarmObject>()->melting);
}

class WinterFiresTest : public dvtest::BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    Handover(0, 2);
    Play(2);
    Seconds(5, kStep);
    ClearAround(12);
    // The tests below wait up to twenty seconds, and the player must not be hurt meanwhile.
    Player().noDamage = true;
  }
  // Finds the first pool that is still frozen, skipping empty entries and those without the
  // component. A reference has to be returned even on failure, so the failure is recorded and the
  // first entry is used.
  static dv::WaterAndIce& FrozenPool() {
    for (const auto& entry : DV().mapMngr->waterLists)
      if (auto* pool = entry ? entry->GetComponent<dv::WaterAndIce>() : nullptr; pool && pool->freeze) return *pool;
    ADD_FAILURE() << "no frozen pool";
    return *DV().mapMngr->waterLists.front()->GetComponent<dv::WaterAndIce>();
  }
};

TEST_F(WinterFiresTest, AFireBesideAFrozenPoolWarmsItOnceEveryFiveSecondsUntilItThaws) {
  dv::WaterAndIce& pool = FrozenPool();
  const auto* box = pool.GetComponent<engine::BoxCollider>();
  // Half a unit outside the pool's edge along z: near enough for the fire to reach the ice without
  // standing on it.
  const Vector3 edge = pool.transform().position() + Vector3(0, 0, box->size().z * 0.5f + 0.5f);
  // A second collider of the same pool within the fire's reach.
  engine::GameObject* rim = engine::GameObject::Create("Rim");
  rim->SetLayer(pool.gameObject().layer());
  rim->transform().SetParent(&pool.transform(), false);
  // Placed in world space after parenting. Its centre lies 0.1 inside the pool's edge and it is
  // 0.2 deep, so the fire reaches both colliders.
  rim->transform().SetPosition(edge - Vector3(0, 0, 0.6f));
  rim->AddComponent<engine::BoxCollider>()->SetSize({1, 0.5f, 0.2f});
  Field().SetEmptyTilePosition(edge.x, edge.z, false);
  dv::BuildItem& fire = *Place(Row(46), edge);
  dv::WarmObject& warm = *fire.GetComponent<dv::WarmObject>();
  EXPECT_TRUE(warm.melting);
  // Small round values make the pulses countable. At 3 each, heat is 3, 6 and 9 after 5, 10 and 15
  // s, and the fourth passes the maximum of 10.
  pool.curHeat = 0;
  pool.maxHeat = 10;
  Seconds(4.9f, kStep);
  EXPECT_FLOAT_EQ(pool.curHeat, 0);
  Seconds(0.2f, kStep);
  EXPECT_FLOAT_EQ(pool.curHeat, 3) << "once for its two colliders";
  Seconds(10, kStep);
  EXPECT_FLOAT_EQ(pool.curHeat, 9);
  EXPECT_TRUE(pool.freeze);
  Seconds(5, kStep);
  EXPECT_FALSE(pool.freeze) << "thawed at its maximum heat";
  EXPECT_TRUE(warm.melting) << "water still lies within reach";
}

TEST_F(WinterFiresTest, AFireWithNoPoolNearStopsSearchingUntilTheSnowStops) {
  dv::BuildItem& fire = *Place(Row(46), Tile(3, 0));
  Builder().OnInstallConsumableObject(90, Tile(-3, 0));
  dv::WarmObject& warm = *fire.GetComponent<dv::WarmObject>();
  dv::WarmObject& torch = *Builder().installConsumablePool[0]->GetComponent<dv::WarmObject>();
  EXPECT_FLOAT_EQ(torch.warmPower, 1.5f);
  EXPECT_FLOAT_EQ(torch.viewRadius, 4);
  Step();
  EXPECT_TRUE(warm.melting);
  // The first search comes after five seconds; finding no water, it ends the search for campfire
  // and torch alike.
  Seconds(5.2f, kStep);
  EXPECT_FALSE(warm.melting) << "no water within 1";
  EXPECT_FALSE(torch.melting);
  Builder().ReMeltWarmObject();
  EXPECT_TRUE(warm.melting);
  EXPECT_TRUE(torch.melting);
}

}  // namespace
