/*
 * Fills the trade list when the scene starts; rows are appended, so running Start twice would list
 * each trade twice.
 */
#include "game/data/BankItemDatabase.h"

namespace dv {

void BankItemDatabase::Start() {
  // sell, buy, item, units
  blueprints.insert(blueprints.end(), {
      {10, 30, 5, 5},
      {10, 30, 6, 5},
      {20, 60, 7, 5},
      {20, 60, 8, 5},
      {20, 60, 9, 2},
      {20, 60, 10, 1},
      {30, 90, 11, 1},
      {40, 120, 12, 1},
      {100, -1, 113, 1},
      {1500, -1, 114, 1},
  });
}

}  // namespace dv
