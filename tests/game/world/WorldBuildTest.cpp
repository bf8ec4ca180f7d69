/*
 * Checks how a new or continued game covers the field with trees, rocks, boxes, a faction flag and
 * billboards. The first tests look at a whole build and compare the object pools with the level's
 * tables, the tile map and the chunks that show or hide objects. The Covering tests then run the
 * covering pass again over a small window, where the number of bare tiles can be worked out
 * exactly. The last test checks the weighted draws that choose the kinds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/building/BuildMngr.h"
#include "game/building/HomeSystem.h"
#include "game/creatures/NPCMngr.h"
#include "support/FieldFixture.h"

namespace {

using engine::Vector3;
using Type = dv::Natural::NaturalType;

class WorldBuild : public dvtest::FieldFixture {
 protected:
  static std::set<int> IdsOf(const std::vector<dv::BalanceMngr::TypeAndPer>& table) {
    std::set<int> ids;
    for (const auto& row : table) ids.insert(row.naturalID);
    return ids;
  }
  static bool AnyAt(int x, int z) {
    for (const auto* pool : {&Field().treeScriptPool, &Field().rockScriptPool})
      for (const dv::NaturalObject* n : *pool) {
        const Vector3 at = n->transform().position();
        if (at.x == static_cast<float>(x) && at.z == static_cast<float>(z)) return true;
      }
    return false;
  }
};

TEST_F(WorldBuild, ANewGameCoversTheFieldByTheLevelsTables) {
  struct Case {
    int level;
    uint32_t seed;
  };
  for (const Case c : {Case{0, 11}, Case{1, 29}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FreshMachine();
    // Seeded directly before the game is built, so the build's draws and the counts below repeat
    // from run to run.
    engine::Random::InitState(c.seed);
    NewGame(c.level);
    dv::NaturalMngr& field = Field();
    const dv::BalanceMngr& balance = *DV().balanceMngr;
    const int m = field.mapSize;

    // About (percentNatural - 1) / 99 of the free tiles, a share (ratioRock + 1) / 100 of them rocks.
    const size_t trees = field.treeScriptPool.size(), rocks = field.rockScriptPool.size();
    // The covered range is -m to m - 1 on both axes, 2m tiles a side: 150 x 150 = 22500 for a size
    // of 75. Tiles filled before the covering, such as a pool's, are counted as well, so the true
    // number may fall further below the estimate than above it.
    const double tiles = 4.0 * m * m;
    const double expected = tiles * (field.percentNatural - 1) / 99;
    EXPECT_GT(static_cast<double>(trees + rocks), expected * 0.85);
    EXPECT_LT(static_cast<double>(trees + rocks), expected * 1.1);
    const double rockShare = static_cast<double>(rocks) / static_cast<double>(trees + rocks);
    EXPECT_NEAR(rockShare, (field.ratioRock + 1) / 100, 0.05);

    // Kinds from the level's tables only; each object on a filled tile, in its chunk's state.
    const std::set<int> treeIds = IdsOf(balance.treeTypeAndPer), rockIds = IdsOf(balance.rockTypeAndPer);
    const Vector3 player = DV().playerTr->position();
    for (const auto* pool : {&field.treeScriptPool, &field.rockScriptPool})
      for (const dv::NaturalObject* n : *pool) {
        const Vector3 at = n->transform().position();
        EXPECT_TRUE((pool == &field.treeScriptPool ? treeIds : rockIds).contains(n->naturalID));
        // The row and column at m are tiles but are never covered, hence less than m and not up to
        // it.
        EXPECT_LT(at.x, m);
        EXPECT_LT(at.z, m);
        EXPECT_FALSE(at.x == std::round(player.x) && at.z == std::round(player.z));
        EXPECT_FALSE(TileFree(at));
        EXPECT_TRUE(n->isLive);
        // Has to hold before the next line, which uses the object's chunk index to read the list
        // of chunks.
        ASSERT_TRUE(InChunkList(*n));
        // Trees and rocks follow their chunk: in a hidden chunk they exist and are live but not
        // shown. The boxes below must be shown wherever they are.
        EXPECT_EQ(Shown(n), Chunks().allOptiTiles[static_cast<size_t>(n->optiTileListIndex)].visible);
      }

    ASSERT_EQ(field.boxScriptPool.size(), static_cast<size_t>(balance.specialBoxCount));
    for (const dv::NaturalObject* box : field.boxScriptPool) {
      EXPECT_GE(box->naturalID, 33);
      EXPECT_LE(box->naturalID, 38);
      EXPECT_TRUE(Shown(box));
    }
    ASSERT_TRUE(field.factionFlagObj);
    const auto* flag = field.factionFlagObj->GetComponent<dv::NaturalObject>();
    EXPECT_GE(flag->naturalID, 39);
    EXPECT_LE(flag->naturalID, 41);
    EXPECT_FALSE(TileFree(flag->transform().position()));
    ASSERT_EQ(field.billboardObjPool.size(), 3u);
    for (const dv::NaturalObject* billboard : field.billboardObjPool) {
      EXPECT_EQ(billboard->naturalID, 42);
      EXPECT_FALSE(TileFree(billboard->transform().position()));
    }
    EXPECT_TRUE(field.meteorScriptPool.empty()) << "a new game has no meteors before day 4";
    EXPECT_TRUE(Chunks().IsRoutineRunning("CheckOptimizeTiles"));
  }
}

TEST_F(WorldBuild, ObjectsCarryTheirTagsAndStayOffThePlayersRays) {
  NewGame(0);
  const dv::NaturalMngr& field = Field();
  struct Case {
    const dv::NaturalObject* natural;
    const char* tag;
  };
  const dv::NaturalObject* tree = FirstShown(field.treeScriptPool, [](auto& n) { return Row(n.naturalID).naturalType == Type::Vegetation; });
  const dv::NaturalObject* rock = field.rockScriptPool.front();
  // Boxes and billboards are expected to carry the "Rock" tag as well, although they sit in pools
  // of their own.
  for (const Case& c : {Case{tree, "Vegetation"}, Case{rock, "Rock"}, Case{field.boxScriptPool.front(), "Rock"},
                        Case{field.billboardObjPool.front(), "Rock"}}) {
    ASSERT_NE(c.natural, nullptr);
    EXPECT_EQ(c.natural->gameObject().tag(), c.tag);
    EXPECT_NE(c.natural->GetComponent<engine::Collider>(), nullptr);
    EXPECT_NE(c.natural->meshRender, nullptr);
  }
  // The player and the pet must not stand in the tile map's rays when it is built.
  constexpr uint32_t kRays = engine::LayerMask(10, 11, 12, 15, 22);
  for (engine::GameObject* go : {DV().player, DV().pet.Get()}) {
    // The pet may be missing in a new game, and then only the player is checked.
    if (!go) continue;
    // Inactive children are included, since a collider switched on later would stand in the rays
    // just the same. The mask has one bit for each layer: a collider on layer 12 would give 1 here
    // and fail.
    for (const engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(true))
      EXPECT_EQ((kRays >> c->gameObject().layer()) & 1u, 0u) << c->gameObject().name();
  }
}

// The covering pass run again over a few free tiles with every draw a hit, so
// that each tile it leaves bare is left bare by a rule.
class Covering : public WorldBuild {
 protected:
  struct Window {
    int xLo, xHi, zLo, zHi;  // inclusive
  };
  // Frees only the window's tiles and covers them; the objects made are returned.
  static std::vector<const dv::NaturalObject*> Cover(const Window& w) {
    dv::NaturalMngr& field = Field();
    SetAllTiles(true);
    for (int x = w.xLo; x <= w.xHi; ++x)
      for (int z = w.zLo; z <= w.zHi; ++z)
        field.SetEmptyTilePosition(static_cast<float>(x), static_cast<float>(z), false);
    // The pools still hold what the game's own build made. The covering pass adds to their ends,
    // so everything past these sizes is new.
    const size_t trees = field.treeScriptPool.size(), rocks = field.rockScriptPool.size();
    // At 100 the share (100 - 1) / 99 is 1, so every tile that no rule protects gets an object.
    field.percentNatural = 100;
    field.CreateFirstNaturalObj();
    std::vector<const dv::NaturalObject*> made(field.treeScriptPool.begin() + static_cast<long>(trees),
                                               field.treeScriptPool.end());
    made.insert(made.end(), field.rockScriptPool.begin() + static_cast<long>(rocks), field.rockScriptPool.end());
    return made;
  }
  static bool Covered(const std::vector<const dv::NaturalObject*>& made, int x, int z) {
    return std::any_of(made.begin(), made.end(), [x, z](const dv::NaturalObject* n) {
      const Vector3 at = n->transform().position();
      return at.x == static_cast<float>(x) && at.z == static_cast<float>(z);
    });
  }
};

TEST_F(Covering, ThePlayersTileAndTheFieldsEdgeStayBare) {
  NewGame(0);
  const int m = Field().mapSize;
  MovePlayer({10.5f, 0, -3.5f});  // made whole: (10, -4)
  // The window is 5 x 5, 25 tiles, and only the player's own stays bare, which leaves 24. Its
  // neighbour at (11, -4) shows that nothing round the player is kept free.
  auto made = Cover({8, 12, -6, -2});
  EXPECT_EQ(made.size(), 24u);
  EXPECT_FALSE(Covered(made, 10, -4));
  EXPECT_TRUE(Covered(made, 11, -4));

  // Of the 3 x 3 tiles in this corner, the five with x or z at m stay bare and the other four are
  // covered.
  made = Cover({m - 2, m, m - 2, m});
  EXPECT_EQ(made.size(), 4u);
  for (int i = m - 2; i <= m; ++i) {
    EXPECT_FALSE(Covered(made, m, i));
    EXPECT_FALSE(Covered(made, i, m));
  }
  EXPECT_TRUE(Covered(made, m - 1, m - 1));
  made = Cover({-m, -m + 1, -m, -m + 1});
  EXPECT_EQ(made.size(), 4u) << "the field's first row and column are covered";
}

// A continued game with a home at (10, 10) and 12 structures keeps a clearing of
// radius 5, strictly inside; a hidden home flag keeps none.
TEST_F(Covering, AContinuedGameKeepsAClearingRoundTheHome) {
  for (const bool flagShown : {true, false}) {
    SCOPED_TRACE(flagShown ? "home flag shown" : "home flag hidden");
    FreshMachine();
    SavedSlot(Slot(0), 2, 300);
    Handover(1, 0);
    Play(0);
    // The clearing is a matter for continued games, so a slot that had started a new game would
    // test nothing.
    ASSERT_TRUE(Game().loadLevel);
    engine::GameObject* tent = engine::GameObject::Create("Tent");
    tent->transform().SetPosition({10, 0, 10});
    for (int i = 0; i < 12; ++i) dv::BuildMngr::instance->buildObjPool.emplace_back(engine::GameObject::Create("Built"));
    dv::HomeSystem& home = *DV().homeSystem;
    home.ForceSetHome(tent);
    ASSERT_TRUE(home.homeFlag.IsShown());
    // Only the flag is hidden and the home stays set, so the second round shows that the clearing
    // depends on the flag.
    if (!flagShown) home.homeFlag->SetActive(false);

    const auto made = Cover({4, 16, 4, 16});
    int bare = 0;
    for (int x = 4; x <= 16; ++x)
      for (int z = 4; z <= 16; ++z) bare += Covered(made, x, z) ? 0 : 1;
    // The window has 13 x 13 tiles. Less than 5 from 10 means 6 to 14, nine values on each axis,
    // so 81 are bare. The distance counts for each axis alone: the clearing is a square, and its
    // corner (14, 14) is bare too. With the flag hidden, 0 also shows that the player's tile lies
    // outside the window.
    EXPECT_EQ(bare, flagShown ? 81 : 0);
    for (int i = 6; i <= 14; ++i) {
      EXPECT_TRUE(Covered(made, 5, i));
      EXPECT_TRUE(Covered(made, 15, i));
      EXPECT_TRUE(Covered(made, i, 5));
      // 14 is the last bare column, next to the covered one at 15, so this pins the limit from the
      // inside.
      EXPECT_EQ(Covered(made, 14, i), !flagShown);
    }
  }
}

TEST_F(WorldBuild, WeightedPicksFollowTheRunningSums) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  // The tables are summed in place, once: the first row holds the total.
  const auto& trees = DV().balanceMngr->treeTypeAndPer;
  // Each row ends up holding its own weight plus those of all rows after it. The last keeps its 4,
  // the one before has 6 + 4 = 10, and the first reaches 261.
  EXPECT_EQ(trees.front().per, 70 + 60 + 7 + 2 + 40 + 30 + 20 + 20 + 2 + 6 + 4);
  EXPECT_EQ(trees.back().per, 4);
  // One more than the sum, as with the 91 for meteors and the 101 for boxes below.
  EXPECT_EQ(field.treeTotalPer, trees.front().per + 1);
  // `trees` is a reference into the live table, so a second summing would show in it at once.
  field.FirstInitValue();
  EXPECT_EQ(trees.front().per, 261) << "a second call must not sum again";
  EXPECT_EQ(field.meteorTotalPer, 91);
  EXPECT_EQ(field.specialBoxPer, 101);

  std::map<int, int> meteors, boxes, flags;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) {
    ++meteors[field.RandomMeteorChoice()];
    ++boxes[field.RandomBoxChoice()];
    ++flags[field.RandomFactionFlagChoice()];
  }
  // Asking the map for an id that was never drawn adds it with 0, so a missing kind gives a share
  // of 0 and fails the check. That is also why the map can't be const.
  auto share = [](std::map<int, int>& counts, int id) { return counts[id] * 100.0 / kDraws; };
  // With 30000 draws, a share near a third strays by about 0.27 points as its standard deviation,
  // so a tolerance of 1.5 is more than five times that and chance alone hardly ever fails it.
  for (int id : {19, 20, 21}) EXPECT_NEAR(share(meteors, id), 33.3, 1.5) << id;
  const std::pair<int, double> boxShares[] = {{33, 20}, {34, 20}, {35, 20}, {36, 15}, {37, 15}, {38, 10}};
  for (auto [id, expected] : boxShares) EXPECT_NEAR(share(boxes, id), expected, 1.5) << id;
  const std::pair<int, double> flagShares[] = {{39, 30}, {40, 40}, {41, 30}};
  for (auto [id, expected] : flagShares) EXPECT_NEAR(share(flags, id), expected, 1.5) << id;
}

}  // namespace
