/*
 * Connects the purifier window to one purifier at a time and makes products from its clean water
 * and the carried items. RenewalCurPurifier binds a purifier and draws its state; from then on the
 * purifier reports its own changes through the Show methods and CallConfirmCrafting. Each recount
 * sets the slots' operate flags, from which UpdateMakingButton picks the button, so it has to run
 * after the recount.
 */
#include "game/building/workshops/PurifierSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/workshops/Purifier.h"
#include "game/building/workshops/PurifierSlot.h"
#include "game/building/workshops/WorkshopParts.h"
#include "game/core/DVSystem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/crafting/ConfirmCraft.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

namespace {

using workshop::SetShown;
using workshop::SetText;

void Fill(engine::Image* bar, float amount) {
  if (bar) bar->SetFillAmount(amount);
}

}  // namespace

void PurifierSystem::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  purifierDatabase = engine::OnTagged<PurifierDatabase>("BlueprintDatabase");
}

// Hides only the window's UI object, not the object this component sits on.
void PurifierSystem::Start() {
  FirstSetAllSlots(kProducts);
  ShowDirtyWater(0);
  ShowDirtyBar(0);
  SetText(cleanMaxText, "/" + std::to_string(cleanMaxAmount));
  SetText(cleanWaterText, "0");
  Fill(cleanWaterBar, 0);
  SetShown(PurifierUIObj, false);
  SetShown(tooltipNameText, false);
  SetShown(tooltipText, false);
}

// Slots are matched to the list by position, up to the shorter of the two. Each keeps a pointer
// into the item table, so the table must not be resized while slots hold it.
void PurifierSystem::FirstSetAllSlots(const std::vector<int>& list) {
  outputSlots.clear();
  const engine::GameObject* parent = slotsObj.Get();
  if (!parent) return;
  const auto& children = parent->transform().children();
  const std::vector<Item>* items = DV && DV->database ? &DV->database->items : nullptr;
  for (size_t i = 0; i < list.size() && i < children.size(); ++i) {
    PurifierSlot* slot = children[i]->gameObject().GetComponent<PurifierSlot>();
    if (!slot) continue;
    outputSlots.push_back(slot);
    slot->purifierSystem = this;
    slot->slotNumber = static_cast<int>(i);
    slot->item = items && list[i] >= 0 && static_cast<size_t>(list[i]) < items->size()
                     ? &(*items)[static_cast<size_t>(list[i])]
                     : nullptr;
    if (!purifierDatabase || !slot->item) continue;
    for (const PurifierItem& row : purifierDatabase->blueprints)
      if (row.finalItem && row.finalItem->itemID == list[i]) slot->FirstSetSlotState();
  }
}

void PurifierSystem::ShowDirtyWater(int units) { SetText(dirtyWaterText, std::to_string(units)); }
void PurifierSystem::ShowDirtyBar(float fill) { Fill(dirtyWaterBar, fill); }

// The previous purifier loses inUse before the new one gets it, so two purifiers never write to
// the same display. A null object, or one without a Purifier, unbinds the window and shows zeros.
void PurifierSystem::RenewalCurPurifier(engine::GameObject* purifier) {
  if (Purifier* before = curPurifier.Get()) before->inUse = false;
  curPurifierObj = purifier;
  curPurifier = purifier ? purifier->GetComponent<Purifier>() : nullptr;
  Purifier* shown = curPurifier.Get();
  if (shown) shown->inUse = true;
  ShowDirtyWater(shown ? shown->dirtyWater : 0);
  ShowDirtyBar(shown ? shown->purifyCount : 0);
  SetText(cleanWaterText, std::to_string(shown ? shown->cleanWater : 0));
  // Both amounts are cast to float because whole-number division would give 0 for anything below
  // the maximum; 7 of 10 fills 0.7.
  Fill(cleanWaterBar, shown ? static_cast<float>(shown->cleanWater) / static_cast<float>(cleanMaxAmount) : 0);
  ConfirmCrafting();
  UpdateMakingButton();
}

// The purifier itself keeps working; it only stops writing to the window.
void PurifierSystem::EmptyCurPurifier() {
  if (Purifier* shown = curPurifier.Get()) shown->inUse = false;
  curPurifierObj = {};
  curPurifier = {};
}

// Three containers of 4 units each pour in 12. With no purifier bound the call does nothing.
void PurifierSystem::CallCheckPurifier(int units, int count) {
  if (Purifier* shown = curPurifier.Get()) shown->CheckPurifier(units * count);
}

// Leaves the count in tempPossibleAmount for SeekTheNumber. With 7 clean units and a cost of 3 it
// returns 2 and keeps 1 in tempWaterAmount. A cost of 0 or less returns 0, so such a product
// cannot be made, unlike a laboratory product without a price.
int PurifierSystem::CalculationWater(int cost) {
  if (cost <= 0) return 0;
  const int clean = curPurifier ? curPurifier->cleanWater : 0;
  tempWaterAmount = clean;
  tempPossibleAmount = 0;
  if (clean >= cost) {
    tempPossibleAmount = clean / cost;
    tempWaterAmount = clean % cost;
  }
  return tempPossibleAmount;
}

int PurifierSystem::SeekTheNumber(const std::vector<int>& amount) const {
  return workshop::LeastOf(tempPossibleAmount, amount);
}

// The product's itemRange is its cost in clean water, with any fraction dropped. If several rows
// make the same product, the last one decides.
int PurifierSystem::CountOf(const PurifierSlot& slot) {
  const Inventory* inventory = Inventory::instance;
  if (!slot.item || !inventory || !purifierDatabase) return 0;
  int count = 0;
  tempinvenItems = inventory->invenItems;
  tempinvenItemCount = inventory->invenItemCount;
  for (const PurifierItem& row : purifierDatabase->blueprints) {
    if (!row.finalItem || row.finalItem->itemID != slot.item->itemID) continue;
    // Has to come before SeekTheNumber, which takes the water's limit from the field set here.
    if (CalculationWater(static_cast<int>(slot.item->itemRange)) <= 0) {
      count = 0;
      continue;
    }
    count = SeekTheNumber({MakeableTimes(row.ingredients, row.amount, tempinvenItems, tempinvenItemCount)});
  }
  return count;
}

// The inventory's lists are refreshed first because CountOf copies them. Slots without an item are
// passed over and keep their state.
void PurifierSystem::ConfirmCrafting() {
  if (Inventory::instance) Inventory::instance->ResetInvenItemList();
  for (PurifierSlot* slot : outputSlots)
    if (slot->item) slot->ResetSlotState(CountOf(*slot));
}

// Called by the bound purifier whenever its clean water changes, since a gained or spent unit can
// change every product's count.
void PurifierSystem::CallConfirmCrafting() {
  const int clean = curPurifier ? curPurifier->cleanWater : 0;
  SetText(cleanWaterText, std::to_string(clean));
  Fill(cleanWaterBar, static_cast<float>(clean) / static_cast<float>(cleanMaxAmount));
  feedback::Sound("ButtonDownSound");
  ConfirmCrafting();
  UpdateMakingButton();
}

PurifierSlot* PurifierSystem::Selected() const {
  return curSlotIndex >= 0 && static_cast<size_t>(curSlotIndex) < outputSlots.size()
             ? outputSlots[static_cast<size_t>(curSlotIndex)]
             : nullptr;
}

void PurifierSystem::SelectSlot(int slotNumber) {
  if (Inventory* inventory = Inventory::instance) {
    inventory->UnSelectInvenSlot();
    inventory->ShowTooltip(false);
  }
  const PurifierSlot* slot = slotNumber >= 0 && static_cast<size_t>(slotNumber) < outputSlots.size()
                                 ? outputSlots[static_cast<size_t>(slotNumber)]
                                 : nullptr;
  if (!slot || !slot->item) {
    UnSelectSlot();
    return;
  }
  // The index, flag and ID are set before UpdateMakingButton reads the selection; MakingItem later
  // uses the ID to find the blueprint rows.
  curSlotIndex = slotNumber;
  selectingItem = true;
  selectItem = slot->item->itemID;
  workshop::MoveFrame(selectSlotImg, slot);
  SetShown(tooltipNameText, true);
  SetShown(tooltipText, true);
  feedback::Sound("SelectSlotSound");
  SetText(tooltipNameText, slot->item->itemDesc);
  SetText(tooltipText, slot->item->itemAct);
  UpdateMakingButton();
}

// curSlotIndex is left as it was, so selectingItem alone marks that nothing is chosen.
void PurifierSystem::UnSelectSlot() {
  workshop::MoveFrame(selectSlotImg, nullptr);
  SetShown(tooltipNameText, false);
  SetShown(tooltipText, false);
  selectingItem = false;
  UpdateMakingButton();
}

void PurifierSystem::UpdateMakingButton() {
  const PurifierSlot* slot = Selected();
  workshop::ShowMakeButton(makingButton, notMakingButton, selectingItem && slot && slot->operate);
}

// The selection is cleared first, which already turns the make button off, so the recount needs no
// button update after it.
void PurifierSystem::ResetShowPage() {
  UnSelectSlot();
  ConfirmCrafting();
}

void PurifierSystem::MakingItem() {
  Inventory* inventory = Inventory::instance;
  const PurifierSlot* slot = Selected();
  // May be null. The count function below then reports 0, and the code after BeginMaking depends
  // on that 0 ending the method.
  Purifier* purifier = curPurifier.Get();
  if (!selectingItem || !slot || !slot->item || !inventory || !purifierDatabase) return;
  // Made only from what is there now: a stale count would take water the purifier
  // does not hold.
  if (!BeginMaking(
          *inventory, [&] { return purifier ? CountOf(*slot) : 0; }, selectItem,
          [&] {
            ConfirmCrafting();
            UpdateMakingButton();
          }))
    return;
  for (const PurifierItem& row : purifierDatabase->blueprints) {
    if (!row.finalItem || row.finalItem->itemID != selectItem) continue;
    // The ingredients go before the water because UpdateCleanWaterAmount recounts the slots at
    // once while the purifier is in use, and that count should already see the smaller bag.
    for (size_t i = 0; i < row.ingredients.size() && i < row.amount.size(); ++i)
      inventory->DeleteItems(row.ingredients[i], row.amount[i]);
    purifier->UpdateCleanWaterAmount(-static_cast<int>(slot->item->itemRange));
  }
  ConfirmCrafting();
  UpdateMakingButton();
}

}  // namespace dv
