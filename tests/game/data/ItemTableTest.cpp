/*
 * Checks the 176-row item table that an ItemDatabase component builds: types, flags, upgrade
 * links, numbers, texts, icons and meshes, and then its translation. Many tests compare the full
 * set of ids that meet a condition with a written list, so a missing id fails as surely as an
 * extra one. The language tests must set the language index and the Language holder before
 * MakeTable, because the texts are translated while the table is being made. Their language table
 * numbers its rows, so a translated text shows which sheet and row it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/core/GameMngr.h"
#include "game/data/Item.h"
#include "game/data/ItemDatabase.h"
#include "game/data/ItemResources.h"
#include "game/localisation/Language.h"
#include "support/Headless.h"

namespace dv {
namespace {

using T = Item::ItemType;

// Item ids from single ids and inclusive ranges, written as the lists of the table's columns read.
std::set<int> Ids(std::initializer_list<std::pair<int, int>> ranges) {
  // Both ends count, so {0, 4} gives five ids. Overlapping ranges merge in the set, and a pair
  // with its ends reversed adds nothing.
  std::set<int> ids;
  for (auto [from, to] : ranges)
    for (int id = from; id <= to; ++id) ids.insert(id);
  return ids;
}
// A range of one id, so single ids can stand among ranges in the same list.
std::pair<int, int> One(int id) { return {id, id}; }

class ItemTableTest : public dvtest::Headless {
 protected:
  // Each call makes a new, independent table: one made earlier keeps its rows and texts, which the
  // language tests use to compare two languages. The frame lets start-up work finish before
  // anything is checked. The object belongs to the world, so the caller must not delete the
  // pointer.
  ItemDatabase* MakeTable() {
    engine::GameObject* go = engine::GameObject::Create("ItemDatabase");
    go->SetTag("ItemDatabase");
    auto* table = go->AddComponent<ItemDatabase>();
    Frames(1);
    return table;
  }
  // Collects the itemID stored in each row, not the row's position; that the two agree is checked
  // by the row order test.
  static std::set<int> IdsWhere(const ItemDatabase& table, const std::function<bool(const Item&)>& pred) {
    std::set<int> ids;
    for (const Item& item : table.items)
      if (pred(item)) ids.insert(item.itemID);
    return ids;
  }
};

TEST_F(ItemTableTest, EmptyItemAndLiveCopy) {
  // Both ids are -1 because 0 is taken: it is a real item id, and as an updateID it marks the end
  // of an upgrade chain.
  const Item empty;
  EXPECT_EQ(empty.itemID, -1);
  EXPECT_EQ(empty.updateID, -1);
  EXPECT_EQ(empty.itemType, T::None);
  EXPECT_TRUE(empty.itemName.empty() && empty.itemDesc.empty() && empty.itemAct.empty());
  EXPECT_EQ(empty.itemIcon, nullptr);
  EXPECT_EQ(empty.itemModel, nullptr);
  EXPECT_EQ(empty.itemValue, 0);
  EXPECT_FALSE(empty.canInstall || empty.hittable || empty.plural);
  for (float v : {empty.itemPower, empty.itemSpeed, empty.itemRange, empty.hp, empty.curHp, empty.durability,
                  empty.curDur, empty.elecPower})
    EXPECT_EQ(v, 0.0f);

  // Has to come before the item is built, because the constructor looks up icon and model by name,
  // and this test makes no table.
  RegisterItemResources();
  const Item copy("Sword_Iron", 26, "Iron Sword", 7, -1, T::Weapon, false, true, false, 30, 0, 0, 12, 120, 0,
                  "Stone Sword, Iron 5");
  // One hp argument fills hp and curHp, and one durability argument fills durability and curDur,
  // so a new item starts whole: 12 of 12 and 120 of 120.
  EXPECT_EQ(copy.itemValue, 7);
  EXPECT_EQ(copy.hp, 12.0f);
  EXPECT_EQ(copy.curHp, 12.0f);
  EXPECT_EQ(copy.durability, 120.0f);
  EXPECT_EQ(copy.curDur, 120.0f);
  ASSERT_NE(copy.itemIcon, nullptr);
  EXPECT_EQ(copy.itemIcon->name, "Sword_Iron");
  ASSERT_NE(copy.itemModel, nullptr);
  EXPECT_EQ(copy.itemModel->path, "ItemOBJ/Sword_Iron");
}

TEST_F(ItemTableTest, NameWithoutAssetsFallsBackToDroppedItemAndNoIcon) {
  RegisterItemResources();
  const engine::ModelPtr dropped = engine::Resources::LoadModel("DroppedItem");
  ASSERT_NE(dropped, nullptr);
  ASSERT_NE(dropped->mesh, nullptr);
  // The names cover an unknown one, an empty one, one that differs from a real item just in case,
  // and the fallback's own name, which is registered as a model at the top level but has no icon.
  for (const char* name : {"NoSuchThing", "", "sword_iron", "DroppedItem"}) {
    SCOPED_TRACE(name);
    const Item item(name, 5, "x", 1, -1, T::Resource, false, true, true, 0, 0, 0, 0, -1, 0, "");
    EXPECT_EQ(item.itemModel, dropped);
    EXPECT_EQ(item.itemIcon, nullptr);
  }
  // Lookup needs the whole name; a registered name followed by one more letter finds nothing.
  EXPECT_EQ(engine::Resources::LoadModel("DroppedItemX"), nullptr);
  // Registering again changes nothing, and a cleared registry is filled again.
  RegisterItemResources();
  // The same pointer comes back, so registering twice does not replace models that items already
  // hold.
  EXPECT_EQ(engine::Resources::LoadModel("DroppedItem"), dropped);
  engine::Resources::Clear();
  RegisterItemResources();
  EXPECT_NE(engine::Resources::LoadModel("ItemOBJ/Wood"), nullptr);
}

TEST_F(ItemTableTest, RowsAreInIdOrderWithTheTypesAndFlagsOfTheirLists) {
  const ItemDatabase* table = MakeTable();
  ASSERT_EQ(table->items.size(), 176u);
  for (size_t i = 0; i < table->items.size(); ++i) {
    const Item& item = table->items[i];
    // Position and id must agree, because the tests below fetch rows as items[id].
    EXPECT_EQ(item.itemID, static_cast<int>(i));
    EXPECT_EQ(item.itemValue, 1) << i;
    EXPECT_FALSE(item.itemName.empty()) << i;
    EXPECT_FALSE(item.itemDesc.empty()) << i;
    EXPECT_NE(item.itemType, T::None) << i;
    EXPECT_EQ(item.curHp, item.hp) << i;
    EXPECT_EQ(item.curDur, item.durability) << i;
  }

  // The lists don't overlap and their sizes add up to 176, so each id stands in exactly one of
  // them. Giving an item another type means editing two lists, and a new item has to be entered in
  // one.
  const std::map<T, std::set<int>> byType = {
      {T::Seed, Ids({{0, 4}, One(126)})},
      {T::Resource, Ids({{5, 15}, One(89), One(97), One(99), {105, 108}, One(113), {138, 140}, One(174)})},
      {T::Chest, Ids({{16, 19}})},
      {T::Shoes, Ids({{20, 23}})},
      {T::Weapon, Ids({{24, 29}, One(175)})},
      {T::Axe, Ids({{30, 35}})},
      {T::Pickax, Ids({{36, 41}})},
      {T::Fishingrod, Ids({{42, 43}})},
      {T::Wrench, Ids({One(44)})},
      {T::Structure, Ids({{45, 82}, {119, 125}, {141, 153}, One(155), {169, 173}})},
      {T::Food, Ids({{83, 88}, {103, 104}, {127, 132}, {135, 137}, {156, 157}})},
      {T::Consumable, Ids({One(90), {111, 112}, {114, 118}, {158, 168}})},
      {T::Bowl, Ids({One(91), One(94)})},
      {T::Water, Ids({{92, 93}, {95, 96}, One(98)})},
      {T::Flower, Ids({{100, 102}})},
      {T::Medicine, Ids({{109, 110}})},
      {T::Hammer, Ids({{133, 134}})},
      {T::Drill, Ids({One(154)})},
  };
  for (const auto& [type, ids] : byType)
    EXPECT_EQ(IdsWhere(*table, [type](const Item& i) { return i.itemType == type; }), ids)
        << "type " << static_cast<int>(type);

  // This is wider than the Structure type: every structure is here, but so are the seeds, the
  // torch (90), the flowers (100 to 102) and the consumables 165 to 168.
  EXPECT_EQ(IdsWhere(*table, [](const Item& i) { return i.canInstall; }),
            Ids({{0, 4}, {45, 82}, One(90), {100, 102}, {119, 126}, {141, 153}, One(155), {165, 173}}));
  // No id is in both this list and the installable one above.
  EXPECT_EQ(IdsWhere(*table, [](const Item& i) { return i.hittable; }),
            Ids({{5, 44}, One(89), One(91), One(94), One(97), One(99), {105, 108}, One(113), {133, 134}, {138, 140},
                 One(154), {174, 175}}));
  EXPECT_EQ(IdsWhere(*table, [](const Item& i) { return i.plural; }),
            Ids({{0, 15}, One(46), {60, 65}, One(81), {83, 118}, {126, 132}, {135, 140}, {144, 146}, One(153),
                 {156, 168}, One(174)}));
}

TEST_F(ItemTableTest, UpgradeChainsEndInZeroAndCookedFormsPointOnward) {
  const ItemDatabase* table = MakeTable();
  // Each list is read in order, and an item's updateID is the next id in it. Ids need not be
  // neighbours: 59 leads to 141, and 81 leads straight to 153.
  const std::vector<std::vector<int>> chains = {
      {54, 55, 56, 57, 58, 59, 141, 142, 143}, {60, 61, 62, 63, 64, 65, 144, 145, 146},
      {66, 67, 68, 69, 70, 71, 147, 148, 149}, {72, 73, 74, 75, 76, 77, 150, 151, 152},
      {81, 153},                               {120, 121, 122, 123, 124, 125, 155},
  };
  // Single links outside the chains. Two items may share a target, as 103 and 104 do, and a target
  // such as 84 gets no entry, so it must hold -1 and not the 0 that ends a chain.
  std::map<int, int> expected = {{83, 84}, {85, 86}, {103, 135}, {104, 135}, {136, 137}};
  for (const auto& chain : chains) {
    // For {81, 153} this sets 81 to 153, and the line after the loop sets 153 to 0. That line
    // needs a chain with at least one id.
    for (size_t k = 0; k + 1 < chain.size(); ++k) expected[chain[k]] = chain[k + 1];
    expected[chain.back()] = 0;
  }
  for (const Item& item : table->items) {
    auto it = expected.find(item.itemID);
    // An id without an entry must hold -1, so an unlisted link in the table fails too.
    EXPECT_EQ(item.updateID, it == expected.end() ? -1 : it->second) << item.itemID;
  }
  // Every step of a chain is a structure, and a chain never leads into item 0 itself.
  EXPECT_EQ(IdsWhere(*table, [](const Item& i) { return i.updateID == 0; }), Ids({One(143), One(146), One(149),
                                                                                  One(152), One(153), One(155)}));
  for (const auto& chain : chains)
    for (int id : chain) EXPECT_EQ(table->items[id].itemType, T::Structure) << id;
}

TEST_F(ItemTableTest, DurabilityAndPowerUseLists) {
  const ItemDatabase* table = MakeTable();
  std::map<int, float> durability;
  // Weapons, axes and pickaxes share these six steps. With base 30 and k = 5, item 35 gets 220.
  const float tools[] = {80, 100, 120, 140, 180, 220};
  for (int base : {24, 30, 36})
    for (int k = 0; k < 6; ++k) durability[base + k] = tools[k];
  // Chest pieces and shoes wear alike: 16 and 20 get 10, 19 and 23 get 40.
  for (int k = 0; k < 4; ++k) durability[16 + k] = durability[20 + k] = 10.0f * static_cast<float>(k + 1);
  // insert leaves an existing key alone, so an id already set by the loops above would keep its
  // earlier value.
  durability.insert({{42, 15}, {43, 30}, {44, 150}, {133, 50}, {134, 60}, {154, 230}, {175, 260}});
  // These hold -2, not the usual -1. Both are below zero, so neither counts as wearing in the
  // check at the end of the test.
  for (int id : Ids({{120, 125}, One(155)})) durability[id] = -2;
  std::map<int, float> elec = {{66, 5},   {67, 10},  {68, 20},  {69, 30},  {70, 40},  {71, 50},  {147, 90},
                               {148, 120}, {149, 150}, {72, 10},  {73, 20},  {74, 30},  {75, 40},  {76, 50},
                               {77, 60},  {150, 100}, {151, 130}, {152, 160}, {78, 50},  {79, 50},  {80, 90}};
  for (const Item& item : table->items) {
    // Ids left out of the maps are checked against the defaults, -1 for durability and 0 for
    // elecPower, so a value on the wrong item is caught.
    auto d = durability.find(item.itemID);
    EXPECT_EQ(item.durability, d == durability.end() ? -1.0f : d->second) << item.itemID;
    auto e = elec.find(item.itemID);
    EXPECT_EQ(item.elecPower, e == elec.end() ? 0.0f : e->second) << item.itemID;
  }
  // The items that wear are exactly the 33 that can be repaired.
  EXPECT_EQ(IdsWhere(*table, [](const Item& i) { return i.durability > 0; }),
            Ids({{16, 44}, One(133), One(134), One(154), One(175)}));
}

// Expected values of one row, given in the order power, speed, range, hp: the campfire's 3, 0.5,
// 1, 350 means range 1 and hp 350. Type, flags, links and durability are left out because other
// tests check them for the whole table.
struct RowCase {
  int id;
  const char* name;
  const char* desc;
  float power, speed, range, hp;
};

TEST_F(ItemTableTest, RowsReadAsWritten) {
  const ItemDatabase* table = MakeTable();
  const RowCase cases[] = {
      {0, "Plant", "Tree Plant", 0, 0.5f, 0, 50},
      {3, "Plant", "Tree Plant", 0, 0.5f, 3, 50},
      {4, "PlantApple", "AppleTree Plant", 0, 0.5f, 4, 50},
      {5, "Wood", "Wood", 1, 0, 0, 0},
      {12, "Diamond", "Diamond", 5, 0, 0, 0},
      {13, "Stone_Green", "Green Stone", 7, 0, 0, 0},
      {19, "Chest_Dia", "Diamond Chestplate", 4, 0, 0, 300},
      {23, "Shoes_Dia", "Diamond Boots", 4, 4, 0, 3},
      {43, "FishingRod_L", "Lucky FishingRod", 2, 20, 0, 0},
      {46, "Campfire", "Campfire", 3, 0.5f, 1, 350},
      {50, "Toilet", "Toilet", 100, 3, 0, 500},
      {71, "ATower_Dia", "Dia Attack Tower", 70, 1.2f, 6.5f, 650},
      {77, "Cannon_Dia", "Dia Cannon", 150, 2.0f, 6, 700},
      {80, "Tower_HPBuff", "Healing Tower", 0.1f, 5, 5, 1000},
      {81, "Trap_Wood", "Wood Trap", 20, 1.1f, 0.65f, 400},
      {82, "Altar", "Summoning Altar", 100, 5, 2, 1400},
      {83, "Meat_Raw", "Raw Meat", 35, 0.2f, 0, 20},
      {88, "Berry", "Berry", 10, 0.2f, 1.5f, 0},
      {89, "Fish_Bone", "Fish Bone", 0, 0, 0, 0},
      {90, "Torch", "Torch", 1.5f, 0.2f, 4, 0},
      {91, "Bottle", "Bottle", 0, 0.5f, 1, 0},
      {92, "WBottle_Dirty", "Dirty Water Bottle", 15, 0.2f, 1, 10},
      {93, "WBottle_Clean", "Clean Water Bottle", 30, 0.2f, 1, 0},
      {94, "Bucket", "Bucket", 0, 0.5f, 2, 0},
      {95, "WBucket_Dirty", "Dirty Water Bucket", 25, 0.2f, 2, 20},
      {96, "WBucket_Clean", "Clean Water Bucket", 40, 0.2f, 2, 0},
      {97, "LavaBucket", "LavaBucket", 2, 0.5f, 0, 0},
      {98, "Soda_Coke", "Soda", 30, 0.2f, 0, 0},
      {102, "FlowerW_Pick", "White Flower", 0, 0.1f, 30, 0},
      {105, "Leather", "Leather", 0, 0, 0, 0},
      {108, "Poo", "Poo", 0, 0.5f, 0, 0},
      {110, "MedicalKit", "MedicalKit", 50, 0.3f, 0, 0},
      {113, "RubberDuck", "RubberDuck", 2, 0, 0, 0},
      {115, "Nuclear", "NuclearMissile", 1000, 0.2f, 10, 0},
      {125, "TransTower_Step06", "Power Tower Phase 6", 800, 3.5f, 0, 700},
      {126, "Seed", "Seed", 0, 0.2f, 43, 0},
      {131, "Fruit_Pineapple", "A Slice Of Pineapple", 6, 0.2f, 6, 0},
      {134, "Hammer_Dia", "Dia Hammer", 10, 51, 0, 0},
      {143, "Door_Ori", "Orichalcon Door", 0, 5, 0, 3700},
      {146, "Wall_Ori", "Orichalcon Wall", 0, 6, 0, 3800},
      {149, "ATower_Ori", "Orichalcon Tesla Tower", 90, 1.6f, 6, 1200},
      {152, "Cannon_Ori", "Orichalcon Mortar", 150, 3.3f, 7, 1250},
      {153, "Trap_Iron", "Iron Trap", 24, 1, 0.65f, 500},
      {154, "MagicDrill_Dia", "Drill Of Three Stars", 240, 0, 0, 0},
      {155, "TransTower_Step07", "Power Tower Phase 7", 1600, 4, 0, 850},
      {161, "MobEgg_Black", "Dragon's Egg", 300, 0.2f, 0, 0},
      {164, "Shuriken_Genji", "Shimada Shuriken", 30, 0.05f, 12, 0},
      {166, "DynamiteBundle", "Dynamite Bundle", 400, 0.2f, 3, 0},
      {168, "LandMine", "Land Mine", 500, 0.2f, 4, 0},
      {172, "Tent_Bulb", "Tent", 0, 1, 0, 600},
      {173, "Campfire_Grill", "Campfire", 3, 1, 1, 450},
      {174, "Scale_Enchanted", "Enchanted Scale", 0, 0, 0, 0},
      {175, "Sword_Magic3Stars", "Enchanted Sword Of Three Stars", 90, 0, 0, 0},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.id);
    // The row is fetched by position, so this relies on ids matching positions.
    const Item& item = table->items[c.id];
    EXPECT_EQ(item.itemName, c.name);
    EXPECT_EQ(item.itemDesc, c.desc);
    EXPECT_EQ(item.itemPower, c.power);
    EXPECT_EQ(item.itemSpeed, c.speed);
    EXPECT_EQ(item.itemRange, c.range);
    EXPECT_EQ(item.hp, c.hp);
  }
  // Items 0 to 3 share one name and so one icon and model; each grows into the object of its own id.
  for (int id = 0; id <= 4; ++id) {
    EXPECT_EQ(table->items[id].itemRange, static_cast<float>(id));
    // Item 4 is left out because it has a name of its own, PlantApple, and so a model of its own.
    if (id < 4) {
      EXPECT_EQ(table->items[id].itemModel, table->items[0].itemModel);
    }
  }
  // Every food and drink is held 0.2 seconds.
  for (const Item& item : table->items)
    if (item.itemType == T::Food || item.itemType == T::Water) {
      // The empty Bottle and Bucket (91 and 94) are of type Bowl, not Water, so their 0.5 does not
      // break this rule.
      EXPECT_EQ(item.itemSpeed, 0.2f) << item.itemID;
    }
}

TEST_F(ItemTableTest, IngredientTextsOnExactlyTheMadeItems) {
  const ItemDatabase* table = MakeTable();
  // An item that is not made must have an empty text, not a placeholder: the language tests use
  // emptiness to decide which items have ingredients.
  EXPECT_EQ(IdsWhere(*table, [](const Item& i) { return !i.itemAct.empty(); }),
            Ids({{16, 82}, One(90), One(91), One(93), One(94), One(96), One(109), One(111), One(112), {119, 125},
                 One(133), One(134), {141, 155}, One(175)}));
  // Compared letter by letter, so the line breaks and the missing space in "Grass4" count. The
  // translated text of item 50 is built with a space there.
  const std::pair<int, const char*> texts[] = {
      {16, "Leather 2, Iron 5"},
      {44, "Iron 4, Silver"},
      {50, "Grass4, Wood 4, Stone 6"},
      {82, "Bone Extract, GreenStone,\nRedStone, YellowStone, Beard"},
      {111, "Purple Mushroom 5, Bone 30, Fish_Bone 10"},
      {154, "Dia Pickax,\nGreenStone, RedStone, YellowStone"},
      {175, "Dia Sword, Enchanted Scale\nGreenStone, RedStone, YellowStone"},
  };
  for (auto [id, text] : texts) EXPECT_EQ(table->items[id].itemAct, text) << id;
}

TEST_F(ItemTableTest, EveryItemLendsItsModelsMeshFromAHiddenInstance) {
  ItemDatabase* table = MakeTable();
  ASSERT_EQ(table->itemsObj.size(), 176u);
  ASSERT_EQ(table->itemsMesh.size(), 176u);
  for (size_t i = 0; i < 176; ++i) {
    SCOPED_TRACE(i);
    // The three lists run side by side: position i is the same item in items, itemsObj and
    // itemsMesh. Inserting into one of them alone would pair items with the wrong mesh.
    engine::GameObject* instance = table->itemsObj[i].Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->transform().parent(), &table->transform());
    ASSERT_NE(table->itemsMesh[i], nullptr);
    ASSERT_NE(table->items[i].itemModel, nullptr);
    // The mesh is the model's own object, shared and not copied.
    EXPECT_EQ(table->itemsMesh[i], table->items[i].itemModel->mesh);
    // A name without assets would get the DroppedItem model and no icon, so a present icon with
    // the right name shows that the item did not end up on the fallback.
    ASSERT_NE(table->items[i].itemIcon, nullptr);
    EXPECT_EQ(table->items[i].itemIcon->name, table->items[i].itemName);
  }
  EXPECT_EQ(engine::FindWithTag("ItemDatabase"), &table->gameObject());
}

// Everything of a row but the shared asset pointers, for comparing two builds.
std::string Describe(const Item& i) {
  // The separators keep neighbouring values apart, so 1 and 12 cannot read the same as 11 and 2.
  // The three flags print as one digit each and need none.
  std::string s = i.itemName + "|" + std::to_string(i.itemID) + "|" + i.itemDesc + "|" + std::to_string(i.itemValue) +
                  "|" + std::to_string(i.updateID) + "|" + std::to_string(static_cast<int>(i.itemType)) + "|" +
                  std::to_string(i.canInstall) + std::to_string(i.hittable) + std::to_string(i.plural);
  // std::to_string prints six decimals, so the comparison is exact to that depth and no further.
  for (float v : {i.itemPower, i.itemSpeed, i.itemRange, i.hp, i.curHp, i.durability, i.curDur, i.elecPower})
    s += "|" + std::to_string(v);
  return s + "|" + i.itemAct;
}

TEST_F(ItemTableTest, ASecondBuildGivesTheSameTable) {
  const ItemDatabase* first = MakeTable();
  std::vector<std::string> before;
  // The rows are turned into strings now, because the first table is destroyed before the second
  // one exists.
  for (const Item& item : first->items) before.push_back(Describe(item));
  engine::Destroy(&first->gameObject());
  // The frame completes the destruction, so the second table is built without the first one beside
  // it.
  Frames(1);
  const ItemDatabase* second = MakeTable();
  ASSERT_EQ(second->items.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Describe(second->items[i]), before[i]);
}

// A language table whose Japanese column names every row: "<n>" in sheet 1, "{S0 n}" in sheet 0.
std::shared_ptr<GlobalLanguage> NumberedLanguage(size_t sheet0Rows, size_t sheet1Rows) {
  auto table = std::make_shared<GlobalLanguage>();
  // The two sheets use different brackets, so a text taken from the wrong one is visible: row 96
  // reads "{S0 96}" in sheet 0 and "<96>" in sheet 1.
  table->sheets.resize(2);
  for (size_t sheet = 0; sheet < 2; ++sheet) {
    const size_t rows = sheet == 0 ? sheet0Rows : sheet1Rows;
    for (size_t r = 0; r < rows; ++r) {
      GlobalLanguage::Param row;
      // Worded unlike the item table's own English, so a test can tell the table's texts from this
      // column.
      row.English = "english " + std::to_string(r);
      row.Japanese = (sheet == 0 ? "{S0 " : "<") + std::to_string(r) + (sheet == 0 ? "}" : ">");
      table->sheets[sheet].list.push_back(row);
    }
  }
  return table;
}

// The languageIndex that selects the Japanese column, the one NumberedLanguage fills with
// bracketed numbers.
constexpr int kJapanese = 2;

class ItemTableLanguageTest : public ItemTableTest {
 protected:
  // Must run before MakeTable, which reads both objects. A null table is allowed and gives a
  // holder without texts.
  void UseLanguage(int index, std::shared_ptr<const GlobalLanguage> table) {
    engine::GameObject::Create("GameMngr")->AddComponent<GameMngr>()->languageIndex = index;
    engine::GameObject* holder = engine::GameObject::Create("Language");
    holder->AddComponent<Language>()->GL = std::move(table);
  }
};

// The amounts of an ingredient text, part by part ("" for a part without one). Parts
// end at a comma or a line break; the names in the numbered table end in '>' or '}',
// so digits after them are amounts.
std::vector<std::string> Amounts(const std::string& text) {
  std::vector<std::string> amounts;
  size_t start = 0;
  // The start may equal the size, which handles an empty last part. After that part the start is
  // size + 1 and the loop ends; an empty text passes once and gives an empty list.
  while (start <= text.size()) {
    size_t end = text.find_first_of(",\n", start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    start = end + 1;
    // A comma followed by a line break leaves a blank piece between them. Skipping it makes ",\n"
    // and a bare "\n" split a text alike, as the two languages need for item 175.
    if (part.find_first_not_of(' ') == std::string::npos) continue;
    // Drops the name up to its closing bracket: "{S0 96} 1" leaves " 1", and "<105>" leaves
    // nothing. An English part such as "Leather 2" has no bracket and stays whole.
    const size_t name = part.find_last_of(">}");
    if (name != std::string::npos) part = part.substr(name + 1);
    // Walks back over the digits at the end, so "Grass4" and "<99> 4" both give "4". The cast to
    // unsigned char is needed because isdigit is undefined for negative values, which char may
    // hold for letters outside ASCII.
    size_t digits = part.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(part[digits - 1]))) --digits;
    amounts.push_back(part.substr(digits));
  }
  return amounts;
}

TEST_F(ItemTableLanguageTest, EnglishKeepsTheTablesOwnTexts) {
  // Sheet 1 needs 171 rows because the highest name row used is 170.
  UseLanguage(0, NumberedLanguage(240, 171));
  const ItemDatabase* table = MakeTable();
  EXPECT_EQ(table->items[5].itemDesc, "Wood");
  EXPECT_EQ(table->items[16].itemAct, "Leather 2, Iron 5");
  EXPECT_EQ(table->items[175].itemDesc, "Enchanted Sword Of Three Stars");
}

TEST_F(ItemTableLanguageTest, NamesComeFromSheetOneByTheirRow) {
  UseLanguage(kJapanese, NumberedLanguage(240, 171));
  const ItemDatabase* table = MakeTable();
  std::map<int, int> rowOf;
  // Up to 160 the row is the item's id. From 161 it lags by one, because items 160 and 161 share
  // row 160. Items 169 to 171 share row 168, and 172 and 173 borrow rows 45 and 46 from earlier
  // items, so 174 and 175 end up at 169 and 170.
  for (int id = 0; id <= 160; ++id) rowOf[id] = id;
  rowOf.insert({{161, 160}, {162, 161}, {163, 162}, {164, 163}, {165, 164}, {166, 165}, {167, 166}, {168, 167},
                {169, 168}, {170, 168}, {171, 168}, {172, 45}, {173, 46}, {174, 169}, {175, 170}});
  // 161 ids from the loop and 15 listed ones; a forgotten id would otherwise go unchecked.
  ASSERT_EQ(rowOf.size(), 176u);
  for (const auto& [id, row] : rowOf) EXPECT_EQ(table->items[id].itemDesc, "<" + std::to_string(row) + ">") << id;
}

TEST_F(ItemTableLanguageTest, IngredientTextsAreRebuiltFromTranslatedNamesWithTheEnglishAmounts) {
  UseLanguage(kJapanese, NumberedLanguage(240, 171));
  const ItemDatabase* table = MakeTable();
  // The numbers are name rows, not item ids: in the text of item 175 the Enchanted Scale is item
  // 174 but shows as <169>. The beard and the clean water come from sheet 0, rows 95 and 96.
  // Amounts stay as in the English text.
  const std::pair<int, const char*> texts[] = {
      {16, "<105> 2, <9> 5"},
      {17, "<16>, <105> 2, <10> 5"},
      {25, "<24>, <6> 5"},
      {41, "<40>, <12> 3"},
      {44, "<9> 4, <10>"},
      {50, "<99> 4, <5> 4, <6> 6"},
      {81, "<5> 3, <106>"},
      {82, "<111>, <13>,\n<14>, <15>, {S0 95}"},
      {93, "{S0 96} 1, <91>"},
      {96, "{S0 96} 2, <94>"},
      {153, "<9> 3, <106>"},
      {154, "<41>, <13>,\n<14>, <15>"},
      {175, "<29>, <169>,\n<13>, <14>, <15>"},
  };
  for (auto [id, text] : texts) EXPECT_EQ(table->items[id].itemAct, text) << id;

  // Against the English texts: the same items, the same amounts part by part.
  GameMngr::instance->languageIndex = 0;
  // The language is read when a table is made, so this one is English while the first keeps its
  // Japanese texts.
  const ItemDatabase* english = MakeTable();
  int translated = 0;
  for (int id = 0; id < 176; ++id) {
    const std::string& englishAct = english->items[id].itemAct;
    const std::string& act = table->items[id].itemAct;
    EXPECT_EQ(act.empty(), englishAct.empty()) << id;
    if (englishAct.empty()) continue;
    ++translated;
    EXPECT_EQ(Amounts(act), Amounts(englishAct)) << id << ": " << act << " / " << englishAct;
  }
  // The number of items with an ingredient text. It guards against the loop passing because it had
  // nothing to compare.
  EXPECT_EQ(translated, 100);
}

TEST_F(ItemTableLanguageTest, MissingLanguageRowsKeepTheEnglishTexts) {
  // Sheet 0 ends before the beard and clean-water rows; sheet 1 ends after item 99's name.
  UseLanguage(kJapanese, NumberedLanguage(90, 100));
  const ItemDatabase* table = MakeTable();
  EXPECT_EQ(table->items[99].itemDesc, "<99>");
  EXPECT_EQ(table->items[100].itemDesc, "Yellow Flower");
  // Still translated although its id is above 99, because it borrows row 45, which is present.
  EXPECT_EQ(table->items[172].itemDesc, "<45>");
  EXPECT_EQ(table->items[175].itemDesc, "Enchanted Sword Of Three Stars");
  // Needs rows 105 and 9, and just row 9 exists. One missing name keeps the whole text in English,
  // so the two languages are not mixed within a text.
  EXPECT_EQ(table->items[16].itemAct, "Leather 2, Iron 5");
  // Needs row 5 alone, so it is translated. Whether a text is translated is decided item by item.
  EXPECT_EQ(table->items[24].itemAct, "<5> 5");
  EXPECT_EQ(table->items[82].itemAct, "Bone Extract, GreenStone,\nRedStone, YellowStone, Beard");
  // Here the missing name is in sheet 0: row 96 is past its end, while the bottle's row 91 in the
  // numbering of sheet 1 would be read from that other sheet.
  EXPECT_EQ(table->items[93].itemAct, "Clean Water 1, Bottle");
  EXPECT_EQ(table->items[141].itemAct, "Diamond 8, Mithril 12");
}

TEST_F(ItemTableLanguageTest, NoLanguageHolderLeavesTheTableInEnglish) {
  engine::GameObject::Create("GameMngr")->AddComponent<GameMngr>()->languageIndex = kJapanese;
  // The language index asks for Japanese but there is no Language object, so the build has to keep
  // its own texts rather than dereference null.
  const ItemDatabase* withoutHolder = MakeTable();
  EXPECT_EQ(withoutHolder->items[5].itemDesc, "Wood");
  // Adds a holder whose GL is null, the second way to be without texts; it must give the same
  // result.
  UseLanguage(kJapanese, nullptr);
  const ItemDatabase* withoutTable = MakeTable();
  EXPECT_EQ(withoutTable->items[5].itemDesc, "Wood");
  EXPECT_EQ(withoutTable->items[16].itemAct, "Leather 2, Iron 5");
}

}  // namespace
}  // namespace dv
