// What each entry lays out in the cave: counts per kind, the boss and the bone
// piles, the monster scale of a custom game, the Lava level's dragon.
#include <gtest/gtest.h>

#include <map>

#include "engine/random/Random.h"
#include "game/core/BalanceMngr.h"
#include "support/ZoneFixture.h"

namespace {

using engine::Vector3;

class CaveGeneration : public dvtest::ZoneFixture {
 protected:
  struct Layout {
    std::map<int, int> objects;   // shown cave objects by natural id
    std::map<int, int> creatures; // shown cave creatures by creature id
    int total = 0;                // shown creatures
  };
  static Layout Generate() {
    EnterCave();
    PlaySeconds(1);  // the five passes
    Layout out;
    for (const dv::NaturalObject* o : Field().caveObjScriptPool)
      if (Shown(o)) ++out.objects[o->naturalID];
    for (const dv::CreatureBase* c : NPC().caveMobScriptPool)
      if (Shown(c)) {
        ++out.creatures[c->creature.creatureID];
        ++out.total;
      }
    return out;
  }
  static int Sum(const std::map<int, int>& of, int lo, int hi) {
    int n = 0;
    for (const auto& [id, count] : of) n += (lo <= id && id <= hi) ? count : 0;
    return n;
  }
  static const dv::CreatureBase* CreatureAt(const Vector3& at) {
    for (const dv::CreatureBase* c : NPC().caveMobScriptPool)
      if (Shown(c) && Distance2D(c->transform().position(), at) < 0.5f) return c;
    return nullptr;
  }
  static bool IsBoss(int id) { return id >= 63 && id <= 66; }
};

TEST_F(CaveGeneration, EachKindComesInItsCountsAndTheBossAndBonesAtTheirPoints) {
  int longCaves = 0, shortCaves = 0;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    FreshMachine();
    engine::Random::InitState(seed);
    ReadyGame();
    const Layout cave = Generate();
    const dv::CaveMngr& mngr = Cave();
    // 4 A, 4 B, 8 C points: vines at least one per point, ores and monsters by their passes.
    EXPECT_GE(cave.objects.count(56) ? cave.objects.at(56) : 0, 16);
    EXPECT_LE(Sum(cave.objects, 56, 60), 2 + 4 * (2 + 4) + 4 * (2 + 4) + 8 * (2 + 2));
    EXPECT_GE(Sum(cave.objects, 61, 61), 1 + 4);
    EXPECT_GE(Sum(cave.objects, 64, 69), 8 * 3);
    EXPECT_LE(Sum(cave.objects, 61, 69), 2 + 4 * 3 + 4 * 6 + 8 * 6);
    EXPECT_GE(cave.total, 4 * 2 + 4 * 3 + 7 * 4 + 4);
    EXPECT_LE(cave.total, 4 * 4 + 4 * (6 + 2) + 8 * (5 + 2) + 4 + 1);
    EXPECT_LE(Sum(cave.creatures, 56, 57), 1) << "one jewel scarab at most";

    int bosses = 0;
    for (size_t j = 0; j < mngr.genPosD.size(); ++j) {
      const dv::CreatureBase* on = CreatureAt(mngr.genPosD[j]->transform().position());
      ASSERT_NE(on, nullptr) << "every boss point holds its monster or the boss";
      if (IsBoss(on->creature.creatureID)) {
        ++bosses;
        const Vector3 bonePoint = mngr.genPosC.at(j + 4)->transform().position();
        int bones = 0;
        for (const dv::NaturalObject* o : Field().caveObjScriptPool)
          if (Shown(o) && (o->naturalID == 73 || o->naturalID == 74)) {
            ++bones;
            EXPECT_LE(Distance2D(o->transform().position(), bonePoint), 10.0f * 1.42f);
          }
        EXPECT_GE(bones, 4);
        EXPECT_LE(bones, 6);
      }
    }
    EXPECT_EQ(bosses, mngr.longTimeCave ? 1 : 0);
    if (!mngr.longTimeCave) { EXPECT_EQ(Sum(cave.objects, 73, 74), 0); }
    (mngr.longTimeCave ? longCaves : shortCaves)++;
  }
  EXPECT_GT(longCaves, 0);
  EXPECT_GT(shortCaves, 0);
}

// With no monsters to scale, the cave still holds its boss-point monsters, maybe a
// jewel scarab, and the boss of a long-time cave.
TEST_F(CaveGeneration, WithNoMonsterScaleOnlyTheUnscaledOnesCome) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    FreshMachine();
    engine::Random::InitState(seed);
    ReadyGame();
    DV().balanceMngr->caveMobPer = 0;
    const Layout cave = Generate();
    const int scarabs = Sum(cave.creatures, 56, 57);
    EXPECT_EQ(cave.total, static_cast<int>(Cave().genPosD.size()) + scarabs);
  }
}

// On the Lava level the dragon boss is always the skeleton dragon.
TEST_F(CaveGeneration, TheLavaLevelsDragonIsTheSkeleton) {
  for (const int level : {0, 3}) {
    SCOPED_TRACE(level);
    FreshMachine();
    ReadyGame(level);
    std::map<int, int> bosses;
    for (int i = 0; i < 40; ++i) {
      Cave().CallCaveBoss(Cave().genPosD[0]->transform().position());
      for (const dv::CreatureBase* c : NPC().caveMobScriptPool)
        if (Shown(c) && IsBoss(c->creature.creatureID)) ++bosses[c->creature.creatureID];
      NPC().AllOffCaveMonsters();
    }
    EXPECT_GT(bosses[63] + bosses[64], 0);
    EXPECT_EQ(bosses[level == 3 ? 65 : 66], 0);
    EXPECT_GT(bosses[level == 3 ? 66 : 65], 0);
  }
}

// The searches keep to cave ground; with none in reach they give up instead of
// hanging: the limited one after its 10 tries with (0, 0, 0).
TEST_F(CaveGeneration, TheSearchesKeepToCaveGroundAndGiveUp) {
  ReadyGame();
  EnterCave();
  for (int i = 0; i < 50; ++i) {
    const auto square = Cave().SearchEmptyPosInCave({548, 0, 48}, 6);
    ASSERT_TRUE(square);
    EXPECT_LT(square->x, 550.0f);
    EXPECT_LT(square->z, 50.0f);
    const auto ring = Cave().SearchEmptyPosInCave({500, 0, 0}, 4, 8);
    ASSERT_TRUE(ring);
    const float dx = std::abs(ring->x - 500), dz = std::abs(ring->z);
    EXPECT_TRUE((dx >= 4 && dx < 8) || (dz >= 4 && dz < 8));
  }
  EXPECT_FALSE(Cave().SearchEmptyPosInCave({700, 0, 0}, 5));
  EXPECT_FALSE(Cave().SearchEmptyPosInCave({700, 0, 0}, 2, 5));
  EXPECT_EQ(Cave().SearchEmptyPosInCaveLimitNumber({700, 0, 0}, 5), Vector3(0.0f));
}

}  // namespace
