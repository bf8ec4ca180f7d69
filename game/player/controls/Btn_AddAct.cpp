/*
 * Acts on the structure the interface currently names as near, reading its id and object from
 * UIMngr rather than keeping them here. The main button first turns the player to it, then opens
 * the upgrade window if the database gives it an updateID, and otherwise picks a window or action
 * by id. The door button sends the door object a message, and a campfire takes cookable food from
 * the hand.
 */
#include "game/player/controls/Btn_AddAct.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/building/defence/SkillTowerBase.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

bool IsDoor(int id) { return (id >= 54 && id <= 59) || (id >= 141 && id <= 143); }

bool Cookable(int id) { return id == 83 || id == 85 || id == 103 || id == 104 || id == 136 || (id >= 158 && id <= 161); }

}  // namespace

void Btn_AddAct::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
}

// An id outside the item list leaves the last icon in place.
void Btn_AddAct::SetSpriteImg() {
  UIMngr* ui = UIMngr::instance;
  if (!ui || !nearStructImg || !DV || !DV->database) return;
  const int id = ui->nearStructureID;
  if (id >= 0 && static_cast<size_t>(id) < DV->database->items.size())
    nearStructImg->sprite = DV->database->items[static_cast<size_t>(id)].itemIcon;
}

void Btn_AddAct::OnPointerDown() {
  UIMngr* ui = UIMngr::instance;
  PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
  if (player) player->RotationToTarget();
  if (!ui || !DV || !DV->database) return;
  const int id = ui->nearStructureID;
  if (id < 0 || static_cast<size_t>(id) >= DV->database->items.size()) return;
  engine::GameObject* structure = ui->nearStructureGO.Get();
  // Upgrades come first: with an updateID of 0 or more the switch below is not reached, even for
  // an id it lists.
  if (DV->database->items[static_cast<size_t>(id)].updateID >= 0) {
    if (structure) {
      ui->ShowUpgradeWindow();
      ui->ShowRangeSphere();
    }
    return;
  }
  switch (id) {
    case 45:
    case 172: ui->ShowHomeWindow(); break;
    case 46:
    case 173: UseCampfire(); break;
    case 47: ui->ShowCrafting(); break;
    case 48: ui->ShowStorage(); break;
    case 49: ui->ShowPurifier(); break;
    case 50:
      if (player) player->GoToRestroom();
      break;
    case 51: ui->ShowFactory(); break;
    case 52: ui->ShowBank(); break;
    case 53: ui->ShowLaboratory(); break;
    case 78:
    case 79:
    case 80:
      // The first skill tower component on the structure or below it.
      if (structure)
        if (SkillTowerBase* tower = structure->GetComponentInChildren<SkillTowerBase>()) tower->CastSkill();
      break;
    case 82:
      // Without a game manager the zone is not checked and the spell goes ahead.
      if (GameMngr::instance && GameMngr::instance->curZone != GameMngr::Zone::Field)
        feedback::Sound("ErrorSound");
      else if (structure)
        structure->SendMessage("CastSpell");
      break;
    case 119: ui->ShowAnvilWindow(); break;
    default: break;
  }
}

void Btn_AddAct::OnSubPointerDown() {
  UIMngr* ui = UIMngr::instance;
  if (DV && DV->playerCtrl) DV->playerCtrl->RotationToTarget();
  // IsDoor also turns away ids that name no structure, such as -1, so no range check is needed: 59
  // and 141 pass, 60 does not.
  if (!ui || !IsDoor(ui->nearStructureID)) return;
  if (engine::GameObject* door = ui->nearStructureGO.Get()) door->SendMessage("OpenDoor");
}

void Btn_AddAct::UseCampfire() {
  Inventory* inventory = Inventory::instance;
  // With anything else in the hand the press does nothing more.
  if (inventory && Cookable(inventory->HeldItem().itemID)) inventory->DropItemOnCampfire();
}

}  // namespace dv
