#pragma once
// Puts things on the ground: whatever breaks, dies, is cooked, is thrown away or
// does not fit into the inventory. Three pools (items, coin piles, rubies) that
// only grow: a drop takes the first hidden object and the pool grows by one when
// none is hidden. One per game scene, reached as DropItemMngr::instance.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/data/Item.h"
#include "game/data/ItemDatabase.h"

namespace dv {

class DroppedCoin;
class DroppedItem;
class Inventory;

class DropItemMngr : public engine::Behaviour {
 public:
  static constexpr int kDropItemLayer = 21;
  static constexpr int kDropCoinLayer = 25;

  static inline DropItemMngr* instance = nullptr;

  Inventory* inventory = nullptr;
  ItemDatabase* database = nullptr;            // the item table, found by its tag
  engine::Ref<engine::GameObject> dropPoint;  // the object tagged "BuildAreaPivot"
  int poolLength = 0;
  engine::Ref<engine::GameObject> itemParentObj;
  engine::Template dropItemPrefab;
  std::vector<engine::Ref<engine::GameObject>> dropItemPool;
  std::vector<DroppedItem*> dropItemScriptPool;
  int mobDropItemPer = 7;
  int coinPoolLength = 0;
  engine::Ref<engine::GameObject> coinParentObj;
  engine::Template dropCoinPrefab;
  std::vector<DroppedCoin*> dropCoinScriptPool;
  int addRandomMin = 0, addRandomMax = 6;
  int rubyPoolLength = 0;
  engine::Template dropRubyPrefab;
  std::vector<DroppedCoin*> dropRubyScriptPool;
  float dropAngle = 40;
  engine::Vector2 force{150, 300};
  float addDropItemSpeed = 2;

  void Awake() override;
  void Start() override;

  void DropItem(int id);
  void DropItem(int id, const engine::Vector3& point);
  bool DropItem(Item item);
  bool DropItem(Item item, const engine::Vector3& point);
  bool InvenItemDrop();
  void DropItem(const std::vector<int>& ids);
  void DropItem(const std::vector<int>& ids, const engine::Vector3& point);
  void RandomDropItem(const std::vector<int>& ids, const engine::Vector3& point);
  void DropCoin(int amount, const engine::Vector3& point);
  void DropRubys(int amount, const engine::Vector3& point);
  void DropRuby(const engine::Vector3& point);
  void DropCoinsRandomArea(int value, int amount, const engine::Vector3& point, float dis);
  void OffAllDropItem();
  void OffZoneDropItems();
  void OffZoneDropRubys();
  // Coins and rubies in flight to the player are credited now: the game is about
  // to be saved or left, and a flight cut short by that would credit nothing.
  void CreditFlyingCoins();

  // The item objects on the ground (shown), in pool order.
  std::vector<const DroppedItem*> ShownItems() const;

  // The templates the scene gives the pools, exposed for tests that build their own.
  static engine::GameObject* MakeDropItemObject();
  static engine::GameObject* MakeCoinObject(bool coin);

 private:
  void CreateDropItemPool();
  void CreateDropCoinPool();
  DroppedItem* AddDropItemPool();
  void AddDropCoinPool(int amount, const engine::Vector3& point);
  void AddDropRubyPool(const engine::Vector3& point);
  DroppedItem* FreeItem();
  void ShowItem(DroppedItem& drop, Item item, const engine::Vector3& point);
  void Push(engine::GameObject& drop);
  engine::Vector3 DropPointPosition() const;
  engine::GameObject* Make(const engine::Template& prefab, const engine::Ref<engine::GameObject>& parent,
                           const engine::Vector3& at);
  bool started_ = false;
};

}  // namespace dv
