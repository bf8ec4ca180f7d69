// The products of the three recipe windows, page by page in slot order.
#include "game/inventory/crafting/BasicCraftSystem.h"
#include "game/inventory/crafting/CraftSystem.h"
#include "game/inventory/crafting/FactorySystem.h"

namespace dv {

// The list is static, so the returned reference stays valid after the call. Each number is an item
// id, and its position is the slot it fills.
const std::vector<std::vector<int>>& BasicCraftSystem::PageLists() const {
  static const std::vector<std::vector<int>> lists = {{81, 47, 46, 90}};
  return lists;
}

const std::vector<std::vector<int>>& CraftSystem::PageLists() const {
  // The last page names nine products; with twelve slots on a page, slots 9 to 11 are left empty
  // by FirstSetAllSlots.
  static const std::vector<std::vector<int>> lists = {
      {45, 47, 46, 90, 50, 51, 81, 49, 91, 94, 109, 44},
      {30, 36, 24, 31, 37, 25, 32, 38, 26, 16, 20, 42},
      {33, 39, 27, 17, 21, 43, 34, 40, 28, 35, 41, 29},
      {18, 22, 19, 23, 133, 134, 119, 111, 112},
  };
  return lists;
}

const std::vector<std::vector<int>>& FactorySystem::PageLists() const {
  static const std::vector<std::vector<int>> lists = {{54, 60, 66, 72, 120, 48, 52, 53}};
  return lists;
}

}  // namespace dv
