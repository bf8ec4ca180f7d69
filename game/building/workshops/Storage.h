#pragma once
// A storage chest: a structure with 14 item slots of its own. The chest owns the
// items in its slots as the inventory owns its own: a move moves the instance.
// Lives as long as its pooled object; a chest taken off the field is emptied, so
// one taken again from the pool starts empty.
#include <array>

#include "engine/core/Component.h"
#include "game/data/Item.h"

namespace dv {

class Storage : public engine::Behaviour {
 public:
  static constexpr int kSlotCount = 14;

  std::array<Item, kSlotCount> Items;  // an empty slot holds the empty item

  // Puts `item` into slot `index` as it stands (a continued game); a bad index does nothing.
  void ForceSetSlot(int index, Item item);
  void FirstSetAllItems();
  // The chest leaves the field and everything in it falls to the ground where it stood.
  void OffStorage();
  // The chest leaves the field emptied, nothing dropped (what the cave keeps).
  void NoDropItemsOffStorage();

 private:
  // The window lets go of this chest, a chest item in hand back in its slot first.
  void Release();
};

}  // namespace dv
