#include "game/building/workshops/PurifierDropEvent.h"

#include "engine/core/World.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void PurifierDropEvent::Awake() {
  purifierSystem = engine::OnTagged<PurifierSystem>("BuildManager");
  inventory = engine::OnTagged<Inventory>("Inventory");
}

void PurifierDropEvent::OnDrop(const engine::PointerEventData&) {
  if (!inventory || !purifierSystem || !inventory->draggingItem) return;
  // Only a drag from a bag or action-bar slot into a bound purifier pours: the
  // empty containers need the slot to come back to, the water a purifier to go into.
  const int from = inventory->indexOfDraggedItem;
  if (from < 0 || from >= static_cast<int>(inventory->slotScripts.size()) || !purifierSystem->curPurifier) return;
  const Item& hand = inventory->draggedTempItem;
  if (hand.itemID != kDirtyBottle && hand.itemID != kDirtyBucket) {
    feedback::Message(5);
    return;
  }
  const int id = hand.itemID;
  const int count = hand.itemValue;
  purifierSystem->CallCheckPurifier(static_cast<int>(hand.itemRange), count);
  inventory->DeleteItem(from);
  inventory->AddItems(id - 1, count, from);
  purifierSystem->ConfirmCrafting();
  purifierSystem->UpdateMakingButton();
  inventory->CloseDraggedItem();
  inventory->draggedTempItem = Item();
  inventory->succeedMove = true;
  inventory->ShowTooltip(false);
  inventory->UnSelectInvenSlot();
}

}  // namespace dv
