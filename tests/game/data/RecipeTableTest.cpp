/*
 * Checks the recipe and repair tables against the item table they take their products from, with
 * and without a translation. A test first places a Language object if it wants one, then builds
 * the game state, item table and recipe tables in that order, runs a frame and looks the tables up
 * by tag. Recipe rows point into the living item table, so rows and pointers from before a world
 * reset or scene load must not be used afterwards. Expected values are written out by hand, and
 * set comparisons tie the recipes to the item table's own fields.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameMngr.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/localisation/Language.h"
#include "support/Headless.h"

namespace dv {
namespace {

using T = Item::ItemType;

// The defaulted comparison lets whole ingredient lists be compared at once, order included.
struct Part {
  int id;
  int amount;
  bool operator==(const Part&) const = default;
};

// Pairs ingredients with amounts by position. A missing amount becomes -1, which no expected list
// holds, so {105, 9} with {2} gives {105, 2}, {9, -1} and fails cleanly. Surplus amounts are
// dropped here; ExpectSoundRows is what compares the two lengths.
std::vector<Part> PartsOf(const std::vector<int>& ids, const std::vector<int>& amounts) {
  std::vector<Part> parts;
  for (size_t i = 0; i < ids.size(); ++i) parts.push_back({ids[i], i < amounts.size() ? amounts[i] : -1});
  return parts;
}

// Every whole number written in a text, in order: the amounts a hint shows.
std::vector<int> NumbersIn(const std::string& text) {
  // "Leather 2, Iron 5" gives 2, 5. Digits inside a name count too, so "K1:5 2" would give 1, 5,
  // 2; use it only on texts whose names have no digits, such as the English hints.
  std::vector<int> numbers;
  for (size_t i = 0; i < text.size();) {
    // The cast is needed because isdigit is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed.
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      size_t end = i;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      numbers.push_back(std::stoi(text.substr(i, end - i)));
      i = end;
    } else {
      ++i;
    }
  }
  return numbers;
}

// A language table whose every text names its sheet, row and column: "K1:105" is
// the Korean text of sheet 1, row 105.
std::shared_ptr<GlobalLanguage> TaggedLanguage(size_t sheet0Rows, size_t sheet1Rows) {
  auto gl = std::make_shared<GlobalLanguage>();
  // Both sheets are always made, even with no rows, so a short table differs from a full one only
  // in where its rows end.
  for (size_t s = 0; s < 2; ++s) {
    GlobalLanguage::Sheet sheet;
    const size_t rows = s == 0 ? sheet0Rows : sheet1Rows;
    for (size_t r = 0; r < rows; ++r) {
      const std::string at = std::to_string(s) + ":" + std::to_string(r);
      GlobalLanguage::Param p;
      p.English = "E" + at;
      p.Korean = "K" + at;
      p.Japanese = "J" + at;
      sheet.list.push_back(p);
    }
    gl->sheets.push_back(std::move(sheet));
  }
  return gl;
}

class RecipeTableTest : public dvtest::Headless {
 protected:
  // The game scene's share that these tables need, in its set-up order: the game
  // state, the item table, then the tables that take their products from it.
  static void BuildTables(int languageIndex = 0) {
    auto* gm = engine::GameObject::Create("GameManager");
    gm->SetTag("GameManager");
    // The language index is set before the item and recipe tables are created, so they find the
    // chosen language whenever they read it.
    gm->AddComponent<GameMngr>()->languageIndex = languageIndex;
    auto* items = engine::GameObject::Create("ItemDatabase");
    items->SetTag("ItemDatabase");
    items->AddComponent<ItemDatabase>();
    auto* recipes = engine::GameObject::Create("BlueprintDatabase");
    recipes->SetTag("BlueprintDatabase");
    recipes->AddComponent<BlueprintDatabase>();
    recipes->AddComponent<LaboratoryDatabase>();
    recipes->AddComponent<PurifierDatabase>();
  }
  static void MakeLanguage(std::shared_ptr<const GlobalLanguage> gl) {
    engine::GameObject::Create("Language")->AddComponent<Language>()->GL = std::move(gl);
  }

  // Only registers the scene; nothing is built yet. A test calls BuildTables itself or loads scene
  // 3, which builds with language index 0.
  void SetUp() override {
    Headless::SetUp();
    engine::SceneManager::Register(3, "Game", [] { BuildTables(); });
  }

  // These two lookups do not check for a missing object, so the tables must have been built first.
  // The references end with the world or scene that holds the tables.
  static ItemDatabase& Items() { return *engine::FindWithTag("ItemDatabase")->GetComponent<ItemDatabase>(); }
  static BlueprintDatabase& Recipes() {
    return *engine::FindWithTag("BlueprintDatabase")->GetComponent<BlueprintDatabase>();
  }
  // Gives the first row that makes the product, or null if none does. The pointer leads into the
  // table's own vector, so it can be compared with a row's address.
  static const Blueprint* RecipeOf(int productID) {
    for (const Blueprint& b : Recipes().blueprints)
      if (b.finalItem && b.finalItem->itemID == productID) return &b;
    return nullptr;
  }
  static const Repairprint* RepairOf(int productID) {
    for (const Repairprint& r : Recipes().repairPrints)
      if (r.finalItem && r.finalItem->itemID == productID) return &r;
    return nullptr;
  }
};

// The rows of a recipe list are sound: real items, the table's own product rows, each
// product once, every amount at least 1 and no ingredient twice in one row.
template <class Row>
void ExpectSoundRows(const std::vector<Row>& rows, const ItemDatabase& items, const char* list) {
  SCOPED_TRACE(list);
  std::set<int> products;
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const Row& row = rows[r];
    ASSERT_NE(row.finalItem, nullptr);
    const int id = row.finalItem->itemID;
    ASSERT_GE(id, 0);
    ASSERT_LT(id, ItemDatabase::kItemCount);
    // The address must match as well as the id: a copied item would not show later changes to the
    // table's row, such as its translated text.
    EXPECT_EQ(row.finalItem, &items.items[static_cast<size_t>(id)]) << "the product is the table's row, not a copy";
    EXPECT_TRUE(products.insert(id).second) << "item " << id << " is made by two rows";
    ASSERT_FALSE(row.ingredients.empty());
    // Equal lengths are required before the loop, which reads both lists with one index.
    ASSERT_EQ(row.ingredients.size(), row.amount.size());
    std::set<int> seen;
    for (size_t i = 0; i < row.ingredients.size(); ++i) {
      EXPECT_GE(row.ingredients[i], 0);
      EXPECT_LT(row.ingredients[i], ItemDatabase::kItemCount);
      EXPECT_NE(row.ingredients[i], id);
      EXPECT_GE(row.amount[i], 1);
      EXPECT_TRUE(seen.insert(row.ingredients[i]).second) << "ingredient " << row.ingredients[i] << " twice";
    }
  }
}

TEST_F(RecipeTableTest, EveryRecipeMakesOneRealItem) {
  BuildTables();
  Frames(1);
  const ItemDatabase& items = Items();
  const BlueprintDatabase& recipes = Recipes();
  ASSERT_EQ(items.items.size(), static_cast<size_t>(ItemDatabase::kItemCount));
  ASSERT_EQ(recipes.blueprints.size(), static_cast<size_t>(BlueprintDatabase::kBlueprintCount));
  EXPECT_EQ(recipes.database, &items);
  ExpectSoundRows(recipes.blueprints, items, "recipes");

  // What is made somewhere (workbench, laboratory, purifier) is exactly what the item
  // table gives an ingredient text, and no product is made in two places.
  std::set<int> made, withText;
  // The results of these inserts are not checked, because ExpectSoundRows has already shown that
  // no product repeats within the recipes. For the other two tables a failed insert means a
  // product made in two places.
  for (const Blueprint& b : recipes.blueprints) made.insert(b.finalItem->itemID);
  auto* go = engine::FindWithTag("BlueprintDatabase");
  for (const LaboratoryItem& l : go->GetComponent<LaboratoryDatabase>()->blueprints)
    EXPECT_TRUE(made.insert(l.finalItem->itemID).second);
  for (const PurifierItem& p : go->GetComponent<PurifierDatabase>()->blueprints)
    EXPECT_TRUE(made.insert(p.finalItem->itemID).second);
  for (const Item& item : items.items)
    if (!item.itemAct.empty()) withText.insert(item.itemID);
  EXPECT_EQ(made.size(), 100u);
  // Comparing whole sets catches both directions: a product without an ingredient text, and a text
  // for an item that nothing makes.
  EXPECT_EQ(made, withText);
}

TEST_F(RecipeTableTest, EveryUpgradeStepHasARecipe) {
  BuildTables();
  Frames(1);
  // An item's next step is an upgrade the upgrade window charges by recipe, or, for
  // food, the cooked form a campfire makes, which no recipe makes.
  int upgrades = 0;
  for (const Item& item : Items().items) {
    // Zero or less counts as having no next step, so item 0 can never be the target of an upgrade.
    if (item.updateID <= 0) continue;
    SCOPED_TRACE("item " + std::to_string(item.itemID) + " -> " + std::to_string(item.updateID));
    if (item.itemType == T::Food) {
      EXPECT_EQ(RecipeOf(item.updateID), nullptr);
      continue;
    }
    EXPECT_EQ(item.itemType, T::Structure);
    EXPECT_NE(RecipeOf(item.updateID), nullptr);
    ++upgrades;
  }
  // The total, 39, guards the loop itself: if the update ids were lost, every item would be
  // skipped and the checks above would pass without testing anything.
  EXPECT_EQ(upgrades, 8 * 4 + 1 + 6);  // doors, walls, towers, cannons; traps; power towers

  // Worn and held tiers are made from the tier below, which the recipe uses up.
  for (int id : {17, 18, 19, 21, 22, 23, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 43, 134}) {
    SCOPED_TRACE("item " + std::to_string(id));
    const Blueprint* b = RecipeOf(id);
    ASSERT_NE(b, nullptr);
    // The lower tier is one id below and must come first in the list: 17 uses 16, 43 uses 42, 134
    // uses 133. Item 16 is not in the list because its recipe starts from item 105 instead of a
    // lower tier.
    EXPECT_EQ(b->ingredients.front(), id == 43 ? 42 : id == 134 ? 133 : id - 1);
    EXPECT_EQ(b->amount.front(), 1);
  }
}

TEST_F(RecipeTableTest, RecipesReadAsWritten) {
  BuildTables();
  Frames(1);
  struct Case {
    size_t row;
    int product;
    std::vector<Part> parts;
  };
  // Rows are picked by position, so inserting or moving a recipe fails here even if its contents
  // are right.
  const Case cases[] = {
      {0, 16, {{105, 2}, {9, 5}}},
      {1, 17, {{16, 1}, {105, 2}, {10, 5}}},
      {33, 49, {{5, 4}, {9, 4}, {8, 4}}},
      {62, 81, {{5, 3}, {106, 1}}},
      {67, 111, {{104, 5}, {106, 30}, {89, 10}}},
      {79, 142, {{138, 8}, {139, 12}}},
      {91, 155, {{9, 28}, {13, 12}, {14, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    const Blueprint& b = Recipes().blueprints.at(c.row);
    EXPECT_EQ(b.finalItem->itemID, c.product);
    EXPECT_EQ(PartsOf(b.ingredients, b.amount), c.parts);
    // Finding the very same row by product shows that no earlier recipe makes that item too.
    EXPECT_EQ(RecipeOf(c.product), &b);
  }
  // Bought, found and cooked items have no recipe, nor do the laboratory's and the purifier's.
  for (int id : {156, 84, 5, 78, 82, 154, 175, 93, 96}) EXPECT_EQ(RecipeOf(id), nullptr) << "item " << id;
  EXPECT_EQ(Recipes().blueprints.front().finalItem->itemDesc, "Iron Chestplate");
  EXPECT_EQ(Recipes().blueprints.back().finalItem->itemDesc, "Power Tower Phase 7");
}

TEST_F(RecipeTableTest, OneRepairRecipeForEveryWornItem) {
  BuildTables();
  Frames(1);
  const BlueprintDatabase& recipes = Recipes();
  ASSERT_EQ(recipes.repairPrints.size(), static_cast<size_t>(BlueprintDatabase::kRepairprintCount));
  ExpectSoundRows(recipes.repairPrints, Items(), "repair recipes");

  std::set<int> worn, repaired;
  for (const Item& item : Items().items)
    if (item.durability > 0) worn.insert(item.itemID);
  for (const Repairprint& r : recipes.repairPrints) repaired.insert(r.finalItem->itemID);
  EXPECT_EQ(repaired, worn);
  std::set<int> expected;
  // Ids 16 to 44 are 29 items, and the four single ones bring it to 33. The fixed list catches
  // what the comparison with worn cannot: an item that loses both its durability and its repair
  // recipe.
  for (int id = 16; id <= 44; ++id) expected.insert(id);
  expected.insert({133, 134, 154, 175});
  EXPECT_EQ(repaired, expected);

  // The hint shows what the anvil takes: its amounts are the recipe's, in order.
  for (const Repairprint& r : recipes.repairPrints)
    EXPECT_EQ(NumbersIn(r.itemAct), r.amount) << "repair of item " << r.finalItem->itemID << ": " << r.itemAct;
}

TEST_F(RecipeTableTest, RepairTextsStayEnglishWithLanguageIndexZero) {
  // The language table's own English column must not replace the table's texts.
  MakeLanguage(TaggedLanguage(210, 171));
  BuildTables(0);
  Frames(1);
  struct Case {
    size_t row;
    int product;
    std::vector<Part> parts;
    const char* itemAct;
  };
  // Up to row 28 these cases sit at product id minus 16, as row 9 for item 25; from row 29 on the
  // products are the single ids, starting with 133.
  const Case cases[] = {
      {0, 16, {{105, 2}, {9, 5}}, "Leather 2, Iron 5"},
      {9, 25, {{6, 6}}, "Stone 6"},
      {27, 43, {{5, 2}, {12, 2}}, "Wood 2, Diamond 2"},
      {28, 44, {{9, 3}, {10, 1}}, "Iron 3, Silver 1"},
      {29, 133, {{5, 3}, {9, 2}}, "Wood 3, Iron 2"},
      {31, 154, {{13, 1}, {14, 1}, {15, 1}}, "GreenStone 1, RedStone 1, YellowStone 1"},
      {32, 175, {{13, 1}, {14, 1}, {15, 1}}, "GreenStone 1, RedStone 1, YellowStone 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("repair row " + std::to_string(c.row));
    const Repairprint& r = Recipes().repairPrints.at(c.row);
    EXPECT_EQ(r.finalItem->itemID, c.product);
    EXPECT_EQ(PartsOf(r.ingredients, r.amount), c.parts);
    EXPECT_EQ(r.itemAct, c.itemAct);
  }
  EXPECT_EQ(RepairOf(156), nullptr);
}

TEST_F(RecipeTableTest, LanguagePassRebuildsRepairTextsFromTranslatedNames) {
  MakeLanguage(TaggedLanguage(210, 171));
  // Language index 1 selects the Korean column, so an ingredient shows as "K1:" and its item id,
  // followed by its amount.
  BuildTables(1);
  Frames(1);
  // Items 154 and 175 are listed by name alone here, while their English texts also give the
  // amount 1 for each stone.
  const std::map<int, std::string> expected = {
      {16, "K1:105 2, K1:9 5"},
      {22, "K1:105 3, K1:11 5"},
      {41, "K1:12 4"},
      {43, "K1:5 2, K1:12 2"},
      {44, "K1:9 3, K1:10 1"},
      {133, "K1:5 3, K1:9 2"},
      {154, "K1:13, K1:14, K1:15"},
      {175, "K1:13, K1:14, K1:15"},
  };
  for (const auto& [product, text] : expected) {
    ASSERT_NE(RepairOf(product), nullptr);
    EXPECT_EQ(RepairOf(product)->itemAct, text) << "repair of item " << product;
  }
  // The pass changes texts only; the products are the translated rows themselves.
  const Repairprint& hammer = *RepairOf(133);
  EXPECT_EQ(PartsOf(hammer.ingredients, hammer.amount), (std::vector<Part>{{5, 3}, {9, 2}}));
  EXPECT_EQ(Recipes().blueprints.front().finalItem->itemDesc, "K1:16");
  // The map above samples eight products; this looks at every repair text for a name taken from
  // the English column.
  for (const Repairprint& r : Recipes().repairPrints) EXPECT_EQ(r.itemAct.find("E1:"), std::string::npos);
}

TEST_F(RecipeTableTest, LanguagePassWithoutTheNamesKeepsTheEnglishHints) {
  struct Case {
    const char* name;
    bool holder;
    size_t sheet1Rows;
    const char* woodSword;    // repair of item 24: wood only
    const char* chestplate;  // repair of item 16: leather (105) and iron
  };
  // A sheet of 20 rows names items 0 to 19. Wood (5) is translated, while the chestplate's leather
  // (105) is out of reach, so its whole hint stays English although iron (9) has a name: a hint is
  // never half translated.
  const Case cases[] = {
      {"no language holder", false, 0, "Wood 5", "Leather 2, Iron 5"},
      {"item names end before leather", true, 20, "K1:5 5", "Leather 2, Iron 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's objects; otherwise the lookups by tag could find the old tables.
    engine::World::Get().Reset();
    if (c.holder) MakeLanguage(TaggedLanguage(210, c.sheet1Rows));
    BuildTables(1);
    Frames(1);
    ASSERT_EQ(Recipes().repairPrints.size(), 33u);
    EXPECT_EQ(RepairOf(24)->itemAct, c.woodSword);
    EXPECT_EQ(RepairOf(16)->itemAct, c.chestplate);
  }
}

TEST_F(RecipeTableTest, WithoutTheItemTableNoRowIsMade) {
  // Only the recipe table is created. Without items there is nothing for a product to point to, so
  // both lists must stay empty and the log must mention the item table.
  auto* recipes = engine::GameObject::Create("BlueprintDatabase");
  recipes->SetTag("BlueprintDatabase");
  auto* table = recipes->AddComponent<BlueprintDatabase>();
  Frames(1);
  EXPECT_TRUE(table->blueprints.empty());
  EXPECT_TRUE(table->repairPrints.empty());
  EXPECT_TRUE(LoggedContaining("ItemDatabase"));
}

TEST_F(RecipeTableTest, EveryGameSceneBuildsTheSameTablesOnItsOwnItems) {
  // Holds plain values, not rows or pointers, because it has to outlive the scene it was taken
  // from.
  struct Snapshot {
    std::vector<std::vector<int>> rows;
    std::vector<std::string> texts;
    bool operator==(const Snapshot&) const = default;
  };
  auto snapshot = [] {
    Snapshot s;
    for (const Blueprint& b : Recipes().blueprints) {
      // A row is flattened to product, ingredients, amounts: the first recipe becomes 16, 105, 9,
      // 2, 5. Repair rows follow the recipes in the same list, so a change of order also shows.
      std::vector<int> row{b.finalItem->itemID};
      row.insert(row.end(), b.ingredients.begin(), b.ingredients.end());
      row.insert(row.end(), b.amount.begin(), b.amount.end());
      s.rows.push_back(row);
    }
    for (const Repairprint& r : Recipes().repairPrints) {
      std::vector<int> row{r.finalItem->itemID};
      row.insert(row.end(), r.ingredients.begin(), r.ingredients.end());
      row.insert(row.end(), r.amount.begin(), r.amount.end());
      s.rows.push_back(row);
      s.texts.push_back(r.itemAct);
    }
    return s;
  };
  engine::SceneManager::LoadScene(3);
  Frames(1);
  const Snapshot first = snapshot();
  engine::SceneManager::LoadScene(3);
  Frames(1);
  EXPECT_EQ(snapshot(), first);
  // Equal values alone would not reveal a table still tied to the old scene's items, so the
  // addresses are checked against the item table that is alive now.
  EXPECT_EQ(Recipes().database, &Items());
  EXPECT_EQ(Recipes().blueprints.front().finalItem, &Items().items[16]);
}

}  // namespace
}  // namespace dv
