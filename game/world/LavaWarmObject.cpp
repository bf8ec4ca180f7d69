/*
 * Warms the player on entering or staying in the trigger, with one cooldown for both events: Warm
 * sets warming, and CheckCoolTime clears it after warmWaitTime.
 */
#include "game/world/LavaWarmObject.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/DVSystem.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void LavaWarmObject::Start() { DV = engine::OnTagged<DVSystem>("GameManager"); }

// Hiding ends the cooldown routine, and a flag left true would block warming after the next
// showing.
void LavaWarmObject::OnDisable() { warming = false; }

void LavaWarmObject::OnTriggerEnter(engine::Collider& other) { Warm(other); }
void LavaWarmObject::OnTriggerStay(engine::Collider& other) { Warm(other); }

void LavaWarmObject::Warm(engine::Collider& other) {
  if (warming || !other.CompareTag("Player")) return;
  warming = true;
  if (DV && DV->playerCtrl) DV->playerCtrl->UpHeat(warmPower);
  StartRoutine("CheckCoolTime", CheckCoolTime());
}

engine::Routine LavaWarmObject::CheckCoolTime() {
  co_await engine::Seconds{warmWaitTime};
  warming = false;
}

}  // namespace dv
