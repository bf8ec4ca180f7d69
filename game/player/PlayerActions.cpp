// The player's blows on its target at the hit frames of the attack and drill
// clips: which component a blow reaches by the target's tag, its damage for the
// held item, which item wears, and the special blows (repair, fertilising,
// digging up, turning doors, dismantling, scooping water or lava).
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/InstallConsumable.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerAudioCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/Lava.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "game/world/PlantScript.h"
#include "game/world/WaterAndIce.h"

namespace dv {
namespace {

using Type = Item::ItemType;

// Item IDs that ScoopUp compares and hands to the inventory, so they must agree with the item
// table.
constexpr int kBottle = 91, kBucket = 94, kLavaBucket = 97;

const Item* Held(Inventory* inventory) { return inventory ? &inventory->HeldItem() : nullptr; }

void Swing(PlayerAudioCtrl* audio) {
  if (audio) audio->SwingSound();
}

}  // namespace

// Without power, with bare hands or without an inventory the blow is attackP alone. Otherwise the
// item adds its power, in full for a right tool and scaled by notRightPower for others: with
// attackP 5, itemPower 20 and notRightPower 0.5 that is 25 or 15. Callers with one right kind pass
// it twice.
float PlayerCtrl::BlowDamage(bool havePower, Type right, Type alsoRight) const {
  if (selectItemType == SelectItem::BareHands || !havePower) return attackP;
  const Item* item = Held(inventory);
  if (!item) return attackP;
  // The tool's own kind decides, not the button's coarser kind (which lumps axes and pickaxes together).
  const bool rightTool = item->itemType == right || item->itemType == alsoRight;
  return attackP + item->itemPower * (rightTool ? 1.0f : notRightPower);
}

void PlayerCtrl::WearHeldItem(bool havePower) {
  if (selectItemType == SelectItem::BareHands || !inventory) return;
  const Item& item = inventory->HeldItem();
  // In a blow with power, holding one of these two kinds costs no durability.
  if (havePower && (item.itemType == Type::Chest || item.itemType == Type::Shoes)) return;
  inventory->DurabilityDown();
}

namespace {

// The target's component of the kind its tag names; a tagged object without it is not hit.
template <class T>
T* PartOf(const engine::Ref<engine::GameObject>& target) {
  engine::GameObject* object = target.Get();
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void PlayerCtrl::Attack(bool havePower) {
  CreatureBase* creature = PartOf<CreatureBase>(targetObj);
  if (!creature) return;
  CB = creature;
  // The damage is worked out before the wear, so the blow counts the item that struck whatever the
  // wear does to it.
  creature->HurtFromPlayer(BlowDamage(havePower, Type::Weapon, Type::Weapon));
  WearHeldItem(havePower);
}

void PlayerCtrl::DigTree(bool havePower) {
  NaturalObject* natural = PartOf<NaturalObject>(targetObj);
  if (!natural) return;
  NO = natural;
  // While Farming, the base farm object is handed to the manager for its next step and one use of
  // the selected slot is spent, with no damage and no wear. Other vegetation takes the ordinary
  // blow even in this state.
  if (PS == PlayerState::Farming && NaturalMngr::instance && natural->naturalID == NaturalMngr::instance->baseFarmID) {
    NaturalMngr::instance->ChangeFarmStep01(*natural);
    if (inventory) inventory->CallUseItem(inventory->selectActSlotIndex);
    return;
  }
  natural->HurtFromPlayer(BlowDamage(havePower, Type::Axe, Type::Axe));
  WearHeldItem(havePower);
}

void PlayerCtrl::DigRock(bool havePower) {
  NaturalObject* natural = PartOf<NaturalObject>(targetObj);
  if (!natural) return;
  NO = natural;
  // Pickaxe and drill both count as the right tool, so the drill clip's blows get full item power
  // on rock.
  natural->HurtFromPlayer(BlowDamage(havePower, Type::Pickax, Type::Drill));
  WearHeldItem(havePower);
}

void PlayerCtrl::DigPlant() {
  engine::GameObject* target = targetObj.Get();
  PlantScript* plant = target ? target->GetComponent<PlantScript>() : nullptr;
  if (!plant) return;
  // Without a game manager the place counts as the field.
  const bool inField = !GameMngr::instance || GameMngr::instance->curZone == GameMngr::Zone::Field;
  // Farming in the field turns the plant into a tree and spends one use of the item. In other
  // cases a single stroke takes the plant away, without damage or wear.
  if (PS == PlayerState::Farming && inField) {
    plant->JustChangeToTree();
    if (inventory) inventory->CallUseItem(inventory->selectActSlotIndex);
    return;
  }
  if (BuildMngr::instance)
    BuildMngr::instance->OffPlantObject(*target);
  else
    target->SetActive(false);
}

void PlayerCtrl::DigBuild() {
  BuildItem* structure = PartOf<BuildItem>(targetObj);
  if (!structure) return;
  BI = structure;
  const Item* item = Held(inventory);
  // Only the weapon goes through Hurt; the other cases call KeepHpHurt, and only weapon and hammer
  // wear.
  switch (selectItemType) {
    case SelectItem::BareHands:
      structure->RotationBuild();
      structure->KeepHpHurt(10);
      break;
    case SelectItem::Weapon:
      // A weapon counts as the wrong tool here whatever its kind: attackP 5, itemPower 20 and
      // notRightPower 0.5 give 15.
      structure->Hurt(attackP + (item ? item->itemPower : 0.0f) * notRightPower);
      if (inventory) inventory->DurabilityDown();
      break;
    case SelectItem::Hammer:
      // The hammer's strength is its itemSpeed cut to a whole number, so 12.7 counts as 12.
      structure->KeepHpHurt(item ? static_cast<int>(item->itemSpeed) : 10);
      if (inventory) inventory->DurabilityDown();
      break;
    default:
      structure->KeepHpHurt(10);
      break;
  }
}

// The tag picks the handler and the handler then looks for its component, so an object needs both
// to be hit. A tag not listed here takes no blow.
void PlayerCtrl::HitByTag(bool havePower) {
  engine::GameObject* target = targetObj.Get();
  if (!target) return;
  const std::string& tag = target->tag();
  if (tag == "Creature") {
    Attack(havePower);
  } else if (tag == "Vegetation") {
    DigTree(havePower);
  } else if (tag == "Rock") {
    DigRock(havePower);
  } else if (tag == "Structure") {
    DigBuild();
  } else if (tag == "TorchPlant") {
    DigPlant();
  } else if (tag == "InstallConsum") {
    if (InstallConsumable* placed = target->GetComponent<InstallConsumable>()) placed->KeepHpHurt();
  }
}

void PlayerCtrl::Action() {
  // The clip's hit frame can come after the button was let go; the stroke then has no effect and
  // no sound.
  if (!actBtnTouch) return;
  if (engine::GameObject* target = targetObj.Get()) {
    RotationToTarget();
    feedback::Effect(hitEffectID, target->transform().position());
    if (PS == PlayerState::Repair) {
      if (target->CompareTag("Structure")) {
        // A repair stroke plays its own swing and nothing else.
        Swing(playerAudioCtrl);
        if (BuildItem* structure = target->GetComponent<BuildItem>()) {
          BI = structure;
          structure->RepairBuild();
          if (inventory) inventory->DurabilityDown();
        }
        // Returning here keeps the swing at the end of Action from playing a second time. A
        // structure without a BuildItem ends here too, with no wear.
        return;
      }
      // In the Repair state, creatures, vegetation and rocks are struck with attackP alone,
      // whatever is held.
      HitByTag(false);
    } else {
      HitByTag(true);
    }
  }
  // Reached without a target as well, so a stroke at nothing is still heard.
  Swing(playerAudioCtrl);
}

void PlayerCtrl::ReadyDrilling() {
  if (!actBtnTouch) return;
  RotationToTarget();
  if (playerAudioCtrl) playerAudioCtrl->DrillSound();
}

// The turn and the sound belong to ReadyDrilling, so this only lands the hit. Unlike Action, it
// stays silent without a target.
void PlayerCtrl::DrillingAction() {
  if (!actBtnTouch) return;
  engine::GameObject* target = targetObj.Get();
  if (!target) return;
  feedback::Effect(hitEffectID, target->transform().position());
  HitByTag(true);
}

void PlayerCtrl::SwingBuild() {
  feedback::Sound("NaturalHurt");
  if (engine::GameObject* grid = buildGridObj.Get()) feedback::Effect(hitEffectID, grid->transform().position());
}

void PlayerCtrl::ScoopUp() {
  if (!inventory) return;
  const Item& held = inventory->HeldItem();
  if (held.itemType != Type::Bowl) return;
  const engine::Vector3 origin = buildPivotTr ? buildPivotTr->position() : transform().position();
  // The ray goes 4 units down along the player's own up axis and meets only the layers in
  // layerMask. When it hits nothing, the scoop ends without even a swing.
  std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(origin, -transform().up(), 4, static_cast<uint32_t>(layerMask));
  if (!hit) return;
  // ID and range are copied before ChangeItem and CallUseItem, since held refers to the
  // inventory's own item, which those calls may replace.
  const int id = held.itemID;
  const float range = held.itemRange;
  engine::GameObject& pool = hit->gameObject();
  if (pool.CompareTag("WATER")) {
    WaterAndIce* water = pool.GetComponent<WaterAndIce>();
    // The item's range serves as the amount to draw, and the item changes only when the pool
    // grants it.
    if (water && water->DownWaterAmount(range)) {
      // The filled item has the next ID, so 91 becomes 92 and 94 becomes 95; the item table must
      // keep these pairs together.
      inventory->ChangeItem(id + 1);
      feedback::Effect(waterEffectID, hit->point);
      if (playerAudioCtrl) playerAudioCtrl->PutInWater();
    } else {
      Swing(playerAudioCtrl);
    }
    return;
  }
  if (pool.CompareTag("LAVA")) {
    // Only the bucket can carry lava. The bottle is used up with smoke and gives nothing back, and
    // other bowls do nothing here.
    if (id == kBucket) {
      Lava* lava = pool.GetComponent<Lava>();
      if (lava && lava->DownLavaAmount(range)) {
        inventory->ChangeItem(kLavaBucket);
        feedback::Effect(lavaEffectID, hit->point);
        if (playerAudioCtrl) playerAudioCtrl->PutInWater();
      } else {
        Swing(playerAudioCtrl);
      }
    } else if (id == kBottle) {
      inventory->CallUseItem(inventory->selectActSlotIndex);
      feedback::Effect(lavaEffectID, hit->point);
      feedback::Effect(smokeEffectID, transform().position());
      feedback::Sound("CampfireSmoke");
    }
    return;
  }
  // Over ground that is neither water nor lava the bowl strikes the current target, without its
  // item power.
  if (engine::GameObject* target = targetObj.Get()) {
    feedback::Effect(hitEffectID, target->transform().position());
    HitByTag(false);
  }
  Swing(playerAudioCtrl);
}

}  // namespace dv
