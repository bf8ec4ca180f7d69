/*
 * Draws one slot of the bound chest and carries its side of a drag. An item is held in one place
 * at a time: OnDrag moves it out of the chest into the inventory's draggedTempItem, OnDrop moves
 * it from that hand into the slot under the pointer, and OnEndDrag returns what no drop has
 * settled. The slots agree on the state of a drag through draggingItem, succeedMove and
 * indexOfDraggedItem in StorageSystem. The drop has to be handled before the end of the drag,
 * since it decides whether anything is left to return.
 */
#include "game/building/workshops/StorageSlot.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void StorageSlot::Awake() { TakeParts(); }

// Only parts still missing are looked up, so Awake and every redraw can call this.
void StorageSlot::TakeParts() {
  if (!itemImage) itemImage = ChildComponent<engine::Image>(gameObject(), 0);
  if (!itemAmount) itemAmount = ChildComponent<engine::Text>(gameObject(), 1);
  if (!durBar) durBar = ChildComponent<engine::Image>(gameObject(), 2);
}

void StorageSlot::Start() { Find(); }

// Looks again on each use until both are found, so a slot works even before its Start has run.
bool StorageSlot::Find() {
  if (!inventory) inventory = engine::OnTagged<Inventory>("Inventory");
  if (!storageSystem) storageSystem = engine::OnTagged<StorageSystem>("Inventory");
  return inventory && storageSystem;
}

// A non-null result also proves that inventory and storageSystem are set, which is why OnDrag and
// OnDrop use both without a check.
Item* StorageSlot::Own() { return Find() ? storageSystem->SlotItem(slotNumber) : nullptr; }

void StorageSlot::RenewalSlot() {
  // The window binds its chest before it first shows, so a slot may not have woken yet.
  TakeParts();
  // Hidden first, so an item that does not stack, or an empty slot, leaves no old count on screen.
  if (itemAmount) itemAmount->gameObject().SetActive(false);
  const Item* item = Own();
  if (!item || item->itemID == -1) {
    if (itemImage) itemImage->gameObject().SetActive(false);
    if (durBar) durBar->gameObject().SetActive(false);
    // Redrawing an empty slot drops the window's selection, whichever slot was selected.
    if (storageSystem) storageSystem->UnSelectInvenSlot();
    return;
  }
  if (itemImage) {
    itemImage->sprite = item->itemIcon;
    itemImage->gameObject().SetActive(true);
  }
  if (item->plural && itemAmount) {
    itemAmount->text = std::to_string(item->itemValue);
    itemAmount->gameObject().SetActive(true);
  }
  DrawDurabilityBar(durBar, *item);
}

void StorageSlot::OnPointerDown(const engine::PointerEventData&) {
  if (Find()) storageSystem->SelectSlot(slotNumber);
}

void StorageSlot::OnDrag(const engine::PointerEventData&) {
  Item* item = Own();
  // An item already in hand, from the chest or the bag, must not be overwritten by a further drag
  // event.
  if (!item || storageSystem->draggingItem || inventory->draggingItem || item->itemName.empty()) return;
  storageSystem->draggingItem = true;
  storageSystem->succeedMove = false;
  storageSystem->indexOfDraggedItem = slotNumber;
  inventory->ShowDraggedItem(std::move(*item), -1);
  *item = Item();
  RenewalSlot();
}

void StorageSlot::MergeHand(Item& target, Item& hand) {
  tempValue = MergeStack(target, hand, inventory->number99);
  RenewalSlot();
  inventory->CloseDraggedItem();
  storageSystem->SelectSlot(slotNumber);
}

void StorageSlot::OnDrop(const engine::PointerEventData&) {
  Item* target = Own();
  if (!target) return;
  Item& hand = inventory->draggedTempItem;
  // Stacks join only when the ids match and the item is plural; everything else is moved or
  // swapped.
  const bool mergeable = target->itemType != Item::ItemType::None && target->itemID == hand.itemID && target->plural;
  if (storageSystem->draggingItem) {
    if (mergeable) {
      // The drag's own end puts the rest (or an empty hand) back where it began.
      MergeHand(*target, hand);
      return;
    }
    if (target->itemType != Item::ItemType::None) {
      // A swap: dragging slot 2 onto a filled slot 5 puts the item of 5 into slot 2, which OnDrag
      // left empty, and then the hand into 5.
      if (Item* source = storageSystem->SlotItem(storageSystem->indexOfDraggedItem)) {
        *source = std::move(*target);
        storageSystem->RenewalSlot(storageSystem->indexOfDraggedItem);
      }
    }
    *target = std::move(hand);
    hand = Item();
    RenewalSlot();
    inventory->CloseDraggedItem();
    storageSystem->SelectSlot(slotNumber);
    feedback::Sound("EndDragSlotSound");
    // Without this the source slot's OnEndDrag would call TakeHandBack and overwrite the swapped
    // item with the now empty hand.
    storageSystem->draggingItem = false;
    inventory->succeedMove = true;
    return;
  }
  const CharacterWindow* equipment = inventory->characterWindow;
  if (inventory->draggingItem && !(equipment && equipment->draggingItem)) {
    if (mergeable) {
      // The bag's own end of drag returns the rest to the slot it came from.
      MergeHand(*target, hand);
      inventory->RenewalEmptyInven();
      return;
    }
    if (target->itemType != Item::ItemType::None) {
      const int from = inventory->indexOfDraggedItem;
      // The chest item goes to the bag slot the drag began in, if that index names one.
      if (from >= 0 && from < static_cast<int>(inventory->slotScripts.size())) {
        SlotScript* source = inventory->slotScripts[static_cast<size_t>(from)];
        source->item = std::move(*target);
        source->RenewalSlot();
      }
    } else {
      inventory->emptyInven = true;
    }
    *target = std::move(hand);
    hand = Item();
    RenewalSlot();
    inventory->CloseDraggedItem();
    storageSystem->SelectSlot(slotNumber);
    feedback::Sound("EndDragSlotSound");
  }
  inventory->succeedMove = true;
}

// Both callers run Find() first, so inventory and storageSystem are set here even when Own() gives
// null.
void StorageSlot::TakeHandBack() {
  Item* own = Own();
  if (own) {
    *own = std::move(inventory->draggedTempItem);
  } else if (!inventory->draggedTempItem.itemName.empty() && DropItemMngr::instance) {
    // No chest to go back to: the item falls to the ground rather than vanish.
    DropItemMngr::instance->DropItem(std::move(inventory->draggedTempItem));
  }
  inventory->draggedTempItem = Item();
  RenewalSlot();
  inventory->CloseDraggedItem();
  // With no source slot recorded, a later CallForceEndDrag returns at once.
  storageSystem->indexOfDraggedItem = -1;
  feedback::Sound("EndDragSlotSound");
}

void StorageSlot::OnEndDrag(const engine::PointerEventData&) {
  if (!Find()) return;
  if (storageSystem->draggingItem && !storageSystem->succeedMove && storageSystem->indexOfDraggedItem == slotNumber)
    TakeHandBack();
  storageSystem->draggingItem = false;
}

// Clearing draggingItem also keeps a later OnEndDrag from putting the hand back a second time.
void StorageSlot::ForceEndDrag() {
  if (!Find()) return;
  if (storageSystem->draggingItem && !storageSystem->succeedMove) TakeHandBack();
  storageSystem->draggingItem = false;
}

}  // namespace dv
