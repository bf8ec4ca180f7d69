/*
 * Shows the structure near the player beside its next tier and swaps one for the other on request.
 * Enabling the window runs ResetWindow, which copies the near structure from UIMngr, draws both
 * rows and lets ShowUpgradable record in crafting whether the upgrade is open. UpgradeObject
 * starts from that recorded state, so it tests it again against the world before taking
 * ingredients, and ends by drawing the window anew.
 */
#include "game/inventory/crafting/UpgradeWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/core/DVSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/crafting/ConfirmCraft.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}

void Show(engine::Image* image, engine::Ref<engine::Text>& text, const engine::SpritePtr& sprite, const std::string& words) {
  if (image) image->sprite = sprite;
  if (engine::Text* shown = text.Get()) shown->text = words;
}

}  // namespace

void UpgradeWindow::Awake() {
  Find();
  crafting = false;
  SetShown(makingButton, false);
  SetShown(notMakingButton, true);
  SetShown(blackImage, false);
}

// Looks again on each call for whatever is still missing, so the window also works when the tagged
// objects turn up after Awake. True only with both objects and the item table at hand.
bool UpgradeWindow::Find() {
  if (!DV) DV = engine::OnTagged<DVSystem>("GameManager");
  if (!confirmCraft) confirmCraft = engine::OnTagged<ConfirmCraft>("Inventory");
  return DV && DV->database && confirmCraft;
}

void UpgradeWindow::OnEnable() { ResetWindow(); }

const Item* UpgradeWindow::Row(int id) const {
  if (!DV || !DV->database || id < 0 || static_cast<size_t>(id) >= DV->database->items.size()) return nullptr;
  return &DV->database->items[static_cast<size_t>(id)];
}

void UpgradeWindow::ShowUpgradable(bool able) {
  crafting = able;
  SetShown(makingButton, able);
  SetShown(notMakingButton, !able);
  SetShown(blackImage, !able);
}

void UpgradeWindow::ResetWindow() {
  const UIMngr* ui = UIMngr::instance;
  if (!Find() || !ui || !ui->nearStructureGO.Get()) {
    feedback::Sound("ErrorSound");
    return;
  }
  // The id is kept beside the object so that UpgradeObject can tell whether the structure is still
  // the one that was drawn.
  curSelecObject = ui->nearStructureGO;
  curSelecObjectID = ui->nearStructureID;
  const Item* current = Row(curSelecObjectID);
  if (!current) {
    ShowUpgradable(false);
    return;
  }
  Show(beforeImage, beforeText, current->itemIcon, current->itemDesc);
  // An updateID of 0 or less means there is no next tier, so row 0 can never be one. An id past
  // the end of the table gives null and is drawn as locked too.
  const Item* next = current->updateID > 0 ? Row(current->updateID) : nullptr;
  if (!next) {
    Show(afterImage, afterText, lockImage, lockText);
    if (engine::Text* tip = toolTip.Get()) tip->gameObject().SetActive(false);
    ShowUpgradable(false);
    return;
  }
  Show(afterImage, afterText, next->itemIcon, next->itemDesc);
  if (engine::Text* tip = toolTip.Get()) {
    tip->text = next->itemAct;
    tip->gameObject().SetActive(true);
  }
  ShowUpgradable(confirmCraft->ConfirmCrafting(next->itemID));
}

void UpgradeWindow::UpgradeObject() {
  // The stale cases come before the budget, which reads the next tier's row.
  engine::GameObject* structure = curSelecObject.Get();
  BuildItem* built = structure ? structure->GetComponent<BuildItem>() : nullptr;
  const Item* current = Row(curSelecObjectID);
  const Item* next = current && current->updateID > 0 ? Row(current->updateID) : nullptr;
  BuildMngr* builder = BuildMngr::instance;
  if (!Find() || !crafting || !structure || !structure->activeInHierarchy() || !built ||
      built->item.itemID != curSelecObjectID || !next || !builder) {
    feedback::Sound("ErrorSound");
    return;
  }
  // Items may have left the bag since the window was drawn.
  if (!confirmCraft->ConfirmCrafting(next->itemID)) {
    feedback::Sound("ErrorSound");
    ShowUpgradable(false);
    return;
  }
  // Only the difference is asked for, because the old tier's share is given back: going from 5 to
  // 8, the builder must confirm 3.
  if (!builder->ConfirmElecPower(next->elecPower - current->elecPower)) {
    feedback::Message(25);
    if (builder->elecTextAni) builder->elecTextAni->SetTrigger("Boing");
    return;
  }
  // Heading and place are read while the structure still stands, since OffBuildObject takes it
  // away and the next tier needs both.
  const float yaw = structure->transform().eulerAngles().y;
  const engine::Vector3 at = structure->transform().position();
  // Removed before the next tier is placed: its power is given back first.
  builder->OffBuildObject(built->buildIndex);
  confirmCraft->DeletInventoryItem(next->itemID);
  // A fresh unit of the row: the next tier stands at full hit points.
  const Item made = *next;
  engine::GameObject* placed = builder->ReturnOnBuildObject(made, at, yaw);
  if (UIMngr* ui = UIMngr::instance) {
    ui->ShowButtonAddAct(made.itemID, placed);
    ui->ShowRangeSphere();
  }
  feedback::Sound("UpgradeSound");
  feedback::Effect(33, at);
  feedback::Message(6);
  ResetWindow();
  if (Inventory::instance) Inventory::instance->RefreshActButton();
}

}  // namespace dv
