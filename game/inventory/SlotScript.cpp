/*
 * Draws and changes the item in one inventory slot and carries it through a drag and drop. A drag
 * takes the live item out of the slot and gives it to the hand kept by Inventory, so between
 * OnDrag and the drop the source slot is empty. OnDrop on the target slot then merges, swaps or
 * places the hand, by a different path for a bag, chest or equipment source. OnEndDrag finishes at
 * the source slot: unless succeedMove was set, it takes back what the hand still holds. Code that
 * changes an item calls RenewalSlot afterwards, as the picture does not follow the data by itself.
 */
#include "game/inventory/SlotScript.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/core/DVSystem.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/ArmorSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"

namespace dv {

namespace {

SoundMngr* Sound() { return SoundMngr::instance; }

}  // namespace

// The comparison is strict, and an item without durability is never low, which also keeps the
// division from a zero divisor. With a share of 0.4, 30 left of 100 is low and 50 of 100 is not.
bool FewDurability(const Item& item) {
  const float share = Inventory::instance ? Inventory::instance->durFewAmount : 0.4f;
  return item.durability > 0 && item.curDur / item.durability < share;
}

void DrawDurabilityBar(engine::Image* bar, const Item& item) {
  if (!bar) return;
  if (item.itemType == Item::ItemType::None || item.durability <= 0) {
    bar->gameObject().SetActive(false);
    return;
  }
  bar->SetFillAmount(item.curDur / item.durability);
  // Without an inventory the bar keeps its former colour; only its fill is updated.
  if (const Inventory* inventory = Inventory::instance)
    bar->color = FewDurability(item) ? inventory->fewDurColor : inventory->muchDurColor;
  bar->gameObject().SetActive(true);
}

void SlotScript::Awake() { TakeChildren(); }

void SlotScript::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  // An inventory assigned before Start is kept; the tag search is only the fallback.
  if (!inventory) inventory = engine::OnTagged<Inventory>("Inventory");
  storageSystem = engine::OnTagged<StorageSystem>("Inventory");
  TakeChildren();
}

// Runs from Awake, Start and RenewalSlot, so a slot may be drawn before its own Awake. The search
// counts as done once at least one part is found; until then each call tries again.
void SlotScript::TakeChildren() {
  if (taken_) return;
  itemImage = ChildComponent<engine::Image>(gameObject(), 0);
  itemAmount = ChildComponent<engine::Text>(gameObject(), 1);
  durBar = ChildComponent<engine::Image>(gameObject(), 2);
  taken_ = itemImage || itemAmount || durBar;
}

void SlotScript::RenewalSlot() {
  TakeChildren();
  // Hidden first and shown again only for a stackable item, so a single item does not inherit the
  // count of the stack it replaces.
  if (itemAmount) itemAmount->gameObject().SetActive(false);
  if (IsEmpty()) {
    if (itemImage) itemImage->gameObject().SetActive(false);
    if (durBar) durBar->gameObject().SetActive(false);
    return;
  }
  if (itemImage) {
    itemImage->sprite = item.itemIcon;
    itemImage->gameObject().SetActive(true);
  }
  if (item.plural && itemAmount) {
    itemAmount->text = std::to_string(item.itemValue);
    itemAmount->gameObject().SetActive(true);
  }
  DrawDurabilityBar(durBar, item);
}

void SlotScript::Clear() {
  if (inventory) inventory->ShowTooltip(false);
  item = Item();
  RenewalSlot();
  if (!inventory) return;
  inventory->emptyInven = true;
  inventory->UnSelectInvenSlot();
  // Slots 0 to 6 are the action bar; emptying a bag slot cannot change the held item.
  if (slotNumber < Inventory::kActionSlots) inventory->RefreshActButton();
}

void SlotScript::UseItem() {
  if (IsEmpty() || !item.plural) return;
  if (item.itemValue > 1) {
    item.itemValue -= 1;
    RenewalSlot();
    return;
  }
  Clear();
}

// An amount equal to or above the stack empties the slot, and a shortfall is not reported: 8 taken
// from 5 simply clears it. A caller that needs the full amount has to check the count first.
void SlotScript::UseItem(int amount) {
  if (IsEmpty() || !item.plural) return;
  item.itemValue -= amount;
  if (item.itemValue > 0) {
    RenewalSlot();
    return;
  }
  Clear();
}

void SlotScript::SetDurability() {
  item.curDur -= 1;
  if (item.curDur > 0) {
    DrawDurabilityBar(durBar, item);
    return;
  }
  // A broken item does not go through Clear, so the tooltip and the bag selection stay as they
  // are.
  if (SoundMngr* sound = Sound()) sound->PlayForceSound(sound->weaponBreak);
  if (durBar) durBar->gameObject().SetActive(false);
  item = Item();
  RenewalSlot();
  if (!inventory) return;
  inventory->emptyInven = true;
  inventory->RefreshActButton();
}

void SlotScript::RestoreDurability() {
  item.curDur = item.durability;
  DrawDurabilityBar(durBar, item);
}

void SlotScript::HalfItem() {
  if (!inventory) return;
  if (IsEmpty() || !item.plural || item.itemValue <= 1) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(3);
    return;
  }
  // Integer division: a stack of 7 puts 3 in the new slot and keeps 4.
  const int half = item.itemValue / 2;
  Item split = item;
  split.itemValue = half;
  // The new stack is placed before this one is reduced, so with no free slot nothing has changed
  // yet and no units are lost.
  if (!inventory->AddItemAtEmptySlot(std::move(split))) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(1);
    return;
  }
  item.itemValue -= half;
  RenewalSlot();
  inventory->RenewalEmptyInven();
  if (Sound()) Sound()->ButtonDownSound();
}

void SlotScript::ResetSelectslot() {
  if (!inventory) return;
  if (slotType == SlotType::Inven)
    inventory->SelectInvenSlot(slotNumber);
  else
    inventory->SelectActionSlot(slotNumber);
}

void SlotScript::OnPointerDown(const engine::PointerEventData&) {
  if (!inventory) return;
  if (slotType == SlotType::Inven) {
    inventory->SelectInvenSlot(slotNumber);
    return;
  }
  inventory->ShowTooltip(false);
  inventory->UnSelectInvenSlot();
  inventory->SelectActionSlot(slotNumber);
}

void SlotScript::OnDrag(const engine::PointerEventData& eventData) {
  if (!inventory) return;
  if (slotType == SlotType::Action) inventory->ShowTooltip(false);
  // Drag events keep coming while the pointer moves; draggingItem lets only the first one pick the
  // item up.
  if (inventory->draggingItem || eventData.button != engine::InputButton::Left || item.itemName.empty()) return;
  inventory->ShowDraggedItem(std::move(item), slotNumber);
  // A move leaves plain values such as the item type behind, so the slot must be reset explicitly
  // or IsEmpty would still see an item.
  item = Item();
  inventory->succeedMove = false;
  RenewalSlot();
}

int MergeStack(Item& target, Item& hand, int cap) {
  const int total = target.itemValue + hand.itemValue;
  // Must come before the counts change, as they are the weights: 2 units at 50 and 3 at 100 give
  // (100 + 300) / 5 = 80.
  if (target.itemType == Item::ItemType::Structure && total > 0)
    target.curHp = (target.curHp * static_cast<float>(target.itemValue) +
                    hand.curHp * static_cast<float>(hand.itemValue)) /
                   static_cast<float>(total);
  if (total > cap) {
    // With a cap of 99, 60 and 50 make 110: the target gets 99 and the hand keeps 11. A target
    // that is already full leaves the hand's count unchanged.
    target.itemValue = cap;
    Item rest(target.itemName, target.itemID, target.itemDesc, total - cap, target.updateID, target.itemType,
              target.canInstall, target.hittable, target.plural, target.itemPower, target.itemSpeed, target.itemRange,
              target.hp, target.durability, target.elecPower, target.itemAct);
    // The rest takes the averaged hit points too, so both stacks end up equal.
    rest.curHp = target.curHp;
    hand = std::move(rest);
  } else {
    target.itemValue = total;
    hand = Item();
  }
  return total;
}

void SlotScript::MergeHand(Item& hand) {
  tempValue = MergeStack(item, hand, inventory ? inventory->number99 : 99);
}

void SlotScript::OnDrop(const engine::PointerEventData&) {
  if (!inventory || !inventory->draggingItem) {
    // With nothing in hand, the flag stops OnEndDrag from overwriting a slot with the hand's
    // contents.
    if (inventory) inventory->succeedMove = true;
    return;
  }
  // A slot never shown before has not looked for the chest window yet.
  if (!storageSystem) storageSystem = engine::OnTagged<StorageSystem>("Inventory");
  // All three sources use the same hand, so the windows' own draggingItem flags tell where the
  // item came from; the bag is what remains when neither is set.
  CharacterWindow* equipment = inventory->characterWindow;
  if (equipment && equipment->draggingItem)
    DropEquipmentPiece();
  else if (storageSystem && storageSystem->draggingItem)
    DropChestItem();
  else
    DropInventoryItem();
}

void SlotScript::DropChestItem() {
  StorageSystem& chest = *storageSystem;
  Item& hand = inventory->draggedTempItem;
  if (!IsEmpty() && item.itemID == hand.itemID && item.plural) {
    // The rest stays in hand: the chest's end of drag puts it back in its slot.
    MergeHand(hand);
    inventory->CloseDraggedItem();
    RenewalSlot();
    ResetSelectslot();
    return;
  }
  if (!IsEmpty()) {
    // Swap: the item lying here goes to the chest slot the hand came from, before the hand takes
    // its place.
    if (Item* source = chest.SlotItem(chest.indexOfDraggedItem)) {
      *source = std::move(item);
      chest.RenewalSlot(chest.indexOfDraggedItem);
    }
    item = std::move(hand);
    hand = Item();
    RenewalSlot();
    inventory->CloseDraggedItem();
  } else {
    item = std::move(hand);
    hand = Item();
    inventory->CloseDraggedItem();
    chest.succeedMove = true;
    RenewalSlot();
  }
  ResetSelectslot();
  if (Sound()) Sound()->EndDragSlotSound();
  chest.draggingItem = false;
}

// An empty slot takes the piece, an item of the same type changes places with it, and for anything
// else the piece returns to its equipment slot.
void SlotScript::DropEquipmentPiece() {
  CharacterWindow& equipment = *inventory->characterWindow;
  ArmorSystem* armor = ArmorSystem::Find();
  Item& hand = inventory->draggedTempItem;
  CharacterSlot* source = equipment.SlotAt(equipment.indexOfDraggedItem);
  if (IsEmpty()) {
    item = std::move(hand);
    hand = Item();
    if (armor) armor->SetHideAmor(item, false);
    inventory->CloseDraggedItem();
    equipment.RenewalAllSlots();
    RenewalSlot();
    ResetSelectslot();
  } else if (item.itemType == hand.itemType && source) {
    // Has to run before the next move, while item is still the bag piece about to be worn.
    if (armor) armor->SetHideAmor(item, true);
    source->item = std::move(item);
    item = std::move(hand);
    hand = Item();
    inventory->CloseDraggedItem();
    equipment.RenewalAllSlots();
    RenewalSlot();
    ResetSelectslot();
  } else {
    if (source) source->item = std::move(hand);
    hand = Item();
    inventory->CloseDraggedItem();
    equipment.RenewalAllSlots();
    RenewalSlot();
  }
  if (Sound()) Sound()->EndDragSlotSound();
  equipment.draggingItem = false;
  // A piece taken off onto the action bar may be the held item now.
  inventory->RefreshActButton();
}

void SlotScript::DropInventoryItem() {
  Item& hand = inventory->draggedTempItem;
  if (!IsEmpty() && item.itemID == hand.itemID && item.plural) {
    MergeHand(hand);
    // The source slot was emptied when the drag began, so a hand used up by the merge leaves that
    // slot free. succeedMove stays false on this path: the source's OnEndDrag then takes back the
    // rest, or an empty item.
    if (hand.itemType == Item::ItemType::None) inventory->emptyInven = true;
    inventory->CloseDraggedItem();
    RenewalSlot();
    ResetSelectslot();
    return;
  }
  const int from = inventory->indexOfDraggedItem;
  // A slot dropped onto itself is already empty, so it skips the swap and just gets its item back.
  // The range check also covers the -1 that OnEndDrag leaves behind.
  if (!IsEmpty()) {
    if (from >= 0 && from < static_cast<int>(inventory->slotScripts.size())) {
      SlotScript* source = inventory->slotScripts[static_cast<size_t>(from)];
      source->item = std::move(item);
      source->RenewalSlot();
    }
  }
  item = std::move(hand);
  hand = Item();
  RenewalSlot();
  inventory->CloseDraggedItem();
  ResetSelectslot();
  if (Sound()) Sound()->EndDragSlotSound();
  // Without this, OnEndDrag would put the now empty hand over an item just swapped into the source
  // slot.
  inventory->succeedMove = true;
}

void SlotScript::OnEndDrag(const engine::PointerEventData&) {
  if (!inventory) return;
  if (!inventory->succeedMove && inventory->indexOfDraggedItem == slotNumber) {
    item = std::move(inventory->draggedTempItem);
    inventory->draggedTempItem = Item();
    inventory->CloseDraggedItem();
    // Forgets the source, so a later end of drag that picked nothing up, such as one with another
    // button, does not match this slot and wipe its item.
    inventory->indexOfDraggedItem = -1;
    if (Sound()) Sound()->EndDragSlotSound();
    RenewalSlot();
  }
  // Runs after every drag, moved or not, since the held item may have changed either way.
  inventory->RefreshActButton();
}

}  // namespace dv
