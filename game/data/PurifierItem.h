#pragma once
// A purifier product: a container of clean water for the empty container.
#include <utility>
#include <vector>

#include "game/data/Item.h"

namespace dv {

struct PurifierItem {
  std::vector<int> ingredients;  // item ids taken
  std::vector<int> amount;       // how many of each, parallel to ingredients
  Item* finalItem = nullptr;     // the item table's own row, not a copy

  PurifierItem() = default;
  PurifierItem(std::vector<int> ingredients, std::vector<int> amount, Item* item)
      : ingredients(std::move(ingredients)), amount(std::move(amount)), finalItem(item) {}
};

}  // namespace dv
