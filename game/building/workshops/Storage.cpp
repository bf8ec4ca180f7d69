#include "game/building/workshops/Storage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/inventory/drops/DropItemMngr.h"

namespace dv {

void Storage::ForceSetSlot(int index, Item item) {
  if (index < 0 || index >= kSlotCount) return;
  slots[static_cast<size_t>(index)] = std::move(item);
}

void Storage::OffStorage() {
  for (Item& slot : slots) {
    if (slot.itemID < 0) continue;
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(std::move(slot));
    slot = Item();
  }
  gameObject().SetActive(false);
}

void Storage::NoDropItemsOffStorage() {
  slots.fill(Item());
  gameObject().SetActive(false);
}

}  // namespace dv
