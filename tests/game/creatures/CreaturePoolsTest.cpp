/*
 * Checks the pools that a new game fills and how their creatures get in and out of the field:
 * chunk lists, the position searches, the timed return of a dead animal and the unicorn's
 * appearance. An ordinary animal belongs to one chunk list and is shown with that chunk, whereas
 * the boss, the gold pig and the unicorn are in none and are reached through their own slot
 * indexes. Several tests change live fields of the NPC manager, such as its map size or the spawn
 * chance, to force a rare case.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "game/world/BossSystem.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class CreaturePools : public CreatureFixture {};

TEST_F(CreaturePools, ANewForestGameMakesItsAnimalsInChunksAndTheSpecialThreeInNone) {
  NewGame(0);
  const auto& pool = NPC().animalObjPool;
  // 66 ordinary animals, then the field boss 23, the gold pig and the unicorn.
  ASSERT_EQ(pool.size(), 69u);
  // The total over the lists and the check that each animal is in one list belong together: 66
  // entries for 66 animals leave no room for a stray or doubled entry.
  int listed = 0;
  for (const auto& list : NPC().animalOptiList) listed += static_cast<int>(list.size());
  EXPECT_EQ(listed, 66);
  for (size_t i = 0; i < 66; ++i) {
    SCOPED_TRACE("animal " + std::to_string(i));
    EXPECT_EQ(pool[i]->creature.creatureType, dv::Creature::CreatureType::Animal);
    EXPECT_EQ(pool[i]->index, static_cast<int>(i));
    EXPECT_EQ(InChunkLists(pool[i]), 1);
    // Shown exactly when its chunk is.
    const auto& tile = Chunks().allOptiTiles.at(static_cast<size_t>(pool[i]->optiTileListIndex));
    EXPECT_EQ(Shown(pool[i]), tile.visible);
  }
  struct Special {
    int slot;
    int id;
  };
  for (const Special& s : {Special{NPC().fieldBossIndex, 23}, Special{NPC().goldPigIndex, 22},
                           Special{NPC().unicornIndex, 45}}) {
    SCOPED_TRACE("creature " + std::to_string(s.id));
    // Special slots come after the ordinary ones; the check also stops an unset negative index
    // before it is cast to size_t.
    ASSERT_GE(s.slot, 66);
    EXPECT_EQ(pool[static_cast<size_t>(s.slot)]->creature.creatureID, s.id);
    EXPECT_EQ(InChunkLists(pool[static_cast<size_t>(s.slot)]), 0);
    EXPECT_FALSE(Shown(pool[static_cast<size_t>(s.slot)]));
  }
  // The Forest's biggest wave sizes its zombie pool: 7, 7, 3 and 1.
  EXPECT_EQ(NPC().zombieScriptPool.size(), 18u);
  for (const dv::CreatureBase* z : NPC().zombieScriptPool) EXPECT_FALSE(Shown(z));
  EXPECT_FLOAT_EQ(NPC().zombiePowerPer, 1.0f);
  // Each creature has its own copy of its row, handed over before its first showing.
  EXPECT_NE(&pool[0]->creature, &pool[1]->creature);
  EXPECT_GT(pool[0]->hp, 0.0f);
}

TEST_F(CreaturePools, TheSearchesKeepToTheFieldAndAFullFieldDoesNotHang) {
  NewGame(0);
  const int m = NPC().mapSize;
  // Many rounds, so that one lucky position does not pass for a rule.
  for (int i = 0; i < 50; ++i) {
    const auto far = NPC().SearchPosFarPC();
    ASSERT_TRUE(far);
    EXPECT_TRUE(TileFree(*far));
    const Vector3 p = DV().playerTr->position();
    // The distance is compared squared, so 100 means 10 units on the ground: a point offset by (6,
    // 8) gives exactly 100 and is too near, (7, 8) gives 113 and passes.
    EXPECT_GT(glm::dot(*far - Vector3(p.x, 0, p.z), *far - Vector3(p.x, 0, p.z)), 100.0f);
    const auto near = NPC().SearchEmptyPos(Vector3(0.0f), 4);
    ASSERT_TRUE(near);
    // One unit of slack over the radius of 4 that was asked for.
    EXPECT_LT(std::abs(near->x), 5.0f);
    EXPECT_LT(std::abs(near->z), 5.0f);
  }
  // With every tile taken, each search has to give up and return an empty result instead of
  // drawing for ever.
  SetAllTiles(true);
  EXPECT_FALSE(NPC().SearchPosFarPC());
  EXPECT_FALSE(NPC().SearchEmptyPos());
  EXPECT_FALSE(NPC().SearchEmptyPos(Vector3(0.0f), 5));
  // An animal's waypoint draw finds nothing either: its marker stays.
  EXPECT_FALSE(Animal(0).SearchEmptyPos());
  (void)m;
}

TEST_F(CreaturePools, NearThePlayerIsARingPointInsideTheFieldElseTenAlongZ) {
  NewGame(0);
  const int m = NPC().mapSize;
  struct Case {
    const char* what;
    Vector3 player;
    bool onRing;
  };
  // At the edge and the corner part of the offsets would lead off the field, so only those
  // pointing inwards may be chosen.
  const Case cases[] = {
      {"the middle", {0, 0, 0}, true},
      {"near the east edge", {static_cast<float>(m - 3), 0, 0}, true},
      {"the north-east corner", {static_cast<float>(m - 1), 0, static_cast<float>(m - 1)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovePlayer(c.player);
    for (int i = 0; i < 20; ++i) {
      const Vector3 at = NPC().SearchPosNearPC();
      EXPECT_LT(std::abs(at.x), static_cast<float>(m));
      EXPECT_LT(std::abs(at.z), static_cast<float>(m));
      const Vector3 d = at - c.player;
      bool ring = false;
      // Comparing floats for equality works here because the player's coordinates and the offsets
      // are whole numbers, whose difference is exact.
      for (const auto& offset : NPC().limitDis)
        ring = ring || (d.x == static_cast<float>(offset[0]) && d.z == static_cast<float>(offset[1]));
      EXPECT_TRUE(ring);
    }
  }
  // A field too small for any offset: the point 10 along z.
  NPC().mapSize = 5;
  MovePlayer({1, 0, 2});
  // The fallback is not held to the field: from (1, 0, 2) it gives z = 12 although the map size is
  // now 5.
  EXPECT_EQ(NPC().SearchPosNearPC(), Vector3(1, 0, 12));
}

TEST_F(CreaturePools, ADeadAnimalComesBackTwentySecondsLaterFarFromThePlayer) {
  NewGame(0);
  Player().noDamage = true;
  dv::AnimalCtrl& pig = Animal(3);
  const Vector3 at = FreeTileNearPlayer() + Vector3(3, 0, 0);
  ShowAt(pig, at);
  PlaySeconds(0.5f);
  EXPECT_FALSE(pig.Hurt(pig.hp));
  EXPECT_FALSE(pig.isLive);
  EXPECT_EQ(pig.creatureState, State::Death);
  // Seconds after the death: 3.5 here, then 4.5, 23 and 24.5. The body goes at 4 and the animal is
  // back 20 later, at 24, so each check sits on one side of a change.
  PlaySeconds(3.5f);
  EXPECT_TRUE(Shown(&pig));  // the body lies 4 s
  PlaySeconds(1);
  EXPECT_FALSE(Shown(&pig));
  PlaySeconds(18.5f);
  EXPECT_FALSE(pig.isLive);
  PlaySeconds(1.5f);
  EXPECT_TRUE(pig.isLive);
  const Vector3 p = DV().playerTr->position();
  const Vector3 back = pig.transform().position();
  // Squared distance again, with a little slack: 99 still means about 9.95 units.
  EXPECT_GT(glm::dot(back - p, back - p), 100.0f - 1.0f);
  // It is in the list of the chunk it came back in, and shown when that chunk is.
  EXPECT_EQ(InChunkLists(&pig), 1);
  // The pig may have come back in another chunk, so the tile is looked up by its present index.
  const auto& tile = Chunks().allOptiTiles.at(static_cast<size_t>(pig.optiTileListIndex));
  EXPECT_EQ(Shown(&pig), tile.visible);
  // Showing it starts a new life with the row's full hit points.
  pig.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(pig.hp, pig.creature.maxHp);
}

TEST_F(CreaturePools, TheUnicornComesOnItsMorningsOnlyByItsChanceAndNotTwice) {
  NewGame(0);
  dv::CreatureBase& unicorn = *NPC().animalObjPool[static_cast<size_t>(NPC().unicornIndex)];
  NPC().unicornSpawnPer = 0;
  NPC().SpawnUnicorn();
  EXPECT_FALSE(Shown(&unicorn));
  // A chance of 101 always succeeds, so the call that follows can only be held back by isPlay
  // being false.
  NPC().unicornSpawnPer = 101;
  Game().isPlay = false;
  NPC().SpawnUnicorn();
  EXPECT_FALSE(Shown(&unicorn));
  Game().isPlay = true;
  NPC().SpawnUnicorn();
  ASSERT_TRUE(Shown(&unicorn));
  const Vector3 first = unicorn.transform().position();
  NPC().SpawnUnicorn();
  // With the unicorn already out a second call changes nothing; a new draw would have moved it.
  EXPECT_EQ(unicorn.transform().position(), first);
  EXPECT_EQ(InChunkLists(&unicorn), 0);
}

}  // namespace
}  // namespace dvtest
