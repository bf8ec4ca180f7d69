/*
 * Turns a press on the action button into the use of the item in the selected action slot. Press
 * notes the slot and item and sets the player's state; food, medicine, structures and the like
 * also start TouchingButton, a routine that fills a bar and ends in CallUseItemFunction. Fishing
 * runs ShowFishingBar instead and is settled by Release. These routines share longTimeTouch with
 * Release, and clearing it ends them. SetActButton fits the model, light, warmth and smell to the
 * held item, and releases a long press whose item has changed.
 */
#include "game/player/controls/Btn_Action.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DVSystem.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/ItemDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/services/Leaderboard.h"

namespace dv {
namespace {

using Type = Item::ItemType;
using State = PlayerCtrl::PlayerState;
using Kind = PlayerCtrl::SelectItem;

// Item ids, compared with Item::itemID. kTorch also serves Start as an index into the database's
// items, so id and position in that list have to agree.
constexpr int kTorch = 90, kLavaBucket = 97, kPoo = 108, kCannedDrink = 98;
constexpr int kBottle = 91, kBucket = 94, kBoneExtract = 111, kHomeStone = 112, kKey = 114, kMissile = 115;
constexpr int kRawFish = 85, kCookedFish = 86, kFishBone = 89;

engine::Ref<engine::GameObject> Tagged(const char* tag) { return engine::FindWithTag(tag); }

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* shown = object.Get();
  return shown && shown->activeSelf();
}

engine::MeshFilter* MeshOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* holder = object.Get();
  return holder ? holder->GetComponent<engine::MeshFilter>() : nullptr;
}

// Falls back to the world origin while there is no game manager or player transform, so effects
// still get a position.
engine::Vector3 PlayerAt() {
  GameMngr* game = GameMngr::instance;
  return game && game->DV && game->DV->playerTr ? game->DV->playerTr->position() : engine::Vector3(0.0f);
}

}  // namespace

void Btn_Action::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  inventory = engine::OnTagged<Inventory>("Inventory");
  RBDatabase = engine::OnTagged<RandomBoxDatabase>("ItemDatabase");
  weaponObj = Tagged("CarryWeapon");
  itemObj = Tagged("CarryItem");
}

// Repeats the lookups of Awake for whatever was not found there, since the meshes are then read
// from these objects.
void Btn_Action::Start() {
  if (!DV) DV = engine::OnTagged<DVSystem>("GameManager");
  if (!inventory) inventory = engine::OnTagged<Inventory>("Inventory");
  if (!weaponObj) weaponObj = Tagged("CarryWeapon");
  if (!itemObj) itemObj = Tagged("CarryItem");
  if (inventory) inventory->btn_Action = this;
  weaponMesh = MeshOf(weaponObj);
  itemMesh = MeshOf(itemObj);
  tempBuildMesh = MeshOf(tempBuildObj);
  // The size check keeps the index valid; with a shorter list warmPower stays at its default of
  // 1.5. The lava bucket warms with this same torch value.
  if (DV && DV->database && DV->database->items.size() > kTorch) warmPower = DV->database->items[kTorch].itemPower;
  if (transform().childCount() > 0) selectActImg = transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
  if (engine::GameObject* bar = loadingParentObj.Get(); bar && bar->transform().childCount() > 0)
    loadingBarImage = bar->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
  if (engine::GameObject* bar = fishingParentObj.Get())
    if (engine::Transform* needle = bar->transform().Find("Bar")) fishingBarImage = dynamic_cast<engine::RectTransform*>(needle);
  Show(weaponObj, false);
  Show(itemObj, false);
  Show(tempBuildObj, false);
  Show(loadingParentObj, false);
  Show(fishingParentObj, false);
}

PlayerCtrl* Btn_Action::Player() const { return DV ? DV->playerCtrl : nullptr; }

// Points at what the inventory refers to, not at a copy, so using the slot can change what is
// behind the pointer. Copy the id and slot first if they are needed afterwards.
Item* Btn_Action::Held() const { return inventory ? &inventory->HeldItem() : nullptr; }

void Btn_Action::SetLightReach(float torchRange) {
  PlayerCtrl* player = Player();
  FogMaskMngr* fog = DV ? DV->fogMaskMngr : nullptr;
  // The player sees sightRange round about in the night fog; a torch in the hand as far again as its range.
  if (player && fog) fog->SetPlayerFogMask(player->sightRange + torchRange);
}

// The two flags limit the work to a real change, so repeated calls leave the fog mask and the
// routine alone.
void Btn_Action::LightAndWarmthOff() {
  if (haveLight) {
    haveLight = false;
    SetLightReach(0);
  }
  if (warming) {
    // CheckWarming tests warming before its wait and heats after it, so clearing the flag alone
    // would still let one more UpHeat through.
    StopRoutine("CheckWarming");
    warming = false;
  }
}

// Can run again with the same item: light, warmth and smell are guarded by haveLight, warming and
// pooEffectObj, so a repeat does not start them twice.
void Btn_Action::SetActButton() {
  PlayerCtrl* player = Player();
  Item* item = Held();
  if (!player || !item) return;

  // Another item than the one a long press began with ends the press: a structure
  // would otherwise be placed at its end without its ghost, or an item used that
  // was never pressed.
  if (player->actBtnTouch && longTimeTouch &&
      (inventory->selectActSlotIndex != pressSlot_ || item->itemID != pressItemID_))
    Release();

  // An empty slot means bare hands, and whatever the previous item left running or showing has to
  // be undone here.
  if (item->itemType == Type::None) {
    LightAndWarmthOff();
    feedback::HideEffect(pooEffectObj);
    pooEffectObj = {};
    if (player->PS == State::Repair) player->PS = State::Idle;
    player->selectItemType = Kind::BareHands;
    if (selectActImg) selectActImg->sprite = BasicImg;
    Show(weaponObj, false);
    Show(itemObj, false);
    player->UnShowBuildGrid();
  } else {
    if (selectActImg) selectActImg->sprite = item->itemIcon;
    // Stays null when the id lies outside the mesh list, so the holder does not go on showing the
    // last item's model.
    engine::MeshPtr mesh;
    if (DV && DV->database && item->itemID >= 0 && static_cast<size_t>(item->itemID) < DV->database->itemsMesh.size())
      mesh = DV->database->itemsMesh[static_cast<size_t>(item->itemID)];
    bool inWeaponHolder = true;
    switch (item->itemType) {
      case Type::Weapon: player->selectItemType = Kind::Weapon; break;
      case Type::Wrench: player->selectItemType = Kind::Wrench; break;
      case Type::Hammer: player->selectItemType = Kind::Hammer; break;
      case Type::Drill: player->selectItemType = Kind::Drill; break;
      // These share Another with ordinary items but stay in the weapon holder, because they leave
      // before the default case clears the flag.
      case Type::Axe:
      case Type::Pickax:
      case Type::Fishingrod: player->selectItemType = Kind::Another; break;
      default:
        player->selectItemType = Kind::Another;
        inWeaponHolder = false;
        break;
    }
    if (inWeaponHolder) {
      Show(itemObj, false);
      Show(weaponObj, true);
      if (weaponMesh) weaponMesh->mesh = mesh;
    } else {
      Show(weaponObj, false);
      Show(itemObj, true);
      if (itemMesh) itemMesh->mesh = mesh;
      // The holder is shared, so the scale is written both ways: 0.5 for a structure, back to 1
      // for other items.
      if (engine::GameObject* holder = itemObj.Get())
        holder->transform().SetLocalScale(engine::Vector3(item->itemType == Type::Structure ? 0.5f : 1.0f));
    }

    if (item->canInstall) {
      player->ShowBuildGrid();
      if (player->building) {
        Show(weaponObj, false);
        Show(itemObj, true);
        if (tempBuildMesh) tempBuildMesh->mesh = mesh;
      }
    } else {
      player->UnShowBuildGrid();
      if (Shown(tempBuildObj)) Show(tempBuildObj, false);
    }

    // Changing between torch and lava bucket keeps the running CheckWarming and its current wait;
    // a routine is started only if none is warming yet.
    if (item->itemID == kTorch) {
      if (!haveLight) {
        haveLight = true;
        SetLightReach(item->itemRange);
      }
      if (!warming) {
        warming = true;
        StartRoutine("CheckWarming", CheckWarming());
      }
    } else if (item->itemID == kLavaBucket) {
      // Warm but dark: a torch taken out of the hand for it takes its light along.
      if (haveLight) {
        haveLight = false;
        SetLightReach(0);
      }
      if (!warming) {
        warming = true;
        StartRoutine("CheckWarming", CheckWarming());
      }
    } else {
      LightAndWarmthOff();
    }

    // Repair needs the wrench and ActionSwing a hittable item, so a state left over from the
    // previous item falls back to Idle.
    if (player->PS == State::Repair && player->selectItemType != Kind::Wrench) player->PS = State::Idle;
    if (player->PS == State::ActionSwing && !item->hittable) player->PS = State::Idle;

    if (item->itemID == kPoo) {
      if (!pooEffectObj)
        if (engine::GameObject* holder = itemObj.Get()) pooEffectObj = feedback::FollowEffect(pooEffectID, holder->transform(), true);
    } else {
      feedback::HideEffect(pooEffectObj);
      pooEffectObj = {};
    }
  }
  if (UIMngr::instance && UIMngr::instance->renewOpenedWindow) UIMngr::instance->RenewalActButton();
}

void Btn_Action::OnPointerDown(const engine::PointerEventData&) { Press(); }
void Btn_Action::OnPointerUp(const engine::PointerEventData&) { Release(); }

// The flag goes up first because TouchingButton runs while it is set. An earlier routine that
// Release told to end may still be waiting for its next frame; unless stopped, it would find the
// flag set again and advance loadingTime alongside the new one.
void Btn_Action::StartLongPress() {
  longTimeTouch = true;
  StopRoutine("TouchingButton");
  StartRoutine("TouchingButton", TouchingButton());
}

// When AddItem refuses, or there is no inventory, the item is dropped into the world instead.
void Btn_Action::GiveItem(int id) {
  if (inventory && inventory->AddItem(id)) return;
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
}

void Btn_Action::Press() {
  // An event counts with a finger on the screen or the primary mouse button going down in this
  // frame; others are turned away before any state changes.
  if (engine::Input::touchCount() <= 0 && !engine::Input::GetMouseButtonDown(0)) return;
  PlayerCtrl* player = Player();
  Item* item = Held();
  if (!player || !item) return;
  player->actBtnTouch = true;
  // Both are kept, since the same slot can come to hold another item and another slot can hold the
  // same one.
  pressSlot_ = inventory->selectActSlotIndex;
  pressItemID_ = item->itemID;

  if (player->selectItemType == Kind::BareHands) {
    if (player->actor.actorType == Actor::ActorType::HandFishing)
      player->PS = player->StartBareHandFishing() ? State::VainSwing : State::ActionSwing;
    else
      player->PS = State::ActionSwing;
    return;
  }

  if (!item->hittable) {
    if (item->canInstall) {
      player->PS = State::VainSwing;
      // The press ends here without a ghost or a long press, so CallUseItemFunction is not reached
      // and nothing is built.
      if (!player->ableBuild) {
        player->PS = State::Idle;
        feedback::Message(4);
        return;
      }
      Show(weaponObj, false);
      Show(itemObj, false);
      if (engine::GameObject* ghost = tempBuildObj.Get()) {
        if (player->buildGridTr) ghost->transform().SetPosition(player->buildGridTr->position());
        // A negative id becomes a huge number in the cast and fails the size check too; the ghost
        // then keeps its earlier mesh.
        if (tempBuildMesh && DV && DV->database && static_cast<size_t>(item->itemID) < DV->database->itemsMesh.size())
          tempBuildMesh->mesh = DV->database->itemsMesh[static_cast<size_t>(item->itemID)];
        ghost->SetActive(true);
      }
      // Tells Release that a ghost is out, so that letting go early hides it and puts the model
      // back in the hand.
      player->building = true;
      StartLongPress();
      return;
    }
    switch (item->itemType) {
      case Type::Food:
        player->PS = State::Eat;
        StartLongPress();
        break;
      case Type::Water:
        // The canned drink skips ConfirmDrink. For the rest, a refusal means no drinking and no
        // long press: the vessel is emptied on the spot.
        if (item->itemID == kCannedDrink || player->ConfirmDrink()) {
          player->PS = State::Eat;
          StartLongPress();
          break;
        }
        player->PS = State::VainSwing;
        {
          // Taken by value before CallUseItem, which may empty the slot behind item. For example,
          // id 93 is used and gives 91, the bottle; id 96 gives 94, the bucket; other ids are left
          // as they are.
          const int id = item->itemID, slot = inventory->selectActSlotIndex;
          if (id == 92 || id == 93) {
            inventory->CallUseItem(slot);
            GiveItem(kBottle);
          } else if (id == 95 || id == 96) {
            inventory->CallUseItem(slot);
            GiveItem(kBucket);
          }
        }
        if (UIMngr::instance) UIMngr::instance->CallRenewalCraft();
        break;
      case Type::Medicine:
        player->PS = State::VainSwing;
        StartLongPress();
        break;
      case Type::Consumable:
        player->PS = State::VainSwing;
        if (item->itemID == kHomeStone) feedback::Sound("SpellStart");
        StartLongPress();
        break;
      // No long press starts for these types, so nothing is consumed.
      default:
        player->PS = State::VainSwing;
        break;
    }
    return;
  }

  switch (item->itemType) {
    case Type::Weapon:
    case Type::Axe:
    case Type::Pickax:
    case Type::Hammer:
    case Type::Drill: player->PS = State::ActionSwing; break;
    case Type::Bowl: player->PS = State::ScoopUp; break;
    case Type::Fishingrod:
      // longTimeTouch keeps the needle turning here; no loading bar runs, and the outcome waits
      // for Release to call CheckFishing.
      if (player->StartFishing()) {
        player->PS = State::Fishing;
        longTimeTouch = true;
        StartRoutine("ShowFishingBar", ShowFishingBar());
      } else {
        player->PS = State::ActionSwing;
      }
      break;
    case Type::Wrench: player->PS = State::Repair; break;
    default: player->PS = item->itemID == kPoo ? State::Farming : State::ActionSwing; break;
  }
}

// Clearing longTimeTouch at the end is what cancels a long press: TouchingButton leaves its loop
// when it next resumes, and nothing is used. While fishing, the player's state is left to
// CheckFishing.
void Btn_Action::Release() {
  PlayerCtrl* player = Player();
  if (!player) return;
  if (player->fishing) {
    Show(fishingParentObj, false);
    player->CheckFishing();
  } else {
    Show(loadingParentObj, false);
    // A finger lifted after the last blow does not stand a dead player up.
    if (player->isLive) player->PS = State::Idle;
    if (player->building) {
      player->building = false;
      Show(tempBuildObj, false);
      Show(itemObj, true);
    }
  }
  player->actBtnTouch = false;
  longTimeTouch = false;
}

// Returns at once when the button is not held, so a state the player entered some other way is not
// reset to Idle.
void Btn_Action::ForcePoinerUp() {
  PlayerCtrl* player = Player();
  if (!player || !player->actBtnTouch) return;
  player->PS = State::Idle;
  player->actBtnTouch = false;
}

// Adds up frame times until they reach the held item's itemSpeed. With an itemSpeed of 2 and
// frames of 0.5 seconds, four passes bring loadingTime to 2.0 and the fifth uses the item; an
// itemSpeed of 0 uses it on the first pass.
engine::Routine Btn_Action::TouchingButton() {
  loadingTime = 0;
  if (loadingBarImage) loadingBarImage->SetFillAmount(0);
  Show(loadingParentObj, true);
  while (longTimeTouch) {
    const Item* item = Held();
    PlayerCtrl* player = Player();
    if (!item || !player) co_return;
    if (loadingTime < item->itemSpeed) {
      loadingTime += engine::Time::deltaTime;
      if (loadingBarImage) loadingBarImage->SetFillAmount(item->itemSpeed > 0 ? loadingTime / item->itemSpeed : 1);
    } else {
      // This clears longTimeTouch, so the loop ends when it next resumes and one press uses the
      // item once.
      CallUseItemFunction();
      player->PS = State::Idle;
    }
    co_await engine::NextFrame{};
  }
}

// loadingTime is a falling angle here: at the default 150 degrees per second a turn from 0 to -360
// takes 360 / 150 = 2.4 seconds, then it restarts at 0.
engine::Routine Btn_Action::ShowFishingBar() {
  loadingTime = 0;
  Show(fishingParentObj, true);
  while (longTimeTouch) {
    if (loadingTime > -360)
      loadingTime -= engine::Time::deltaTime * fishingBarSpeed;
    else
      loadingTime = 0;
    if (fishingBarImage) fishingBarImage->SetLocalEulerAngles({0, 0, loadingTime});
    co_await engine::NextFrame{};
  }
}

// The wait comes first, so with the default delay the first heat arrives 5 seconds after the torch
// or lava bucket is taken up, and putting it away sooner gives none.
engine::Routine Btn_Action::CheckWarming() {
  while (warming) {
    co_await delayWarmWait;
    if (PlayerCtrl* player = Player()) player->UpHeat(warmPower);
  }
}

void Btn_Action::CallUseItemFunction() {
  // Cleared before anything else, which also keeps the SetActButton call below from taking a
  // used-up structure for a switched item and calling Release.
  longTimeTouch = false;
  Show(loadingParentObj, false);
  PlayerCtrl* player = Player();
  Item* held = Held();
  if (!player || !held) return;
  const int slot = inventory->selectActSlotIndex;
  // A copy: using the item may empty its slot.
  const Item item = *held;
  // Tested before the types, as in Press, so an installable item is placed whatever its type.
  if (item.canInstall) {
    Show(tempBuildObj, false);
    if (!player->ConstructBuilding()) feedback::Sound("ErrorSound");
    // Puts the model that Press hid back in the hand, or goes over to bare hands if the slot is
    // now empty.
    SetActButton();
    player->building = false;
  } else if (item.itemType == Type::Food) {
    player->EatFood(item);
    inventory->CallUseItem(slot);
    // Comes after CallUseItem, which can free the fish's slot for the bone: eating 85 or 86 gives
    // 89.
    if (item.itemID == kRawFish || item.itemID == kCookedFish) GiveItem(kFishBone);
  } else if (item.itemType == Type::Water) {
    player->DrinkWater(item);
    inventory->CallUseItem(slot);
    if (item.itemID == 92 || item.itemID == 93) GiveItem(kBottle);
    if (item.itemID == 95 || item.itemID == 96) GiveItem(kBucket);
    if (UIMngr::instance) UIMngr::instance->CallRenewalCraft();
  } else if (item.itemType == Type::Medicine) {
    player->Heal(item.itemPower);
    inventory->CallUseItem(slot);
  } else if (item.itemType == Type::Consumable) {
    UseConsumable(*held, slot);
  }
  player->actBtnTouch = false;
}

// Chooses by id, which is copied out before CallUseItem can empty the slot that item refers to.
void Btn_Action::UseConsumable(Item& item, int slot) {
  PlayerCtrl* player = Player();
  GameMngr* game = GameMngr::instance;
  const engine::Vector3 at = PlayerAt();
  const int id = item.itemID;
  if (id == kBoneExtract) {
    // The extract is used up either way; outside the field it has no effect and lands on the
    // ground as a drop.
    if (!game || game->curZone == GameMngr::Zone::Field) {
      feedback::Effect(12, at);
      feedback::Effect(20, at);
      feedback::Sound("PlayForceSound boneExtract");
    } else {
      if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kBoneExtract);
      feedback::Sound("GrassDeath");
    }
    inventory->CallUseItem(slot);
  } else if (id == kHomeStone) {
    if (player->GoHome())
      inventory->CallUseItem(slot);
    else
      feedback::Message(7);
  } else if (id == kKey) {
    // Of these branches, the one where ShowGetKeyWindow succeeds spends the key; the others leave
    // it in its slot. Without a game manager the level checks are passed over and the window is
    // tried.
    if (game && !game->defaultGame) {
      feedback::Message(27);
    } else if (game && game->levelIndex == 4) {
      // Makes the achievement a one-time event: a missing entry reads as "0", the first key stores
      // "1", and later ones get message 21.
      if (SecretPlayerPrefs::GetString(SecretPrefsKey::ClearEasyMode, "0") != "0") {
        feedback::Message(21);
      } else {
        SecretPlayerPrefs::SetString(SecretPrefsKey::ClearEasyMode, "1");
        if (Leaderboard::instance) Leaderboard::instance->SetAchievement(1);
        feedback::Message(24);
        feedback::Sound("GetNewModeSound");
        feedback::Effect(30, at);
      }
    } else if (game && game->levelIndex == 3) {
      feedback::Message(23);
      feedback::Sound("GetNewModeSound");
      feedback::Effect(30, at);
      feedback::Effect(39, at);
    } else if (UIMngr::instance && UIMngr::instance->ShowGetKeyWindow()) {
      inventory->CallUseItem(slot);
    } else {
      feedback::Message(21);
    }
  } else if (id == kMissile) {
    feedback::Effect(35, at);
    inventory->CallUseItem(slot);
  } else if (id >= 116 && id <= 118) {
    inventory->CallUseItem(slot);
    if (RBDatabase) RBDatabase->RandomBoxItemChoice(id);
    feedback::Sound("UpgradeSound");
    feedback::Effect(30, at);
  } else if (id >= 158 && id <= 161) {
    // An egg whose pet is owned already (or any egg in a custom game) falls back to the ground.
    inventory->CallUseItem(slot);
    if (!game || !game->CallOpenPet(id)) {
      if (DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
      feedback::Sound("GrassDeath");
    }
  } else if (id >= 162 && id <= 164) {
    // The number thrown is handed on to CallUseItem, so 3 thrown passes 3; at 0 the item is kept.
    const int thrown = player->FireBullet();
    if (thrown > 0) inventory->CallUseItem(slot, thrown);
  }
}

}  // namespace dv
