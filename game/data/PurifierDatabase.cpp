/*
 * Joins each literal product row to the item table's own row at scene start; without an item table
 * the blueprint list stays empty.
 */
#include "game/data/PurifierDatabase.h"

#include <vector>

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
  database = ItemDatabase::FindForReader("PurifierDatabase", "products");
  if (!database) return;
  // A product the table cannot supply is skipped, so blueprints can end up shorter than
  // kProductCount.
  for (const ProductRow& row : Products())
    if (Item* product = database->ProductFor(row.product, "PurifierDatabase"))
      blueprints.emplace_back(row.ingredients, row.amount, product);
}

}  // namespace dv
