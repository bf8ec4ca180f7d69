#pragma once
// A laboratory offer: a product made from items and coins, some only while the
// character wears a beard, which making them shaves off.
#include <utility>
#include <vector>

#include "game/data/Item.h"

namespace dv {

struct LaboratoryItem {
  int buyAmount = 0;  // coins taken when the product is made
  bool needBeard = false;
  std::vector<int> ingredients;  // item ids taken
  std::vector<int> amount;       // how many of each, parallel to ingredients
  Item* finalItem = nullptr;     // the item table's own row

  LaboratoryItem() = default;
  LaboratoryItem(int buyAmount, bool needBeard, std::vector<int> ingredients, std::vector<int> amount, Item* item)
      : buyAmount(buyAmount),
        needBeard(needBeard),
        ingredients(std::move(ingredients)),
        amount(std::move(amount)),
        finalItem(item) {}
};

}  // namespace dv
