#pragma once
// A random box: opening it draws items by weight. The weights are turned into
// running sums once, when the box is made, so each draw is one walk over the rows.
#include <array>
#include <utility>
#include <vector>

namespace dv {

struct RandomBox {
  int itemID = 0;      // the box's own item id
  int typeAmount = 0;  // draws per opening
  int giveAmount = 0;  // copies of the drawn item per draw
  // Per row: item id, then its weight; once made, the sum of the weights of this row
  // and every later one.
  std::vector<std::array<int, 2>> dropItemsAndPer;
  int totalPer = 0;  // sum of all weights + 1: the draw's exclusive upper bound

  RandomBox() = default;
  // Sums the grid it is given in place: every box needs a grid of its own.
  RandomBox(int id, int typeCount, int giveCount, std::vector<std::array<int, 2>> dropItems)
      : itemID(id), typeAmount(typeCount), giveAmount(giveCount), dropItemsAndPer(std::move(dropItems)) {
    const size_t n = dropItemsAndPer.size();
    for (size_t i = 0; i + 1 < n; ++i)
      for (size_t j = i + 1; j < n; ++j) dropItemsAndPer[i][1] += dropItemsAndPer[j][1];
    totalPer = n > 0 ? dropItemsAndPer[0][1] + 1 : 1;
  }

  // The item id a draw r from [1, totalPer) stands for: the last row whose running
  // sum still reaches r, so row k answers weight(k) of the draws; -1 for a box
  // without rows.
  int ItemForDraw(int r) const {
    for (size_t i = dropItemsAndPer.size(); i-- > 0;)
      if (dropItemsAndPer[i][1] >= r) return dropItemsAndPer[i][0];
    return dropItemsAndPer.empty() ? -1 : dropItemsAndPer[0][0];
  }
};

}  // namespace dv
