/*
 * Gathers the equipment slots from the window's first two children and passes calls on to them.
 * Slot numbers come from child order, and SlotAt turns a bad index into null, which the callers
 * here skip. Disabling the window sends a piece in hand back through CallForceEndDrag.
 */
#include "game/inventory/CharacterWindow.h"

#include "engine/core/GameObject.h"

namespace dv {

void CharacterWindow::Awake() { TakeSlots(); }

void CharacterWindow::Start() {
  TakeSlots();
  gameObject().SetActive(false);
}

void CharacterWindow::TakeSlots() {
  // Awake and Start both call this; without the check each slot would be listed twice.
  if (!characterSlots.empty()) return;
  const auto& children = transform().children();
  for (size_t i = 0; i < 2 && i < children.size(); ++i)
    if (CharacterSlot* slot = children[i]->gameObject().GetComponent<CharacterSlot>()) {
      slot->slotNumber = static_cast<int>(i);
      characterSlots.push_back(slot);
    }
}

void CharacterWindow::OnDisable() { CallForceEndDrag(); }

CharacterSlot* CharacterWindow::SlotAt(int slot) const {
  return slot >= 0 && slot < static_cast<int>(characterSlots.size()) ? characterSlots[static_cast<size_t>(slot)]
                                                                     : nullptr;
}

void CharacterWindow::DurabilityDown() {
  // A breaking piece empties its slot's item but leaves the vector as it is, so the loop can go
  // on.
  for (CharacterSlot* slot : characterSlots)
    if (!slot->IsEmpty()) slot->SetDurability();
}

float CharacterWindow::GetShoesSpeed() const {
  const CharacterSlot* shoes = SlotAt(1);
  return shoes && shoes->item.itemType == Item::ItemType::Shoes ? shoes->item.hp : 0.0f;
}

void CharacterWindow::CallDeleteItem(int slot) {
  if (CharacterSlot* target = SlotAt(slot)) target->DeleteItem();
}

void CharacterWindow::RenewalAllSlots() {
  for (CharacterSlot* slot : characterSlots) slot->RenewalSlot();
  succeedMove = true;
}

void CharacterWindow::CallForceEndDrag() {
  if (CharacterSlot* slot = SlotAt(indexOfDraggedItem)) slot->ForceEndDrag();
}

}  // namespace dv
