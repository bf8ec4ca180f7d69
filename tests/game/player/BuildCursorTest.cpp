#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameMngr.h"
#include "game/player/controls/BuildCheckRange.h"
#include "game/building/BuildFixture.h"

namespace {

using engine::Vector3;

class BuildCursor : public dvtest::BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    NewGameStanding();
  }
  static engine::GameObject& Grid() { return *Player().buildGridObj.Get(); }
  static dv::BuildCheckRange& Check() { return *Grid().GetComponent<dv::BuildCheckRange>(); }
  static bool Green() { return Check().gridObjRenderer->material().color == Check().ableColor; }
  // A solid box at `at`, as a rock or a wall stands.
  static engine::GameObject* Block(const Vector3& at, int layer = dv::kNaturalLayer) {
    engine::GameObject* go = engine::GameObject::Create("Block");
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize({0.9f, 1, 0.9f});
    return go;
  }
};

TEST_F(BuildCursor, TheCursorFollowsThePivotOnWholeTilesUnlessAStructureIsHeld) {
  Hold(60, 3);
  Step();
  ASSERT_TRUE(Player().checkingArea);
  ASSERT_TRUE(Grid().activeSelf());
  struct Case {
    Vector3 pivot, cursor;
  };
  const Case cases[] = {
      {{3.5f, 0.2f, -2.5f}, {4, 0, -2}},
      {{2.5f, 0, 0.4f}, {2, 0, 0}},
      {{-0.5f, 0, 1.6f}, {0, 0, 2}},
  };
  engine::Transform& pivot = *Player().buildPivotTr;
  for (const Case& c : cases) {
    // Moving the player moves its pivot: place the player so the pivot lands on the point.
    const Vector3 offset = pivot.position() - Player().transform().position();
    Player().transform().SetPosition(c.pivot - offset);
    Seconds(0.15f, kStep);
    EXPECT_EQ(Player().buildGridTr->position(), c.cursor);
  }
  Player().building = true;
  Player().transform().SetPosition(Player().transform().position() + Vector3(3, 0, 0));
  Seconds(0.3f, kStep);
  EXPECT_EQ(Player().buildGridTr->position(), cases[2].cursor) << "still while a structure is held";
  Player().building = false;
  Hold(-1);
  Step();
  EXPECT_FALSE(Player().checkingArea);
  EXPECT_FALSE(Grid().activeSelf());
}

TEST_F(BuildCursor, TheSpotIsTakenWhileAColliderIsInside) {
  Hold(60, 3);
  Step();
  Player().building = true;  // keep the cursor where it is
  const Vector3 at = Player().buildGridTr->position();
  Step(2);
  EXPECT_TRUE(Player().ableBuild) << "empty ground, the player and drops leave it free";
  EXPECT_TRUE(Green());

  engine::GameObject* rock = Block(at);
  Step(2);
  EXPECT_FALSE(Player().ableBuild);
  EXPECT_FALSE(Green());
  rock->transform().SetPosition(at + Vector3(3, 0, 0));
  Step(2);
  EXPECT_TRUE(Player().ableBuild);

  // Two inside: one leaving frees the spot until the other's next stay.
  rock->transform().SetPosition(at);
  engine::GameObject* wall = Block(at, dv::kStructureLayer);
  Step(2);
  ASSERT_FALSE(Player().ableBuild);
  wall->SetActive(false);
  Step(3);
  EXPECT_FALSE(Player().ableBuild) << "the rock's stay takes it again";

  // A blocker hidden without a leave: free within half a second.
  rock->transform().SetPosition(at + Vector3(3, 0, 0));
  Step(2);
  wall->SetActive(true);
  Step(2);
  ASSERT_FALSE(Player().ableBuild);
  engine::Physics::IgnoreLayerCollision(dv::kBuildGridLayer, dv::kStructureLayer);  // no leave event reaches it
  wall->SetActive(false);
  Seconds(0.6f, kStep);
  engine::Physics::IgnoreLayerCollision(dv::kBuildGridLayer, dv::kStructureLayer, false);
  EXPECT_TRUE(Player().ableBuild);
  EXPECT_FALSE(Check().areaChecking);

  // Hiding and showing the grid frees the spot, whatever was inside.
  rock->transform().SetPosition(at);
  Step(2);
  ASSERT_FALSE(Player().ableBuild);
  Grid().SetActive(false);
  Grid().SetActive(true);
  EXPECT_TRUE(Player().ableBuild);
  EXPECT_FALSE(Check().areaChecking);
}

TEST_F(BuildCursor, ConstructingPlacesTheHeldItemOrRefuses) {
  Hold(46, 3);  // stackable campfires
  Step();
  Player().building = true;
  Field().SetEmptyTilePosition(Player().buildGridTr->position().x, Player().buildGridTr->position().z, false);
  Step(2);
  ASSERT_TRUE(Player().ableBuild);
  dv::feedback::ClearRecord();
  EXPECT_TRUE(Player().ConstructBuilding());
  EXPECT_EQ(Bag().HeldItem().itemValue, 2) << "one of the stack";
  EXPECT_EQ(Count("FinishBuild"), 1);
  EXPECT_FALSE(Free(Player().buildGridTr->position()));

  // The new campfire stands on the spot now.
  Step(2);
  EXPECT_FALSE(Player().ableBuild);
  dv::feedback::ClearRecord();
  EXPECT_FALSE(Player().ConstructBuilding());
  EXPECT_EQ(Count("ShowMessage 25"), 0) << "no message of its own";
  EXPECT_FALSE(Player().building);

  // Past the power budget: message 25, the item stays.
  Player().transform().SetPosition(Player().transform().position() + Vector3(0, 0, 4));
  Player().building = false;
  Hold(78);  // a tower of 50 power against 20
  Seconds(0.2f, kStep);
  Player().building = true;
  Step(2);
  ASSERT_TRUE(Player().ableBuild);
  dv::feedback::ClearRecord();
  EXPECT_FALSE(Player().ConstructBuilding());
  EXPECT_EQ(Count("ShowMessage 25"), 1);
  EXPECT_EQ(Bag().HeldItem().itemID, 78);

  // A single tent leaves its slot empty.
  Hold(45);
  Step(2);
  Player().building = true;
  EXPECT_TRUE(Player().ConstructBuilding());
  EXPECT_EQ(Bag().HeldItem().itemID, -1);

  // In the fever zone nothing is placed.
  Hold(60, 2);
  Step(2);
  Player().building = true;
  Game().curZone = dv::GameMngr::Zone::Fever;
  Player().ableBuild = true;
  EXPECT_FALSE(Player().ConstructBuilding());
  Game().curZone = dv::GameMngr::Zone::Field;
  EXPECT_EQ(Bag().HeldItem().itemValue, 2);
}

TEST_F(BuildCursor, NearBuildPosTriesTheEightNeighboursInOrder) {
  const Vector3 home = Tile(0, 0);
  auto fill = [&](int dx, int dz, bool filled) {
    Field().SetEmptyTilePosition(home.x + static_cast<float>(dx), home.z + static_cast<float>(dz), filled);
  };
  for (const auto& [dx, dz] : dv::PlayerCtrl::eightAngles) fill(dx, dz, true);
  fill(0, 1, false);
  EXPECT_EQ(Player().NearBuildPos(home), home + Vector3(0, 0, 1));
  fill(0, 1, true);
  fill(-1, -1, false);
  EXPECT_EQ(Player().NearBuildPos(home), home + Vector3(-1, 0, -1)) << "the last of the eight";
  fill(-1, -1, true);
  EXPECT_EQ(Player().NearBuildPos(home), home + Vector3(0, 0.05f, 0.5f)) << "all blocked";
  // A filled tile under a blocking structure is taken, as the ray meets layer 23.
  engine::GameObject* wall = Block(home + Vector3(1, 0, 0), dv::kStructureLayer);
  engine::Physics::SyncTransforms();
  EXPECT_EQ(Player().NearBuildPos(home), home + Vector3(1, 0, 0));
  wall->SetActive(false);

  // In the cave, ground tagged "DIRT" is accepted.
  const Vector3 cave(300, 0, 0);
  engine::GameObject* dirt = Block(cave + Vector3(0, -0.5f, 1), dv::kFieldGroundLayer);
  dirt->SetTag("DIRT");
  engine::Physics::SyncTransforms();
  EXPECT_EQ(Player().NearBuildPos(cave), cave + Vector3(0, 0, 1));
}

}  // namespace

namespace {

class BuildCursorStart : public dvtest::BuildFixture {};

TEST_F(BuildCursorStart, TheTrapCharactersFirstHeldItemShowsTheCursor) {
  Handover(0, 0, 4);
  Play(0);
  Seconds(5, kStep);
  EXPECT_EQ(Bag().HeldItem().itemID, 81);
  EXPECT_TRUE(Player().checkingArea);
  EXPECT_TRUE(Player().buildGridObj->activeSelf());
}

}  // namespace
