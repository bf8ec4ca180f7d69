#pragma once
// A recipe: what the crafting, factory and upgrade windows take from the inventory
// to make one product.
#include <utility>
#include <vector>

#include "game/data/Item.h"

namespace dv {

struct Blueprint {
  std::vector<int> ingredients;  // item ids, in display order
  std::vector<int> amount;       // how many of each, parallel to ingredients
  // The item table's own row, not a copy, so the product's name follows the language pass.
  Item* finalItem = nullptr;

  Blueprint() = default;
  Blueprint(std::vector<int> ingredients, std::vector<int> amount, Item* item)
      : ingredients(std::move(ingredients)), amount(std::move(amount)), finalItem(item) {}
};

}  // namespace dv
