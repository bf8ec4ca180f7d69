#pragma once
// The storage chest's window (on the object tagged "Inventory"), bound to the
// chest at the player while open. So far an empty panel with the drag state the
// inventory's slots read when a chest item is dropped on them; the chest's own
// slots, which start those drags, come with the structures' work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/building/workshops/Storage.h"

namespace dv {

class StorageSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> curStorageObj;
  Storage* curStorage = nullptr;
  bool draggingItem = false;
  int indexOfDraggedItem = -1;
  bool succeedMove = false;

  void RenewalCurStorage(engine::GameObject* chest) {
    curStorageObj = chest;
    curStorage = chest ? chest->GetComponent<Storage>() : nullptr;
  }
  void UnSelectInvenSlot() {}
  // Slot `index` of the bound chest, or none.
  Item* SlotItem(int index) {
    Storage* chest = curStorageObj.Get() ? curStorage : nullptr;
    if (!chest || index < 0 || index >= Storage::kSlotCount) return nullptr;
    return &chest->slots[static_cast<size_t>(index)];
  }
};

}  // namespace dv
