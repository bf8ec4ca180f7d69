#pragma once
// A storage chest: a structure with 14 item slots of its own.
//
// So far its slots, their restoring in a continued game and what leaving the
// field does to them; the chest window comes with the structures' own work.
#include <array>

#include "engine/core/Component.h"
#include "game/data/Item.h"

namespace dv {

class Storage : public engine::Behaviour {
 public:
  static constexpr int kSlotCount = 14;

  std::array<Item, kSlotCount> slots;  // an empty slot holds the empty item

  // Puts `item` into slot `index` as it stands (a continued game); a bad index does nothing.
  void ForceSetSlot(int index, Item item);
  // The chest leaves the field and everything in it falls to the ground.
  void OffStorage();
  // The chest leaves the field emptied, nothing dropped (what the cave keeps).
  void NoDropItemsOffStorage();
};

}  // namespace dv
