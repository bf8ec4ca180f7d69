#include "game/inventory/drops/DropItemMngr.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"

namespace dv {

void DropItemMngr::Awake() {
  if (!instance) BindInstance(instance);
}

void DropItemMngr::Start() {
  database = engine::OnTagged<ItemDatabase>("ItemDatabase");
  dropPoint = engine::FindWithTag("BuildAreaPivot");
}

engine::Vector3 DropItemMngr::DropPointPosition() const {
  const engine::GameObject* pivot = dropPoint.Get();
  const engine::Vector3 at = pivot ? pivot->transform().position() : engine::Vector3(0.0f);
  return {at.x, 0.5f, at.z};
}

void DropItemMngr::DropCoin(int amount, const engine::Vector3& point) {
  coins.push_back({amount + engine::Random::Range(0, 6), point});
}

void DropItemMngr::RandomDropItem(const std::vector<int>& ids, const engine::Vector3& point) {
  for (const int id : ids)
    if (engine::Random::Range(0, 101) < mobDropItemPer) DropItem(id, point);
}

void DropItemMngr::DropItem(int id) { DropItem(id, DropPointPosition()); }

void DropItemMngr::DropItem(const std::vector<int>& ids) { DropItem(ids, DropPointPosition()); }

void DropItemMngr::DropItem(const std::vector<int>& ids, const engine::Vector3& point) {
  for (const int id : ids) DropItem(id, point);
}

void DropItemMngr::DropItem(int id, const engine::Vector3& point) {
  if (!database || id < 0 || static_cast<size_t>(id) >= database->items.size()) {
    engine::Log::Error("DropItemMngr: item " + std::to_string(id) + " is not in the item table; nothing dropped");
    return;
  }
  const Item& row = database->items[static_cast<size_t>(id)];
  drops.push_back({Item(row.itemName, row.itemID, row.itemDesc, row.itemValue, row.updateID, row.itemType,
                        row.canInstall, row.hittable, row.plural, row.itemPower, row.itemSpeed, row.itemRange,
                        row.hp, row.durability, row.elecPower, row.itemAct),
                   point});
}

bool DropItemMngr::DropItem(Item item) {
  drops.push_back({std::move(item), DropPointPosition()});
  return true;
}

}  // namespace dv
