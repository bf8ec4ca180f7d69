// The grid on its own: path search, partial paths, straight lines, carving and
// the cells a shape covers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/nav/NavGrid.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

// 20 x 20 cells of one unit from the origin: cell (x, z) is the square from
// (x, z) to (x + 1, z + 1).
NavGrid MakeGrid() { return NavGrid(Vector2(0.0f), Vector2(20.0f), 1.0f, 0.0f); }

// Cells are numbered row by row along x, so on a grid 20 wide the cell (3, 2) is 2 x 20 + 3 = 43.
// This sets a fixed block, which is kept apart from the carvings that obstacles add and take away.
void Block(NavGrid& grid, int x, int z) { grid.SetBlocked(z * grid.width() + x, true); }
// Both ends are included: from 8 to 10 is three cells, covering 8 to 11 in units.
void BlockRect(NavGrid& grid, int x0, int z0, int x1, int z1) {
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) Block(grid, x, z);
}
// A point at height 0, the height the grids here are made with.
Vector3 P(float x, float z) { return Vector3(x, 0.0f, z); }

}  // namespace

TEST(NavGridTest, PathsCompletePartialAndInvalid) {
  struct Case {
    const char* name;
    std::function<void(NavGrid&)> setup;
    Vector3 from, to;
    NavPathStatus status;
    bool checkEnd;
    Vector3 end;  // where the path must end, when checked
    float minLength, maxLength;
  };
  const float nan = std::nanf("");
  // Bounds are worked out from the geometry. The open leg spans 17 by 9, which is 19.235 long. The
  // wall in column 10 reaches z = 16, so the way round is about 11.4 + 1 + 11.4 = 23.8. A start on
  // the blocked cell (3, 3) counts from that cell's edge at x = 4, giving 6.5 and not 7. Between
  // the two diagonal blocks the straight gap is 1.41 long, so a minimum of 2.5 proves that the
  // path went round.
  const Case cases[] = {
      {"open ground, one straight leg", [](NavGrid&) {}, P(1.5f, 1.5f), P(18.5f, 10.5f), NavPathStatus::Complete,
       true, P(18.5f, 10.5f), 19.23f, 19.24f},
      {"round a wall", [](NavGrid& g) { BlockRect(g, 10, 0, 10, 15); }, P(5.5f, 5.5f), P(15.5f, 5.5f),
       NavPathStatus::Complete, true, P(15.5f, 5.5f), 21.5f, 26.0f},
      {"goal on a blocked block ends at its face", [](NavGrid& g) { BlockRect(g, 12, 8, 14, 10); }, P(2.5f, 9.5f),
       P(13.5f, 9.5f), NavPathStatus::Partial, true, P(12.0f, 9.5f), 9.4f, 9.6f},
      {"goal shut in by walls ends outside them", [](NavGrid& g) {
         // Two full rows and the two columns between them close a ring round cells 14 to 16. The
         // goal's own cell stays free but cannot be reached, unlike the case before, where the
         // goal itself is blocked.
         BlockRect(g, 13, 13, 17, 13); BlockRect(g, 13, 17, 17, 17);
         BlockRect(g, 13, 14, 13, 16); BlockRect(g, 17, 14, 17, 16);
       }, P(2.5f, 15.5f), P(15.5f, 15.5f), NavPathStatus::Partial, true, P(13.0f, 15.5f), 10.4f, 10.6f},
      {"start on a blocked cell steps off it first", [](NavGrid& g) { Block(g, 3, 3); }, P(3.5f, 3.5f),
       P(10.5f, 3.5f), NavPathStatus::Complete, true, P(10.5f, 3.5f), 6.4f, 6.6f},
      {"goal off the grid ends at its edge", [](NavGrid&) {}, P(5.5f, 5.5f), P(30.0f, 5.5f),
       NavPathStatus::Partial, true, P(20.0f, 5.5f), 14.4f, 14.6f},
      {"no corner cut between two diagonal blocks",
       [](NavGrid& g) { Block(g, 5, 5); Block(g, 6, 6); }, P(5.5f, 6.5f), P(6.5f, 5.5f),
       NavPathStatus::Complete, true, P(6.5f, 5.5f), 2.5f, 6.0f},
      {"within one cell", [](NavGrid&) {}, P(1.2f, 1.2f), P(1.7f, 1.8f), NavPathStatus::Complete, true,
       P(1.7f, 1.8f), 0.78f, 0.79f},
      {"start off the grid", [](NavGrid&) {}, P(-5.0f, 5.0f), P(5.5f, 5.5f), NavPathStatus::Invalid, false, {}, 0,
       0},
      {"goal not a number", [](NavGrid&) {}, P(5.5f, 5.5f), P(nan, 5.5f), NavPathStatus::Invalid, false, {}, 0, 0},
      {"nothing walkable", [](NavGrid& g) { BlockRect(g, 0, 0, 19, 19); }, P(5.5f, 5.5f), P(8.5f, 5.5f),
       NavPathStatus::Invalid, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    // The setup blocks cells for good, so each case gets a grid of its own.
    NavGrid grid = MakeGrid();
    c.setup(grid);
    NavPath path;
    EXPECT_EQ(grid.FindPath(c.from, c.to, path), c.status) << c.name;
    EXPECT_EQ(path.status(), c.status) << c.name;
    if (c.status == NavPathStatus::Invalid) {
      // An invalid result must leave no corners behind. The checks that follow read the last
      // corner, so this case goes no further.
      EXPECT_TRUE(path.corners().empty()) << c.name;
      continue;
    }
    ASSERT_GE(path.corners().size(), 2u) << c.name;
    if (c.checkEnd) {
      EXPECT_NEAR(path.corners().back().x, c.end.x, 0.01f) << c.name;
      EXPECT_NEAR(path.corners().back().z, c.end.z, 0.01f) << c.name;
    }
    EXPECT_GE(path.length(), c.minLength) << c.name;
    EXPECT_LE(path.length(), c.maxLength) << c.name;
    for (const Vector3& corner : path.corners()) {
      // An end on a block's face or the grid's rim must still count as standing on the free side,
      // or an agent led there would be on a blocked cell.
      EXPECT_TRUE(grid.IsWalkable(corner)) << c.name << ": corner on a blocked cell";
      EXPECT_EQ(corner.y, 0.0f) << c.name;
    }
    dvtest::ExpectWalkable(grid, path, c.name);
  }
}

TEST(NavGridTest, SmoothedPathsKeepFewCornersAndStayShort) {
  // A field strewn with single blocked cells: the pulled path is nearly the
  // straight distance and turns only where it has to.
  NavGrid grid(Vector2(0.0f), Vector2(200.0f), 1.0f, 0.0f);
  // Blocks fall in cells 5 to 194 both ways, which keeps the start in cell (1, 1) and the goal in
  // cell (198, 150) free. The pattern repeats every 190 steps, so it is 190 different cells that
  // end up blocked.
  for (int i = 0; i < 400; ++i) Block(grid, (i * 37) % 190 + 5, (i * 91) % 190 + 5);
  NavPath path;
  ASSERT_EQ(grid.FindPath(P(1.5f, 1.5f), P(198.5f, 150.5f), path), NavPathStatus::Complete);
  const float straight = Distance(P(1.5f, 1.5f), P(198.5f, 150.5f));
  // The straight distance is about 247, so the detours may add some 7.4 in all. A path that
  // followed cell centres in eight directions would be well over that.
  EXPECT_LT(path.length(), straight * 1.03f);
  EXPECT_LE(path.corners().size(), 12u);
  dvtest::ExpectWalkable(grid, path, "strewn field");
}

TEST(NavGridTest, RandomFieldsReachWhatIsReachableAndComeNearestOtherwise) {
  // Against a plain flood fill: a goal the start's area holds gets a complete
  // path ending on it; any other gets a partial path ending as near to it as
  // the start's area allows. Every leg stays on walkable cells.
  Random::InitState(99);
  // The seed is fixed, so a failing round number leads back to the same field. Blocks may fall on
  // the same cell twice, which only makes the field a little emptier.
  for (int round = 0; round < 150; ++round) {
    NavGrid grid(Vector2(0.0f), Vector2(24.0f), 1.0f, 0.0f);
    const int blocks = Random::Range(40, 220);
    for (int i = 0; i < blocks; ++i) Block(grid, Random::Range(0, 24), Random::Range(0, 24));
    const Vector3 from = P(Random::Range(0.0f, 24.0f), Random::Range(0.0f, 24.0f));
    const Vector3 to = P(Random::Range(0.0f, 24.0f), Random::Range(0.0f, 24.0f));
    const std::string what = "round " + std::to_string(round);
    // The fill needs a walkable cell to spread from. A start on a blocked cell has a case of its
    // own above.
    if (!grid.IsWalkable(from)) continue;

    std::vector<char> reached(grid.cellCount(), 0);
    std::vector<int> queue = {grid.CellAt(from)};
    reached[static_cast<size_t>(queue[0])] = 1;
    // The list serves as queue and result at once: `head` moves along while new cells are added at
    // the back, and at the end it holds the start's whole area. Going by index matters, since
    // adding a cell may move the list's storage.
    for (size_t head = 0; head < queue.size(); ++head) {
      const int c = queue[head], x = c % 24, z = c / 24;
      // Four directions are enough. Paths may not cut past a blocked corner, so a diagonal step
      // needs both cells beside it free, and then two straight steps lead to the same place.
      const int next[4][2] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
      for (auto& n : next) {
        // The sides must be tested before the index is made: x = 24 in row z would otherwise turn
        // into cell 0 of row z + 1.
        if (n[0] < 0 || n[1] < 0 || n[0] >= 24 || n[1] >= 24) continue;
        const int nc = n[1] * 24 + n[0];
        if (!grid.IsWalkable(nc) || reached[static_cast<size_t>(nc)]) continue;
        reached[static_cast<size_t>(nc)] = 1;
        queue.push_back(nc);
      }
    }
    float nearest = Infinity;
    for (int c : queue) {
      const float x = static_cast<float>(c % 24), z = static_cast<float>(c / 24);
      // Distance from the goal to a cell's square, not to its centre. For a goal at x = 5.3 and
      // cell 3, which ends at 4, the x part is 1.3; when the goal lies within the cell's span it
      // is 0. A reachable goal therefore gives a nearest distance of 0, and the same check serves
      // both outcomes.
      nearest = std::min(nearest, std::hypot(std::max({x - to.x, 0.0f, to.x - x - 1}),
                                             std::max({z - to.z, 0.0f, to.z - z - 1})));
    }

    NavPath path;
    const NavPathStatus status = grid.FindPath(from, to, path);
    const bool reachable = grid.IsWalkable(to) && reached[static_cast<size_t>(grid.CellAt(to))];
    ASSERT_EQ(status, reachable ? NavPathStatus::Complete : NavPathStatus::Partial) << what;
    EXPECT_NEAR(dvtest::FlatDistance(path.corners().back(), to), nearest, 2e-3f) << what;
    // A cell on the far side of a wall can be just as near to the goal, so the right distance
    // alone would not show that the path ended within the start's area.
    EXPECT_TRUE(reached[static_cast<size_t>(grid.CellAt(path.corners().back()))]) << what;
    // No path can be shorter than the straight line between its ends; a smaller length would mean
    // that a leg was left out of the sum.
    EXPECT_GE(path.length(), Distance(from, path.corners().back()) - 1e-3f) << what;
    dvtest::ExpectWalkable(grid, path, what);
  }
}

TEST(NavGridTest, StraightLinesNeverCrossOrCutBlockedCells) {
  NavGrid grid = MakeGrid();
  Block(grid, 5, 5);
  struct Case {
    const char* name;
    Vector3 a, b;
    bool clear;
  };
  // The blocked cell spans 5 to 6 both ways. The line from (5.5, 6.5) to (6.5, 5.5) only touches
  // its corner at (6, 6), and that already counts as cutting it, while the same slant through (6,
  // 7) has free cells all round. The slope passes x = 6 at about z = 6.55, clear of the block. A
  // line may end on the block's edge at x = 5 when it comes from outside.
  const Case cases[] = {
      {"through the blocked cell", P(2.5f, 5.5f), P(8.5f, 5.5f), false},
      {"diagonally through it", P(4.5f, 6.5f), P(6.5f, 4.5f), false},
      {"through its corner", P(5.5f, 6.5f), P(6.5f, 5.5f), false},
      {"through a free corner", P(5.5f, 6.5f), P(6.5f, 7.5f), true},
      {"beside it", P(2.5f, 6.5f), P(8.5f, 6.5f), true},
      {"a slope past it", P(2.5f, 7.2f), P(9.5f, 5.9f), true},
      {"ending on its edge from outside", P(2.5f, 5.5f), P(5.0f, 5.5f), true},
      {"a point", P(3.5f, 3.5f), P(3.5f, 3.5f), true},
      {"leaving the grid", P(2.5f, 2.5f), P(-1.0f, 2.5f), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.StraightLine(c.a, c.b), c.clear) << c.name;
    // Corners and edges belong to more than one cell, so a walk from the other end could choose
    // differently. The answer must not depend on the direction.
    EXPECT_EQ(grid.StraightLine(c.b, c.a), c.clear) << c.name << " (backwards)";
  }
}

TEST(NavGridTest, OverlappingCarvingsFreeACellOnlyWhenTheLastGoes) {
  NavGrid grid = MakeGrid();
  // In a grid 20 wide these are cells 1 to 4 of row 1, and cell 23 lies under both carvings.
  const std::vector<int> a = {21, 22, 23}, b = {23, 24};
  Block(grid, 1, 2);  // cell 41: a fixed block
  const std::vector<int> fixed = {41};
  // Read after the fixed block is set, so that the rise measured below comes from the carvings.
  const uint64_t start = grid.version();

  grid.Carve(a);
  grid.Carve(b);
  grid.Carve(fixed);
  EXPECT_GT(grid.version(), start);
  for (int cell : {21, 22, 23, 24, 41}) EXPECT_FALSE(grid.IsWalkable(cell)) << cell;

  // Takes the same list that was carved. Each cell gives up one carving: 21 and 22 had one and
  // become free, 23 had two and keeps one.
  grid.Uncarve(a);
  EXPECT_TRUE(grid.IsWalkable(21));
  EXPECT_TRUE(grid.IsWalkable(22));
  EXPECT_FALSE(grid.IsWalkable(23)) << "still under the second carving";
  EXPECT_FALSE(grid.IsWalkable(24));

  grid.Uncarve(b);
  grid.Uncarve(fixed);
  EXPECT_TRUE(grid.IsWalkable(23));
  EXPECT_TRUE(grid.IsWalkable(24));
  EXPECT_FALSE(grid.IsWalkable(41)) << "a fixed block outlives carvings over it";
}

TEST(NavGridTest, CellsUnderAShape) {
  // Half-tile cells lined up with the tiles' edges: the tile at the origin is
  // four cells.
  const NavGrid grid(Vector2(-10.5f), Vector2(10.5f), 0.5f, 0.0f);
  // Takes full sizes and a turn about the upright axis in degrees. `Finish` comes last, once the
  // shape's other fields are set, and the sphere below keeps to the same order.
  auto box = [](Vector3 centre, Vector3 size, float yaw) {
    detail::WorldShape s;
    s.kind = detail::ShapeKind::Box;
    s.center = centre;
    s.halfExtents = size * 0.5f;
    s.rotation = AngleAxis(yaw, Vector3(0, 1, 0));
    s.Finish();
    return s;
  };
  detail::WorldShape sphere;
  sphere.kind = detail::ShapeKind::Sphere;
  sphere.center = Vector3(0, 1, 0);
  sphere.radius = 0.3f;
  sphere.Finish();
  struct Case {
    const char* name;
    detail::WorldShape shape;
    size_t cells;
  };
  // With cells of 0.5 a tile is 2 by 2, and three in a row are 6 by 2. The turned tile reaches
  // 0.707 from its centre along each axis, so each quarter holds the cell at the centre and its
  // two neighbours but not the next one on the diagonal, whose near corner is 1 away by x + z: 4 x
  // 3 = 12. The high box starts at 3, above the 2.0 passed below.
  const Case cases[] = {
      {"a tile's box: its four cells, not the ones it touches", box({0, 1, 0}, {1, 2, 1}, 0), 4},
      {"three tiles in a row", box({1, 1, 0}, {3, 2, 1}, 0), 12},
      {"a thin door inside half a tile", box({0.25f, 1, 0}, {0.1f, 2, 1}, 0), 2},
      {"the same door turned a quarter", box({0, 1, 0.25f}, {0.1f, 2, 1}, 90), 2},
      {"a tile turned 45 degrees", box({0, 1, 0}, {1, 2, 1}, 45), 12},
      {"a box above the agents' heads", box({0, 3.5f, 0}, {1, 1, 1}, 0), 0},
      {"a sphere on a cell corner", sphere, 4},
      {"a box off the grid", box({30, 1, 0}, {1, 2, 1}, 0), 0},
  };
  for (const Case& c : cases) {
    std::vector<int> cells;
    grid.CellsUnder(c.shape, 0.01f, 2.0f, cells);
    EXPECT_EQ(cells.size(), c.cells) << c.name;
  }
}

TEST(NavGridTest, NearestWalkablePoint) {
  NavGrid grid = MakeGrid();
  BlockRect(grid, 8, 8, 10, 10);
  Vector3 at;
  ASSERT_TRUE(grid.NearestWalkable(P(3.3f, 4.4f), at));
  EXPECT_EQ(at, P(3.3f, 4.4f)) << "a walkable point stays put";
  ASSERT_TRUE(grid.NearestWalkable(P(9.5f, 8.2f), at));
  EXPECT_NEAR(at.x, 9.5f, 1e-3f);
  // The block spans 8 to 11, and from (9.5, 8.2) its near face is only 0.2 away. The point must
  // count as walkable though it lies at the face, so a small offset to the free side is allowed
  // for.
  EXPECT_NEAR(at.z, 8.0f, 2e-3f);
  EXPECT_TRUE(grid.IsWalkable(at));
  ASSERT_TRUE(grid.NearestWalkable(P(25.0f, 4.5f), at)) << "off the grid: its edge";
  EXPECT_NEAR(at.x, 20.0f, 2e-3f);
  BlockRect(grid, 0, 0, 19, 19);
  // With each cell blocked there is no point to give, and the call says so by returning false.
  EXPECT_FALSE(grid.NearestWalkable(P(3.3f, 4.4f), at));
}

// The walkable areas are kept up to date as carvings come and go rather than
// worked out afresh; whatever the order of changes, a path must come out as on
// a grid built with the same carvings from the start. Walls across the grid,
// with and without gaps, split and join the areas.
TEST(NavGridTest, PathsAfterCarvingMatchAGridBuiltAfresh) {
  Random::InitState(3);
  NavGrid kept = MakeGrid();
  std::vector<std::vector<int>> carvings;
  // The fresh grids below have the same width, so these numbers mean the same cell in both.
  auto cell = [&kept](int x, int z) { return z * kept.width() + x; };
  for (int step = 0; step < 400; ++step) {
    // Two steps in three add a carving and one takes one away, so the walls build up over time.
    // With none left a carving is always added, which also keeps the random pick below from an
    // empty list.
    if (carvings.empty() || Random::Range(0, 3) != 0) {
      std::vector<int> cells;
      const bool across = Random::Range(0, 2) == 0;
      const int at = Random::Range(0, 20), from = Random::Range(0, 10), length = Random::Range(1, 21);
      // The gap is drawn over the full width, so it can fall outside the wall and leave it whole.
      // A wall of one cell that is also the gap carves nothing, and an empty list has to be
      // accepted too.
      const int gap = Random::Range(0, 2) == 0 ? Random::Range(0, 20) : -1;
      for (int i = from; i < std::min(20, from + length); ++i)
        if (i != gap) cells.push_back(across ? cell(i, at) : cell(at, i));
      kept.Carve(cells);
      carvings.push_back(cells);
    } else {
      // Any of the carvings may go, not just the latest, so walls that cross are taken away in
      // mixed orders. The list must lose the same one, as the fresh grid is built from it.
      const auto which = static_cast<size_t>(Random::Range(0, static_cast<int>(carvings.size())));
      kept.Uncarve(carvings[which]);
      carvings.erase(carvings.begin() + static_cast<std::ptrdiff_t>(which));
    }
    NavGrid fresh = MakeGrid();
    for (const auto& cells : carvings) fresh.Carve(cells);
    for (int query = 0; query < 3; ++query) {
      // Points are drawn without regard to the walls, so blocked starts and goals out of reach are
      // compared as well as complete paths.
      const Vector3 from = P(Random::Range(0.0f, 20.0f), Random::Range(0.0f, 20.0f));
      const Vector3 to = P(Random::Range(0.0f, 20.0f), Random::Range(0.0f, 20.0f));
      NavPath a, b;
      const NavPathStatus keptStatus = kept.FindPath(from, to, a);
      ASSERT_EQ(keptStatus, fresh.FindPath(from, to, b)) << "step " << step;
      ASSERT_EQ(a.corners().size(), b.corners().size()) << "step " << step;
      // Comparing corner by corner with no tolerance is stricter than comparing lengths: two
      // different routes of equal length would still fail.
      for (size_t i = 0; i < a.corners().size(); ++i)
        ASSERT_EQ(Distance(a.corners()[i], b.corners()[i]), 0.0f) << "step " << step << " corner " << i;
    }
  }
}
