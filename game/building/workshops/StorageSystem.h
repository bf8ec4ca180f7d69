#pragma once
// The storage chest's window (on the object tagged "Inventory"), bound to the
// chest at the player while open. So far an empty panel with the drag state the
// inventory's slots test; the chest's slots come with the structures' work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class StorageSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> curStorageObj;
  bool draggingItem = false;
  int indexOfDraggedItem = -1;
  bool succeedMove = false;

  void RenewalCurStorage(engine::GameObject* chest) { curStorageObj = chest; }
  void UnSelectInvenSlot() {}
};

}  // namespace dv
