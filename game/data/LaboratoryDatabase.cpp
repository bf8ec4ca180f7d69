#include "game/data/LaboratoryDatabase.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace dv {

namespace {

struct OfferRow {
  int product;
  std::vector<int> ingredients;
  std::vector<int> amount;
  int buyAmount;
  bool needBeard;
};

const std::vector<OfferRow>& Offers() {
  static const std::vector<OfferRow> rows = {
      {154, {41, 13, 14, 15}, {1, 1, 1, 1}, 1000, false},
      {78, {13, 10}, {3, 20}, 200, false},
      {79, {14, 10}, {3, 20}, 200, false},
      {80, {15, 10}, {3, 20}, 200, false},
      {82, {111, 13, 14, 15}, {1, 1, 1, 1}, 1000, true},
      {175, {29, 174, 13, 14, 15}, {1, 1, 1, 1, 1}, 1000, false},
  };
  return rows;
}

}  // namespace

void LaboratoryDatabase::Start() {
  engine::GameObject* holder = engine::FindWithTag("ItemDatabase");
  database = holder ? holder->GetComponent<ItemDatabase>() : nullptr;
  if (!database) {
    engine::Log::Error("LaboratoryDatabase: no item table tagged \"ItemDatabase\"; no offers");
    return;
  }
  for (const OfferRow& row : Offers()) {
    if (static_cast<size_t>(row.product) >= database->items.size()) {
      engine::Log::Error("LaboratoryDatabase: item " + std::to_string(row.product) + " is not in the item table");
      continue;
    }
    blueprints.emplace_back(row.buyAmount, row.needBeard, row.ingredients, row.amount,
                            &database->items[static_cast<size_t>(row.product)]);
  }
}

}  // namespace dv
