/*
 * Checks the map of free and filled tiles that the field keeps, and the searches that pick a free
 * tile from it. Tests set up the map by hand: they fill or free single tiles, or fill all and free
 * a few, and then ask a query or a search. With so few tiles left the answer of a random search is
 * certain, so no seed is needed; one last test draws from the ordinary map and checks ranges only.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/building/HomeSystem.h"
#include "support/FieldFixture.h"

namespace {

using engine::Vector3;

class TileMap : public dvtest::FieldFixture {};

// Forest (mapSize 75), its first water pool 6 x 4 round (18, 12).
TEST_F(TileMap, KeysQueriesAndUpdates) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  ASSERT_EQ(field.mapSize, 75);

  // The pool's tiles met the water's box, not the "DIRT" ground: filled, yet a tile.
  EXPECT_FALSE(field.CheckEmptyTilePosition(18, 12));
  EXPECT_TRUE(field.IsTile(18, 12));
  // The last argument is the filled state, so false frees the tile, whatever the method's name
  // suggests.
  field.SetEmptyTilePosition(18, 12, false);
  EXPECT_TRUE(field.CheckEmptyTilePosition(18, 12)) << "a tile filled at the build can be freed";

  // The edge row and column exist and the cover never reaches them.
  EXPECT_TRUE(field.IsTile(75, 0));
  EXPECT_TRUE(field.IsTile(0, -75));
  EXPECT_TRUE(field.CheckEmptyTilePosition(75, 75));
  EXPECT_FALSE(field.IsTile(76, 0));
  EXPECT_FALSE(field.CheckEmptyTilePosition(-76, 0));

  // A coordinate with a fraction, or none at all, names no tile.
  field.SetEmptyTilePosition(3, 2, false);
  // Both neighbours are freed so that rounding 3.5 either way would find a free tile, or fill one
  // in the update below. The query must answer false and the update must leave both alone.
  field.SetEmptyTilePosition(4, 2, false);
  EXPECT_FALSE(field.CheckEmptyTilePosition(3.5f, 2));
  field.SetEmptyTilePosition(3.5f, 2, true);
  EXPECT_TRUE(field.CheckEmptyTilePosition(3, 2));
  EXPECT_TRUE(field.CheckEmptyTilePosition(4, 2));
  // Casting NaN or 1e30 to an int is undefined in C++, so such values have to be refused before
  // any cast.
  EXPECT_FALSE(field.CheckEmptyTilePosition(NAN, 2));
  EXPECT_FALSE(field.CheckEmptyTilePosition(1e30f, 2));
  EXPECT_FALSE(field.CheckEmptyTilePosition(300, 0)) << "the side zones have no tiles";
  EXPECT_TRUE(field.CheckEmptyTilePosition(engine::Vector2(3, 2))) << "the point form answers the same";

  // ConfirmAroundEmpty(10, 10) looks at x 9 to 11 and z 10 and 11 only.
  for (int x = 9; x <= 11; ++x)
    for (int z = 9; z <= 11; ++z) field.SetEmptyTilePosition(static_cast<float>(x), static_cast<float>(z), false);
  // (10, 9) lies in the row at z 9, which is not looked at, so the answer stays true. (11, 11) is
  // a corner that is looked at and turns it false.
  field.SetEmptyTilePosition(10, 9, true);
  EXPECT_TRUE(field.ConfirmAroundEmpty(10, 10));
  field.SetEmptyTilePosition(11, 11, true);
  EXPECT_FALSE(field.ConfirmAroundEmpty(10, 10));

  // A tile whose ray met nothing does not exist: never free, and updates do nothing.
  engine::Find("Ground")->SetActive(false);
  field.GenerateTilePositionList();
  EXPECT_FALSE(field.IsTile(0, 30));
  field.SetEmptyTilePosition(0, 30, false);
  EXPECT_FALSE(field.CheckEmptyTilePosition(0, 30));
  EXPECT_TRUE(field.IsTile(18, 12)) << "the pool's box is still met";
}

// Each row leaves only the listed tiles free and asks one search.
TEST_F(TileMap, SearchesKeepTheirDistancesAndNeverHang) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  dv::HomeSystem& home = *DV().homeSystem;
  engine::GameObject* tent = engine::GameObject::Create("Tent");
  tent->transform().SetPosition({20, 0, 0});

  using Search = std::function<std::optional<Vector3>()>;
  const Search farFromPlayer = [&] { return field.SearchPosFarPC(); };
  // The player's tile comes from rounding halves to the even number: (2.5, 3.5) is tile (2, 4).
  // Rounding 2.5 up to 3 would forbid (3, 4) instead, and both rows that use this search would
  // fail.
  const Search notThePlayersTile = [&] { return field.CheckEmpty(); };
  struct Case {
    const char* name;
    Vector3 player;
    bool withHome;  // the tent at (20, 0, 0) is the home
    std::vector<Vector3> free;
    Search search;
    std::optional<Vector3> expected;
  };
  // Distances are squared and the limits themselves are too near. From the home at (20, 0), the
  // tile (28, 4) is 64 + 16 = 80 away and refused, while (29, 0) is 81 away and taken. Both are
  // far from the player, so only the home decides.
  const Case cases[] = {
      {"squared distance 100 is too near", {0, 0, 0}, false, {{10, 0, 0}}, farFromPlayer, std::nullopt},
      {"101 is far enough", {0, 0, 0}, false, {{10, 0, 0}, {10, 0, 1}}, farFromPlayer, Vector3(10, 0, 1)},
      {"80 from the home is too near", {0, 0, 0}, true, {{28, 0, 4}}, farFromPlayer, std::nullopt},
      {"81 from the home is far enough", {0, 0, 0}, true, {{28, 0, 4}, {29, 0, 0}}, farFromPlayer, Vector3(29, 0, 0)},
      {"without a home its tiles are fine", {0, 0, 0}, false, {{28, 0, 4}}, farFromPlayer, Vector3(28, 0, 4)},
      {"a full field answers none", {0, 0, 0}, false, {}, farFromPlayer, std::nullopt},
      {"never the player's own tile", {2.5f, 0, 3.5f}, false, {{2, 0, 4}}, notThePlayersTile, std::nullopt},
      {"but the one beside it", {2.5f, 0, 3.5f}, false, {{2, 0, 4}, {3, 0, 4}}, notThePlayersTile, Vector3(3, 0, 4)},
      {"the edge row is never drawn", {0, 0, 0}, false, {{75, 0, 0}, {0, 0, 75}}, notThePlayersTile, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovePlayer(c.player);
    if (c.withHome) {
      home.ForceSetHome(tent);
    } else {
      // The home outlives a row, so rows without one must take it away.
      home.CancelHome();
    }
    // Filling comes after the player and the home are set, so anything those steps change in the
    // map is overwritten.
    SetAllTiles(true);
    for (const Vector3& at : c.free) field.SetEmptyTilePosition(at.x, at.z, false);
    EXPECT_EQ(c.search(), c.expected);
  }
}

TEST_F(TileMap, SearchesDrawOnlyFromTheFieldsInnerRange) {
  NewGame(0);
  const int m = Field().mapSize;
  for (int i = 0; i < 300; ++i) {
    const auto far = Field().SearchPosFarPC();
    ASSERT_TRUE(far);
    EXPECT_GE(far->x, -m);
    EXPECT_LT(far->x, m);
    EXPECT_LT(far->z, m);
    // Measured from the origin, so it counts on the player standing at (0, 0) in a new game.
    EXPECT_GT(far->x * far->x + far->z * far->z, 100);
    const auto edge = Field().SearchEmptyPosEdgeMap();
    ASSERT_TRUE(edge);
    // The larger of the two coordinates tells how far out the square ring lies: (50, -10) gives
    // 50. With a map size of 75 the ring runs from 42 to 72, so the neighbours checked below are
    // still on the map.
    const float band = std::max(std::abs(edge->x), std::abs(edge->z));
    EXPECT_GE(band, m - 33.0f);
    EXPECT_LE(band, m - 3.0f);
    EXPECT_TRUE(Field().ConfirmAroundEmpty(static_cast<int>(edge->x), static_cast<int>(edge->z)));
  }
}

}  // namespace
