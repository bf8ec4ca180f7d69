/*
 * Damages the creatures inside a trigger volume in timed passes. Entering creatures are listed and
 * the first starts CheckcState; the attacking flag keeps a second routine from running beside it.
 */
#include "game/building/defence/Trap.h"

#include "engine/core/GameObject.h"
#include "game/building/BuildItem.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

void Trap::Start() {
  if (const BuildItem* structure = GetComponentInParent<BuildItem>()) {
    power = structure->item.itemPower;
    // The item's speed is taken as the seconds between passes, so a smaller value strikes more
    // often.
    delayReloadTime = engine::Seconds{structure->item.itemSpeed};
  } else {
    delayReloadTime = engine::Seconds{kLoneTrapReload};
  }
}

void Trap::OnEnable() {
  attacking = false;
  creatureBaseList.clear();
}

void Trap::OnTriggerEnter(engine::Collider& other) {
  if (ListCreature(creatureBaseList, other) && !attacking) StartRoutine(kStateRoutine, CheckcState());
}

void Trap::OnTriggerExit(engine::Collider& other) {
  if (!UnlistCreature(creatureBaseList, other)) return;
  if (attacking && creatureBaseList.empty()) {
    // A stopped routine cannot clear the flag itself; left set, it would keep the next creature
    // from starting a new one.
    StopRoutine(kStateRoutine);
    attacking = false;
  }
}

engine::Routine Trap::CheckcState() {
  attacking = true;
  while (true) {
    if (creatureBaseList.empty()) {
      attacking = false;
      co_return;
    }
    for (size_t i = 0; i < creatureBaseList.size();) {
      CreatureBase* creature = creatureBaseList[i].Get();
      if (!StrikeableCreature(creature)) {
        // The next entry moves into this index, so i stays.
        creatureBaseList.erase(creatureBaseList.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      creature->Hurt(power);
      ++i;
    }
    co_await delayReloadTime;
  }
}

}  // namespace dv
