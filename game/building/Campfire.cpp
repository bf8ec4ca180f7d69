/*
 * Keeps a list of the dropped items inside a trigger volume and cooks all of them once per
 * interval. The trigger callbacks add and remove entries, an arrival at an idle fire starts the
 * CheckState routine, and the routine ends once the list is empty. The cooking flag ties these
 * together: while it is true a loop is running and no second one may start.
 */
#include "game/building/Campfire.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/building/BuildItem.h"
#include "game/inventory/drops/DroppedItem.h"

namespace dv {

// OnDisable stops the routine but leaves the flag and the list as they were, so both are reset
// here. A flag left true would keep OnTriggerEnter from starting the loop again.
void Campfire::OnEnable() {
  cooking = false;
  droppedItemList.clear();
}

void Campfire::OnDisable() { StopRoutine("CheckState"); }

void Campfire::Start() {
  if (const BuildItem* structure = GetComponentInParent<BuildItem>()) reloadTime = structure->item.itemSpeed;
}

void Campfire::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() != dropItemLayer) return;
  DroppedItem* drop = other.GetComponent<DroppedItem>();
  if (!drop) return;
  // A second entry for the same item would cook it twice in each round.
  const bool listed = std::any_of(droppedItemList.begin(), droppedItemList.end(),
                                  [drop](const engine::Ref<DroppedItem>& entry) { return entry.Get() == drop; });
  if (listed) return;
  droppedItemList.emplace_back(drop);
  if (!cooking) StartRoutine("CheckState", CheckState());
}

void Campfire::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().layer() != dropItemLayer) return;
  const engine::GameObject* leaving = &other.gameObject();
  // Entries whose item no longer exists go as well, so they cannot keep the list from counting as
  // empty below.
  std::erase_if(droppedItemList, [leaving](const engine::Ref<DroppedItem>& entry) {
    const DroppedItem* drop = entry.Get();
    return !drop || &drop->gameObject() == leaving;
  });
  if (droppedItemList.empty()) {
    StopRoutine("CheckState");
    cooking = false;
  }
}

engine::Routine Campfire::CheckState() {
  if (cooking) co_return;
  cooking = true;
  while (true) {
    if (droppedItemList.empty()) {
      cooking = false;
      co_return;
    }
    // What was picked up, cooked or cleared away leaves the list, and the walk
    // goes on with the entry that took its place.
    for (size_t i = 0; i < droppedItemList.size();) {
      DroppedItem* drop = droppedItemList[i].Get();
      if (!drop || !drop->gameObject().activeInHierarchy()) {
        droppedItemList.erase(droppedItemList.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      drop->CookingItem(grillType);
      ++i;
    }
    // An item that arrives during this wait joins the next round: 0.4 s into a wait of 1 s, it is
    // first cooked 0.6 s later.
    co_await engine::Seconds{reloadTime};
  }
}

}  // namespace dv
