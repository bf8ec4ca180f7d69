/*
 * Turns a fixed list of offers into blueprints at start-up, each pointing at its product's row in
 * the item table; without that table the list stays empty.
 */
#include "game/data/LaboratoryDatabase.h"

#include <utility>
#include <vector>

namespace dv {

namespace {

// ingredients and amount pair up by position: product 78 takes 3 of item 13 and 20 of item 10,
// plus 200 coins.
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
  database = ItemDatabase::FindForReader("LaboratoryDatabase", "offers");
  if (!database) return;
  for (const OfferRow& row : Offers())
    if (Item* product = database->ProductFor(row.product, "LaboratoryDatabase"))
      blueprints.emplace_back(row.buyAmount, row.needBeard, row.ingredients, row.amount, product);
}

}  // namespace dv
