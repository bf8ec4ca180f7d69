/*
 * Works out how many of each laboratory product can be made, shows the counts on the slots and
 * makes the selected one. Start binds the slots to their item rows once; each later showing clears
 * the selection and recounts. Bag contents, coins and beard go through CountOf into each slot's
 * operate flag, and that flag decides which make button is shown. The button therefore has to be
 * updated after a recount or a change of selection.
 */
#include "game/building/workshops/Laboratory.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/LaboratorySlot.h"
#include "game/building/workshops/WorkshopParts.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/crafting/ConfirmCraft.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

using workshop::SetShown;
using workshop::SetText;

bool Laboratory::Find() {
  if (!DV) DV = engine::OnTagged<DVSystem>("GameManager");
  if (!laboratoryDatabase) laboratoryDatabase = engine::OnTagged<LaboratoryDatabase>("BlueprintDatabase");
  return laboratoryDatabase != nullptr;
}

// OnEnable returns early until settingCraftSystem is set, so the page is only reset once the slots
// have been bound.
void Laboratory::Start() {
  Find();
  FirstSetAllSlots(kSlotList);
  settingCraftSystem = true;
  gameObject().SetActive(false);
}

void Laboratory::OnEnable() {
  if (!settingCraftSystem) return;
  ResetShowPage();
}

// Pairs the list's IDs with the children by position, and the shorter of the two ends the loop.
// Without the item table no slot is bound and outputSlots stays empty.
void Laboratory::FirstSetAllSlots(const std::vector<int>& list) {
  outputSlots.clear();
  const engine::GameObject* parent = slotsObjs.Get();
  if (!parent || !DV || !DV->database) return;
  const auto& children = parent->transform().children();
  const std::vector<Item>& items = DV->database->items;
  for (size_t i = 0; i < list.size() && i < children.size(); ++i) {
    LaboratorySlot* slot = children[i]->gameObject().GetComponent<LaboratorySlot>();
    if (!slot) continue;
    slot->laboratory = this;
    slot->slotNumber = static_cast<int>(i);
    // The slot points into the item table itself, so that vector must not be resized while slots
    // hold these pointers. An ID outside the table gives a null item, which CountOf counts as 0
    // and SelectSlot refuses.
    slot->item = list[i] >= 0 && static_cast<size_t>(list[i]) < items.size() ? &items[static_cast<size_t>(list[i])]
                                                                             : nullptr;
    outputSlots.push_back(slot);
    if (!laboratoryDatabase) continue;
    for (const LaboratoryItem& row : laboratoryDatabase->blueprints)
      if (row.finalItem && row.finalItem->itemID == list[i]) slot->FirstSetSlotState(row.buyAmount);
  }
}

// curSlotIndex keeps its old value after UnSelectSlot, so a slot returned here does not prove that
// one is selected; callers test selectingItem as well.
LaboratorySlot* Laboratory::Selected() const {
  return curSlotIndex >= 0 && static_cast<size_t>(curSlotIndex) < outputSlots.size()
             ? outputSlots[static_cast<size_t>(curSlotIndex)]
             : nullptr;
}

// Leaves the count in tempPossibleAmount for SeekTheNumber. With 2500 coins and a price of 1000 it
// returns 2 and keeps the remaining 500 in tempCoinAmount.
int Laboratory::CalculationCoin(int amount) {
  const int coins = GameMngr::instance ? GameMngr::instance->secretCoin.GetInt() : 0;
  if (amount <= 0) {
    tempCoinAmount = coins;
    // The largest int can never be the smaller value in SeekTheNumber's minimum, so the
    // ingredients alone decide.
    tempPossibleAmount = std::numeric_limits<int>::max();
    return tempPossibleAmount;
  }
  if (coins < amount) {
    tempPossibleAmount = 0;
    return 0;
  }
  tempPossibleAmount = coins / amount;
  tempCoinAmount = coins % amount;
  return tempPossibleAmount;
}

int Laboratory::SeekTheNumber(const std::vector<int>& amount) const {
  return workshop::LeastOf(tempPossibleAmount, amount);
}

// Works on copies of the inventory's lists as they stand, which is why ConfirmCrafting refreshes
// them first. If several rows make the same product, the last one decides.
int Laboratory::CountOf(const LaboratorySlot& slot) {
  const Inventory* inventory = Inventory::instance;
  if (!slot.item || !inventory || !laboratoryDatabase) return 0;
  const bool beard = GameMngr::instance && GameMngr::instance->growBeard;
  int count = 0;
  tempinvenItems = inventory->invenItems;
  tempinvenItemCount = inventory->invenItemCount;
  for (const LaboratoryItem& row : laboratoryDatabase->blueprints) {
    if (!row.finalItem || row.finalItem->itemID != slot.item->itemID) continue;
    // CalculationCoin has to run before SeekTheNumber, which reads the tempPossibleAmount it
    // leaves behind. A missing beard or too few coins for a single product gives 0 without looking
    // at the ingredients.
    if ((row.needBeard && !beard) || CalculationCoin(row.buyAmount) < 1) {
      count = 0;
      continue;
    }
    count = SeekTheNumber({MakeableTimes(row.ingredients, row.amount, tempinvenItems, tempinvenItemCount)});
  }
  return count;
}

// Changes the slots' operate flags but not the make button, so a caller that may still have a
// selection calls UpdateMakingButton afterwards.
void Laboratory::ConfirmCrafting() {
  Find();
  if (Inventory::instance) Inventory::instance->ResetInvenItemList();
  for (LaboratorySlot* slot : outputSlots) slot->ResetSlotState(CountOf(*slot));
}

void Laboratory::SelectSlot(int slotNumer) {
  if (Inventory* inventory = Inventory::instance) {
    inventory->UnSelectInvenSlot();
    inventory->ShowTooltip(false);
  }
  const LaboratorySlot* slot = slotNumer >= 0 && static_cast<size_t>(slotNumer) < outputSlots.size()
                                   ? outputSlots[static_cast<size_t>(slotNumer)]
                                   : nullptr;
  // A number out of range or a slot without an item clears the selection rather than leaving the
  // previous one active.
  if (!slot || !slot->item) {
    UnSelectSlot();
    return;
  }
  curSlotIndex = slotNumer;
  selectingItem = true;
  selectItemID = slot->item->itemID;
  workshop::MoveFrame(selectSlotImg, slot);
  feedback::Sound("SelectSlotSound");
  SetText(tooltipText, slot->item->itemAct);
  SetText(tooltipNameText, slot->item->itemDesc);
  SetText(tooltipMoneyText, slot->buyMoneyAmount);
  SetShown(tooltipText, true);
  SetShown(tooltipNameText, true);
  SetShown(tooltipMoneyText, true);
  SetShown(coinImg, true);
  UpdateMakingButton();
}

void Laboratory::UnSelectSlot() {
  workshop::MoveFrame(selectSlotImg, nullptr);
  SetShown(tooltipText, false);
  SetShown(tooltipNameText, false);
  SetShown(tooltipMoneyText, false);
  SetShown(coinImg, false);
  // Cleared before the button update, which would otherwise still see the old slot as selected.
  selectingItem = false;
  UpdateMakingButton();
}

void Laboratory::UpdateMakingButton() {
  const LaboratorySlot* slot = Selected();
  workshop::ShowMakeButton(makingButton, notMakingButton, selectingItem && slot && slot->operate);
}

void Laboratory::ResetShowPage() {
  UnSelectSlot();
  ConfirmCrafting();
}

// BeginMaking gets a function that counts afresh and one that refreshes the window. When it
// returns false, the method ends before the beard, ingredients or coins are taken.
void Laboratory::MakingItem() {
  Inventory* inventory = Inventory::instance;
  GameMngr* game = GameMngr::instance;
  const LaboratorySlot* slot = Selected();
  if (!selectingItem || !slot || !slot->item || !inventory || !game || !Find()) return;
  // Tested on the coins there are now, so coins never go below 0.
  if (!BeginMaking(
          *inventory, [&] { return CountOf(*slot); }, selectItemID,
          [&] {
            ConfirmCrafting();
            UpdateMakingButton();
          }))
    return;
  for (const LaboratoryItem& row : laboratoryDatabase->blueprints) {
    if (!row.finalItem || row.finalItem->itemID != selectItemID) continue;
    if (row.needBeard) game->UpdateBeard(false);
    for (size_t i = 0; i < row.ingredients.size() && i < row.amount.size(); ++i)
      inventory->DeleteItems(row.ingredients[i], row.amount[i]);
    game->UpdateCoinAmount(-row.buyAmount);
  }
  // What was taken can lower the counts of other products too, so all slots are recounted before
  // the button is chosen.
  ConfirmCrafting();
  UpdateMakingButton();
}

}  // namespace dv
