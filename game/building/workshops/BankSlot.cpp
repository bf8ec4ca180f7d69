/*
 * Shows one bank offer and passes a pointer release on to the bank. Awake finds the window and the
 * child parts, the page fills in the numbers, and ResetSlotState sets whether the offer can be
 * traded.
 */
#include "game/building/workshops/BankSlot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/BankChildPage.h"
#include "game/building/workshops/BankSystem.h"
#include "game/inventory/Inventory.h"

namespace dv {

namespace {

template <class T>
T* PartAt(const engine::GameObject& slot, const char* path) {
  // Null when either the child or its component is absent; the callers keep that null and test it
  // before use.
  engine::Transform* part = slot.transform().Find(path);
  return part ? part->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void BankSlot::Awake() {
  bankChildPage = GetComponentInParent<BankChildPage>();
  bank = GetComponentInParent<BankSystem>();
  moneyAmount = PartAt<engine::Text>(gameObject(), "Money/Coin_Amount");
  sourceImage = PartAt<engine::Image>(gameObject(), "Item_Icon");
  sourceAmount = PartAt<engine::Text>(gameObject(), "Item_Icon/Item_Amount");
  blackImg = PartAt<engine::Image>(gameObject(), "BlackIcon");
}

void BankSlot::FirstSetSlotState(int amount, int money) {
  if (sourceAmount) sourceAmount->text = std::to_string(amount);
  if (moneyAmount) moneyAmount->text = std::to_string(money);
  // Covered until ResetSlotState has tested the offer.
  if (blackImg) blackImg->gameObject().SetActive(true);
}

void BankSlot::ResetSlotState(bool possible) {
  operate = possible;
  if (blackImg) blackImg->gameObject().SetActive(!possible);
}

void BankSlot::OnPointerUp(const engine::PointerEventData&) {
  const Inventory* inventory = Inventory::instance;
  // A release that ends an item drag over the slot is not a trade.
  if (inventory && inventory->draggingItem) return;
  // Only the position is sent, without looking at operate: SelectSlot tests the offer afresh.
  if (bank && bankChildPage) bank->SelectSlot(bankChildPage->thisPageIndex, slotNumber);
}

}  // namespace dv
