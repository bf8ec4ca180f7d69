/*
 * Holds one worn piece and moves it between the body, the pointer and the bag. OnDrag hands the
 * item to the Inventory's draggedTempItem and marks the CharacterWindow as dragging; OnDrop takes
 * a matching item from there, and OnEndDrag or ForceEndDrag puts back a piece that found no new
 * place. The window's succeedMove tells the end of the drag that the piece has landed. ArmorSystem
 * is told when a piece is put on, removed or broken, while RenewalSlot redraws the slot from item.
 */
#include "game/inventory/CharacterSlot.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/core/DVSystem.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/ArmorSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"

namespace dv {

namespace {

SoundMngr* Sound() { return SoundMngr::instance; }

void Show(engine::Component* part, bool show) {
  if (part) part->gameObject().SetActive(show);
}

CharacterWindow* Window(const CharacterSlot& slot) { return slot.GetComponentInParent<CharacterWindow>(); }

}  // namespace

void CharacterSlot::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  TakeChildren();
}

void CharacterSlot::Start() { TakeChildren(); }

// Keeps parts already assigned and looks up the rest by child position, so the second call, from
// Start, fills just what Awake missed.
void CharacterSlot::TakeChildren() {
  if (!baseImage) baseImage = ChildComponent<engine::Image>(gameObject(), 0);
  if (!itemImage) itemImage = ChildComponent<engine::Image>(gameObject(), 1);
  if (!durBar) durBar = ChildComponent<engine::Image>(gameObject(), 2);
}

void CharacterSlot::ShowSetDurUI(bool show) {
  UIMngr* ui = UIMngr::instance;
  if (!ui) return;
  if (engine::GameObject* icon = (slotNumber == 0 ? ui->durChestIcon : ui->durShoesIcon).Get()) icon->SetActive(show);
}

void CharacterSlot::RenewalSlot() {
  if (IsEmpty()) {
    Show(baseImage, true);
    Show(itemImage, false);
    Show(durBar, false);
    ShowSetDurUI(false);
    return;
  }
  Show(baseImage, false);
  if (itemImage) {
    itemImage->sprite = item.itemIcon;
    Show(itemImage, true);
  }
  DrawDurabilityBar(durBar, item);
  ShowSetDurUI(FewDurability(item));
}

void CharacterSlot::DeleteItem() {
  // Emptied before the redraw, since RenewalSlot reads item; BreakAmor needs the slot number
  // alone.
  item = Item();
  RenewalSlot();
  if (ArmorSystem* armor = ArmorSystem::Find()) armor->BreakAmor(slotNumber);
}

void CharacterSlot::ForceSetSlot(Item piece) {
  item = std::move(piece);
  RenewalSlot();
  if (ArmorSystem* armor = ArmorSystem::Find()) armor->SetHideAmor(item, true);
}

void CharacterSlot::SetDurability() {
  // A piece at 1 falls to 0 and breaks at once; one at 2 stays worn with 1.
  item.curDur -= 1;
  if (item.curDur > 0) {
    DrawDurabilityBar(durBar, item);
    ShowSetDurUI(FewDurability(item));
    return;
  }
  Show(durBar, false);
  item = Item();
  RenewalSlot();
  if (ArmorSystem* armor = ArmorSystem::Find()) armor->BreakAmor(slotNumber);
  if (SoundMngr* sound = Sound()) sound->PlayForceSound(sound->weaponBreak);
  ShowSetDurUI(false);
}

void CharacterSlot::TakeBack() {
  Inventory* inventory = Inventory::instance;
  CharacterWindow* window = Window(*this);
  if (!inventory || !window) return;
  // The worn model and bonus were not taken off when the drag began, so ArmorSystem isn't called
  // here.
  item = std::move(inventory->draggedTempItem);
  inventory->draggedTempItem = Item();
  inventory->CloseDraggedItem();
  window->indexOfDraggedItem = -1;
  if (Sound()) Sound()->EndDragSlotSound();
  RenewalSlot();
}

void CharacterSlot::ForceEndDrag() {
  CharacterWindow* window = Window(*this);
  // After a successful move the hand no longer holds this slot's piece, and taking it back would
  // overwrite the slot.
  if (!window || !window->draggingItem || window->succeedMove) return;
  TakeBack();
  window->draggingItem = false;
}

void CharacterSlot::OnDrag(const engine::PointerEventData&) {
  Inventory* inventory = Inventory::instance;
  CharacterWindow* window = Window(*this);
  // inventory->draggingItem also stops later OnDrag calls of the same gesture, when the piece is
  // already in the hand.
  if (!inventory || !window || inventory->draggingItem || IsEmpty()) return;
  window->draggingItem = true;
  window->succeedMove = false;
  window->indexOfDraggedItem = slotNumber;
  // The model and the bonus stay until the piece is put down elsewhere.
  inventory->ShowDraggedItem(std::move(item), -1);
  // Moving from item need not reset its type, and IsEmpty reads just that.
  item = Item();
  if (Sound()) Sound()->SelectSlotSound();
  RenewalSlot();
}

void CharacterSlot::OnDrop(const engine::PointerEventData&) {
  Inventory* inventory = Inventory::instance;
  CharacterWindow* window = Window(*this);
  if (!inventory || !window || !inventory->draggingItem) return;
  // A chest item is never worn from the hand: it has no bag slot to trade places
  // with, so the worn piece would be lost. The chest's end of drag takes it back.
  if (const StorageSystem* chest = DV ? DV->storageSystem : nullptr; chest && chest->draggingItem) return;
  Item& hand = inventory->draggedTempItem;
  if (hand.itemType != Accepts()) return;
  const int from = inventory->indexOfDraggedItem;
  // A piece dragged from an equipment slot carries source -1, so fromBag is false for it.
  const bool fromBag = from >= 0 && from < static_cast<int>(inventory->slotScripts.size());
  if (!IsEmpty()) {
    // The worn piece trades places with the new one and lands in the bag slot the hand came from.
    Item worn = std::move(item);
    item = std::move(hand);
    if (fromBag) {
      inventory->slotScripts[static_cast<size_t>(from)]->item = std::move(worn);
      inventory->slotScripts[static_cast<size_t>(from)]->RenewalSlot();
    }
  } else {
    item = std::move(hand);
    // The slot's own piece came back to it: no bag slot has to be cleared, and the index of the
    // drag is withdrawn.
    if (window->indexOfDraggedItem == slotNumber)
      window->indexOfDraggedItem = -1;
    else if (fromBag)
      inventory->DeleteItem(from);
  }
  hand = Item();
  RenewalSlot();
  inventory->CloseDraggedItem();
  // Model and bonus are both set anew from the new piece, so the old one needs no separate
  // removal.
  if (ArmorSystem* armor = ArmorSystem::Find()) armor->SetHideAmor(item, true);
  inventory->succeedMove = true;
  if (window->draggingItem) window->succeedMove = true;
  inventory->ShowTooltip(false);
  inventory->UnSelectInvenSlot();
  if (Sound()) Sound()->EndDragSlotSound();
  inventory->RefreshActButton();
}

void CharacterSlot::OnEndDrag(const engine::PointerEventData&) {
  CharacterWindow* window = Window(*this);
  if (!window || !window->draggingItem || window->succeedMove) return;
  if (window->indexOfDraggedItem == slotNumber) TakeBack();
  window->draggingItem = false;
}

}  // namespace dv
