// Grids built from the scene's colliders, and obstacles that carve them while
// they are on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NavTestScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/FrameLoop.h"
#include "support/Headless.h"

using namespace engine;
using dvtest::MakeField;
using dvtest::PlaceStructure;

namespace {

// Makes a plain box collider with no obstacle component, so it can affect a grid only when a
// surface is built over it. The batch stays open until the function returns, by which time the
// position, layer, size and trigger flag are set.
GameObject* PlaceBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
  ConstructionBatch batch;
  auto* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->SetLayer(layer);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

// Both fixtures add nothing to the headless setup; they just sort the tests into two groups by
// name.
class NavSurfaceTest : public dvtest::Headless {};
class NavObstacleTest : public dvtest::Headless {};

}  // namespace

TEST_F(NavSurfaceTest, BuiltFromTheGroundAndTheSolidCollidersShownAtThatMoment) {
  // A ground of 21 tiles under a surface of 41: only the middle is walkable.
  {
    ConstructionBatch batch;
    // The ground reaches 10.5 from the origin and the surface below reaches 20.5, which leaves a
    // band that is on the grid but has no ground under it.
    GameObject::Create("Ground")->AddComponent<GroundCollider>()->SetSize(Vector2(21.0f));
  }
  PlaceBox("Rock", Vector3(5, 0.5f, 5), Vector3(1));
  PlaceBox("Trigger", Vector3(-5, 0.5f, 5), Vector3(1), 0, true);
  // Spans heights 3 to 4, overhead. The slab after it spans -1.5 to -0.5, wholly under the ground.
  PlaceBox("Beam overhead", Vector3(0, 3.5f, -5), Vector3(1));
  PlaceBox("Sunk slab", Vector3(-5, -1.0f, -5), Vector3(1));
  PlaceBox("Masked out", Vector3(8, 0.5f, 0), Vector3(1), 9);
  {
    ConstructionBatch batch;
    auto* go = GameObject::Create("Ball");
    go->transform().SetPosition(Vector3(-8, 0.5f, 0));
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
  }
  auto* door = PlaceStructure(5, -5, "Door");
  door->SetEnabled(false);  // an open door: its own collider is never baked
  auto* walker = dvtest::PlaceAgent(Vector3(-3, 0, -3));
  // Gives the agent a solid collider where it stands. If it were baked, the agent would block its
  // own cell.
  walker->gameObject().AddComponent<BoxCollider>();

  NavSurface* surface;
  {
    ConstructionBatch batch;
    auto* go = GameObject::Create("NavSurface");
    surface = go->AddComponent<NavSurface>();
    surface->SetSize(Vector2(41.0f));
    // All layers but 9, the one the masked box was put on. Size and mask are both set while the
    // batch is open, and the grid is expected to reflect them.
    surface->SetLayerMask(~(1u << 9));
  }
  // Comes after the surface's batch has closed, so the grid already exists and must not know of
  // this box until it is rebuilt.
  PlaceBox("Placed later", Vector3(0, 0.5f, 8), Vector3(1));
  NavGrid* grid = surface->grid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(Navigation::Get().GridAt(Vector3(0.0f)), grid);
  // 41 units at two cells a unit make 82.
  EXPECT_EQ(grid->width(), 82);

  struct Case {
    const char* name;
    Vector3 point;
    bool walkable;
  };
  const Case cases[] = {
      {"open ground", {2, 0, 2}, true},
      {"under a solid box", {5, 0, 5}, false},
      {"beside it, on the next tile", {6, 0, 5}, true},
      {"a trigger", {-5, 0, 5}, true},
      {"under a box above agent height", {0, 0, -5}, true},
      {"over a box below the ground", {-5, 0, -5}, true},
      {"a layer outside the mask", {8, 0, 0}, true},
      {"a sphere", {-8, 0, 0}, false},
      {"an obstacle's own collider, obstacle off", {5, 0, -5}, true},
      {"an agent's collider", {-3, 0, -3}, true},
      {"a box placed after the build", {0, 0, 8}, true},
      {"off the ground", {15, 0, 0}, false},
      {"off the surface", {30, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(grid->IsWalkable(c.point), c.walkable) << c.name;

  // Rebuilding reads the colliders as they are now.
  surface->Rebuild();
  // The grid is asked for again instead of using the earlier pointer, since the rebuild may have
  // put another in its place. The door is still off, so its cells stay free.
  EXPECT_FALSE(surface->grid()->IsWalkable(Vector3(0, 0, 8)));
  EXPECT_TRUE(surface->grid()->IsWalkable(Vector3(5, 0, -5)));

  // Hiding the surface removes its grid.
  surface->gameObject().SetActive(false);
  EXPECT_EQ(surface->grid(), nullptr);
  EXPECT_EQ(Navigation::Get().GridAt(Vector3(0.0f)), nullptr);
}

TEST_F(NavSurfaceTest, RefusesSettingsThatCannotMakeAGrid) {
  // No area, a negative side, far too many cells and a side that is not a number. At half a unit a
  // cell, a million units a side would be 4 million million cells, beyond what a 32-bit index can
  // number.
  const Vector2 sizes[] = {Vector2(0.0f), Vector2(-5.0f, 10.0f), Vector2(1e6f), Vector2(std::nanf(""), 1.0f)};
  for (const Vector2& size : sizes) {
    ConstructionBatch batch;
    auto* surface = GameObject::Create("NavSurface")->AddComponent<NavSurface>();
    surface->SetSize(size);
  }
  // The surfaces themselves still exist after the refusal; it shows as a null grid, an entry in
  // the log and nothing registered with `Navigation`.
  for (NavSurface* s : World::Get().FindObjectsOfType<NavSurface>()) EXPECT_EQ(s->grid(), nullptr);
  EXPECT_TRUE(Navigation::Get().grids().empty());
  EXPECT_TRUE(LoggedContaining("no grid built"));
}

TEST_F(NavSurfaceTest, SideZonesHaveGridsOfTheirOwn) {
  MakeField(41);
  MakeField(61, Vector3(300, 0, 0));
  MakeField(61, Vector3(500, 0, 0));
  ASSERT_EQ(Navigation::Get().grids().size(), 3u);
  NavGrid* fever = Navigation::Get().GridAt(Vector3(300, 0, 10));
  ASSERT_NE(fever, nullptr);
  EXPECT_NE(fever, Navigation::Get().GridAt(Vector3(0.0f)));
  // The first field ends at x = 20.5 and the second begins at 269.5, so this point lies between
  // them and belongs to neither.
  EXPECT_EQ(Navigation::Get().GridAt(Vector3(200, 0, 0)), nullptr);

  NavPath path;
  EXPECT_TRUE(Navigation::Get().CalculatePath(Vector3(300, 0, 0), Vector3(310, 0, 20), path));
  EXPECT_EQ(path.status(), NavPathStatus::Complete);
  // Grids do not join: from the field the zone is out of reach.
  EXPECT_TRUE(Navigation::Get().CalculatePath(Vector3(0.0f), Vector3(300, 0, 0), path));
  EXPECT_EQ(path.status(), NavPathStatus::Partial);
  // The call returns true for a partial path as well. The path runs to the first field's east
  // edge, 41 / 2 = 20.5, the nearest it can come to the other zone.
  EXPECT_NEAR(path.corners().back().x, 20.5f, 0.01f);
  // From nowhere there is no path.
  EXPECT_FALSE(Navigation::Get().CalculatePath(Vector3(200, 0, 0), Vector3(0.0f), path));
  // The same `path` still held the partial result, so this also shows that a failed call
  // overwrites the old status.
  EXPECT_EQ(path.status(), NavPathStatus::Invalid);
}

TEST_F(NavSurfaceTest, FrameLoopResetForgetsEverything) {
  MakeField();
  PlaceStructure(3, 3);
  // The request is left waiting on purpose: no frame runs before the reset, so there is something
  // in the queue to forget.
  dvtest::PlaceAgent(Vector3(0.0f))->SetDestination(Vector3(5, 0, 5));
  FrameLoop::ResetAll();
  EXPECT_TRUE(Navigation::Get().grids().empty());
  EXPECT_EQ(Navigation::Get().pendingRequests(), 0u);
  // A new scene's navigation starts clean.
  MakeField();
  // The new field covers the same ground, so a carving left over from the old structure at (3, 3)
  // would show up here.
  EXPECT_TRUE(Navigation::Get().GridAt(Vector3(3, 0, 3))->IsWalkable(Vector3(3, 0, 3)));
}

TEST_F(NavObstacleTest, CarvesWhileOnAndFreesWhenOffHiddenMovedOrGone) {
  MakeField();
  NavObstacle* obstacle = PlaceStructure(10, 0);
  const Vector3 from(-10, 0, 0), goal(10, 0, 0);
  // The steps run in order on one obstacle, and each starts from the state the one before left.
  // Reordering them changes what to expect.
  struct Step {
    const char* name;
    std::function<void()> act;
    NavPathStatus status;
    float endX;  // where the path from the west ends
  };
  // A path from the west ends at the obstacle's near face: 10 - 0.5 = 9.5 for one tile and 10 -
  // 1.5 = 8.5 for three. Moving back still gives 8.5, as the larger size is kept. Only the last
  // step runs a frame; the others must change the grid at once, before the next path is asked for.
  const Step steps[] = {
      {"placed: the goal's tile is carved", [] {}, NavPathStatus::Partial, 9.5f},
      {"switched off", [&] { obstacle->SetEnabled(false); }, NavPathStatus::Complete, 10.0f},
      {"switched on", [&] { obstacle->SetEnabled(true); }, NavPathStatus::Partial, 9.5f},
      {"hidden", [&] { obstacle->gameObject().SetActive(false); }, NavPathStatus::Complete, 10.0f},
      {"shown", [&] { obstacle->gameObject().SetActive(true); }, NavPathStatus::Partial, 9.5f},
      {"grown to three tiles", [&] { obstacle->SetSize(Vector3(3, 2, 3)); }, NavPathStatus::Partial, 8.5f},
      {"moved away", [&] { obstacle->transform().SetPosition(Vector3(5, 0, 5)); }, NavPathStatus::Complete, 10.0f},
      {"moved back", [&] { obstacle->transform().SetPosition(Vector3(10, 0, 0)); }, NavPathStatus::Partial,
       8.5f},
      {"destroyed", [&] { Destroy(&obstacle->gameObject()); Frames(1); }, NavPathStatus::Complete, 10.0f},
  };
  // Fetched once for all the steps: obstacles change the grid in place and do not replace it.
  NavGrid* grid = Navigation::Get().GridAt(goal);
  for (const Step& s : steps) {
    s.act();
    NavPath path;
    ASSERT_TRUE(Navigation::Get().CalculatePath(from, goal, path)) << s.name;
    EXPECT_EQ(path.status(), s.status) << s.name;
    EXPECT_NEAR(path.corners().back().x, s.endX, 0.01f) << s.name;
    EXPECT_NEAR(path.corners().back().z, 0.0f, 0.01f) << s.name;
    dvtest::ExpectWalkable(*grid, path, s.name);
  }
  EXPECT_TRUE(grid->IsWalkable(Vector3(5, 0, 5))) << "the moved obstacle's old place is free again";
}

TEST_F(NavObstacleTest, OverlappingObstaclesFreeTheirCellsOnlyWhenBothAreOff) {
  MakeField();
  NavObstacle* a = PlaceStructure(4, 0);
  NavObstacle* b = PlaceStructure(4, 0);
  NavGrid* grid = Navigation::Get().GridAt(Vector3(4, 0, 0));
  // Each obstacle counts the four half-unit cells of its own tile, even though the other one
  // carves the same cells.
  EXPECT_EQ(a->carvedCells(), 4u);
  a->SetEnabled(false);
  EXPECT_FALSE(grid->IsWalkable(Vector3(4, 0, 0)));
  b->SetEnabled(false);
  EXPECT_TRUE(grid->IsWalkable(Vector3(4, 0, 0)));
  EXPECT_EQ(a->carvedCells(), 0u);
}

TEST_F(NavObstacleTest, AClosedDoorShutsAWalledYardAndAnOpenOneLetsThrough) {
  MakeField();
  // A yard of walls two tiles round the origin with a door in its east side.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dz = -2; dz <= 2; ++dz)
      if ((std::abs(dx) == 2 || std::abs(dz) == 2) && !(dx == 2 && dz == 0))
        PlaceStructure(static_cast<float>(dx), static_cast<float>(dz), "Wall");
  NavObstacle* door = PlaceStructure(2, 0, "Door");
  // The yard's outer faces are all 2.5 from the origin, so the first check measures the distance
  // to the centre and does not care at which face the path ends.
  const Vector3 outside(10, 0, 3), inside(0, 0, 0);
  NavGrid* grid = Navigation::Get().GridAt(inside);

  NavPath path;
  ASSERT_TRUE(Navigation::Get().CalculatePath(outside, inside, path));
  EXPECT_EQ(path.status(), NavPathStatus::Partial);
  EXPECT_NEAR(dvtest::FlatDistance(path.corners().back(), inside), 2.5f, 0.01f) << "stops at the wall's face";

  door->SetEnabled(false);
  ASSERT_TRUE(Navigation::Get().CalculatePath(outside, inside, path));
  EXPECT_EQ(path.status(), NavPathStatus::Complete);
  dvtest::ExpectWalkable(*grid, path, "through the door");

  // The field's grid built after the obstacles were placed takes their carving too.
  door->SetEnabled(true);
  auto* surface = World::Get().FindObjectOfType<NavSurface>();
  // The walls and the door are already standing, so no obstacle changes after this to set off a
  // carving. The new grid has to pick them up by itself as it is built.
  surface->Rebuild();
  EXPECT_FALSE(surface->grid()->IsWalkable(Vector3(2, 0, 0)));
  EXPECT_FALSE(surface->grid()->IsWalkable(Vector3(-2, 0, 1)));
}
