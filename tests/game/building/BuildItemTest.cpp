/*
 * Checks how a single placed structure takes hits, is taken back, repaired, healed and turned, and
 * how its bar follows its hit points. Structures come from Place, which goes through the manager's
 * pool, so a hidden wall may be the same object shown again for a later step. Sounds are counted
 * from the feedback record, which is cleared right before the action under test. Two further tests
 * cover a falling meteor and the fading range sphere, both driven by elapsed time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/building/Door.h"
#include "game/building/defence/Meteor.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/UIMngr.h"
#include "game/building/StructRangeLine.h"
#include "game/building/BuildFixture.h"

namespace {

using engine::Vector3;

class BuildItemTest : public dvtest::BuildFixture {
 protected:
  // The base set-up has to come first, since NewGameStanding works on the game it prepares.
  void SetUp() override {
    BuildFixture::SetUp();
    NewGameStanding();
  }
  static float Fill(const dv::BuildItem& s) { return s.hpBarImg->fillAmount(); }
  static bool BarShown(const dv::BuildItem& s) { return s.hpBarObj->activeSelf(); }
};

TEST_F(BuildItemTest, AHitThatEndsAWallDropsOneWoodAboveIt) {
  const Vector3 at = Tile(2, 0);
  dv::BuildItem* wall = Place(Row(60), at);  // 800 hp
  ASSERT_TRUE(wall);
  EXPECT_FALSE(BarShown(*wall)) << "full";
  EXPECT_TRUE(wall->Hurt(300));
  EXPECT_TRUE(BarShown(*wall));
  // 800 - 300 leaves 500, so the bar stands at 0.625.
  EXPECT_FLOAT_EQ(Fill(*wall), 500.0f / 800);
  EXPECT_EQ(wall->meshRender->sharedMaterial, Field().naturalBrightMTL) << "the flash";
  Seconds(0.2f, kStep);
  EXPECT_NE(wall->meshRender->sharedMaterial, Field().naturalBrightMTL);
  const size_t drops = Drops().size();
  dv::feedback::ClearRecord();
  // Hurt answers whether the structure still stands: these 500 take exactly what is left, so
  // reaching 0 already ends it.
  EXPECT_FALSE(wall->Hurt(500));
  EXPECT_FALSE(wall->gameObject().activeSelf());
  EXPECT_TRUE(Free(at));
  ASSERT_EQ(Drops().size(), drops + 1);
  EXPECT_EQ(Drops().back().item.itemID, 5);
  EXPECT_EQ(Drops().back().point, at + Vector3(0, 1, 0));
  EXPECT_EQ(Count("NaturalHurt"), 1);
  EXPECT_EQ(Count("TreeDeath"), 1);

  // A structure at 0 hp only sounds.
  dv::BuildItem* other = Place(Row(61), Tile(3, 0));
  // Set directly, the 0 does not run the ending. A hit on such a structure answers true and drops
  // nothing, so an ending cannot pay out twice.
  other->hp = 0;
  dv::feedback::ClearRecord();
  EXPECT_TRUE(other->Hurt(10));
  EXPECT_EQ(Count("NaturalHurt"), 1);
  EXPECT_TRUE(other->gameObject().activeSelf());
  EXPECT_EQ(Drops().size(), drops + 1);
}

// A hurt structure's bar belongs to the world: the bag and the craft table the bag
// opens with are drawn over it, though the trap was built after them.
TEST_F(BuildItemTest, AHurtStructuresBarIsDrawnUnderTheOpenBag) {
  dv::BuildItem* trap = Place(Row(81), Tile(2, 0));
  ASSERT_TRUE(trap);
  ASSERT_TRUE(trap->Hurt(100));
  ASSERT_TRUE(BarShown(*trap));
  dv::UIMngr::instance->ShowInventory();
  Frames(1, kStep);
  // All canvases are flattened into one list in draw order, so a higher index means drawn later
  // and on top.
  std::vector<const engine::Graphic*> drawn;
  for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder())
    for (engine::Graphic* graphic : canvas->GraphicsInDrawOrder()) drawn.push_back(graphic);
  // A graphic that is not drawn gets the list's size as its index. Without the ASSERT_LT checks a
  // missing window would pass as lying over the bar.
  auto at = [&](const engine::Graphic* graphic) { return std::find(drawn.begin(), drawn.end(), graphic) - drawn.begin(); };
  const auto* fill = trap->hpBarImg;
  ASSERT_LT(at(fill), std::ssize(drawn)) << "the bar is drawn";
  const dv::UIMngr::UIWindowOBJ& windows = dv::UIMngr::instance->UIWindow;
  for (const engine::GameObject* window : {windows.inventory.Get(), windows.basicCraft.Get()}) {
    ASSERT_TRUE(window && window->activeInHierarchy());
    SCOPED_TRACE(window->name());
    const auto* face = window->GetComponent<engine::Image>();
    ASSERT_LT(at(face), std::ssize(drawn));
    EXPECT_LT(at(fill), at(face));
  }
}

TEST_F(BuildItemTest, TakingBackCountsTheMeterAndKeepsTheDamage) {
  struct Case {
    int per, taps;
  };
  // The meter starts at 100 and the wall goes once it is used up: 30 a tap leaves 70, 40, 10 and
  // ends at the fourth, 51 leaves 49 and ends at the second.
  for (const Case c : {Case{10, 10}, Case{30, 4}, Case{51, 2}}) {
    SCOPED_TRACE(c.per);
    dv::BuildItem* wall = Place(Row(60), Tile(2, 0));
    ASSERT_TRUE(wall);
    int taps = 0;
    // The limit of 20 keeps the loop finite if the wall is never taken back.
    while (wall->gameObject().activeSelf() && taps < 20) {
      wall->KeepHpHurt(c.per);
      ++taps;
    }
    EXPECT_EQ(taps, c.taps);
  }
  const Vector3 at = Tile(2, 0);
  dv::BuildItem* wall = Place(Row(60), at);
  wall->Hurt(500);
  for (int i = 0; i < 10; ++i) wall->KeepHpHurt(10);
  ASSERT_FALSE(wall->gameObject().activeSelf());
  EXPECT_TRUE(Free(at));
  // Drops returns a temporary list, so the item is copied out before that list is gone.
  const dv::Item back = Drops().back().item;
  EXPECT_EQ(back.itemID, 60);
  // The 800 - 500 left on the wall travel in curHp, while the item's hp stays the maximum of 800;
  // that is why the bar reads 300 / 800 after placing it again.
  EXPECT_FLOAT_EQ(back.curHp, 300);
  dv::BuildItem* again = Place(back, Tile(3, 0));
  ASSERT_TRUE(again);
  EXPECT_FLOAT_EQ(again->hp, 300);
  EXPECT_FLOAT_EQ(again->keepHp, 100) << "a showing refills the meter";
  EXPECT_TRUE(BarShown(*again));
  EXPECT_FLOAT_EQ(Fill(*again), 300.0f / 800);
}

TEST_F(BuildItemTest, RepairAndHealing) {
  dv::BuildItem* wall = Place(Row(60), Tile(2, 0));
  wall->ForceSetHP(400);
  EXPECT_TRUE(BarShown(*wall));
  std::vector<float> shares;
  for (int i = 0; i < 4; ++i) {
    // Each stroke adds 15% of the maximum, 120 here: 400 becomes 520, 640, 760, and the fourth
    // stops at 800 instead of 880.
    wall->RepairBuild();
    shares.push_back(wall->hp / 800);
  }
  ASSERT_EQ(shares.size(), 4u);
  EXPECT_FLOAT_EQ(shares[0], 0.65f);
  EXPECT_FLOAT_EQ(shares[1], 0.80f);
  EXPECT_FLOAT_EQ(shares[2], 0.95f);
  EXPECT_FLOAT_EQ(shares[3], 1.0f);
  EXPECT_FALSE(BarShown(*wall));

  wall->ForceSetHP(760);
  // 760 + 80 is capped at 800, and the true result tells that the structure is full; from 400 the
  // same share gives 480 and false.
  EXPECT_TRUE(wall->HealPercent(0.1f));
  EXPECT_FLOAT_EQ(wall->hp, 800);
  EXPECT_FALSE(BarShown(*wall));
  wall->ForceSetHP(400);
  EXPECT_FALSE(wall->HealPercent(0.1f));
  EXPECT_FLOAT_EQ(Fill(*wall), 0.6f);
  wall->ForceSetHP(900);
  EXPECT_FLOAT_EQ(Fill(*wall), 0.6f) << "at or above the maximum nothing else changes";

  // A door at full hp: the stroke still sounds and clears the rust.
  dv::BuildItem* door = Place(Row(54), Tile(3, 0));
  dv::Door* rusty = door->GetComponent<dv::Door>();
  rusty->FirstSet(true);
  EXPECT_TRUE(rusty->warningUI->activeSelf());
  dv::feedback::ClearRecord();
  door->RepairBuild();
  EXPECT_EQ(Count("NaturalHurt"), 1);
  EXPECT_FALSE(rusty->rustDoor);
  EXPECT_FALSE(rusty->warningUI->activeSelf());

  // A row without hit points fills 0 rather than dividing by zero.
  dv::Item hollow = Row(60);
  hollow.hp = hollow.curHp = 0;
  dv::BuildItem* empty = Place(hollow, Tile(4, 0));
  ASSERT_TRUE(empty);
  // A 0 / 0 would give NaN, which compares equal to nothing and would fail here.
  EXPECT_FLOAT_EQ(Fill(*empty), 0);
}

TEST_F(BuildItemTest, OnlyADoorTurnsAndHidingTurnsItBack) {
  dv::BuildItem* wall = Place(Row(60), Tile(2, 0));
  wall->RotationBuild();
  EXPECT_NEAR(wall->transform().eulerAngles().y, 0, 1e-3f);
  dv::BuildItem* door = Place(Row(54), Tile(3, 0));
  door->RotationBuild();
  EXPECT_NEAR(door->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(door->hpBarObj->transform().eulerAngles().y, 0, 1e-3f) << "the bar does not turn";
  Builder().OffBuildObject(door->buildIndex);
  // The entry goes back to the pool unturned, so the next door shown from it does not inherit the
  // 90 degrees.
  EXPECT_NEAR(door->transform().eulerAngles().y, 0, 1e-3f);
}

TEST_F(BuildItemTest, AMeteorStrikesAStructureWithThreeTimesItsPower) {
  dv::BuildItem* wall = Place(Row(60), Tile(2, 0));
  ASSERT_TRUE(wall);
  Frames(1, 0.05f);
  dv::EffectMngr::instance->SetActiveObject(dv::Meteor::kEffectID, wall->transform().position());
  // 40 frames of 0.05 s give the meteor 2 s to fall and strike.
  Frames(40, 0.05f);
  // A loss of 60 at three times the power means a power of 20.
  EXPECT_FLOAT_EQ(wall->hp, 800 - 60);
}

TEST_F(BuildItemTest, TheRangeSphereHoldsThenFadesAndHides) {
  engine::GameObject* sphere = engine::GameObject::Create("RangeSphere");
  sphere->AddComponent<engine::MeshRenderer>();
  auto* line = sphere->AddComponent<dv::StructRangeLine>();
  sphere->SetActive(false);
  // Hiding and showing again makes the sphere start from a showing, the way it is used in play,
  // with its component already in place.
  sphere->SetActive(true);
  EXPECT_EQ(line->material->color, line->oriColor);
  Seconds(1.4f, kStep);
  EXPECT_EQ(line->material->color, line->oriColor);
  EXPECT_TRUE(sphere->activeSelf());
  // This reaches 1.9 s after the showing and the next wait 2.9 s, so the hold must end between 1.4
  // and 1.9 s and the fade be over by 2.9 s.
  Seconds(0.5f, kStep);
  EXPECT_LT(line->material->color.a, line->oriColor.a);
  Seconds(1.0f, kStep);
  EXPECT_FALSE(sphere->activeSelf());
  EXPECT_EQ(line->material->color, line->fadeColor);
}

}  // namespace
