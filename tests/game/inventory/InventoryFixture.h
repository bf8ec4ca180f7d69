#pragma once
// A new game on level 0 with its real inventory, windows and drops, and helpers
// that put items into slots and move them with the pointer's handlers.
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerEventData.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "support/GameFixture.h"

namespace dvtest {

class InventoryFixture : public GameFixture {
 protected:
  static constexpr int kWood = 5, kStone = 6, kWall = 60, kIronChest = 16, kGoldChest = 18, kIronShoes = 20,
                       kDiaShoes = 23, kAxe = 30;

  void NewGame() {
    Handover(0, 0, 0);
    Play(0);
    KeepPlayerFed();
    // The player gets up before it can be hurt or call the drops near it.
    Seconds(5, kFrame / 5);
    const engine::Vector3 at = Player().transform().position();
    for (const char* tag : {"Vegetation", "Rock"})
      for (engine::GameObject* natural : engine::FindGameObjectsWithTag(tag))
        if (glm::distance(natural->transform().position(), at) < 12) natural->SetActive(false);
    // The animals wander, hurt and drop seeds: none of them takes part here.
    for (engine::GameObject* creature : engine::FindGameObjectsWithTag("Creature")) creature->SetActive(false);
    engine::Physics::SyncTransforms();
    // The character's start item out of the way: every case fills its own slots.
    for (int i = 0; i < dv::Inventory::kSlotCount; ++i) Bag().DeleteItem(i);
  }
  static dv::Inventory& Bag() { return *dv::Inventory::instance; }
  static dv::UIMngr& Ui() { return *dv::UIMngr::instance; }
  static dv::DropItemMngr& Drops() { return *dv::DropItemMngr::instance; }
  static dv::CharacterWindow& Equipment() { return *DV().characterWindow; }
  static dv::Item Row(int id) { return DV().database->items.at(static_cast<size_t>(id)); }
  static dv::Item Stack(int id, int count) {
    dv::Item item = Row(id);
    item.itemValue = count;
    return item;
  }
  static dv::SlotScript& SlotAt(int i) { return *Bag().slotScripts.at(static_cast<size_t>(i)); }
  static void Put(int slot, const dv::Item& item) {
    SlotAt(slot).item = item;
    SlotAt(slot).RenewalSlot();
  }
  static int Count(int slot) { return SlotAt(slot).item.itemValue; }
  static int Id(int slot) { return SlotAt(slot).item.itemID; }
  static void FillWith(int id) {
    for (int i = 0; i < dv::Inventory::kSlotCount; ++i) Put(i, Row(id));
  }

  // The pointer's part of a drag: movement on the source, release on the target
  // (none: outside any slot), then the source's end of drag.
  template <class From, class Onto>
  static void Drag(From& from, Onto* onto) {
    engine::PointerEventData event;
    from.OnDrag(event);
    if (onto) onto->OnDrop(event);
    from.OnEndDrag(event);
  }
  static void DragSlot(int from, int onto) { Drag(SlotAt(from), &SlotAt(onto)); }
};

}  // namespace dvtest
