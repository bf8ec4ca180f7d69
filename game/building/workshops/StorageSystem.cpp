/*
 * Binds the chest window to one chest at a time and keeps the selection and the drag state that
 * its slots share. RenewalCurStorage settles any drag, switches the chest and then redraws the
 * slots, which read their items back through SlotItem. Drags themselves run in StorageSlot;
 * CallForceEndDrag ends one from outside by asking the slot it began in.
 */
#include "game/building/workshops/StorageSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/StorageSlot.h"
#include "game/core/DVSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void StorageSystem::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  TakeSlots();
  if (engine::Text* tooltip = tooltipText.Get()) tooltip->gameObject().SetActive(false);
  if (engine::GameObject* window = storageWindow.Get()) window->SetActive(false);
}

// Fills the list once; without slotsObj it stays empty and the next call tries again.
void StorageSystem::TakeSlots() {
  if (!storageSlots.empty()) return;
  const engine::GameObject* parent = slotsObj.Get();
  if (!parent) return;
  const auto& children = parent->transform().children();
  for (size_t i = 0; i < static_cast<size_t>(Storage::kSlotCount) && i < children.size(); ++i)
    if (StorageSlot* slot = children[i]->gameObject().GetComponent<StorageSlot>()) {
      slot->slotNumber = static_cast<int>(i);
      storageSlots.push_back(slot);
    }
}

void StorageSystem::RenewalCurStorage(engine::GameObject* chest) {
  CharacterWindow* equipment = DV ? DV->characterWindow : engine::OnTagged<CharacterWindow>("CharacterWindow");
  if (equipment && equipment->draggingItem) equipment->CallForceEndDrag();
  // Switching chests with a chest item in hand: it goes back into the chest it came
  // from, not into the same slot of the next one.
  if (draggingItem && curStorage && curStorage != (chest ? chest->GetComponent<Storage>() : nullptr))
    CallForceEndDrag();
  // The object reference and the raw Storage pointer are set together, because SlotItem uses the
  // pointer only while the reference still resolves. Both must be in place before the redraw
  // below.
  curStorageObj = chest;
  curStorage = chest ? chest->GetComponent<Storage>() : nullptr;
  // A chest may be bound before Start has collected the slots.
  TakeSlots();
  for (StorageSlot* slot : storageSlots) slot->RenewalSlot();
  // A redraw clears the selection only at an empty slot, so a full chest would otherwise keep the
  // previous chest's selection.
  UnSelectInvenSlot();
}

void StorageSystem::RenewalSlot(int index) {
  if (StorageSlot* slot = SlotAt(index)) slot->RenewalSlot();
}

void StorageSystem::SelectSlot(int slot) {
  // Null without a chest or with a bad index, which is treated like an empty slot.
  const Item* item = SlotItem(slot);
  if (!item || item->itemType == Item::ItemType::None) {
    selectingItem = false;
    if (engine::Text* tooltip = tooltipText.Get()) tooltip->gameObject().SetActive(false);
    return;
  }
  selectSlotIndex = slot;
  selectingItem = true;
  if (selectSlotImg) {
    if (const StorageSlot* shown = SlotAt(slot)) selectSlotImg->transform().SetPosition(shown->transform().position());
    selectSlotImg->gameObject().SetActive(true);
  }
  if (engine::Text* tooltip = tooltipText.Get()) {
    tooltip->text = item->itemDesc;
    tooltip->gameObject().SetActive(true);
  }
  feedback::Sound("SelectSlotSound");
}

void StorageSystem::UnSelectInvenSlot() {
  selectingItem = false;
  if (selectSlotImg) selectSlotImg->gameObject().SetActive(false);
  if (engine::Text* tooltip = tooltipText.Get()) tooltip->gameObject().SetActive(false);
}

void StorageSystem::CallForceEndDrag() {
  // The index outlives a successful drop, so ForceEndDrag still checks draggingItem before it
  // moves anything.
  if (indexOfDraggedItem == -1) return;
  if (StorageSlot* slot = SlotAt(indexOfDraggedItem)) slot->ForceEndDrag();
}

}  // namespace dv
