/*
 * Turns item ids, item values and coin or ruby amounts into objects on the ground, reusing hidden
 * ones. An item drop takes a slot from FreeItem, and ShowItem fills it, shows it and throws it
 * with Push; coins and rubies follow the same pattern in their own pools, coins without the throw.
 * Being hidden is what marks an object as free, so hiding a drop is all it takes to return it.
 * Awake supplies the templates that Start needs to fill the pools, and an item or coin drop that
 * comes before Start runs it first.
 */
#include "game/inventory/drops/DropItemMngr.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/GameMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DroppedCoin.h"
#include "game/inventory/drops/DroppedItem.h"

namespace dv {

namespace {

// Rubies have no starting size: their pool begins empty and grows with the drops.
constexpr int kItemPoolStart = 20;
constexpr int kCoinPoolStart = 10;

float ZoneLimit() { return GameMngr::instance ? GameMngr::instance->eventZonelimitX : 200.0f; }

}  // namespace

engine::GameObject* DropItemMngr::MakeDropItemObject() {
  engine::GameObject* drop = engine::GameObject::Create("DroppedItem");
  drop->SetLayer(kDropItemLayer);
  drop->AddComponent<engine::MeshFilter>();
  drop->AddComponent<engine::MeshRenderer>();
  drop->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  drop->AddComponent<engine::Rigidbody>();
  // Added last, after the mesh filter, collider and body that the Awake of DroppedItem looks up.
  drop->AddComponent<DroppedItem>();
  return drop;
}

engine::GameObject* DropItemMngr::MakeCoinObject(bool coin) {
  engine::GameObject* drop = engine::GameObject::Create(coin ? "DroppedCoin" : "DroppedRuby");
  drop->SetLayer(kDropCoinLayer);
  auto* collider = drop->AddComponent<engine::SphereCollider>();
  collider->SetRadius(0.3f);
  auto* body = drop->AddComponent<engine::Rigidbody>();
  if (coin) {
    // A pile lies where it is dropped.
    collider->SetIsTrigger(true);
    body->SetIsKinematic(true);
  }
  drop->AddComponent<DroppedCoin>()->coin = coin;
  return drop;
}

void DropItemMngr::Awake() {
  if (!instance) BindInstance(instance);
  if (!dropItemPrefab) dropItemPrefab = MakeDropItemObject;
  if (!dropCoinPrefab) dropCoinPrefab = [] { return MakeCoinObject(true); };
  if (!dropRubyPrefab) dropRubyPrefab = [] { return MakeCoinObject(false); };
}

void DropItemMngr::Start() {
  inventory = engine::OnTagged<Inventory>("Inventory");
  database = engine::OnTagged<ItemDatabase>("ItemDatabase");
  dropPoint = engine::FindWithTag("BuildAreaPivot");
  // The lengths are set first because the two create calls read them as the number of objects to
  // make.
  poolLength = kItemPoolStart;
  coinPoolLength = kCoinPoolStart;
  CreateDropItemPool();
  CreateDropCoinPool();
  started_ = true;
}

// Takes only x and z from the pivot and fixes the height at 0.5; without a pivot the point is (0,
// 0.5, 0).
engine::Vector3 DropItemMngr::DropPointPosition() const {
  const engine::GameObject* pivot = dropPoint.Get();
  const engine::Vector3 at = pivot ? pivot->transform().position() : engine::Vector3(0.0f);
  return {at.x, 0.5f, at.z};
}

engine::GameObject* DropItemMngr::Make(const engine::Template& prefab, const engine::Ref<engine::GameObject>& parent,
                                       const engine::Vector3& at) {
  engine::GameObject* made = engine::Instantiate(prefab, at, engine::Quaternion(1, 0, 0, 0), parent.Get() ? &parent->transform() : nullptr);
  return made;
}

void DropItemMngr::CreateDropItemPool() {
  // Each made as growth would make it, hidden, with its pool index.
  const int length = poolLength;
  // AddDropItemPool uses poolLength both as the next index and as the running count, so it
  // restarts from 0: a target of 20 gives the indices 0 to 19 and ends at 20 again.
  poolLength = 0;
  while (poolLength < length) AddDropItemPool();
}

void DropItemMngr::CreateDropCoinPool() {
  const engine::Vector3 at = dropPoint.Get() ? dropPoint->transform().position() : engine::Vector3(0.0f);
  for (int i = 0; i < coinPoolLength; ++i) {
    engine::GameObject* made = Make(dropCoinPrefab, coinParentObj, at);
    auto* pile = made->GetComponent<DroppedCoin>();
    pile->index = i;
    made->SetActive(false);
    dropCoinScriptPool.push_back(pile);
  }
}

// Adds one blank, hidden object and returns it; ShowItem has to fill and show it. The object and
// its script are pushed together, because FreeItem and ShownItems use one index for both vectors.
DroppedItem* DropItemMngr::AddDropItemPool() {
  const engine::Vector3 at = dropPoint.Get() ? dropPoint->transform().position() : engine::Vector3(0.0f);
  engine::GameObject* made = Make(dropItemPrefab, itemParentObj, at);
  auto* drop = made->GetComponent<DroppedItem>();
  drop->item = Item();
  drop->index = poolLength;
  made->SetActive(false);
  dropItemPool.emplace_back(made);
  dropItemScriptPool.push_back(drop);
  ++poolLength;
  return drop;
}

// The slot returned is still hidden and therefore still counts as free, so it must be shown before
// the next call or the same one comes back.
DroppedItem* DropItemMngr::FreeItem() {
  if (!started_) Start();
  for (size_t i = 0; i < dropItemPool.size(); ++i)
    if (const engine::GameObject* object = dropItemPool[i].Get(); object && !object->activeSelf())
      return dropItemScriptPool[i];
  return AddDropItemPool();
}

void DropItemMngr::ShowItem(DroppedItem& drop, Item item, const engine::Vector3& point) {
  // Read before the move below, which may leave the parameter without its values.
  const int id = item.itemID;
  drop.item = std::move(item);
  if (drop.meshFilter && database && id >= 0 && static_cast<size_t>(id) < database->itemsMesh.size())
    drop.meshFilter->mesh = database->itemsMesh[static_cast<size_t>(id)];
  drop.transform().SetPosition(point);
  // The order matters: OnEnable picks scale and rotation from the item's type, so the item is set
  // before this. It also makes the body movable again after an earlier settling, so the push comes
  // after.
  drop.gameObject().SetActive(true);
  Push(drop.gameObject());
}

// Despite its name, dropAngle is a sideways strength: with the defaults x and z lie between -40
// and 40 and the upward part between 150 and 300.
void DropItemMngr::Push(engine::GameObject& drop) {
  const float x = engine::Random::Range(-dropAngle, dropAngle);
  const float y = engine::Random::Range(force.x, force.y);
  const float z = engine::Random::Range(-dropAngle, dropAngle);
  if (auto* body = drop.GetComponent<engine::Rigidbody>()) body->AddForce({x, y, z}, engine::ForceMode::Acceleration);
}

void DropItemMngr::DropItem(int id) { DropItem(id, DropPointPosition()); }

void DropItemMngr::DropItem(const std::vector<int>& ids) { DropItem(ids, DropPointPosition()); }

void DropItemMngr::DropItem(const std::vector<int>& ids, const engine::Vector3& point) {
  for (const int id : ids) DropItem(id, point);
}

// The id is checked before a slot is taken, so a bad one neither uses nor grows the pool, and the
// rest of a list still drops. The drop gets its own copy of the table row.
void DropItemMngr::DropItem(int id, const engine::Vector3& point) {
  if (!database) database = engine::OnTagged<ItemDatabase>("ItemDatabase");
  if (!database || id < 0 || static_cast<size_t>(id) >= database->items.size()) {
    engine::Log::Error("DropItemMngr: item " + std::to_string(id) + " is not in the item table; nothing dropped");
    return;
  }
  DroppedItem* drop = FreeItem();
  ShowItem(*drop, database->items[static_cast<size_t>(id)], point);
}

bool DropItemMngr::DropItem(Item item) { return DropItem(std::move(item), DropPointPosition()); }

bool DropItemMngr::DropItem(Item item, const engine::Vector3& point) {
  DroppedItem* drop = FreeItem();
  ShowItem(*drop, std::move(item), point);
  return true;
}

bool DropItemMngr::InvenItemDrop() {
  Inventory* bag = inventory ? inventory : Inventory::instance;
  if (!bag) return false;
  return DropItem(bag->HeldItem());
}

// Each id rolls on its own, so a list may give nothing, a part or everything. With mobDropItemPer
// at 7, the draws 0 to 6 pass.
void DropItemMngr::RandomDropItem(const std::vector<int>& ids, const engine::Vector3& point) {
  for (const int id : ids)
    if (engine::Random::Range(0, 101) < mobDropItemPer) DropItem(id, point);
}

void DropItemMngr::DropCoin(int amount, const engine::Vector3& point) {
  if (!started_) Start();
  // Drawn once per pile and added to either a reused or a new one: an amount of 40 with a bonus of
  // 3 makes a pile of 43.
  const int bonus = engine::Random::Range(addRandomMin, addRandomMax);
  for (DroppedCoin* pile : dropCoinScriptPool)
    if (!pile->gameObject().activeSelf()) {
      pile->transform().SetPosition(point);
      pile->amount = amount + bonus;
      pile->gameObject().SetActive(true);
      return;
    }
  AddDropCoinPool(amount + bonus, point);
}

// The amount already holds the bonus. Unlike the piles made at the start, this one is not hidden,
// because it is being dropped right now.
void DropItemMngr::AddDropCoinPool(int amount, const engine::Vector3& point) {
  engine::GameObject* made = Make(dropCoinPrefab, coinParentObj, point);
  auto* pile = made->GetComponent<DroppedCoin>();
  pile->index = coinPoolLength;
  pile->amount = amount;
  dropCoinScriptPool.push_back(pile);
  ++coinPoolLength;
}

// One object for each ruby, so an amount of 5 puts five rubies of amount 1 on the ground.
void DropItemMngr::DropRubys(int amount, const engine::Vector3& point) {
  for (int i = 0; i < amount; ++i) DropRuby(point);
}

void DropItemMngr::DropRuby(const engine::Vector3& point) {
  for (DroppedCoin* ruby : dropRubyScriptPool)
    if (!ruby->gameObject().activeSelf()) {
      ruby->transform().SetPosition(point);
      ruby->amount = 1;
      ruby->gameObject().SetActive(true);
      Push(ruby->gameObject());
      return;
    }
  AddDropRubyPool(point);
}

void DropItemMngr::AddDropRubyPool(const engine::Vector3& point) {
  engine::GameObject* made = Make(dropRubyPrefab, coinParentObj, point);
  auto* ruby = made->GetComponent<DroppedCoin>();
  ruby->index = rubyPoolLength;
  ruby->amount = 1;
  dropRubyScriptPool.push_back(ruby);
  Push(*made);
  ++rubyPoolLength;
}

// Here value is the number of piles and amount the worth of each before its own bonus. Values of
// 10 and 40 give ten piles worth 400 plus ten separate bonuses, spread over a square reaching dis
// to each side of the point.
void DropItemMngr::DropCoinsRandomArea(int value, int amount, const engine::Vector3& point, float dis) {
  for (int i = 0; i < value; ++i) {
    const float dx = engine::Random::Range(-dis, dis);
    const float dz = engine::Random::Range(-dis, dis);
    DropCoin(amount, {point.x + dx, 0, point.z + dz});
  }
}

void DropItemMngr::OffAllDropItem() {
  for (const auto& drop : dropItemPool)
    if (engine::GameObject* object = drop.Get(); object && object->activeSelf()) object->SetActive(false);
  for (DroppedCoin* pile : dropCoinScriptPool)
    if (pile->gameObject().activeSelf()) pile->gameObject().SetActive(false);
}

// Clears items and coin piles beyond the limit without crediting them; a drop exactly on the limit
// stays.
void DropItemMngr::OffZoneDropItems() {
  const float limit = ZoneLimit();
  for (const auto& drop : dropItemPool)
    if (engine::GameObject* object = drop.Get();
        object && object->activeSelf() && object->transform().position().x > limit)
      object->SetActive(false);
  for (DroppedCoin* pile : dropCoinScriptPool)
    if (pile->gameObject().activeSelf() && pile->transform().position().x > limit) pile->gameObject().SetActive(false);
}

void DropItemMngr::OffZoneDropRubys() {
  const float limit = ZoneLimit();
  for (DroppedCoin* ruby : dropRubyScriptPool) {
    if (!ruby->gameObject().activeSelf() || ruby->transform().position().x <= limit) continue;
    // Rubies past the limit are paid out before they are hidden, where items and coins are just
    // removed. The 1 matches the amount that each pooled ruby is given.
    if (UIMngr::instance) UIMngr::instance->ShowRubyIcon(1);
    ruby->gameObject().SetActive(false);
  }
}

void DropItemMngr::CreditFlyingCoins() {
  for (DroppedCoin* pile : dropCoinScriptPool) pile->CreditNow();
  for (DroppedCoin* ruby : dropRubyScriptPool) ruby->CreditNow();
}

// The pointers lead to pooled objects, so a later drop may refill one of them once it has been
// hidden.
std::vector<const DroppedItem*> DropItemMngr::ShownItems() const {
  std::vector<const DroppedItem*> shown;
  for (size_t i = 0; i < dropItemPool.size(); ++i)
    if (const engine::GameObject* object = dropItemPool[i].Get(); object && object->activeSelf())
      shown.push_back(dropItemScriptPool[i]);
  return shown;
}

}  // namespace dv
