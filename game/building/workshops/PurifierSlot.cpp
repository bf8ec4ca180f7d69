/*
 * Shows one purifier product and reports presses on it to the window by slot number. The window
 * assigns the item before FirstSetSlotState, which needs it for the icon, and later calls
 * ResetSlotState with each new count.
 */
#include "game/building/workshops/PurifierSlot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/inventory/SlotScript.h"

namespace dv {

void PurifierSlot::Awake() {
  purifierSystem = engine::OnTagged<PurifierSystem>("BuildManager");
  itemImage = ChildComponent<engine::Image>(gameObject(), 0);
  operAmountText = ChildComponent<engine::Text>(gameObject(), 1);
  blackImg = ChildComponent<engine::Image>(gameObject(), 2);
}

// Leaves the slot covered and without a number until a recount shows that something can be made.
void PurifierSlot::FirstSetSlotState() {
  if (itemImage && item) {
    itemImage->sprite = item->itemIcon;
    itemImage->gameObject().SetActive(true);
  }
  if (operAmountText) operAmountText->gameObject().SetActive(false);
  if (blackImg) blackImg->gameObject().SetActive(true);
}

// The text is only written for a count other than 0; at 0 the label is hidden and the cover
// returns.
void PurifierSlot::ResetSlotState(int amount) {
  operate = amount != 0;
  operateAmount = operate ? amount : 0;
  if (operAmountText) {
    if (operate) operAmountText->text = std::to_string(amount);
    operAmountText->gameObject().SetActive(operate);
  }
  if (blackImg) blackImg->gameObject().SetActive(!operate);
}

void PurifierSlot::OnPointerDown(const engine::PointerEventData&) {
  if (purifierSystem) purifierSystem->SelectSlot(slotNumber);
}

}  // namespace dv
