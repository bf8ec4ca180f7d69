/*
 * Checks how the field is cut into square chunks and which of them show around the player. A
 * position is rounded to a chunk, the chunk and its neighbours become visible, and the natural
 * objects listed for a chunk show and hide with it. The tests force a renewal at once, or move the
 * player and let the checking routine decide by the distance from the last renewal point. The last
 * test switches the chunks off and on again, as the cave does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FieldFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class Chunks : public dvtest::FieldFixture {
 protected:
  // Returns a copy, so a snapshot taken before a move keeps the old state for comparison.
  static std::vector<bool> Visible() {
    std::vector<bool> visible;
    for (const dv::OptimizeTile& tile : FieldFixture::Chunks().allOptiTiles) visible.push_back(tile.visible);
    return visible;
  }
  // Both lists need the same length. Compared with a list of all false, the result is the number
  // of visible chunks.
  static int Changed(const std::vector<bool>& a, const std::vector<bool>& b) {
    int changed = 0;
    for (size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i] ? 1 : 0;
    return changed;
  }
  // Every listed object shows exactly when its chunk does.
  static void ExpectObjectsFollowTheirChunks() {
    const auto& tiles = FieldFixture::Chunks().allOptiTiles;
    for (size_t k = 0; k < tiles.size(); ++k)
      for (const dv::NaturalObject* n : Field().naturalOptiList[k]) {
        ASSERT_EQ(Shown(n), tiles[k].visible) << "chunk " << k;
        ASSERT_EQ(n->optiTileListIndex, static_cast<int>(k));
      }
  }
  // The player jumps; the renewal runs at once, as going home makes it.
  static void Jump(const Vector3& to) {
    MovePlayer(to);
    // The forced call skips the distance check: a jump of only 5 units still sets a new renewal
    // point.
    FieldFixture::Chunks().StartCheckRenewalTiles(true);
  }
};

TEST_F(Chunks, TheFieldIsCutRowByRow) {
  struct Case {
    int level;
    size_t count;
    float edge;
  };
  // Chunks are 25 units wide: 7 x 7 = 49 of them span 175 units, so the edge is at 87.5, and 11 x
  // 11 = 121 span 275, so it is at 137.5.
  for (const Case c : {Case{0, 49, 87.5f}, Case{1, 121, 137.5f}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FreshMachine();
    NewGame(c.level);
    const auto& tiles = FieldFixture::Chunks().allOptiTiles;
    ASSERT_EQ(tiles.size(), c.count);
    EXPECT_EQ(tiles.front().minX, -c.edge);
    EXPECT_EQ(tiles.front().minY, -c.edge);
    EXPECT_EQ(tiles.back().maxX, c.edge);
    // The number of columns on each side of the middle one: 7 / 2 = 3 or 11 / 2 = 5.
    const int n = static_cast<int>(std::sqrt(static_cast<double>(c.count))) / 2;
    for (const dv::OptimizeTile& tile : tiles) {
      const int x = static_cast<int>(tile.posIndex.x), z = static_cast<int>(tile.posIndex.y);
      // Column and row run from -n to n. On the small field chunk (-3, -3) has index 0, (0, 0) has
      // 3 * 7 + 3 = 24 and (3, 3) has 48.
      EXPECT_EQ(tile.index, (z + n) * (2 * n + 1) + (x + n));
      EXPECT_EQ(FieldFixture::Chunks().IndexOfChunk(tile.posIndex), tile.index);
    }
    // This is 15 squared, to be compared with a squared distance.
    EXPECT_EQ(FieldFixture::Chunks().updateDistance, 225);
    ExpectObjectsFollowTheirChunks();
  }
}

TEST_F(Chunks, APositionsChunkRoundsHalvesToEven) {
  NewGame(0);
  // The position is divided by 25 and an exact half goes to the even neighbour: 12.5 gives 0.5 and
  // so 0, 37.5 gives 1.5 and so 2, 62.5 gives 2.5 and so 2.
  const struct {
    float x;
    float column;
  } cases[] = {{12.5f, 0}, {37.5f, 2}, {-12.5f, 0}, {12.6f, 1}, {62.5f, 2}, {-37.5f, -2}, {87.4f, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(FieldFixture::Chunks().ChunkOf({c.x, 0, 0}), Vector2(c.column, 0)) << c.x;
  EXPECT_EQ(FieldFixture::Chunks().IndexOfChunk({4, 0}), -1) << "the small field has no column 4";
}

TEST_F(Chunks, OnlyTheChunksAroundThePlayerShow) {
  NewGame(0);
  // The player's chunk and its eight neighbours make nine.
  EXPECT_EQ(Changed(Visible(), std::vector<bool>(49, false)), 9);

  // At the field's east edge, column 4 does not exist: six chunks show.
  Jump({75, 0, 0});
  // x = 75 is column 3, so columns 2 and 3 remain, with three rows each.
  int shown = 0;
  for (const dv::OptimizeTile& tile : FieldFixture::Chunks().allOptiTiles) {
    if (!tile.visible) continue;
    ++shown;
    EXPECT_GE(tile.posIndex.x, 2);
    EXPECT_LE(std::abs(tile.posIndex.y), 1);
  }
  EXPECT_EQ(shown, 6);
  ExpectObjectsFollowTheirChunks();

  // One chunk east: the western column hides, the new eastern one shows.
  Jump({0, 0, 0});
  const std::vector<bool> before = Visible();
  Jump({25, 0, 0});
  // Three chunks hide and three show; the two columns in common stay as they are.
  EXPECT_EQ(Changed(before, Visible()), 6);
  for (const dv::OptimizeTile& tile : FieldFixture::Chunks().allOptiTiles) {
    if (tile.posIndex.x == -1 || tile.posIndex.x == 2) {
      EXPECT_EQ(tile.visible, tile.posIndex.x == 2 && std::abs(tile.posIndex.y) <= 1);
    }
  }
  ExpectObjectsFollowTheirChunks();
}

TEST_F(Chunks, TheRoutineRenewsOnlyAfterMoreThanFifteenUnits) {
  NewGame(0);
  dv::OptimizeTileMngr& chunks = FieldFixture::Chunks();
  // Sets the renewal point. Both x = -10 and x = 10 round to chunk 0.
  Jump({-10, 0, 0});

  // 20 units within chunk 0: the routine takes the new point but nothing changes.
  std::vector<bool> before = Visible();
  MovePlayer({10, 0, 0});
  PlaySeconds(1.5f);
  EXPECT_EQ(chunks.oldPlayerPos, Vector3(10, 0, 0));
  EXPECT_EQ(Visible(), before);

  // Exactly 15 units, across into chunk 1: not more than 15, so no renewal.
  Jump({5, 0, 0});
  before = Visible();
  // x = 20 rounds to chunk 1, yet 15 squared is 225 and the distance must be greater. At 20.5 it
  // is 15.5 squared, 240.25, and the renewal comes.
  MovePlayer({20, 0, 0});
  PlaySeconds(2.5f);
  EXPECT_EQ(chunks.oldPlayerPos, Vector3(5, 0, 0));
  EXPECT_EQ(Visible(), before);
  // A little farther, and the next pass renews.
  MovePlayer({20.5f, 0, 0});
  PlaySeconds(1.5f);
  EXPECT_EQ(Changed(before, Visible()), 6);
  ExpectObjectsFollowTheirChunks();
}

TEST_F(Chunks, HiddenForTheCaveAndBackAtOnce) {
  NewGame(0);
  dv::OptimizeTileMngr& chunks = FieldFixture::Chunks();
  dv::NaturalObject* tree = FirstShown(Field().treeScriptPool, [](auto&) { return true; });
  ASSERT_NE(tree, nullptr);
  // The damage makes it possible to see below that showing the tree again restores it.
  tree->HurtFromPlayer(5);
  ASSERT_LT(tree->hp, Row(tree->naturalID).maxHp);

  chunks.ForceOffOptimizeTiles();
  EXPECT_FALSE(chunks.checking);
  // The routine must be stopped too, or its next renewal could show chunks while the player is in
  // the cave.
  EXPECT_FALSE(chunks.IsRoutineRunning("CheckOptimizeTiles"));
  EXPECT_EQ(Changed(Visible(), std::vector<bool>(49, false)), 0);
  EXPECT_FALSE(Shown(tree));

  MovePlayer({50, 0, 50});
  chunks.ForceOnOptimizeTiles();
  EXPECT_TRUE(chunks.IsRoutineRunning("CheckOptimizeTiles"));
  // 50 / 25 = 2 on both axes. Columns and rows 1 to 3 all exist on the small field, so nine chunks
  // show.
  EXPECT_EQ(chunks.oldTilePos, Vector2(2, 2));
  EXPECT_EQ(Changed(Visible(), std::vector<bool>(49, false)), 9);
  ExpectObjectsFollowTheirChunks();

  // Shown again, the tree has its full hit points.
  MovePlayer({0, 0, 0});
  // Switching on while already on renews again from the player's new position.
  chunks.ForceOnOptimizeTiles();
  EXPECT_TRUE(Shown(tree));
  EXPECT_EQ(tree->hp, Row(tree->naturalID).maxHp);
}

}  // namespace
