/*
 * Carries an item on the ground through falling, pickup and cooking. OnEnable resets the pooled
 * object and starts the shared settling routine; a CallMovingEatItem message then checks for room
 * and starts the flight, which hands the item to the inventory on arrival. CookingItem instead
 * replaces the item with its cooked result, or counts the calls for a monster egg. Both paths end
 * by hiding the object, which frees it for the pool.
 */
#include "game/inventory/drops/DroppedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "game/core/GameMngr.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedCoin.h"

namespace dv {

namespace {

constexpr int kCookHazeEffect = 64;
constexpr int kSmokeEffect = 13;
bool IsMonsterEgg(int id) { return id >= 158 && id <= 161; }

}  // namespace

void DroppedItem::Awake() {
  inventory = engine::OnTagged<Inventory>("Inventory");
  playerTr = DropPlayerTransform();
  meshFilter = GetComponent<engine::MeshFilter>();
  sphereCollider = GetComponent<engine::SphereCollider>();
  rigidbody = GetComponent<engine::Rigidbody>();
  dropped = moving = false;
  OnMessage("CallMovingEatItem", [this] { CallMovingEatItem(); });
}

void DroppedItem::OnEnable() {
  // Depends on the item already being in place when the object is shown. Both branches set scale
  // and rotation, since the slot may have held the other kind before.
  if (item.itemType == Item::ItemType::Structure) {
    transform().SetLocalScale(structScale);
    transform().SetLocalEulerAngles(structRotate);
  } else {
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalEulerAngles({0, 0, 0});
  }
  // The count belongs to the egg that lay here before, not to this slot, so a new drop starts from
  // zero.
  _bossEggCount = 0;
  dropped = moving = false;
  if (sphereCollider) sphereCollider->SetIsTrigger(false);
  if (rigidbody) rigidbody->SetIsKinematic(false);
  StartRoutine("OffRigidbody", SettleDrop(transform(), rigidbody, sphereCollider, dropped, 1.2f, number2, delay05Sec));
}

void DroppedItem::CallMovingEatItem() {
  if (!dropped || moving) return;
  if (!inventory) inventory = Inventory::instance;
  if (!inventory) return;
  // A full bag still has room for a plural item that it already holds.
  const bool room = inventory->emptyInven || (item.plural && inventory->CheckItemExist(item.itemID));
  if (!room) return;
  StartRoutine("MovingEatItem", MovingEatItem());
}

engine::Routine DroppedItem::MovingEatItem() {
  speed = DropFlightSpeed();
  if (!playerTr) playerTr = DropPlayerTransform();
  if (!playerTr || glm::distance(transform().position(), playerTr->position()) >= traceDist) {
    co_await engine::NextFrame{};
    co_return;
  }
  moving = true;
  // Physics would pull the drop back down while it flies.
  if (rigidbody) rigidbody->SetIsKinematic(true);
  co_await FlyToPlayer(transform(), *playerTr, speed, eatDist, distance, [this] {
    // The bag may have filled up during the flight, so the add can still fail. The drop then stays
    // shown and, with moving cleared, can be asked for again.
    if (inventory && inventory->AddDropItem(item)) {
      gameObject().SetActive(false);
      if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
    } else if (MessageMngr::instance) {
      MessageMngr::instance->ShowMessage(1);
    }
    moving = false;
  });
}

bool DroppedItem::CheckUseCampfireItem() const {
  switch (item.itemID) {
    case 83: case 85: case 103: case 104: case 136: case 158: case 159: case 160: case 161:
      return true;
    default:
      return false;
  }
}

bool DroppedItem::CookingItem(bool grill) {
  if (!CheckUseCampfireItem()) return false;
  if (IsMonsterEgg(item.itemID)) {
    CookingMonsterEgg(grill);
    return true;
  }
  // The item's own updateID is the result; a grill overrides it for two items, turning 83 into 156
  // and 136 into 157.
  int result = item.updateID;
  if (grill && item.itemID == 83) result = 156;
  if (grill && item.itemID == 136) result = 157;
  // The result is dropped while this object is still shown. Hidden first, it would count as free
  // and could be picked as the slot for its own result.
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(result, transform().position());
  ForceOffThisDropitem();
  PlayFx_CookItem();
  return true;
}

void DroppedItem::CookingMonsterEgg(bool grill) {
  const GameMngr* game = GameMngr::instance;
  // The call ends here without counting, yet CookingItem still reports true, so the fire treats
  // the egg as handled.
  if (game && game->defaultGame && GameMngr::instance->CheckUnlockPet(item.itemID)) return;
  ++_bossEggCount;
  const engine::Vector3 at = transform().position();
  // With the default of 31, the calls 4, 8 and so on up to 28 show the haze, and the 31st drops
  // the yield and removes the egg.
  if (_bossEggCount >= _bossEggCookedCount) {
    if (DropItemMngr* drops = DropItemMngr::instance) {
      for (int made = 0; made < engine::Random::Range(11, 17); ++made) drops->DropItem(grill ? 157 : 137, at);
      drops->DropItem(grill ? 156 : 84, at);
      drops->DropCoinsRandomArea(10, 40, at, 2.5f);
    }
    ForceOffThisDropitem();
    PlayFx_CookItem();
    return;
  }
  if (_bossEggCount % 4 == 0 && EffectMngr::instance) EffectMngr::instance->SetActiveObject(kCookHazeEffect, at);
}

// Stops the physics as a settled drop would; OnEnable turns both settings back when the slot is
// used again.
void DroppedItem::ForceOffThisDropitem() {
  if (rigidbody) rigidbody->SetIsKinematic(true);
  if (sphereCollider) sphereCollider->SetIsTrigger(true);
  gameObject().SetActive(false);
}

void DroppedItem::PlayFx_CookItem() {
  const engine::Vector3 at = transform().position();
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->campfireSmoke, at);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kSmokeEffect, at);
}

}  // namespace dv
