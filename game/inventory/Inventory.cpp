/*
 * Holds the bag as one list of slots, action slots first, and moves items into, out of and between
 * them. Most additions copy a row of the item table or take an item handed in, fill up a stack of
 * the same id, then try the first empty slot; some paths drop what doesn't fit into the world.
 * Start finds the table and the slots before it loads a save or grants start items, because both
 * need them. An item being dragged lives in draggedTempItem, shared with the equipment slots, and
 * indexOfDraggedItem remembers its bag slot.
 */
#include "game/inventory/Inventory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/interface/GetItemIcon.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/controls/Btn_Action.h"

namespace dv {

namespace {

bool IsEmpty(const Item& item) { return item.itemType == Item::ItemType::None; }
// Stacks of these share one averaged curHp, so they take their own path.
bool IsStruct(const Item& item) { return item.plural && item.itemType == Item::ItemType::Structure; }

// The start items the lobby offers, each behind its flag: the flag's item and how many.
struct StartItem {
  const char* flag;
  int itemID;
  int count;
};
constexpr StartItem kStartItems[] = {
    {"AddItem0", 116, 1}, {"AddItem1", 117, 1}, {"AddItem2", 118, 1}, {"AddItem3", 112, 3}, {"AddItem4", 115, 2},
};

SoundMngr* Sound() { return SoundMngr::instance; }
void Message(int id) {
  if (MessageMngr::instance) MessageMngr::instance->ShowMessage(id);
}

}  // namespace

void Inventory::Awake() {
  if (!instance) BindInstance(instance);
  DV = engine::OnTagged<DVSystem>("GameManager");
  characterWindow = engine::OnTagged<CharacterWindow>("CharacterWindow");
  if (engine::GameObject* button = engine::FindWithTag("Button_Action")) btn_Action = button->GetComponent<Btn_Action>();
  // The cast gives null for an object without a RectTransform; ShowDragging then moves nothing.
  if (engine::GameObject* drag = draggedItemObj.Get()) dragImgTr = dynamic_cast<engine::RectTransform*>(&drag->transform());
}

void Inventory::Start() {
  if (!DV) DV = engine::OnTagged<DVSystem>("GameManager");
  if (!characterWindow) characterWindow = engine::OnTagged<CharacterWindow>("CharacterWindow");
  if (!btn_Action)
    if (engine::GameObject* button = engine::FindWithTag("Button_Action")) btn_Action = button->GetComponent<Btn_Action>();
  FindDatabase();
  // LoadAll and AddStartItems write into slotScripts, and adding items picks an icon from
  // getItemIcons, so slots and icons must be ready first.
  TakeSlots();
  SetEatItemIcon();
  emptyInven = true;
  if (GameMngr::instance && GameMngr::instance->loadLevel) {
    LoadAll();
    // A continued game grants nothing; the flags are spent all the same.
    for (const StartItem& start : kStartItems) engine::PlayerPrefs::SetInt(start.flag, 0);
  } else {
    AddStartItems();
  }
  selectActSlotIndex = 0;
  RefreshActButton();
  ShowTooltip(false);
}

void Inventory::TakeSlots() {
  slotScripts.clear();
  // Numbers come from the list's size, not the child's position, so a child without a SlotScript
  // leaves no gap and slotNumber stays equal to the index.
  const auto take = [this](const engine::Ref<engine::GameObject>& group, int count, SlotType type) {
    engine::GameObject* parent = group.Get();
    if (!parent) return;
    const auto& children = parent->transform().children();
    for (int i = 0; i < count && i < static_cast<int>(children.size()); ++i) {
      SlotScript* slot = children[static_cast<size_t>(i)]->gameObject().GetComponent<SlotScript>();
      if (!slot) continue;
      slot->slotType = type;
      slot->slotNumber = static_cast<int>(slotScripts.size());
      slot->inventory = this;
      slot->item = Item();
      slot->gameObject().SetName("Slot" + std::to_string(slot->slotNumber));
      slotScripts.push_back(slot);
      slot->RenewalSlot();
    }
  };
  // Action slots go first: other methods tell them by an index below kActionSlots.
  take(actionSlotGroup, kActionSlots, SlotType::Action);
  take(mainSlotGroup, kSlotCount - kActionSlots, SlotType::Inven);
  if (static_cast<int>(slotScripts.size()) == kSlotCount) return;
  // Groups that exist but give too few slots are an error; no groups at all is accepted in
  // silence.
  if (!slotScripts.empty() || actionSlotGroup.Get() || mainSlotGroup.Get())
    engine::Log::Error("Inventory: the scene gave " + std::to_string(slotScripts.size()) + " of the 28 slots");
  // A scene without the bag's interface (a headless set-up) still holds 28 slots,
  // undrawn, under the inventory's own object.
  while (static_cast<int>(slotScripts.size()) < kSlotCount) {
    engine::GameObject* holder = engine::GameObject::Create("Slot");
    holder->transform().SetParent(&transform(), false);
    SlotScript* slot = holder->AddComponent<SlotScript>();
    slot->slotType = slotScripts.size() < kActionSlots ? SlotType::Action : SlotType::Inven;
    slot->slotNumber = static_cast<int>(slotScripts.size());
    slot->inventory = this;
    holder->SetName("Slot" + std::to_string(slot->slotNumber));
    slotScripts.push_back(slot);
  }
}

void Inventory::FindDatabase() { database = engine::OnTagged<ItemDatabase>("ItemDatabase"); }

std::optional<Item> Inventory::CopyOfRow(int id) {
  // Looks the table up again if it was missing earlier, so a late ItemDatabase is still picked up.
  if (!database) FindDatabase();
  if (!database) return std::nullopt;
  // A table row is a fresh unit: count 1, full hit points and durability.
  for (const Item& row : database->items)
    if (row.itemID == id) return row;
  return std::nullopt;
}

void Inventory::RefreshActButton() {
  if (btn_Action) btn_Action->SetActButton();
}

void Inventory::AddStartItems() {
  const PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
  if (player && player->actor.startItemID >= 0) AddItem(player->actor.startItemID);
  for (const StartItem& start : kStartItems) {
    if (engine::PlayerPrefs::GetInt(start.flag, 0) != 1) continue;
    for (int i = 0; i < start.count; ++i) AddItem(start.itemID);
    // Cleared after the grant, so the next new game doesn't give the items again.
    engine::PlayerPrefs::SetInt(start.flag, 0);
  }
}

// --- placing ---------------------------------------------------------------

bool Inventory::AddItemAtEmptySlot(Item item) {
  for (SlotScript* slot : slotScripts) {
    // The slot an item was dragged from looks empty, but it must stay free for ReturnDraggedItem.
    if (draggingItem && slot->slotNumber == indexOfDraggedItem) continue;
    if (!slot->IsEmpty()) continue;
    slot->item = std::move(item);
    if (slot->slotNumber < kActionSlots) RefreshActButton();
    slot->RenewalSlot();
    return true;
  }
  // Reached when no slot was free; the AddItems that takes a slot then drops its items until the
  // flag is set again.
  emptyInven = false;
  return false;
}

bool Inventory::CheckItemExist(int id) const {
  return std::any_of(slotScripts.begin(), slotScripts.end(), [&](const SlotScript* slot) {
    return !slot->IsEmpty() && slot->item.itemID == id && slot->item.itemValue < number99;
  });
}

// Merging raises the count alone and discards the passed item; it is used as it is when an empty
// slot is needed.
bool Inventory::CheckItemExist(int id, Item item) {
  for (SlotScript* slot : slotScripts)
    if (!slot->IsEmpty() && slot->item.itemID == id && slot->item.itemValue < number99) {
      slot->item.itemValue += 1;
      slot->RenewalSlot();
      return true;
    }
  return AddItemAtEmptySlot(std::move(item));
}

bool Inventory::CheckStructItemExist(int id, Item item) {
  for (SlotScript* slot : slotScripts)
    if (!slot->IsEmpty() && slot->item.itemID == id && slot->item.itemValue < number99) {
      Item& stack = slot->item;
      const float count = static_cast<float>(stack.itemValue);
      // A mean weighted by count: two units at 100 joined by one at 40 give (200 + 40) / 3 = 80.
      stack.curHp = (stack.curHp * count + item.curHp) / (count + 1);
      stack.itemValue += 1;
      slot->RenewalSlot();
      return true;
    }
  return AddItemAtEmptySlot(std::move(item));
}

// Spreads a whole stack over the existing ones in slot order, then gives an empty slot the rest.
// What finds no room is dropped into the world.
void Inventory::CheckManyItemExist(int id, Item item) {
  const bool structure = item.itemType == Item::ItemType::Structure;
  int remaining = item.itemValue;
  for (SlotScript* slot : slotScripts) {
    if (slot->IsEmpty() || slot->item.itemID != id || slot->item.itemValue >= number99) continue;
    Item& stack = slot->item;
    const int before = stack.itemValue;
    if (before + remaining <= number99) {
      if (structure)
        stack.curHp = (stack.curHp * static_cast<float>(before) + item.curHp * static_cast<float>(remaining)) /
                      static_cast<float>(remaining + before);
      stack.itemValue = before + remaining;
      ShowEatItemIcon(stack);
      slot->RenewalSlot();
      return;
    }
    if (structure)
      stack.curHp = (stack.curHp * static_cast<float>(before) + item.curHp * static_cast<float>(number99 - before)) /
                    static_cast<float>(number99);
    // With a cap of 99, a stack at 95 taking 10 keeps 4, and 10 + 95 - 99 = 6 go on to the next.
    // At least 1 is left here, since the branch above took the case that fits.
    remaining = remaining + before - number99;
    stack.itemValue = number99;
    ShowEatItemIcon(stack);
    slot->RenewalSlot();
  }
  Item rest = std::move(item);
  // Nothing merged means the item goes on untouched. Otherwise the rest starts from a fresh table
  // row, which would lose a structure's wear, so its curHp is carried over.
  if (remaining != rest.itemValue) {
    if (std::optional<Item> copy = CopyOfRow(id)) {
      const float hp = rest.curHp;
      rest = std::move(*copy);
      if (structure) rest.curHp = hp;
    }
    rest.itemValue = remaining;
  }
  // The placing below moves rest away, and the icon or the drop still needs its data.
  const Item shown = rest;
  if (AddItemAtEmptySlot(std::move(rest))) {
    ShowEatItemIcon(shown);
    return;
  }
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(shown);
  if (Sound()) Sound()->GrassDeath();
}

void Inventory::CheckManyStructItemExist(int id, Item item) { CheckManyItemExist(id, std::move(item)); }

// Adds one unit from the table; false means an unknown id or a full bag.
bool Inventory::AddItem(int id) {
  std::optional<Item> made = CopyOfRow(id);
  if (!made) return false;
  const Item shown = *made;
  bool placed = false;
  if (IsStruct(shown))
    placed = CheckStructItemExist(id, std::move(*made));
  else if (shown.plural)
    placed = CheckItemExist(id, std::move(*made));
  else
    placed = AddItemAtEmptySlot(std::move(*made));
  if (placed) ShowEatItemIcon(shown);
  return placed;
}

bool Inventory::AddDropItem(Item item) {
  const Item shown = item;
  const int id = item.itemID;
  // A stack of two or more counts as taken even when some of it fell to the ground, because
  // CheckManyItemExist drops its own rest. A single unit that finds no room returns false, and the
  // caller must deal with it.
  if (item.plural && item.itemValue >= 2) {
    if (IsStruct(item))
      CheckManyStructItemExist(id, std::move(item));
    else
      CheckManyItemExist(id, std::move(item));
  } else {
    const bool placed = IsStruct(item) ? CheckStructItemExist(id, std::move(item))
                        : item.plural  ? CheckItemExist(id, std::move(item))
                                       : AddItemAtEmptySlot(std::move(item));
    if (!placed) return false;
    ShowEatItemIcon(shown);
  }
  if (UIMngr::instance) UIMngr::instance->CallRenewalCraft();
  return true;
}

bool Inventory::AddItems(int id, int amount) {
  std::optional<Item> row = CopyOfRow(id);
  if (!row) return false;
  // All or nothing: the bank takes its price for the whole amount, so a purchase
  // that only partly fits must place nothing.
  int room = 0;
  // With a cap of 99, a stack at 97 and one empty slot give 2 + 99 = 101 units of room for a
  // plural item. For an item that doesn't stack, an empty slot counts as 1.
  for (const SlotScript* slot : slotScripts) {
    if (slot->IsEmpty())
      room += row->plural ? number99 : 1;
    else if (row->plural && slot->item.itemID == id)
      room += std::max(0, number99 - slot->item.itemValue);
    if (room >= amount) break;
  }
  if (amount > 0 && room < amount) {
    if (room == 0) emptyInven = false;
    return false;
  }
  for (int i = 0; i < amount; ++i)
    if (!AddItem(id)) return false;
  return true;
}

// Gives items back to a given slot, and returns true on each path. A slot that is taken or out of
// range, or a bag marked full, sends them to the ground instead.
bool Inventory::AddItems(int id, int amount, int slot) {
  std::optional<Item> made = CopyOfRow(id);
  if (!made) {
    engine::Log::Error("Inventory: item " + std::to_string(id) + " is not in the item table; nothing returned");
    return true;
  }
  made->itemValue = amount;
  if (!emptyInven || slot < 0 || slot >= static_cast<int>(slotScripts.size()) || !slotScripts[static_cast<size_t>(slot)]->IsEmpty()) {
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(*made);
    return true;
  }
  SlotScript* target = slotScripts[static_cast<size_t>(slot)];
  const Item shown = *made;
  target->item = std::move(*made);
  if (slot < kActionSlots) RefreshActButton();
  target->RenewalSlot();
  ShowEatItemIcon(shown);
  return true;
}

// Takes a unit that already exists, so when it gets a slot of its own it keeps its wear instead of
// starting from the table row. On a stack it raises the count by one.
bool Inventory::AddExistingItem(Item item) {
  bool placed = false;
  if (item.plural) {
    for (SlotScript* slot : slotScripts)
      if (!slot->IsEmpty() && slot->item.itemID == item.itemID && slot->item.itemValue < number99) {
        slot->item.itemValue += 1;
        slot->RenewalSlot();
        placed = true;
        break;
      }
    if (!placed) placed = AddItemAtEmptySlot(std::move(item));
  } else {
    placed = AddItemAtEmptySlot(std::move(item));
  }
  if (placed) RefreshActButton();
  return placed;
}

// --- taking away -------------------------------------------------------------

void Inventory::DeleteItem(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slotScripts.size())) return;
  slotScripts[static_cast<size_t>(slot)]->item = Item();
  slotScripts[static_cast<size_t>(slot)]->RenewalSlot();
  // One slot has just been freed, so no recount is needed.
  emptyInven = true;
}

// Takes units from the last slot backwards, so action slots are used up last. With 3 in slot 5 and
// 4 in slot 20, removing 6 empties slot 20 and leaves 1 in slot 5. If the bag holds fewer, it
// stops without a report.
void Inventory::DeleteItems(int id, int amount) {
  int left = amount;
  for (int i = static_cast<int>(slotScripts.size()) - 1; i >= 0 && left > 0; --i) {
    SlotScript* slot = slotScripts[static_cast<size_t>(i)];
    while (left > 0 && !slot->IsEmpty() && slot->item.itemID == id) {
      if (slot->item.itemValue > 1) {
        slot->item.itemValue -= 1;
        slot->RenewalSlot();
      } else {
        DeleteItem(i);
      }
      --left;
    }
  }
}

void Inventory::CallUseItem(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slotScripts.size())) return;
  slotScripts[static_cast<size_t>(slot)]->UseItem();
  RefreshActButton();
}

void Inventory::CallUseItem(int slot, int amount) {
  if (slot < 0 || slot >= static_cast<int>(slotScripts.size())) return;
  slotScripts[static_cast<size_t>(slot)]->UseItem(amount);
  RefreshActButton();
}

// UseItem runs first, so a slot it empties can take the new item; if AddItem fails, the item is
// dropped into the world.
void Inventory::ChangeItem(int id) {
  slotScripts.at(static_cast<size_t>(selectActSlotIndex))->UseItem();
  if (!AddItem(id) && DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
}

void Inventory::DropItemOnCampfire() {
  SlotScript* held = slotScripts.at(static_cast<size_t>(selectActSlotIndex));
  if (held->IsEmpty() || !DropItemMngr::instance) return;
  // One unit leaves the stack: a new one is dropped by id, and UseItem is called on the held slot
  // to account for it.
  if (held->item.plural && held->item.itemValue > 1) {
    DropItemMngr::instance->DropItem(held->item.itemID);
    held->UseItem();
    return;
  }
  // The stack's own instance goes to the fire; the slot must not keep a copy.
  if (DropItemMngr::instance->InvenItemDrop()) held->Clear();
}

void Inventory::DropAllActSlotItems() {
  for (int i = 0; i < kActionSlots && i < static_cast<int>(slotScripts.size()); ++i) {
    SlotScript* slot = slotScripts[static_cast<size_t>(i)];
    if (slot->IsEmpty() || !DropItemMngr::instance) continue;
    // The slot is cleared on a reported drop alone; a refused item stays in the bag.
    if (DropItemMngr::instance->DropItem(slot->item)) {
      slot->item = Item();
      slot->RenewalSlot();
    }
  }
  emptyInven = true;
}

void Inventory::DurabilityDown() {
  SlotScript* held = slotScripts.at(static_cast<size_t>(selectActSlotIndex));
  if (held->IsEmpty() || held->item.durability <= 0) return;
  held->SetDurability();
}

void Inventory::DurabilityRestore() {
  SlotScript* held = slotScripts.at(static_cast<size_t>(selectActSlotIndex));
  if (held->IsEmpty() || held->item.durability <= 0) return;
  held->RestoreDurability();
}

// An exact recount, needed where slots were filled without AddItemAtEmptySlot, as in LoadAll.
void Inventory::RenewalEmptyInven() {
  emptyInven = std::any_of(slotScripts.begin(), slotScripts.end(), [](const SlotScript* s) { return s->IsEmpty(); });
}

// Builds two parallel lists: invenItemCount[i] is the total for the id in invenItems[i]. Worn
// pieces count too, and stacks of 99 and 5 of one id become a single entry of 104.
void Inventory::ResetInvenItemList() {
  invenItems.clear();
  invenItemCount.clear();
  const auto count = [this](const Item& item) {
    if (IsEmpty(item)) return;
    const auto at = std::find(invenItems.begin(), invenItems.end(), item.itemID);
    if (at != invenItems.end()) {
      invenItemCount[static_cast<size_t>(at - invenItems.begin())] += item.itemValue;
    } else {
      invenItems.push_back(item.itemID);
      invenItemCount.push_back(item.itemValue);
    }
  };
  if (characterWindow)
    for (const CharacterSlot* slot : characterWindow->characterSlots) count(slot->item);
  for (const SlotScript* slot : slotScripts) count(slot->item);
}

// --- saving ------------------------------------------------------------------

void Inventory::SaveAll() {
  SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  record->invenItems.clear();
  // Empty slots are written as id -1, so a row's position is its slot number and LoadAll restores
  // items in place.
  for (const SlotScript* slot : slotScripts)
    record->invenItems.push_back(slot->IsEmpty() ? ItemData(-1, 0, 0, 0)
                                                 : ItemData(slot->item.itemID, slot->item.itemValue, slot->item.curHp,
                                                            slot->item.curDur));
  // Reset ahead of the early return, so without a window no armour from an earlier save stays in
  // the record.
  record->armorID = {-1, -1};
  record->armorDur = {-1, -1};
  if (!characterWindow) return;
  for (size_t i = 0; i < 2 && i < characterWindow->characterSlots.size(); ++i) {
    const Item& piece = characterWindow->characterSlots[i]->item;
    if (IsEmpty(piece)) continue;
    record->armorID[i] = piece.itemID;
    record->armorDur[i] = piece.curDur;
  }
}

void Inventory::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  // The shorter length wins, so a record with more or fewer rows than slots stays within both.
  const size_t rows = std::min(record->invenItems.size(), slotScripts.size());
  for (size_t i = 0; i < rows; ++i) {
    const ItemData& saved = record->invenItems[i];
    if (saved.itemID == -1) continue;
    // A saved row is outside input: an id the table lacks, or no count, leaves the
    // slot empty; a count past the stack cap is the cap.
    std::optional<Item> item = CopyOfRow(saved.itemID);
    if (!item || saved.value < 1) {
      engine::Log::Error("Inventory: saved slot " + std::to_string(i) + " (item " + std::to_string(saved.itemID) +
                         ", count " + std::to_string(saved.value) + ") is not an item; the slot stays empty");
      continue;
    }
    // An item that doesn't stack comes back as 1, whatever count was saved.
    item->itemValue = item->plural ? std::min(saved.value, number99) : 1;
    item->curHp = saved.curHp;
    item->curDur = saved.curDur;
    // Written straight into its slot, past the merging and the pickup icons of the adding methods.
    slotScripts[i]->item = std::move(*item);
    slotScripts[i]->RenewalSlot();
  }
  RenewalEmptyInven();
  if (!characterWindow) return;
  const auto kind = [](size_t i) { return i == 0 ? Item::ItemType::Chest : Item::ItemType::Shoes; };
  for (size_t i = 0; i < 2 && i < characterWindow->characterSlots.size(); ++i) {
    const int id = i < record->armorID.size() ? record->armorID[i] : -1;
    if (id == -1) continue;
    std::optional<Item> piece = CopyOfRow(id);
    if (!piece || piece->itemType != kind(i) || i >= record->armorDur.size()) {
      engine::Log::Error("Inventory: saved armour " + std::to_string(id) + " does not fit equipment slot " +
                         std::to_string(i) + "; nothing worn there");
      continue;
    }
    // Besides the id, durability is what the record keeps of a worn piece; the rest comes from the
    // table, and ForceSetSlot then applies the bonus.
    piece->curDur = record->armorDur[i];
    characterWindow->characterSlots[i]->ForceSetSlot(std::move(*piece));
  }
}

// --- pickup icons --------------------------------------------------------------

void Inventory::SetEatItemIcon() {
  eatItemIndex = 0;
  eatItemIconPos = {0, -45, 0};
  getItemIcons.fill(nullptr);
  engine::GameObject* group = itemIconGroup.Get();
  if (!group) return;
  const auto& children = group->transform().children();
  for (size_t i = 0; i < getItemIcons.size() && i < children.size(); ++i) {
    getItemIcons[i] = children[i]->gameObject().GetComponent<GetItemIcon>();
    children[i]->gameObject().SetActive(false);
  }
}

void Inventory::ShowEatItemIcon(const Item& item) {
  GetItemIcon* icon = getItemIcons[static_cast<size_t>(eatItemIndex)];
  // The icons form a ring: the index wraps to 0 after the last, so a long run of pickups reuses
  // the first ones. It moves on even past a null entry, which would otherwise block the ring.
  eatItemIndex = (eatItemIndex + 1) % kPickupIcons;
  if (!icon) return;
  icon->transform().SetLocalPosition(eatItemIconPos);
  icon->gameObject().SetActive(true);
  if (icon->itemIcon) icon->itemIcon->sprite = item.itemIcon;
}

void Inventory::HideInventory() {
  if (engine::GameObject* bag = mainInventory.Get()) bag->SetActive(false);
}

void Inventory::AddAllItem() {
  static constexpr int kIds[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 105, 106, 138, 139, 140, 0, 126};
  for (int pass = 0; pass < 50; ++pass)
    for (const int id : kIds) AddItem(id);
}

// --- the player's hands ----------------------------------------------------------

void Inventory::ShowTooltip(bool show) {
  if (engine::Text* tooltip = tooltipText.Get()) tooltip->gameObject().SetActive(show);
}

void Inventory::SelectActionSlot(int slot) {
  if (slot < 0 || slot >= kActionSlots) return;
  selectActSlotIndex = slot;
  if (selectActSlotImg && slot < static_cast<int>(slotScripts.size()))
    selectActSlotImg->transform().SetPosition(slotScripts[static_cast<size_t>(slot)]->transform().position());
  if (Sound()) Sound()->SelectSlotSound();
  RefreshActButton();
}

void Inventory::SelectInvenSlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slotScripts.size())) return;
  SlotScript* target = slotScripts[static_cast<size_t>(slot)];
  if (target->slotType == SlotType::Action) {
    ShowTooltip(false);
    return;
  }
  if (target->IsEmpty()) {
    selectingInvenItem = false;
    ShowTooltip(false);
    return;
  }
  selectInvenSlotIndex = slot;
  selectingInvenItem = true;
  if (selectInvenSlotImg) {
    selectInvenSlotImg->gameObject().SetActive(true);
    selectInvenSlotImg->transform().SetPosition(target->transform().position());
  }
  if (engine::Text* tooltip = tooltipText.Get()) {
    tooltip->text = target->item.itemDesc;
    tooltip->gameObject().SetActive(true);
  }
  if (Sound()) Sound()->SelectSlotSound();
}

void Inventory::UnSelectInvenSlot() {
  // selectInvenSlotIndex keeps its old value, so it counts only while selectingInvenItem is true.
  selectingInvenItem = false;
  if (selectInvenSlotImg) selectInvenSlotImg->gameObject().SetActive(false);
}

// Wraps round: from slot 0 the left arrow goes to kActionSlots - 1.
void Inventory::LeftArrowClick() { SelectActionSlot(selectActSlotIndex <= 0 ? kActionSlots - 1 : selectActSlotIndex - 1); }

void Inventory::RightArrowClick() { SelectActionSlot(selectActSlotIndex < kActionSlots - 1 ? selectActSlotIndex + 1 : 0); }

// Takes the item over into the hand; source is its bag slot, or -1 for a worn piece. The caller
// must empty its own slot.
void Inventory::ShowDraggedItem(Item item, int source) {
  UnSelectInvenSlot();
  indexOfDraggedItem = source;
  if (engine::GameObject* icon = draggedItemObj.Get()) icon->SetActive(true);
  if (draggedItemImg) draggedItemImg->sprite = item.itemIcon;
  draggedTempItem = std::move(item);
  draggingItem = true;
  // Ends a routine left from an earlier drag, so one at most follows the pointer.
  StopRoutine("ShowDragging");
  StartRoutine("ShowDragging", ShowDragging());
}

// Ends the showing alone: draggedTempItem isn't touched, so callers must move the item out or
// clear it themselves.
void Inventory::CloseDraggedItem() {
  StopRoutine("ShowDragging");
  draggingItem = false;
  if (engine::GameObject* icon = draggedItemObj.Get()) icon->SetActive(false);
}

engine::Routine Inventory::ShowDragging() {
  while (true) {
    if (draggingItem && dragImgTr) {
      if (engine::Input::touchCount() == 0) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        const float scale = canvasTr ? canvasTr->localScale().x : 1.0f;
        const engine::Vector3 origin = canvasTr ? canvasTr->localPosition() : engine::Vector3(0.0f);
        // Undoes the canvas offset and scale: mouse x 500 with origin 100 and scale 2 gives 200. A
        // zero scale counts as 1 to avoid a division by zero.
        dragImgTr->SetLocalPosition((mouse - origin) / (scale != 0 ? scale : 1.0f));
      } else {
        const engine::Vector2 touch = engine::Input::GetTouch(0).position;
        dragImgTr->SetPosition({touch.x, touch.y, 0});
      }
    }
    co_await engine::NextFrame{};
  }
}

void Inventory::ReturnDraggedItem() {
  // Worn pieces go first: their source is -1, so the bag's own return below would skip them.
  if (characterWindow) characterWindow->CallForceEndDrag();
  if (!draggingItem || succeedMove || indexOfDraggedItem < 0 ||
      indexOfDraggedItem >= static_cast<int>(slotScripts.size()))
    return;
  SlotScript* source = slotScripts[static_cast<size_t>(indexOfDraggedItem)];
  source->item = std::move(draggedTempItem);
  draggedTempItem = Item();
  CloseDraggedItem();
  // Cleared so that a later return or drop can't point at this slot.
  indexOfDraggedItem = -1;
  source->RenewalSlot();
  RefreshActButton();
}

void Inventory::CallHalfItem() {
  // A selected bag item takes precedence over the chosen action slot.
  const int slot = selectingInvenItem ? selectInvenSlotIndex : selectActSlotIndex;
  if (slot >= 0 && slot < static_cast<int>(slotScripts.size())) slotScripts[static_cast<size_t>(slot)]->HalfItem();
  RefreshActButton();
}

// Moves a whole slot's content into the single backup, from where ReviveBackupSlot can bring it
// back. The same plural item adds to the backup; anything else replaces it, and what it held
// before is gone.
void Inventory::DeleteItem() {
  const bool fromBag = selectingInvenItem;
  SlotScript* source = slotScripts.at(static_cast<size_t>(fromBag ? selectInvenSlotIndex : selectActSlotIndex));
  if (!fromBag && source->IsEmpty()) {
    Message(2);
    return;
  }
  Item& item = source->item;
  if (backupItem && backupItem->itemID == item.itemID && item.plural) {
    Item& backup = *backupItem;
    if (item.itemType == Item::ItemType::Structure) {
      // With a cap of 99, a backup of 90 receiving 20 takes 9, and the other 11 are lost. curHp is
      // weighted by what is really added.
      const int added = backup.itemValue + item.itemValue <= number99 ? item.itemValue : number99 - backup.itemValue;
      if (backup.itemValue + added > 0)
        backup.curHp = (backup.curHp * static_cast<float>(backup.itemValue) + item.curHp * static_cast<float>(added)) /
                       static_cast<float>(backup.itemValue + added);
      backup.itemValue += added;
    } else {
      backup.itemValue = std::min(backup.itemValue + item.itemValue, number99);
    }
  } else {
    backupItem = std::move(item);
  }
  // The moved-from or merged item is still in the slot and has to be blanked before the redraw.
  source->item = Item();
  source->RenewalSlot();
  emptyInven = true;
  if (fromBag) {
    ShowTooltip(false);
    UnSelectInvenSlot();
  } else {
    RefreshActButton();
  }
  if (UIMngr::instance) UIMngr::instance->CallRenewalCraft();
  RenewalBackupSlot();
  if (Sound()) Sound()->ButtonDownSound();
}

void Inventory::RenewalBackupSlot() {
  if (backupItemImg) {
    backupItemImg->gameObject().SetActive(backupItem.has_value());
    if (backupItem) backupItemImg->sprite = backupItem->itemIcon;
  }
  if (backupItemAmount) {
    const bool count = backupItem && backupItem->plural;
    backupItemAmount->gameObject().SetActive(count);
    if (count) backupItemAmount->text = std::to_string(backupItem->itemValue);
  }
}

void Inventory::ReviveBackupSlot() {
  if (!backupItem) {
    if (Sound()) Sound()->ErrorSound();
    return;
  }
  if (Sound()) Sound()->ButtonDownSound();
  Item item = std::move(*backupItem);
  // The backup is emptied before anything is placed, so the same item can't be revived twice.
  backupItem.reset();
  const Item kept = item;
  // False means the item was neither placed nor dropped by AddDropItem, so the copy is dropped
  // here.
  if (!AddDropItem(std::move(item))) {
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kept);
    if (Sound()) Sound()->GrassDeath();
  }
  RenewalBackupSlot();
}

}  // namespace dv
