/*
 * Holds the creature table to its rules and to stated values, row by row and across whole groups.
 * The fixture builds the table on a fresh object before each test and stops early if the row count
 * is off, so tests can look rows up by id. General tests check completeness, kinds and group
 * rules; two tests then compare chosen rows with literal values. The last ones cover what happens
 * around the table: copies that must not write back, a model that cannot be found, and scene loads
 * that replace the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/ItemResources.h"
#include "support/Headless.h"

using namespace engine;
using dv::Creature;
using dv::CreatureDatabase;
using Type = Creature::CreatureType;

namespace {

// SetUp compares this with the table's size. Ids run from 0 to 67, so adding a creature means
// raising it and placing the new id in a group below.
constexpr int kCreatureCount = 68;
// Upper bound for drop ids, exclusive: 175 is the highest one accepted.
constexpr int kItemCount = 176;

// The item's resource name in the item table ("" for an id the table lacks).
std::string ItemName(int itemID) {
  // Rows are indexed by item id. The negative test comes before the cast, which would otherwise
  // turn -1 into a huge index.
  const auto rows = dv::ItemDatabase::Rows();
  return itemID >= 0 && static_cast<size_t>(itemID) < rows.size() ? rows[itemID].itemName : "";
}

// Both ends are included, so Range(0, 14) gives 15 ids; a first above last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// Floats are compared exactly because the values are copied or rebuilt from the same constants,
// never computed. The model is compared by identity, not by content. A field added to Creature
// goes unchecked until it is added here too.
void ExpectSameRow(const Creature& a, const Creature& b) {
  SCOPED_TRACE("creature " + std::to_string(a.creatureID));
  EXPECT_EQ(a.creatureType, b.creatureType);
  EXPECT_EQ(a.creatureID, b.creatureID);
  EXPECT_EQ(a.creatureName, b.creatureName);
  EXPECT_EQ(a.MTLIndex, b.MTLIndex);
  EXPECT_EQ(a.creatureModel, b.creatureModel);
  EXPECT_EQ(a.dropItems, b.dropItems);
  EXPECT_EQ(a.firstPcAtk, b.firstPcAtk);
  EXPECT_EQ(a.doWide, b.doWide);
  EXPECT_EQ(a.maxHp, b.maxHp);
  EXPECT_EQ(a.walkSpeed, b.walkSpeed);
  EXPECT_EQ(a.runSpeed, b.runSpeed);
  EXPECT_EQ(a.atkPower, b.atkPower);
  EXPECT_EQ(a.atkSpeed, b.atkSpeed);
  EXPECT_EQ(a.atkDist, b.atkDist);
  EXPECT_EQ(a.findRange, b.findRange);
  EXPECT_EQ(a.traceDist, b.traceDist);
  EXPECT_EQ(a.limitWaypointDist, b.limitWaypointDist);
  EXPECT_EQ(a.score, b.score);
}

// The copy a spawned creature keeps: made with the row's constructor from the row's values.
Creature CopyOf(const Creature& row) {
  // The model is not passed on, because the constructor finds it from the name. The arguments go
  // by position and many neighbours are floats, so a swapped pair would still compile;
  // ExpectSameRow is what catches it.
  return Creature(row.creatureType, row.creatureID, row.creatureName, row.MTLIndex, row.firstPcAtk, row.doWide,
                  row.maxHp, row.walkSpeed, row.runSpeed, row.atkPower, row.atkSpeed, row.atkDist, row.findRange,
                  row.traceDist, row.limitWaypointDist, row.score, row.dropItems);
}

class CreatureTable : public dvtest::Headless {
 protected:
  // The table as the game scene has it: on the spawner's object, filled when the scene begins.
  CreatureDatabase& Build() {
    auto* db = GameObject::Create("NPCMngr")->AddComponent<CreatureDatabase>();
    Frames(1);
    return *db;
  }
  // Position in the table equals the creature's id, which the first test confirms. at() throws on
  // an id outside the table instead of reading past its end.
  const Creature& Row(int id) { return table->creatures.at(id); }

  void SetUp() override {
    Headless::SetUp();
    table = &Build();
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a table
    // of the wrong size.
    ASSERT_EQ(table->creatures.size(), static_cast<size_t>(kCreatureCount));
  }
  // Not owned: the component belongs to its game object and goes with the scene. Any test that
  // loads a scene must point this at the new table before using Row again.
  CreatureDatabase* table = nullptr;
};

TEST_F(CreatureTable, EveryRowIsWholeAndInIdOrder) {
  std::set<std::string> names;
  for (int id = 0; id < kCreatureCount; ++id) {
    const Creature& c = Row(id);
    SCOPED_TRACE("creature " + std::to_string(id));
    EXPECT_EQ(c.creatureID, id);
    EXPECT_NE(c.creatureType, Type::None);
    // insert reports false for a name already in the set. Names must be unique because the model
    // path is derived from them.
    EXPECT_TRUE(names.insert(c.creatureName).second) << "name used twice: " << c.creatureName;
    EXPECT_GE(c.MTLIndex, 0);
    EXPECT_LE(c.MTLIndex, 4);
    EXPECT_EQ(c.atkSpeed, 1.0f);
    EXPECT_GT(c.maxHp, 0.0f);
    EXPECT_GT(c.walkSpeed, 0.0f);
    EXPECT_GT(c.runSpeed, 0.0f);
    EXPECT_GE(c.score, 0);
    for (int item : c.dropItems) {
      // The range alone is not enough: an id inside it could still have a blank name, so each drop
      // must also resolve to a named item.
      EXPECT_GE(item, 0);
      EXPECT_LT(item, kItemCount);
      EXPECT_NE(ItemName(item), "") << "item " << item;
    }
    // Every creature has a model of its own, one that can be placed in the world.
    ASSERT_NE(c.creatureModel, nullptr);
    // For row 0 this is "CreatureOBJ/Chicken". Checking the path, and not just for null, also
    // exposes a row that silently received the fallback model.
    EXPECT_EQ(c.creatureModel->path, "CreatureOBJ/" + c.creatureName);
    ASSERT_NE(c.creatureModel->mesh, nullptr);
    GameObject* placed = Resources::Instantiate(c.creatureModel);
    ASSERT_NE(placed, nullptr);
    // The body is drawn by the model's child "Model/Mesh3D".
    EXPECT_NE(placed->GetComponentInChildren<MeshFilter>(true), nullptr);
  }
}

TEST_F(CreatureTable, KindsCoverTheGroupsOtherSystemsRelyOn) {
  // Animals sit in two blocks, 0 to 14 and 31 to 41, with other kinds filling 15 to 30 between
  // them. That makes 26 animals.
  std::vector<int> animals = Range(0, 14);
  for (int id : Range(31, 41)) animals.push_back(id);
  // Cave mobs are likewise split: 46 to 61 and then 67, after the ghost and the cave bosses, 17 in
  // all.
  std::vector<int> caveMobs = Range(46, 61);
  caveMobs.push_back(67);
  struct Group {
    Type type;
    std::vector<int> ids;
  };
  const Group groups[] = {
      {Type::Animal, animals},
      {Type::Monster, {15, 16}},
      {Type::Zombie, {17, 18, 19, 20, 21, 42, 43}},
      {Type::FieldBoss, {23, 24, 25, 26, 44}},
      {Type::Faction, {27, 28, 29, 30}},
      {Type::GoldPig, {22}},
      {Type::Unicorn, {45}},
      {Type::CaveMob, caveMobs},
      {Type::CaveBoss, {63, 64, 65, 66}},
      {Type::Ghost, {62}},
  };
  // Each group has a different kind, so no row is counted twice. The sizes 26, 2, 7, 5, 4, 1, 1,
  // 17, 4 and 1 add up to 68; a smaller sum would mean some row has a kind missing from the list.
  size_t covered = 0;
  for (const Group& g : groups) {
    // Filled in table order, so the expected ids must be listed in ascending order to compare
    // equal.
    std::vector<int> found;
    for (const Creature& c : table->creatures)
      if (c.creatureType == g.type) found.push_back(c.creatureID);
    EXPECT_EQ(found, g.ids) << "kind " << static_cast<int>(g.type);
    covered += found.size();
  }
  EXPECT_EQ(covered, table->creatures.size());
}

TEST_F(CreatureTable, GroupRulesHold) {
  for (const Creature& c : table->creatures) {
    SCOPED_TRACE("creature " + std::to_string(c.creatureID));
    // Kinds without a case here, such as the factions and cave mobs, have no group rule in this
    // test and are covered by the value tests below.
    switch (c.creatureType) {
      case Type::Animal:
        // Only the snakes, spiders and wolves chase on sight; no animal hits wide.
        EXPECT_EQ(c.firstPcAtk, c.creatureID >= 5 && c.creatureID <= 14);
        EXPECT_FALSE(c.doWide);
        EXPECT_GE(c.limitWaypointDist, 20.0f);
        EXPECT_LE(c.limitWaypointDist, 26.0f);
        break;
      case Type::Monster:
      case Type::Zombie:
        // The night's only wide attacker is the bomber, which dies by its own blast.
        EXPECT_EQ(c.doWide, c.creatureID == 21);
        EXPECT_TRUE(c.firstPcAtk);
        EXPECT_GE(c.limitWaypointDist, 30.0f);
        EXPECT_LE(c.limitWaypointDist, 35.0f);
        break;
      case Type::FieldBoss:
        // front() on an empty list is undefined behaviour, so this has to stop the test before the
        // key is looked up.
        ASSERT_FALSE(c.dropItems.empty());
        EXPECT_EQ(ItemName(c.dropItems.front()), "LevelKey");
        EXPECT_TRUE(c.firstPcAtk);
        EXPECT_EQ(c.doWide, c.creatureID == 26);
        break;
      case Type::CaveBoss:
        // Each boss leaves its own monster egg first and the hearthstone last.
        ASSERT_GE(c.dropItems.size(), 2u);
        // Eggs and bosses run in parallel: boss 63 leaves item 158, and boss 66 leaves 158 + 3 =
        // 161. Renumbering either side breaks the pairing.
        EXPECT_EQ(c.dropItems.front(), 158 + (c.creatureID - 63));
        EXPECT_EQ(ItemName(c.dropItems.back()), "Hearthstone");
        EXPECT_TRUE(c.firstPcAtk);
        break;
      default:
        break;
    }
  }
  // The cave bosses outlast everything else by far.
  float strongestOther = 0.0f;
  for (const Creature& c : table->creatures)
    if (c.creatureType != Type::CaveBoss) strongestOther = std::max(strongestOther, c.maxHp);
  // The weakest of the four has 15000 hit points, so everything else must stay below 7500. Raising
  // another creature past that fails here even if its own row is right.
  for (int id : {63, 64, 65, 66}) EXPECT_GT(Row(id).maxHp, 2.0f * strongestOther) << id;
}

TEST_F(CreatureTable, EmptyDropListsAndTheGhostsScore) {
  std::vector<int> empty;
  for (const Creature& c : table->creatures)
    if (c.dropItems.empty()) empty.push_back(c.creatureID);
  // 56 and 57 are absent from the run of 50 to 61 because those two scarabs drop three pieces each
  // of items 11 and 12.
  const std::vector<int> expected = {22, 50, 51, 52, 53, 54, 55, 58, 59, 60, 61, 62, 67};
  EXPECT_EQ(empty, expected);
  // Comparing the two truths checks both directions: the ghost must score 0, and no other creature
  // may.
  for (const Creature& c : table->creatures) EXPECT_EQ(c.score == 0, c.creatureID == 62) << c.creatureID;
}

// Whole rows as the table states them, including the ones other systems quote:
// the first and last rows, the gold pig, the unicorn (whose run is slower than its
// walk), the ghost, and the bushmen's metal.
TEST_F(CreatureTable, RowsMatchTheirStatedValues) {
  // Filled by position, with eight floats in a row, so order is all that tells them apart. The
  // chicken reads as 70 hit points, walk 1, run 3, attack 10, reach 1.5, find range 3, trace
  // distance 6 and limit 20, then score 2 and one drop, item 136.
  struct Expect {
    int id;
    Type type;
    const char* name;
    int MTL;
    bool first, wide;
    float hp, walk, run, atk, atkDist, findRange, traceDist, limit;
    int score;
    std::vector<int> drops;
  };
  const Expect rows[] = {
      {0, Type::Animal, "Chicken", 0, false, false, 70, 1, 3, 10, 1.5f, 3, 6, 20, 2, {136}},
      {10, Type::Animal, "Spider_BrownBig", 0, true, false, 450, 1, 3, 45, 3.6f, 6, 8.5f, 26, 21, {83, 83, 107, 107}},
      {21, Type::Zombie, "ZB_Boomber", 2, true, true, 500, 1.7f, 3, 15, 2, 5.5f, 6, 30, 18, {105, 106, 83}},
      {22, Type::GoldPig, "Pig_Gold", 0, true, false, 40, 1.5f, 6, 10, 2.9f, 6, 10, 100, 80, {}},
      {26, Type::FieldBoss, "Spider_Boss", 0, true, true, 6000, 1.5f, 6, 120, 3.6f, 7, 10, 44, 1400,
       {114, 83, 83, 83, 83, 83, 107, 107}},
      {27, Type::Faction, "Bushman_Fire", 2, true, false, 2300, 1.5f, 3, 60, 2.1f, 5, 14, 25, 150,
       {83, 83, 105, 106, 9, 9}},
      {28, Type::Faction, "Bushman_Flower", 2, true, false, 2500, 1.5f, 3, 65, 2.1f, 5, 14, 25, 200,
       {83, 83, 105, 106, 10, 10}},
      {29, Type::Faction, "Bushman_Snake", 2, true, false, 3000, 2, 4, 70, 2.3f, 6, 16, 28, 300,
       {83, 83, 105, 106, 11, 11}},
      {30, Type::Faction, "Bushman_Devil", 2, true, false, 3500, 2, 4, 75, 2.3f, 6, 16, 28, 350,
       {83, 83, 105, 106, 12, 12}},
      {44, Type::FieldBoss, "Buffalo", 1, true, false, 1500, 1.5f, 4.5f, 45, 3.2f, 5, 10, 32, 200,
       {114, 83, 83, 83, 105}},
      {45, Type::Unicorn, "Deer_Unicorn", 1, true, false, 250, 1.3f, 1, 5, 4, 4, 7, 20, 200, {83, 83, 105, 105}},
      {56, Type::CaveMob, "Scarab_Gold", 3, false, false, 550, 1, 3, 25, 2.3f, 5, 7, 20, 40, {11, 11, 11}},
      {57, Type::CaveMob, "Scarab_Dia", 3, false, false, 700, 1, 3, 25, 2.3f, 5, 7, 20, 40, {12, 12, 12}},
      {62, Type::Ghost, "GraveGhost", 4, true, false, 300, 2, 3, 10, 2, 3, 10, 30, 0, {}},
      {66, Type::CaveBoss, "DragonSkel_CaveBoss", 1, true, true, 850000, 1.5f, 6, 200, 3.6f, 7.5f, 11, 39, 800,
       {161, 106, 106, 106, 106, 106, 106, 106, 112}},
      {67, Type::CaveMob, "Spider_CaveBaby", 1, true, false, 450, 3, 5, 40, 2, 8, 10, 37, 10, {}},
  };
  // Attack speed is not compared because the first test already holds it at 1 for every row.
  for (const Expect& e : rows) {
    const Creature& c = Row(e.id);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(c.creatureType, e.type);
    EXPECT_EQ(c.creatureName, e.name);
    EXPECT_EQ(c.MTLIndex, e.MTL);
    EXPECT_EQ(c.firstPcAtk, e.first);
    EXPECT_EQ(c.doWide, e.wide);
    EXPECT_EQ(c.maxHp, e.hp);
    EXPECT_EQ(c.walkSpeed, e.walk);
    EXPECT_EQ(c.runSpeed, e.run);
    EXPECT_EQ(c.atkPower, e.atk);
    EXPECT_EQ(c.atkDist, e.atkDist);
    EXPECT_EQ(c.findRange, e.findRange);
    EXPECT_EQ(c.traceDist, e.traceDist);
    EXPECT_EQ(c.limitWaypointDist, e.limit);
    EXPECT_EQ(c.score, e.score);
    EXPECT_EQ(c.dropItems, e.drops);
  }
  // The bushmen's spoils: raw meat twice, leather, bone, then two of one metal.
  const char* metals[] = {"Iron", "Silver", "Gold", "Diamond"};
  // The id picks the metal: 27 gives index 0, Iron, and 30 gives index 3, Diamond. Reading the
  // names through the item table ties drop ids 9 to 12 to those metals, so reordering the items
  // would show up here.
  for (int id = 27; id <= 30; ++id) {
    const std::vector<int>& drops = Row(id).dropItems;
    // Must be fatal, since the six lookups below index the list directly.
    ASSERT_EQ(drops.size(), 6u);
    const std::vector<std::string> names = {ItemName(drops[0]), ItemName(drops[1]), ItemName(drops[2]),
                                            ItemName(drops[3]), ItemName(drops[4]), ItemName(drops[5])};
    const std::string metal = metals[id - 27];
    EXPECT_EQ(names, (std::vector<std::string>{"Meat_Raw", "Meat_Raw", "Leather", "Bone", metal, metal}));
  }
}

// The cave's creatures as the cave and creature systems quote them:
// hit points, walk, run, attack, reach, leash, coins, chase on sight, wide hit.
TEST_F(CreatureTable, CaveCreaturesMatchTheirStatedValues) {
  // The column order differs from the previous test's: the two flags come last here, and material,
  // find range, trace distance and drops are left out. Rows cannot be pasted from one table to the
  // other.
  struct Expect {
    int id;
    Type type;
    const char* name;
    float hp, walk, run, atk, reach, leash;
    int coins;
    bool first, wide;
  };
  // Ids 46 to 49 are cave mobs too but have no stated values here; only the group test covers
  // them. Rows 56, 57, 66 and 67 also appear in the previous test, so a change to their shared
  // values must be made in both.
  const Expect rows[] = {
      {50, Type::CaveMob, "Larva", 200, 1, 2.5f, 15, 2.3f, 20, 8, true, false},
      {51, Type::CaveMob, "Larva_Purple", 250, 1, 2.5f, 18, 2.3f, 20, 8, true, false},
      {52, Type::CaveMob, "Webworm", 400, 1, 2.5f, 25, 2.3f, 22, 13, true, false},
      {53, Type::CaveMob, "Webworm_Green", 450, 1, 2.5f, 27, 2.3f, 22, 13, true, false},
      {54, Type::CaveMob, "Scarab", 650, 1, 3, 32, 2.3f, 23, 17, true, false},
      {55, Type::CaveMob, "Scarab_Blue", 600, 1, 3, 35, 2.3f, 23, 17, true, false},
      {56, Type::CaveMob, "Scarab_Gold", 550, 1, 3, 25, 2.3f, 20, 40, false, false},
      {57, Type::CaveMob, "Scarab_Dia", 700, 1, 3, 25, 2.3f, 20, 40, false, false},
      {58, Type::CaveMob, "StagBeetle", 1100, 1, 3, 48, 2.3f, 20, 25, true, false},
      {59, Type::CaveMob, "StagBeetle_Green", 1200, 1, 3, 50, 2.3f, 23, 25, true, false},
      {60, Type::CaveMob, "RhinoBeetle_Red", 1400, 1, 3, 53, 2.3f, 23, 28, true, false},
      {61, Type::CaveMob, "RhinoBeetle_Black", 1500, 1, 3, 55, 2.3f, 23, 28, true, false},
      {67, Type::CaveMob, "Spider_CaveBaby", 450, 3, 5, 40, 2, 37, 10, true, false},
      {63, Type::CaveBoss, "Webworm_CaveBoss", 15000, 3, 4.2f, 90, 3, 35, 420, true, false},
      {64, Type::CaveBoss, "Spider_CaveBoss", 18000, 2.5f, 5, 120, 3.5f, 34, 450, true, false},
      {65, Type::CaveBoss, "Dragon_CaveBoss", 600000, 2, 6, 130, 3.6f, 39, 650, true, true},
      {66, Type::CaveBoss, "DragonSkel_CaveBoss", 850000, 1.5f, 6, 200, 3.6f, 39, 800, true, true},
  };
  for (const Expect& e : rows) {
    const Creature& c = Row(e.id);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(c.creatureType, e.type);
    EXPECT_EQ(c.creatureName, e.name);
    EXPECT_EQ(c.maxHp, e.hp);
    EXPECT_EQ(c.walkSpeed, e.walk);
    EXPECT_EQ(c.runSpeed, e.run);
    EXPECT_EQ(c.atkPower, e.atk);
    EXPECT_EQ(c.atkDist, e.reach);
    EXPECT_EQ(c.limitWaypointDist, e.leash);
    EXPECT_EQ(c.score, e.coins);
    EXPECT_EQ(c.firstPcAtk, e.first);
    EXPECT_EQ(c.doWide, e.wide);
  }
}

TEST_F(CreatureTable, AnInstancesCopyIsItsOwn) {
  // The chosen rows must have drops, because the final check expects the table's list to be
  // non-empty after the copy's was cleared.
  for (int id : {0, 23, 65}) {
    Creature copy = CopyOf(Row(id));
    ExpectSameRow(copy, Row(id));
    // Taken before the copy is changed. For the chicken the copy falls from 70 to 20 while the
    // table must still say 70.
    const float tableHp = Row(id).maxHp;
    copy.maxHp -= 50.0f;
    copy.dropItems.clear();
    EXPECT_EQ(Row(id).maxHp, tableHp);
    EXPECT_FALSE(Row(id).dropItems.empty());
  }
}

TEST_F(CreatureTable, AMissingModelFallsBackToTheDroppedItem) {
  dv::RegisterItemResources();
  const ModelPtr fallback = Resources::LoadModel("DroppedItem");
  // Without this stop, two null models would compare equal below and the fallback would seem to
  // work.
  ASSERT_NE(fallback, nullptr);
  // Built outside the table with a name that has no model, so the constructor's own lookup is what
  // gets tested.
  const Creature stray(Type::Animal, 99, "NoSuchCreature", 0, false, false, 10, 1, 2, 1, 1, 1, 1, 1, 1, 0, {});
  EXPECT_EQ(stray.creatureModel, fallback);
  // Shows that the fallback is the exception and a row with a model keeps its own.
  EXPECT_NE(Row(0).creatureModel, fallback);

  // A default creature gets no fallback: with no name given, its model stays null and its kind is
  // None, which no table row may have.
  const Creature empty;
  EXPECT_EQ(empty.creatureType, Type::None);
  EXPECT_TRUE(empty.creatureName.empty());
  EXPECT_EQ(empty.creatureModel, nullptr);
  EXPECT_TRUE(empty.dropItems.empty());
  EXPECT_EQ(empty.maxHp, 0.0f);
}

TEST_F(CreatureTable, EveryGameSceneBuildsTheSameTableAnew) {
  // Copied by value, because the table it comes from is destroyed by the first load.
  const std::vector<Creature> first = table->creatures;
  // The builder runs on each load of scene 3, so each load creates a new component instead of
  // carrying the old one over.
  SceneManager::Register(3, "Game", [] { GameObject::Create("NPCMngr")->AddComponent<CreatureDatabase>(); });
  // The first load replaces the table made by SetUp; the second replaces one that the scene built
  // itself.
  for (int load = 0; load < 2; ++load) {
    // This reference turns false once its object is destroyed, whereas the raw pointer would be
    // left dangling and could not be tested.
    Ref<CreatureDatabase> previous(table);
    SceneManager::LoadScene(3);
    // The new table is filled only once a frame has run, so the size check has to wait for it.
    Frames(1);
    EXPECT_FALSE(previous) << "the old scene's table outlived its scene";
    table = World::Get().FindObjectOfType<CreatureDatabase>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->creatures.size(), first.size());
    // Models are compared by identity here as well, so each rebuild must receive the same shared
    // model and not a newly loaded one.
    for (size_t i = 0; i < first.size(); ++i) ExpectSameRow(table->creatures[i], first[i]);
  }
}

}  // namespace
