/*
 * Shows one laboratory product and passes presses on it to the window. The window first sets the
 * icon and price through FirstSetSlotState, then sends a new count to ResetSlotState at each
 * recount.
 */
#include "game/building/workshops/LaboratorySlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/Laboratory.h"
#include "game/inventory/SlotScript.h"

namespace dv {

void LaboratorySlot::Awake() {
  laboratory = engine::OnTagged<Laboratory>("LaboratorySystem");
  if (!laboratory) laboratory = GetComponentInParent<Laboratory>();
  itemImage = ChildComponent<engine::Image>(gameObject(), 0);
  operAmountText = ChildComponent<engine::Text>(gameObject(), 1);
  blackImg = ChildComponent<engine::Image>(gameObject(), 2);
}

// Starts covered and without a number, because no count is known until the first recount. The
// price is kept as text for the window's tooltip.
void LaboratorySlot::FirstSetSlotState(int buyMoney) {
  if (itemImage && item) {
    itemImage->sprite = item->itemIcon;
    itemImage->gameObject().SetActive(true);
  }
  if (blackImg) blackImg->gameObject().SetActive(true);
  if (operAmountText) operAmountText->gameObject().SetActive(false);
  buyMoneyAmount = std::to_string(buyMoney);
}

// operateAmount keeps the full count even where the altar's label is held at 1.
void LaboratorySlot::ResetSlotState(int amount) {
  operateAmount = amount;
  operate = amount != 0;
  if (operAmountText) {
    // Making the altar shaves the beard it needs, so it never shows more than one.
    if (operate) operAmountText->text = std::to_string(item && item->itemID == Laboratory::kAltar ? 1 : amount);
    operAmountText->gameObject().SetActive(operate);
  }
  if (blackImg) blackImg->gameObject().SetActive(!operate);
}

void LaboratorySlot::OnPointerDown(const engine::PointerEventData&) {
  if (laboratory) laboratory->SelectSlot(slotNumber);
}

}  // namespace dv
