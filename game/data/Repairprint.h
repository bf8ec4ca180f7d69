#pragma once
// A repair recipe: what the anvil takes to bring a worn item back to full durability.
#include <string>
#include <vector>

#include "game/data/Item.h"

namespace dv {

struct Repairprint {
  std::vector<int> ingredients;  // item ids, in display order
  std::vector<int> amount;       // how many of each, parallel to ingredients
  Item* finalItem = nullptr;     // the item table's row of the item repaired
  std::string itemAct;           // the cost as text: the anvil's hint

  Repairprint() = default;
  Repairprint(std::vector<int> ingredients, std::vector<int> amount, Item* item, std::string act);

  void ChangeLanguage(std::string act);
};

}  // namespace dv
