/*
 * Looks up the chest window's logic on waking and ends an unfinished chest drag whenever this
 * object is disabled.
 */
#include "game/building/workshops/StorageWindow.h"

#include "engine/core/World.h"
#include "game/building/workshops/StorageSystem.h"

namespace dv {

void StorageWindow::Awake() { storageSystem = engine::OnTagged<StorageSystem>("Inventory"); }

void StorageWindow::OnDisable() {
  if (StorageSystem* window = storageSystem.Get(); window && window->draggingItem) window->CallForceEndDrag();
}

}  // namespace dv
