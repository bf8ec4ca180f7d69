/*
 * Fills one page of bank offers and decides which can be traded. FirstSetAllSlots binds item ids
 * to the child slots and writes icon, amount and price; ConfirmCrafting later runs Possible on
 * each bound slot and passes the answer on to it. Prices and amounts come from the bank table
 * through RowOf, so an id without a row cannot be traded.
 */
#include "game/building/workshops/BankChildPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/BankSlot.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"

namespace dv {

bool BankChildPage::Find() {
  if (!DV) DV = engine::OnTagged<DVSystem>("GameManager");
  if (!bankItemDatabase) bankItemDatabase = engine::OnTagged<BankItemDatabase>("BlueprintDatabase");
  return bankItemDatabase != nullptr;
}

const BankItem* BankChildPage::RowOf(int id) const {
  if (!bankItemDatabase) return nullptr;
  for (const BankItem& row : bankItemDatabase->blueprints)
    if (row.finalItemID == id) return &row;
  return nullptr;
}

void BankChildPage::FirstSetAllSlots(const std::vector<int>& list) {
  Find();
  outputSlots.clear();
  const auto& children = transform().children();
  const ItemDatabase* items = DV ? DV->database : nullptr;
  // Stops at the shorter of the two: surplus ids get no slot, and surplus children are left as
  // they are.
  for (size_t i = 0; i < list.size() && i < children.size(); ++i) {
    BankSlot* slot = children[i]->gameObject().GetComponent<BankSlot>();
    if (!slot) continue;
    slot->bankChildPage = this;
    slot->slotNumber = static_cast<int>(i);
    slot->itemID = list[i];
    outputSlots.push_back(slot);
    if (slot->sourceImage && items && list[i] >= 0 && static_cast<size_t>(list[i]) < items->items.size())
      slot->sourceImage->sprite = items->items[static_cast<size_t>(list[i])].itemIcon;
    if (const BankItem* row = RowOf(list[i]))
      slot->FirstSetSlotState(row->amount, thisPageIndex == 0 ? row->sellAmount : row->buyAmount);
  }
}

bool BankChildPage::ConfirmApiece(int id) {
  const Inventory* inventory = Inventory::instance;
  const BankItem* row = RowOf(id);
  if (!inventory || !row) return false;
  // Entries are not added up: for a trade of 10, a first entry of 6 refuses even if a second holds
  // 6 more.
  for (size_t t = 0; t < inventory->invenItems.size() && t < inventory->invenItemCount.size(); ++t)
    if (inventory->invenItems[t] == id) return inventory->invenItemCount[t] >= row->amount;
  return false;
}

bool BankChildPage::Possible(const BankSlot& slot) {
  if (thisPageIndex == 0) return ConfirmApiece(slot.itemID);
  const BankItem* row = RowOf(slot.itemID);
  const int coins = GameMngr::instance ? GameMngr::instance->secretCoin.GetInt() : 0;
  // Exactly enough coins will do: a price of 100 passes with 100 and fails with 99. A negative
  // price is refused, as it would pass the coin test.
  return row && row->buyAmount >= 0 && coins - row->buyAmount >= 0;
}

void BankChildPage::ConfirmCrafting() {
  Find();
  // The tally is rebuilt once here, before the loop, because Possible reads it as it stands.
  if (thisPageIndex == 0 && Inventory::instance) Inventory::instance->ResetInvenItemList();
  for (BankSlot* slot : outputSlots) slot->ResetSlotState(Possible(*slot));
}

}  // namespace dv
