/*
 * Builds the table of natural objects in a headless world and checks it against values written out
 * by hand: ids, kinds, models, drops and draw thresholds. The fixture puts a NaturalDatabase on a
 * new object, runs one frame and keeps a pointer to it, so a test starts from a filled table and
 * reads rows by id. Item names come from the item table's static rows, so no item component has to
 * exist. The last two tests destroy or reload the table; from then on the fixture's pointer is
 * stale and NaturalDatabase::instance is the way to the current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/data/ItemDatabase.h"
#include "game/data/ItemResources.h"
#include "game/data/NaturalDatabase.h"
#include "support/Headless.h"

using namespace engine;
using dv::Natural;
using dv::NaturalDatabase;
using Type = Natural::NaturalType;

namespace {

// Ids run from 0 to 74. Adding a row means changing this count and listing the new id under its
// kind in the groups below, which must cover the whole table.
constexpr int kNaturalCount = 75;
constexpr int kItemCount = 176;

// The item's resource name in the item table ("" for an id the table lacks).
std::string ItemName(int itemID) {
  const auto rows = dv::ItemDatabase::Rows();
  return itemID >= 0 && static_cast<size_t>(itemID) < rows.size() ? rows[itemID].itemName : "";
}

// Compares field by field, so a failure names the field as well as the row. Models are compared as
// pointers: a rebuilt table has to hold the very same model, not one that merely looks alike.
void ExpectSameRow(const Natural& a, const Natural& b) {
  SCOPED_TRACE("natural " + std::to_string(a.naturalID));
  EXPECT_EQ(a.naturalType, b.naturalType);
  EXPECT_EQ(a.naturalID, b.naturalID);
  EXPECT_EQ(a.naturalName, b.naturalName);
  EXPECT_EQ(a.naturalModel, b.naturalModel);
  EXPECT_EQ(a.maxHp, b.maxHp);
  EXPECT_EQ(a.percent, b.percent);
  EXPECT_EQ(a.dropItems, b.dropItems);
}

// Makes a new object on each call, even while another table is alive; the twin test depends on
// that.
GameObject* MakeTableObject() {
  GameObject* go = GameObject::Create("NaturalMngr");
  go->AddComponent<NaturalDatabase>();
  return go;
}

class NaturalTable : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    table = MakeTableObject()->GetComponent<NaturalDatabase>();
    Frames(1);
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on ids 0 to
    // 74 being there.
    ASSERT_EQ(table->naturalObjects.size(), static_cast<size_t>(kNaturalCount));
  }
  // Uses the id as an index, which works because row and id agree (the first test checks it). An
  // id past the end throws instead of reading outside the vector.
  const Natural& Row(int id) { return table->naturalObjects.at(id); }
  NaturalDatabase* table = nullptr;
};

TEST_F(NaturalTable, EveryRowIsWholeAndInIdOrder) {
  EXPECT_EQ(NaturalDatabase::instance, table);
  for (int id = 0; id < kNaturalCount; ++id) {
    const Natural& n = Row(id);
    SCOPED_TRACE("natural " + std::to_string(id));
    EXPECT_EQ(n.naturalID, id);
    EXPECT_FALSE(n.naturalName.empty());
    EXPECT_GT(n.maxHp, 0.0f);
    for (int item : n.dropItems) {
      EXPECT_GE(item, 0);
      EXPECT_LT(item, kItemCount);
      EXPECT_NE(ItemName(item), "") << "item " << item;
    }
    // Every row has a model of its own name, one that can be placed in the world.
    ASSERT_NE(n.naturalModel, nullptr);
    // The path must carry the row's own name, so a model found under some other name fails here
    // even though it is not null.
    EXPECT_EQ(n.naturalModel->path, "NaturalOBJ/" + n.naturalName);
    // The null checks are fatal because the next steps use the pointers; one bad model therefore
    // ends the test and later rows go unchecked.
    ASSERT_NE(n.naturalModel->mesh, nullptr);
    GameObject* placed = Resources::Instantiate(n.naturalModel);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed->GetComponent<MeshFilter>(), nullptr);
  }
}

TEST_F(NaturalTable, KindsCoverTheGroupsOtherSystemsRelyOn) {
  // Lists the ids from first to last, both included, then the stragglers. The extra ids must be
  // higher and ascending, since the result is compared in table order: range(0, 11, {54, 55})
  // gives 0 to 11, then 54, 55.
  auto range = [](int first, int last, std::vector<int> more = {}) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
  };
  struct Group {
    Type type;
    std::vector<int> ids;
  };
  const Group groups[] = {
      {Type::Vegetation, range(0, 11, {54, 55})},
      {Type::Rock, range(12, 18, {22, 23, 24, 25, 70})},
      {Type::Meteor, {19, 20, 21}},
      {Type::Grass, range(26, 32)},
      {Type::Flag, {39, 40, 41}},
      {Type::Farm, range(43, 52, {71})},
      {Type::Billboard, {42}},
      {Type::Etc, range(33, 38, {53})},
      {Type::CaveTree, range(56, 60, {72})},
      {Type::CaveRock, range(61, 69, {73, 74})},
  };
  size_t covered = 0;
  for (const Group& g : groups) {
    std::vector<int> found;
    for (const Natural& n : table->naturalObjects)
      if (n.naturalType == g.type) found.push_back(n.naturalID);
    EXPECT_EQ(found, g.ids) << "kind " << static_cast<int>(g.type);
    covered += found.size();
  }
  // A row has one kind and no kind is listed twice, so the sum reaches the table size only if no
  // row has a kind outside these groups.
  EXPECT_EQ(covered, table->naturalObjects.size());
}

// Rows that the world, the cave and the creatures name by id.
TEST_F(NaturalTable, RowsMatchTheirStatedValues) {
  struct Expect {
    int id;
    Type type;
    const char* name;
    float hp;
    int percent;
    std::vector<int> drops;
  };
  // Drops are compared with their order and repeats: Tree_Big lists item 5 four times, and three
  // entries would fail.
  const Expect rows[] = {
      {0, Type::Vegetation, "Tree_Big", 300, 100, {5, 5, 5, 5}},
      {10, Type::Vegetation, "Cactus", 150, 5, {}},
      {11, Type::Vegetation, "Cactus_Small", 80, 2, {}},
      {22, Type::Rock, "Tombstone", 600, 100, {6, 6, 106, 106}},
      {41, Type::Flag, "FactionFlag", 2300, 30, {106, 106, 106, 106, 109, 110, 110, 111, 116, 118, 112, 112}},
      {42, Type::Billboard, "Billboard", 50, 100, {9, 9, 9, 10, 10, 10}},
      {43, Type::Farm, "Farm_Step00", 50, 100, {126}},
      {44, Type::Farm, "Farm_Step01", 80, 100, {126}},
      {53, Type::Etc, "Redbox", 10, 100, {}},
      {56, Type::CaveTree, "ThornVineB", 90, 100, {5, 5}},
      {70, Type::Rock, "CaveEntryRock", 1500, 100, {6, 6, 6}},
      {71, Type::Farm, "Tree_Beanstalk", 10, 100, {5, 5, 5, 5, 5, 99, 99, 126, 126}},
      {72, Type::CaveTree, "CobwebMobTrap", 10, 100, {107}},
      {74, Type::CaveRock, "AnimalSpine_B", 280, 100, {106, 106}},
  };
  for (const Expect& e : rows) {
    const Natural& n = Row(e.id);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(n.naturalType, e.type);
    EXPECT_EQ(n.naturalName, e.name);
    // Exact comparison of floats is fine here, because these whole numbers have an exact float
    // form.
    EXPECT_EQ(n.maxHp, e.hp);
    EXPECT_EQ(n.percent, e.percent);
    EXPECT_EQ(n.dropItems, e.drops);
  }
  // The cobweb a spider boss spins drops cobweb.
  EXPECT_EQ(ItemName(Row(72).dropItems.at(0)), "Cobweb");
  // The objects the cave places, by the names the cave uses.
  const std::vector<std::pair<int, const char*>> cave = {
      {56, "ThornVineB"},       {57, "WoodenJarA"},       {58, "WoodenJarA"},    {59, "WoodenJarB"},
      {60, "WoodenJarB"},       {61, "Rock_Coal"},        {62, "Rock_Gold"},     {63, "Rock_Diamond"},
      {64, "Rock_MithrilA"},    {65, "Rock_AdamantiumA"}, {66, "Rock_OrichalconA"}, {67, "Rock_MithrilB"},
      {68, "Rock_AdamantiumB"}, {69, "Rock_OrichalconB"}, {72, "CobwebMobTrap"}, {73, "AnimalSpine_A"},
      {74, "AnimalSpine_B"}};
  for (auto [id, name] : cave) EXPECT_EQ(Row(id).naturalName, name) << id;
}

TEST_F(NaturalTable, OnlyTheDrawnGroupsAndTheCactiReadPercent) {
  const std::vector<std::pair<int, int>> read = {{10, 5},  {11, 2},  {19, 90}, {20, 60}, {21, 30}, {33, 100},
                                                 {34, 80}, {35, 60}, {36, 40}, {37, 25}, {38, 10}, {39, 100},
                                                 {40, 70}, {41, 30}};
  for (const Natural& n : table->naturalObjects) {
    // A row that is not listed must hold 100, so a new threshold elsewhere in the table fails
    // until it is added above. Row 39 is listed although it is 100, because it sets the upper
    // bound of the flag draw.
    int expected = 100;
    for (auto [id, percent] : read)
      if (id == n.naturalID) expected = percent;
    EXPECT_EQ(n.percent, expected) << n.naturalID;
  }
}

// The draw the world build makes over a group: an integer from 1 to the first row's
// value; the rows are tried from the last to the second, and the first whose value is
// at least the draw wins; when none does, the first row wins. Counting every draw's
// winner shows the thresholds give each group its intended chances.
TEST_F(NaturalTable, DrawnGroupsGiveTheirIntendedChances) {
  struct Case {
    const char* group;
    int first, last;
    std::vector<int> wins;  // per row, out of the first row's value
  };
  const Case cases[] = {
      {"meteors", 19, 21, {30, 30, 30}},
      {"boxes", 33, 38, {20, 20, 20, 15, 15, 10}},
      {"faction flags", 39, 41, {30, 40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    std::vector<int> wins(c.last - c.first + 1, 0);
    // For the flags (100, 70, 30) draws 1 to 30 go to row 41, 31 to 70 to row 40 and 71 to 100 to
    // row 39, hence 30, 40, 30. The meteors draw only up to 90, so their 30 wins each are a third.
    for (int draw = 1; draw <= Row(c.first).percent; ++draw) {
      int winner = c.first;
      // Going from the last row up matters because the thresholds fall with the id: tried the
      // other way, row 40 would also take the draws 1 to 30 that belong to row 41.
      for (int id = c.last; id > c.first; --id)
        if (Row(id).percent >= draw) {
          winner = id;
          break;
        }
      ++wins[winner - c.first];
    }
    EXPECT_EQ(wins, c.wins);
  }
}

TEST_F(NaturalTable, SharedNamesShareTheModelButNotTheRow) {
  // Rows 55 and 56 share a name across two kinds, so a name alone does not identify a row; code
  // that needs a certain row has to go by id.
  for (auto [a, b] : std::vector<std::pair<int, int>>{{33, 34}, {33, 35}, {36, 37}, {36, 38}, {55, 56}}) {
    SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
    EXPECT_EQ(Row(a).naturalName, Row(b).naturalName);
    EXPECT_EQ(Row(a).naturalModel, Row(b).naturalModel);
    EXPECT_NE(Row(a).dropItems, Row(b).dropItems);
  }
  EXPECT_NE(Row(33).maxHp, Row(34).maxHp);
  EXPECT_NE(Row(33).percent, Row(34).percent);
  EXPECT_EQ(Row(55).naturalType, Type::Vegetation);
  EXPECT_EQ(Row(56).naturalType, Type::CaveTree);
}

TEST_F(NaturalTable, OnlyTheCactiAndTheRedBoxDropNothing) {
  std::vector<int> empty;
  for (const Natural& n : table->naturalObjects)
    if (n.dropItems.empty()) empty.push_back(n.naturalID);
  EXPECT_EQ(empty, (std::vector<int>{10, 11, 53}));
}

// Items that plant or grow a natural object name the row they become.
TEST_F(NaturalTable, PlantingItemsMatchTheirRows) {
  for (int id = 0; id <= 3; ++id) EXPECT_EQ(ItemName(id), "Plant") << id;
  EXPECT_EQ(ItemName(4), "PlantApple");
  EXPECT_EQ(Row(4).naturalName, "Tree_Apple");
  // The picked item's id is the row's id plus 72, so row 28 pairs with item 100 and row 30 with
  // item 102.
  for (int id = 28; id <= 30; ++id) EXPECT_EQ(ItemName(id + 72), Row(id).naturalName + "_Pick") << id;
  EXPECT_EQ(ItemName(126), "Seed");
  EXPECT_EQ(Row(43).naturalName, "Farm_Step00");
}

TEST_F(NaturalTable, AMissingModelFallsBackToTheDroppedItem) {
  dv::RegisterItemResources();
  const ModelPtr fallback = Resources::LoadModel("DroppedItem");
  ASSERT_NE(fallback, nullptr);
  // The constructor itself looks up the model by name, so a row made outside the table is enough
  // to reach the fallback. Item resources are registered first so that the DroppedItem model can
  // be loaded for the comparison.
  const Natural stray(Type::Rock, 99, "NoSuchRock", 100, 100, {6});
  EXPECT_EQ(stray.naturalModel, fallback);
  EXPECT_NE(Row(12).naturalModel, fallback);

  // A default row has no model at all: the fallback is for a name that finds nothing, not for a
  // row without a name.
  const Natural empty;
  EXPECT_TRUE(empty.naturalName.empty());
  EXPECT_EQ(empty.naturalModel, nullptr);
  EXPECT_TRUE(empty.dropItems.empty());
  EXPECT_EQ(empty.maxHp, 0.0f);
}

TEST_F(NaturalTable, ATwinInTheSameSceneLeavesTheFirstInPlace) {
  GameObject* twinObject = MakeTableObject();
  Frames(1);
  EXPECT_EQ(NaturalDatabase::instance, table);
  // Once the first is gone the place is free; the twin does not take it on its own.
  Destroy(&table->gameObject());
  Frames(1);
  EXPECT_EQ(NaturalDatabase::instance, nullptr);
  // No frame runs between this call and the checks, so a new table must claim the free place as
  // soon as its component is added.
  MakeTableObject();
  EXPECT_NE(NaturalDatabase::instance, nullptr);
  EXPECT_NE(NaturalDatabase::instance, twinObject->GetComponent<NaturalDatabase>());
}

TEST_F(NaturalTable, EveryGameSceneBuildsTheSameTableAnew) {
  // A copy, not a reference, because the table it comes from is destroyed by the first load.
  const std::vector<Natural> first = table->naturalObjects;
  SceneManager::Register(3, "Game", [] { MakeTableObject(); });
  for (int load = 0; load < 2; ++load) {
    // The Ref turns false once its table is destroyed, which a raw pointer could not show. In the
    // first round it watches the fixture's table, in the second the one made by the first load.
    Ref<NaturalDatabase> previous(NaturalDatabase::instance);
    SceneManager::LoadScene(3);
    Frames(1);
    EXPECT_FALSE(previous) << "the old scene's table outlived its scene";
    ASSERT_NE(NaturalDatabase::instance, nullptr);
    const std::vector<Natural>& rows = NaturalDatabase::instance->naturalObjects;
    ASSERT_EQ(rows.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) ExpectSameRow(rows[i], first[i]);
  }
}

}  // namespace
