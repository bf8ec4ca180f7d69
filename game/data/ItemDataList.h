#pragma once
// The saved contents of one storage chest: its places in place order.
#include <array>
#include <vector>

#include "engine/json/Json.h"
#include "game/data/ItemData.h"

namespace dv {

struct ItemDataList {
  std::vector<ItemData> itemsData;

  ItemDataList() = default;
  // One entry per row of `list` (item id, count), with that row's (hp, durability)
  // from `floatList`; a row `floatList` lacks saves 0 hp and 0 durability.
  ItemDataList(const std::vector<std::array<int, 2>>& list, const std::vector<std::array<float, 2>>& floatList);
};
DV_JSON_RECORD(ItemDataList, itemsData)

}  // namespace dv
