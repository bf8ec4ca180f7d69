#pragma once
// The storage chest's window (on the object tagged "Inventory", reached as
// DV.storageSystem, UIMngr.storageSystem and SlotScript.storageSystem): the 14
// slots of the one chest it is bound to, shown beside the bag, with a selection
// and its tooltip. A chest item in hand is the inventory's own drag
// (Inventory.draggedTempItem, Inventory.indexOfDraggedItem -1); this window keeps
// only where that drag began. Rebuilt with every game scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/building/workshops/Storage.h"

namespace dv {

class DVSystem;
class StorageSlot;

class StorageSystem : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  engine::Ref<engine::GameObject> slotsObj;  // its children 0 to 13 are the slots
  engine::Ref<engine::GameObject> storageWindow;  // the window, closed until opened
  engine::Ref<engine::GameObject> curStorageObj;
  std::vector<StorageSlot*> storageSlots;
  Storage* curStorage = nullptr;
  bool draggingItem = false;
  int indexOfDraggedItem = -1;
  bool succeedMove = false;
  engine::Ref<engine::Text> tooltipText;
  engine::Image* selectSlotImg = nullptr;
  bool selectingItem = false;
  int selectSlotIndex = 0;

  void Start() override;

  // Binds the window to `chest` and redraws it. A worn piece in hand goes back on
  // first, and so does a chest item of the chest shown so far.
  void RenewalCurStorage(engine::GameObject* chest);
  void SelectSlot(int slot);
  // Clears the chest's selection and its tooltip (not the bag's).
  void UnSelectInvenSlot();
  // A chest item in hand goes back to the slot it came from.
  void CallForceEndDrag();
  // Redraws slot `index` of the window; a bad index does nothing.
  void RenewalSlot(int index);

  // Slot `index` of the bound chest, or none.
  Item* SlotItem(int index) {
    Storage* chest = curStorageObj.Get() ? curStorage : nullptr;
    if (!chest || index < 0 || index >= Storage::kSlotCount) return nullptr;
    return &chest->Items[static_cast<size_t>(index)];
  }
  StorageSlot* SlotAt(int index) const {
    return index >= 0 && index < static_cast<int>(storageSlots.size()) ? storageSlots[static_cast<size_t>(index)]
                                                                        : nullptr;
  }

 private:
  void TakeSlots();
};

}  // namespace dv
