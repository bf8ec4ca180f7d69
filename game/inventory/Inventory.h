#pragma once
// The player's item store: 28 slots, the first 7 the action bar, the other 21 the
// bag; stackable items stack up to 99 per slot. One per game scene (tag
// "Inventory"), reached as Inventory::instance.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Item.h"
#include "game/data/ItemDatabase.h"

namespace dv {

class DVSystem;
class Btn_Action;

class Inventory : public engine::Behaviour {
 public:
  static constexpr int kSlotCount = 28;

  static inline Inventory* instance = nullptr;

  DVSystem* DV = nullptr;
  ItemDatabase* database = nullptr;  // the item table, found by its tag
  // Slot i's item; an empty slot holds the empty item (type None).
  std::vector<Item> slots;
  bool emptyInven = true;  // a slot may be free: a hint, not a count
  int number99 = 99;       // the stack cap
  int selectActSlotIndex = 0;  // the selected action-bar slot: its item is the held item
  Btn_Action* btnAction = nullptr;  // the action button, refreshed after the held item changes

  void Awake() override;
  // After the item table and the player's set-up: a continued game's slots, or a
  // new game's start items.
  void Start() override;

  // Rebuilds the slots of a continued game from the save record.
  void LoadAll();
  // The inventory's share of a save: the 28 slots, and the worn armour (none yet).
  void SaveAll();

  // One new unit of the table's item `id`: on a stack of that id below the cap, else
  // into the first free slot. False when there is no room or no such item.
  bool AddItem(int id);
  // The item itself into the first free slot.
  bool AddItemAtEmptySlot(Item item);
  // One unit onto the first stack of `id` below the cap, else into the first free slot.
  bool CheckItemExist(int id, Item item);
  // The same for a structure; the stack's hit points become the average of its units.
  bool CheckStructItemExist(int id, Item item);

  // The held item: the item of the selected action-bar slot.
  Item& HeldItem() { return slots.at(static_cast<size_t>(selectActSlotIndex)); }
  // Selects action-bar slot `slot` (0 to 6) as the held item.
  void SelectActionSlot(int slot);
  // Uses `amount` units of a stackable item in `slot`; the slot empties at none left.
  void CallUseItem(int slot, int amount = 1);
  // Empties `slot`; the action button is not refreshed.
  void DeleteItem(int slot);
  // One unit of the held item exchanged for one of the table's item `id`, which
  // falls to the ground when it finds no room.
  void ChangeItem(int id);
  // Every action-bar stack goes to the ground.
  void DropAllActSlotItems();
  // One of the held item on the ground at the player, for the campfire to cook.
  void DropItemOnCampfire();
  // The held item loses 1 durability and breaks at 0.
  void DurabilityDown();

 private:
  void FindDatabase();
  void AddStartItems();
  // The table's item `id` as a fresh copy of its row, or none for an id the table lacks.
  std::optional<Item> CopyOfRow(int id);
};

}  // namespace dv
