#include "game/data/PurifierDatabase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace dv {

namespace {

struct ProductRow {
  int product;
  std::vector<int> ingredients;
  std::vector<int> amount;
};

const std::vector<ProductRow>& Products() {
  static const std::vector<ProductRow> rows = {
      {93, {91}, {1}},
      {96, {94}, {1}},
  };
  return rows;
}

}  // namespace

void PurifierDatabase::Start() {
  engine::GameObject* holder = engine::FindWithTag("ItemDatabase");
  database = holder ? holder->GetComponent<ItemDatabase>() : nullptr;
  if (!database) {
    engine::Log::Error("PurifierDatabase: no item table tagged \"ItemDatabase\"; no products");
    return;
  }
  for (const ProductRow& row : Products()) {
    if (static_cast<size_t>(row.product) >= database->items.size()) {
      engine::Log::Error("PurifierDatabase: item " + std::to_string(row.product) + " is not in the item table");
      continue;
    }
    blueprints.emplace_back(row.ingredients, row.amount, &database->items[static_cast<size_t>(row.product)]);
  }
}

}  // namespace dv
