/*
 * Draws the held item's durability and repair cost, then restores that durability either for
 * ingredients or after an advertisement. ResetWindow is the single redraw: it reads the held item
 * afresh and sets `repairable` and the buttons, and both repair paths end in it. RepairObject
 * refuses while `repairable` is false, then tests the recipe again before taking anything. The
 * advertisement path stops game time in ShowAd_Anvil and relies on its success or failure callback
 * to start it again. Find must succeed before the inventory or the recipe helpers are touched.
 */
#include "game/inventory/crafting/AnvilWindow.h"

#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/data/BlueprintDatabase.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/crafting/ConfirmCraft.h"
#include "game/player/PlayerFeedback.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}
template <class T>
void SetShown(const engine::Ref<T>& part, bool show) {
  if (T* shown = part.Get()) shown->gameObject().SetActive(show);
}
void SetShown(engine::Component* part, bool show) {
  if (part) part->gameObject().SetActive(show);
}

}  // namespace

void AnvilWindow::Awake() {
  Find();
  repairable = false;
  ShowButtons(false, false);
}

// Looks up just the pointers that are still null, so a lookup that failed early is tried again on
// the next call. `DV` is left out of the result because it only places the repair effect, and
// ShowRepaired tests it itself.
bool AnvilWindow::Find() {
  if (!DV) DV = engine::OnTagged<DVSystem>("GameManager");
  if (!blueprintDatabase) blueprintDatabase = engine::OnTagged<BlueprintDatabase>("BlueprintDatabase");
  if (!confirmCraft) confirmCraft = engine::OnTagged<ConfirmCraft>("Inventory");
  return blueprintDatabase && confirmCraft && Inventory::instance;
}

void AnvilWindow::OnEnable() {
  ResetWindow();
  const UIMngr* ui = UIMngr::instance;
  // With no interface manager or with a free repair ready there is no waiting time to draw, so the
  // whole cool-down display is hidden.
  if (!ui || ui->anvilFreeAble) {
    SetShown(coolTimeObj, false);
    return;
  }
  SetShown(coolTimeObj, true);
  // The cast drops the fraction, so 12.9 reads as 12. The bar gets the undivided share: a count of
  // 30 in a cool-down of 120 fills 0.25.
  if (engine::Text* text = coolTimeText.Get()) text->text = std::to_string(static_cast<int>(ui->anvilTimeCount));
  if (coolTimeBar) coolTimeBar->SetFillAmount(ui->anvilTimeCount / ui->anvilCoolTime);
}

void AnvilWindow::ShowButtons(bool repair, bool free) {
  SetShown(makingButton, repair);
  SetShown(notMakingButton, !repair);
  SetShown(freeButton, free);
  SetShown(notFreeButton, !free);
}

void AnvilWindow::ResetWindow() {
  if (!Find()) return;
  const Item& item = Inventory::instance->HeldItem();
  if (item.itemType == Item::ItemType::None) {
    SetShown(itemImage, false);
    SetShown(itemText, false);
    SetShown(durBar, false);
    SetShown(durPer, false);
    SetShown(toolTip, false);
    repairable = false;
    ShowButtons(false, false);
    return;
  }
  if (itemImage) {
    itemImage->sprite = item.itemIcon;
    itemImage->gameObject().SetActive(true);
  }
  if (engine::Text* text = itemText.Get()) {
    text->text = item.itemDesc;
    text->gameObject().SetActive(true);
  }
  // Zero durability marks an item that does not wear; testing it first also keeps the division
  // below from dividing by zero. With curDur 30 of 120, `fill` is 0.25 and the text is built from
  // 25.
  if (item.durability > 0) {
    const float fill = item.curDur / item.durability;
    DrawDurabilityBar(durBar, item);
    if (engine::Text* text = durPer.Get()) {
      strBuilder = engine::FormatN1(fill * 100);
      strBuilder += per;
      text->text = strBuilder;
      text->gameObject().SetActive(true);
    }
    curRepairPrintIndex = confirmCraft->RepairIndexCheck(item.itemID);
    // An item that wears but has no repair recipe can be neither costed nor repaired.
    if (curRepairPrintIndex < 0) {
      SetShown(toolTip, false);
      repairable = false;
      ShowButtons(false, false);
      return;
    }
    if (engine::Text* text = toolTip.Get()) {
      text->text = blueprintDatabase->repairPrints[static_cast<size_t>(curRepairPrintIndex)].itemAct;
      text->gameObject().SetActive(true);
    }
    // A full item keeps its bar and cost text but falls through to the end, where both repair
    // buttons are switched off.
    if (fill != 1) {
      repairable = confirmCraft->RepairConfirmCrafting(curRepairPrintIndex);
      ShowButtons(repairable, UIMngr::instance && UIMngr::instance->anvilFreeAble);
      return;
    }
  } else {
    SetShown(durBar, false);
    SetShown(durPer, false);
    SetShown(toolTip, false);
  }
  repairable = false;
  ShowButtons(false, false);
}

void AnvilWindow::ShowRepaired() {
  Inventory::instance->DurabilityRestore();
  feedback::Sound("PlayForceSound anvil");
  if (DV && DV->playerTr) feedback::Effect(30, DV->playerTr->position());
}

void AnvilWindow::RepairObject() {
  if (!Find()) return;
  Inventory& inventory = *Inventory::instance;
  if (inventory.draggingItem) return;
  const Item& item = inventory.HeldItem();
  if (item.itemType == Item::ItemType::None || !repairable) {
    feedback::Sound("ErrorSound");
    return;
  }
  // The bag may have changed since the window was drawn.
  const int index = confirmCraft->RepairIndexCheck(item.itemID);
  // An index of -1 needs no test of its own, since RepairConfirmCrafting rejects it. That call
  // also rebuilds the carried tally, so it judges the present bag and not the one last drawn.
  if (item.durability <= 0 || item.curDur >= item.durability || !confirmCraft->RepairConfirmCrafting(index)) {
    feedback::Sound("ErrorSound");
    ResetWindow();
    return;
  }
  confirmCraft->RepairDeletInventoryItem(item.itemID);
  ShowRepaired();
  ResetWindow();
}

void AnvilWindow::ShowAd_Anvil() {
  OvaroAdsScript* ads = OvaroAdsScript::instance;
  // Leaves before game time is stopped, because no callback registered here would follow to
  // restart it.
  if (ads && ads->cfPlay) return;
  engine::Time::timeScale = 0;
  if (!ads) {
    FailAd_Anvil();
    return;
  }
  // The callbacks are handed over before the advertisement is requested, so its outcome has
  // somewhere to go.
  ads->SetFeature(AdState::Anvil, *this, [this] { SuccessAd_Anvil(); }, [this] { FailAd_Anvil(); });
  ads->CallShowAd(AdState::Anvil);
}

void AnvilWindow::SuccessAd_Anvil() {
  engine::Time::timeScale = 1;
  FreeRepairObject();
}

void AnvilWindow::FailAd_Anvil() {
  engine::Time::timeScale = 1;
  feedback::Message(26);
  SetShown(freeButton, false);
  SetShown(notFreeButton, true);
}

void AnvilWindow::FreeRepairObject() {
  if (!Find()) return;
  // Tested here as well because this runs from a callback, some time after the button was pressed.
  if (Inventory::instance->HeldItem().itemType == Item::ItemType::None) {
    feedback::Sound("ErrorSound");
    return;
  }
  ShowRepaired();
  SetShown(freeButton, false);
  SetShown(notFreeButton, true);
  if (UIMngr* ui = UIMngr::instance; ui && ui->anvilFreeAble) ui->CallAnvilCoolTime();
  ResetWindow();
}

}  // namespace dv
