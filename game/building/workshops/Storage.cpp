#include "game/building/workshops/Storage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/drops/DropItemMngr.h"

namespace dv {

void Storage::ForceSetSlot(int index, Item item) {
  if (index < 0 || index >= kSlotCount) return;
  Items[static_cast<size_t>(index)] = std::move(item);
}

void Storage::FirstSetAllItems() { Items.fill(Item()); }

void Storage::Release() {
  StorageSystem* window = UIMngr::instance ? UIMngr::instance->storageSystem : nullptr;
  if (!window) window = engine::OnTagged<StorageSystem>("Inventory");
  if (!window || window->curStorage != this) return;
  // The window's own close would put the hand back only once this chest is gone;
  // here it lands in the chest and leaves with the rest of its contents.
  window->CallForceEndDrag();
  if (UIMngr::instance) UIMngr::instance->CloseStorage(&gameObject());
  window->curStorageObj = {};
  window->curStorage = nullptr;
}

void Storage::OffStorage() {
  Release();
  const engine::Vector3 at = transform().position();
  for (Item& slot : Items) {
    if (slot.itemName.empty()) continue;
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(std::move(slot), at);
    slot = Item();
  }
  gameObject().SetActive(false);
}

void Storage::NoDropItemsOffStorage() {
  Release();
  Items.fill(Item());
  gameObject().SetActive(false);
}

}  // namespace dv
