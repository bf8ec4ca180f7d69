/*
 * Shows the worn armour's model and sets the player's maximum hit points or speed from it.
 * SetHideAmor puts a piece on or off, BreakAmor clears a slot whose item is already gone, and both
 * first hide the slot's whole group so that at most one of its models is left visible. Bonuses are
 * added to the innate values, so repeated calls don't pile up.
 */
#include "game/inventory/ArmorSystem.h"

#include <string_view>

#include "engine/core/World.h"
#include "game/core/DVSystem.h"
#include "game/interface/StatebarGauge.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

namespace {

// The order is the index: itemID minus kFirstArmorID picks the entry, with chestplates at 0 to 3
// and boots from 4.
constexpr std::string_view kModelNames[ArmorSystem::kModelCount] = {
    "Chest_Iron", "Chest_Silver", "Chest_Gold", "Chest_Dia", "Shoes_Iron", "Shoes_Silver", "Shoes_Gold", "Shoes_Dia",
};

}  // namespace

ArmorSystem* ArmorSystem::Find() {
  const DVSystem* registry = engine::OnTagged<DVSystem>("GameManager");
  return registry ? registry->armorSystem : nullptr;
}

void ArmorSystem::Awake() { FindPlayer(); }

void ArmorSystem::FindPlayer() {
  // A lookup that found nobody is tried again at the next call.
  if (!playerCtrl) playerCtrl = engine::OnTagged<PlayerCtrl>("Player");
}

void ArmorSystem::Start() {
  FindPlayer();
  armorGroup.fill({});
  for (engine::GameObject* model : engine::FindGameObjectsWithTag("Armor"))
    for (int i = 0; i < kModelCount; ++i)
      if (model->name() == kModelNames[i]) armorGroup[static_cast<size_t>(i)] = model;
  AllHideChest();
  AllHideShoes();
}

void ArmorSystem::AllHideChest() {
  for (int i = 0; i < 4; ++i)
    if (engine::GameObject* model = armorGroup[static_cast<size_t>(i)].Get()) model->SetActive(false);
}

void ArmorSystem::AllHideShoes() {
  for (int i = 4; i < kModelCount; ++i)
    if (engine::GameObject* model = armorGroup[static_cast<size_t>(i)].Get()) model->SetActive(false);
}

void ArmorSystem::ChestChanged() {
  // A lower maximum can leave hp above it. Without a gauge the cap is applied here: hp 120 under a
  // maximum of 100 becomes 100.
  if (StatebarGauge* gauge = playerCtrl ? playerCtrl->statebarGauge : nullptr) {
    gauge->CheckHp();
    gauge->SetHpBar(true);
  } else if (playerCtrl && playerCtrl->hp > playerCtrl->hp_Max) {
    playerCtrl->hp = playerCtrl->hp_Max;
  }
}

void ArmorSystem::SetHideAmor(const Item& item, bool on) {
  FindPlayer();
  // Item 18 gives index 2, Chest_Gold; an id outside its kind's range shows no model but still
  // gets its bonus.
  const int model = item.itemID - kFirstArmorID;
  if (item.itemType == Item::ItemType::Chest) {
    AllHideChest();
    if (on && model >= 0 && model < 4)
      if (engine::GameObject* shown = armorGroup[static_cast<size_t>(model)].Get()) shown->SetActive(true);
    if (!playerCtrl) return;
    playerCtrl->hp_Max = playerCtrl->hp_Innate + (on ? item.hp : 0.0f);
    ChestChanged();
  } else if (item.itemType == Item::ItemType::Shoes) {
    AllHideShoes();
    if (on && model >= 4 && model < kModelCount)
      if (engine::GameObject* shown = armorGroup[static_cast<size_t>(model)].Get()) shown->SetActive(true);
    if (!playerCtrl) return;
    playerCtrl->speed_Cur = playerCtrl->speed_Innate + (on ? item.hp : 0.0f);
    playerCtrl->RenewalPlayerSpeed();
  }
}

void ArmorSystem::BreakAmor(int slot) {
  FindPlayer();
  if (slot == 0) {
    AllHideChest();
    if (!playerCtrl) return;
    playerCtrl->hp_Max = playerCtrl->hp_Innate;
    ChestChanged();
  } else {
    AllHideShoes();
    if (!playerCtrl) return;
    playerCtrl->speed_Cur = playerCtrl->speed_Innate;
    playerCtrl->RenewalPlayerSpeed();
  }
}

}  // namespace dv
