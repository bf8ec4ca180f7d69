/*
 * Joins a chest's whole numbers and reals by index into saved places; the order of the list is
 * kept and surplus float rows are ignored.
 */
#include "game/data/ItemDataList.h"

namespace dv {

ItemDataList::ItemDataList(const std::vector<std::array<int, 2>>& list,
                           const std::vector<std::array<float, 2>>& floatList) {
  itemsData.clear();
  itemsData.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const std::array<float, 2> reals = i < floatList.size() ? floatList[i] : std::array<float, 2>{0, 0};
    itemsData.emplace_back(list[i][0], list[i][1], reals[0], reals[1]);
  }
}

}  // namespace dv
