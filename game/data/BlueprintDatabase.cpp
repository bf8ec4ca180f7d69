/*
 * Turns two fixed tables, one of recipes and one of repairs, into the lists that the rest of the
 * game scans. Start finds the item table, swaps each product id for that table's own row and
 * splits the ingredients into parallel id and amount lists. Repair hints begin as the English text
 * of their row. If another language is active, Start ends by calling ChangeLanguage, which goes
 * back to the fixed repair table by product id and writes each hint again from translated item
 * names. The item table must therefore be filled before Start runs.
 */
#include "game/data/BlueprintDatabase.h"

#include <string>
#include <vector>

#include "game/core/GameMngr.h"
#include "game/localisation/Language.h"

namespace dv {

namespace {

// One ingredient as it is written in the tables: an item id and how many of it are taken.
struct Part {
  int id;
  int amount;
};

// A recipe before its product is looked up. {17, {{16, 1}, {105, 2}, {10, 5}}} makes item 17 from
// one 16, two 105 and five 10, so an upgrade uses up the tier below it.
struct RecipeRow {
  int product;
  std::vector<Part> parts;
};

// How a repair hint reads once translated: most list each name with its amount,
// the three-stone repairs list the names alone.
enum class HintForm { NamesAndAmounts, NamesOnly };

// A repair before its product is looked up. The amounts in itemAct are typed by hand, so a change
// to parts has to be made in the text as well. The form has no effect on itemAct; it counts only
// when ChangeLanguage builds a new hint.
struct RepairRow {
  int product;
  std::vector<Part> parts;
  const char* itemAct;
  HintForm form = HintForm::NamesAndAmounts;
};

const std::vector<RecipeRow>& Recipes() {
  // Built on the first call and kept for the rest of the run, so a new game scene reads the same
  // rows again. Row order becomes the order of blueprints.
  static const std::vector<RecipeRow> rows = {
      {16, {{105, 2}, {9, 5}}},
      {17, {{16, 1}, {105, 2}, {10, 5}}},
      {18, {{17, 1}, {105, 3}, {11, 5}}},
      {19, {{18, 1}, {105, 4}, {12, 5}}},
      {20, {{105, 2}, {9, 5}}},
      {21, {{20, 1}, {105, 2}, {10, 5}}},
      {22, {{21, 1}, {105, 3}, {11, 5}}},
      {23, {{22, 1}, {105, 4}, {12, 5}}},
      {24, {{5, 5}}},
      {25, {{24, 1}, {6, 5}}},
      {26, {{25, 1}, {9, 5}}},
      {27, {{26, 1}, {10, 3}}},
      {28, {{27, 1}, {11, 3}}},
      {29, {{28, 1}, {12, 3}}},
      {30, {{5, 5}}},
      {31, {{30, 1}, {6, 5}}},
      {32, {{31, 1}, {9, 5}}},
      {33, {{32, 1}, {10, 3}}},
      {34, {{33, 1}, {11, 3}}},
      {35, {{34, 1}, {12, 3}}},
      {36, {{5, 5}}},
      {37, {{36, 1}, {6, 5}}},
      {38, {{37, 1}, {9, 5}}},
      {39, {{38, 1}, {10, 3}}},
      {40, {{39, 1}, {11, 3}}},
      {41, {{40, 1}, {12, 3}}},
      {42, {{107, 2}, {5, 3}}},
      {43, {{42, 1}, {5, 2}, {12, 3}}},
      {44, {{9, 4}, {10, 1}}},
      {45, {{105, 2}, {5, 2}}},
      {46, {{5, 4}, {8, 4}}},
      {47, {{5, 6}}},
      {48, {{5, 8}, {9, 8}}},
      {49, {{5, 4}, {9, 4}, {8, 4}}},
      {50, {{99, 4}, {5, 4}, {6, 6}}},
      {51, {{5, 8}, {6, 4}, {9, 4}}},
      {52, {{10, 4}, {11, 8}}},
      {53, {{11, 4}, {12, 4}}},
      {54, {{5, 3}}},
      {55, {{5, 3}, {6, 4}}},
      {56, {{6, 3}, {9, 6}}},
      {57, {{9, 6}, {10, 6}}},
      {58, {{10, 7}, {11, 7}}},
      {59, {{11, 8}, {12, 8}}},
      {60, {{5, 3}}},
      {61, {{5, 3}, {6, 4}}},
      {62, {{6, 3}, {9, 6}}},
      {63, {{9, 6}, {10, 6}}},
      {64, {{10, 7}, {11, 7}}},
      {65, {{11, 8}, {12, 8}}},
      {66, {{106, 2}, {5, 12}}},
      {67, {{106, 2}, {5, 6}, {6, 10}}},
      {68, {{106, 2}, {6, 6}, {9, 10}}},
      {69, {{106, 2}, {9, 6}, {10, 10}}},
      {70, {{106, 2}, {10, 6}, {11, 10}}},
      {71, {{106, 2}, {11, 6}, {12, 10}}},
      {72, {{8, 2}, {5, 12}}},
      {73, {{8, 2}, {5, 6}, {6, 10}}},
      {74, {{8, 2}, {6, 6}, {9, 10}}},
      {75, {{8, 2}, {9, 6}, {10, 10}}},
      {76, {{8, 2}, {10, 6}, {11, 10}}},
      {77, {{8, 2}, {11, 6}, {12, 10}}},
      {81, {{5, 3}, {106, 1}}},
      {90, {{5, 2}, {8, 2}}},
      {91, {{7, 4}}},
      {94, {{9, 4}}},
      {109, {{99, 2}, {102, 1}}},
      {111, {{104, 5}, {106, 30}, {89, 10}}},
      {112, {{13, 1}, {14, 1}, {15, 1}}},
      {119, {{9, 8}}},
      {120, {{9, 4}, {6, 4}}},
      {121, {{9, 8}, {6, 8}}},
      {122, {{9, 12}, {6, 12}}},
      {123, {{9, 16}, {6, 16}}},
      {124, {{9, 20}, {13, 4}, {14, 4}}},
      {125, {{9, 24}, {13, 8}, {14, 8}}},
      {133, {{5, 4}, {9, 4}}},
      {134, {{133, 1}, {9, 4}, {12, 5}}},
      {141, {{12, 8}, {138, 12}}},
      {142, {{138, 8}, {139, 12}}},
      {143, {{139, 8}, {140, 12}}},
      {144, {{12, 8}, {138, 12}}},
      {145, {{138, 8}, {139, 12}}},
      {146, {{139, 8}, {140, 12}}},
      {147, {{106, 2}, {12, 8}, {138, 14}}},
      {148, {{106, 2}, {138, 8}, {139, 14}}},
      {149, {{106, 2}, {139, 8}, {140, 14}}},
      {150, {{8, 2}, {12, 8}, {138, 14}}},
      {151, {{8, 2}, {138, 8}, {139, 14}}},
      {152, {{8, 2}, {139, 8}, {140, 14}}},
      {153, {{9, 3}, {106, 1}}},
      {155, {{9, 28}, {13, 12}, {14, 12}}},
  };
  return rows;
}

// The hammer's hint has always read "Wood 3, Iron 2", so the anvil takes two iron:
// what the player is told is what the repair costs.
const std::vector<RepairRow>& Repairs() {
  // Unlike the recipes, no repair asks for the tier below: item 25 is made from one 24 and five 6,
  // but repaired with six 6 alone. Items 154 and 175 can be repaired although no recipe makes
  // them.
  static const std::vector<RepairRow> rows = {
      {16, {{105, 2}, {9, 5}}, "Leather 2, Iron 5"},
      {17, {{105, 2}, {10, 5}}, "Leather 2, Silver 5"},
      {18, {{105, 3}, {11, 5}}, "Leather 3, Gold 5"},
      {19, {{105, 4}, {12, 5}}, "Leather 4, Diamond 5"},
      {20, {{105, 2}, {9, 5}}, "Leather 2, Iron 5"},
      {21, {{105, 2}, {10, 5}}, "Leather 2, Silver 5"},
      {22, {{105, 3}, {11, 5}}, "Leather 3, Gold 5"},
      {23, {{105, 4}, {12, 5}}, "Leather 4, Diamond 5"},
      {24, {{5, 5}}, "Wood 5"},
      {25, {{6, 6}}, "Stone 6"},
      {26, {{9, 6}}, "Iron 6"},
      {27, {{10, 4}}, "Silver 4"},
      {28, {{11, 4}}, "Gold 4"},
      {29, {{12, 4}}, "Diamond 4"},
      {30, {{5, 5}}, "Wood 5"},
      {31, {{6, 6}}, "Stone 6"},
      {32, {{9, 6}}, "Iron 6"},
      {33, {{10, 4}}, "Silver 4"},
      {34, {{11, 4}}, "Gold 4"},
      {35, {{12, 4}}, "Diamond 4"},
      {36, {{5, 5}}, "Wood 5"},
      {37, {{6, 6}}, "Stone 6"},
      {38, {{9, 6}}, "Iron 6"},
      {39, {{10, 4}}, "Silver 4"},
      {40, {{11, 4}}, "Gold 4"},
      {41, {{12, 4}}, "Diamond 4"},
      {42, {{5, 3}}, "Wood 3"},
      {43, {{5, 2}, {12, 2}}, "Wood 2, Diamond 2"},
      {44, {{9, 3}, {10, 1}}, "Iron 3, Silver 1"},
      {133, {{5, 3}, {9, 2}}, "Wood 3, Iron 2"},
      {134, {{9, 3}, {12, 3}}, "Iron 3, Diamond 3"},
      {154, {{13, 1}, {14, 1}, {15, 1}}, "GreenStone 1, RedStone 1, YellowStone 1", HintForm::NamesOnly},
      {175, {{13, 1}, {14, 1}, {15, 1}}, "GreenStone 1, RedStone 1, YellowStone 1", HintForm::NamesOnly},
  };
  return rows;
}

// Appends to both lists in step, so one index fits both: {{105, 2}, {9, 5}} gives ids 105, 9 and
// amounts 2, 5. The lists must come in empty, or old entries would stay in front.
void Split(const std::vector<Part>& parts, std::vector<int>& ids, std::vector<int>& amounts) {
  for (const Part& p : parts) {
    ids.push_back(p.id);
    amounts.push_back(p.amount);
  }
}

// Every repair ingredient is a raw material below item 161, whose name is the
// language table's item-name row of the same number.
const std::string* TranslatedItemName(int itemID, int languageIndex) {
  // The result points into the language table instead of copying the text. Null means that the
  // table has no such row; what the row's text holds is not checked.
  const GlobalLanguage::Param* name = Language::Find(1, itemID);
  return name ? &name->ReturnString(languageIndex) : nullptr;
}

}  // namespace

void BlueprintDatabase::Start() {
  database = ItemDatabase::FindForReader("BlueprintDatabase", "recipes");
  // Without the item table no product can be resolved, so both lists stay empty.
  if (!database) return;
  auto product = [this](int id) { return database->ProductFor(id, "BlueprintDatabase"); };

  for (const RecipeRow& row : Recipes()) {
    Item* item = product(row.product);
    // A product that can't be found costs only its own row. The list may then be shorter than
    // kBlueprintCount and later rows move up, so look recipes up by product id and not by table
    // position.
    if (!item) continue;
    std::vector<int> ids, amounts;
    Split(row.parts, ids, amounts);
    blueprints.emplace_back(std::move(ids), std::move(amounts), item);
  }
  for (const RepairRow& row : Repairs()) {
    Item* item = product(row.product);
    if (!item) continue;
    // Declared inside the loop because the lists are moved into the print below; each row needs
    // fresh ones.
    std::vector<int> ids, amounts;
    Split(row.parts, ids, amounts);
    repairPrints.emplace_back(std::move(ids), std::move(amounts), item, row.itemAct);
  }

  // With no game manager the language counts as 0, whose hints are already in place from the
  // table, so the rebuild is skipped.
  const int languageIndex = GameMngr::instance ? GameMngr::instance->languageIndex : 0;
  if (languageIndex != 0) ChangeLanguage();
}

// Can be called again after each language switch, since it builds every hint from ids and not from
// the previous text. Called with language 0, it also replaces the typed hints with names from the
// language table.
void BlueprintDatabase::ChangeLanguage() {
  const int languageIndex = GameMngr::instance ? GameMngr::instance->languageIndex : 0;
  const auto& rows = Repairs();
  for (Repairprint& print : repairPrints) {
    if (!print.finalItem) continue;
    // The print doesn't keep its HintForm, so the fixed row is found again through the product id.
    // The pointer stays good because the table is never changed.
    const RepairRow* row = nullptr;
    for (const RepairRow& r : rows)
      if (r.product == print.finalItem->itemID) row = &r;
    if (!row) continue;

    std::string text;
    // A hint is replaced whole or not at all: one missing name stops the loop and drops the text
    // built so far, so no hint mixes languages or lacks an ingredient.
    bool complete = true;
    for (size_t i = 0; i < print.ingredients.size() && complete; ++i) {
      const std::string* name = TranslatedItemName(print.ingredients[i], languageIndex);
      if (!name) {
        complete = false;
        break;
      }
      if (i > 0) text += ", ";
      text += *name;
      // Item 16 reads as the names of 105 and 9 with their amounts, in the pattern "Leather 2,
      // Iron 5". Item 154 is NamesOnly and gives three names with commas and no numbers. The size
      // check guards against an amount list shorter than the ingredients.
      if (row->form == HintForm::NamesAndAmounts && i < print.amount.size())
        text += " " + std::to_string(print.amount[i]);
    }
    // A language table without these names leaves the English hint in place.
    if (complete) print.ChangeLanguage(std::move(text));
  }
}

}  // namespace dv
