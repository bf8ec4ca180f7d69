#include "game/inventory/Inventory.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace dv {

namespace {

bool IsEmpty(const Item& item) { return item.itemType == Item::ItemType::None; }

}  // namespace

void Inventory::Awake() {
  if (!instance) BindInstance(instance);
  slots.assign(kSlotCount, Item());
}

void Inventory::Start() {
  FindDatabase();
  slots.assign(kSlotCount, Item());
  emptyInven = true;
}

void Inventory::FindDatabase() {
  engine::GameObject* holder = engine::FindWithTag("ItemDatabase");
  database = holder ? holder->GetComponent<ItemDatabase>() : nullptr;
}

bool Inventory::AddItem(int id) {
  if (!database) FindDatabase();
  if (!database) return false;
  const Item* row = nullptr;
  for (const Item& candidate : database->items)
    if (candidate.itemID == id) {
      row = &candidate;
      break;
    }
  if (!row) return false;
  Item copy(row->itemName, row->itemID, row->itemDesc, row->itemValue, row->updateID, row->itemType,
            row->canInstall, row->hittable, row->plural, row->itemPower, row->itemSpeed, row->itemRange, row->hp,
            row->durability, row->elecPower, row->itemAct);
  if (copy.plural && copy.itemType == Item::ItemType::Structure) return CheckStructItemExist(id, std::move(copy));
  if (copy.plural) return CheckItemExist(id, std::move(copy));
  return AddItemAtEmptySlot(std::move(copy));
}

bool Inventory::AddItemAtEmptySlot(Item item) {
  for (Item& slot : slots)
    if (IsEmpty(slot)) {
      slot = std::move(item);
      return true;
    }
  emptyInven = false;
  return false;
}

bool Inventory::CheckItemExist(int id, Item item) {
  for (Item& slot : slots)
    if (slot.itemID == id && !IsEmpty(slot) && slot.itemValue < number99) {
      slot.itemValue += 1;
      return true;
    }
  return AddItemAtEmptySlot(std::move(item));
}

bool Inventory::CheckStructItemExist(int id, Item item) {
  for (Item& slot : slots)
    if (slot.itemID == id && !IsEmpty(slot) && slot.itemValue < number99) {
      slot.curHp = (slot.curHp * static_cast<float>(slot.itemValue) + item.curHp) /
                   static_cast<float>(slot.itemValue + 1);
      slot.itemValue += 1;
      return true;
    }
  return AddItemAtEmptySlot(std::move(item));
}

}  // namespace dv
