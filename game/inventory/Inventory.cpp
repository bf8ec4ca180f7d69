#include "game/inventory/Inventory.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/player/controls/Btn_Action.h"

namespace dv {

namespace {

bool IsEmpty(const Item& item) { return item.itemType == Item::ItemType::None; }

// The start items the lobby offers, each behind its flag: the flag's item and how many.
struct StartItem {
  const char* flag;
  int itemID;
  int count;
};
constexpr StartItem kStartItems[] = {
    {"AddItem0", 116, 1},
    {"AddItem1", 117, 1},
    {"AddItem2", 118, 1},
    {"AddItem3", 112, 3},
    {"AddItem4", 115, 2},
};

}  // namespace

void Inventory::Awake() {
  if (!instance) BindInstance(instance);
  slots.assign(kSlotCount, Item());
}

void Inventory::Start() {
  if (engine::GameObject* holder = engine::FindWithTag("GameManager")) DV = holder->GetComponent<DVSystem>();
  if (engine::GameObject* button = engine::Find("Btn_Action")) btnAction = button->GetComponent<Btn_Action>();
  FindDatabase();
  slots.assign(kSlotCount, Item());
  emptyInven = true;
  if (GameMngr::instance && GameMngr::instance->loadLevel) {
    LoadAll();
    // A continued game grants nothing; the flags are spent all the same.
    for (const StartItem& start : kStartItems) engine::PlayerPrefs::SetInt(start.flag, 0);
  } else {
    AddStartItems();
  }
  // The button shows the held item from the first frame on, and a held structure its cursor.
  if (btnAction) btnAction->SetActButton();
}

void Inventory::AddStartItems() {
  const PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
  if (player && player->actor.startItemID >= 0) AddItem(player->actor.startItemID);
  for (const StartItem& start : kStartItems) {
    if (engine::PlayerPrefs::GetInt(start.flag, 0) != 1) continue;
    for (int i = 0; i < start.count; ++i) AddItem(start.itemID);
    engine::PlayerPrefs::SetInt(start.flag, 0);
  }
}

void Inventory::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  const size_t rows = std::min(record->invenItems.size(), slots.size());
  for (size_t i = 0; i < rows; ++i) {
    const ItemData& saved = record->invenItems[i];
    if (saved.itemID == -1) continue;
    // A saved row is outside input: an id the table lacks, or no count, leaves the
    // slot empty; a count past the stack cap is the cap.
    std::optional<Item> item = CopyOfRow(saved.itemID);
    if (!item || saved.value < 1) continue;
    item->itemValue = std::min(saved.value, number99);
    item->curHp = saved.curHp;
    item->curDur = saved.curDur;
    slots[i] = std::move(*item);
  }
  emptyInven = std::any_of(slots.begin(), slots.end(), IsEmpty);
}

std::optional<Item> Inventory::CopyOfRow(int id) {
  if (!database) FindDatabase();
  if (!database) return std::nullopt;
  for (const Item& row : database->items)
    if (row.itemID == id)
      return Item(row.itemName, row.itemID, row.itemDesc, row.itemValue, row.updateID, row.itemType, row.canInstall,
                  row.hittable, row.plural, row.itemPower, row.itemSpeed, row.itemRange, row.hp, row.durability,
                  row.elecPower, row.itemAct);
  return std::nullopt;
}

void Inventory::FindDatabase() {
  engine::GameObject* holder = engine::FindWithTag("ItemDatabase");
  database = holder ? holder->GetComponent<ItemDatabase>() : nullptr;
}

bool Inventory::AddItem(int id) {
  std::optional<Item> made = CopyOfRow(id);
  if (!made) return false;
  Item copy = std::move(*made);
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

namespace {

constexpr int kActionSlots = 7;

void Refresh(Btn_Action* button) {
  if (button) button->SetActButton();
}

}  // namespace

void Inventory::SelectActionSlot(int slot) {
  if (slot < 0 || slot >= kActionSlots) return;
  selectActSlotIndex = slot;
  feedback::Sound("SelectSlotSound");
  Refresh(btnAction);
}

void Inventory::CallUseItem(int slot, int amount) {
  if (slot < 0 || slot >= kSlotCount) return;
  Item& item = slots[static_cast<size_t>(slot)];
  if (IsEmpty(item) || !item.plural) return;
  item.itemValue -= amount;
  if (item.itemValue > 0) return;
  item = Item();
  emptyInven = true;
  if (slot < kActionSlots) Refresh(btnAction);
}

void Inventory::DeleteItem(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  slots[static_cast<size_t>(slot)] = Item();
  emptyInven = true;
}

void Inventory::ChangeItem(int id) {
  CallUseItem(selectActSlotIndex);
  if (!AddItem(id) && DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
  Refresh(btnAction);
}

void Inventory::DropAllActSlotItems() {
  for (int slot = 0; slot < kActionSlots; ++slot) {
    Item& item = slots[static_cast<size_t>(slot)];
    if (IsEmpty(item) || !DropItemMngr::instance) continue;
    if (DropItemMngr::instance->DropItem(item)) item = Item();
  }
  emptyInven = true;
}

void Inventory::DropItemOnCampfire() {
  Item& item = HeldItem();
  if (IsEmpty(item) || !DropItemMngr::instance) return;
  DropItemMngr::instance->DropItem(item.itemID);
  if (item.plural) {
    CallUseItem(selectActSlotIndex);
  } else {
    DeleteItem(selectActSlotIndex);
    Refresh(btnAction);
  }
}

void Inventory::DurabilityDown() {
  Item& item = HeldItem();
  if (IsEmpty(item) || item.durability <= 0) return;
  item.curDur -= 1;
  if (item.curDur > 0) return;
  feedback::Sound("PlayForceSound weaponBreak");
  item = Item();
  emptyInven = true;
  Refresh(btnAction);
}

void Inventory::SaveAll() {
  SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  record->invenItems.clear();
  for (const Item& item : slots)
    record->invenItems.push_back(IsEmpty(item) ? ItemData() : ItemData(item.itemID, item.itemValue, item.curHp, item.curDur));
  // Nothing is worn until the armour slots come with the bag's window.
  record->armorID = {-1, -1};
  record->armorDur = {-1, -1};
}

}  // namespace dv
