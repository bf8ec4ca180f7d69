/*
 * Gives off heat in two independent ways, both using the warmPower that Awake reads from the item
 * table. CallPlayerHeatUp warms the player and then ignores further calls until the CheckCoolTime
 * routine clears the warming flag. On levels with meltIce, activation starts FindAndMelt, which
 * warms the pools in reach at each tick and ends itself when it finds none; after that, StartMelt
 * has to be called again.
 */
#include "game/building/WarmObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/WaterAndIce.h"

namespace dv {

void WarmObject::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  const int row = CompareTag("Structure") ? kCampfireID : kTorchID;
  // The item id serves directly as the row number, so it is checked against the table's size;
  // without that row, power and radius stay 0.
  if (DV && DV->database && static_cast<size_t>(row) < DV->database->items.size()) {
    const Item& item = DV->database->items[static_cast<size_t>(row)];
    warmPower = item.itemPower;
    viewRadius = item.itemRange;
  }
  meltIce = DV && DV->balanceMngr && DV->balanceMngr->waterFreeze;
  // A mask that is already set is kept; otherwise one bit is set for each of the two layers.
  if (!targetMask) targetMask = (1u << WaterAndIce::kWaterLayer) | (1u << WaterAndIce::kIceLayer);
}

void WarmObject::OnEnable() { StartMelt(); }

void WarmObject::CallPlayerHeatUp() {
  if (warming) return;
  warming = true;
  if (DV && DV->playerCtrl) DV->playerCtrl->UpHeat(warmPower);
  StartRoutine("CheckCoolTime", CheckCoolTime());
}

engine::Routine WarmObject::CheckCoolTime() {
  co_await engine::Seconds{warmWaitTime};
  warming = false;
}

void WarmObject::StartMelt() {
  if (meltIce && !melting) StartRoutine("FindAndMelt", FindAndMelt());
}

engine::Routine WarmObject::FindAndMelt() {
  melting = true;
  co_await engine::Seconds{meltWaitTime};
  while (melting) {
    targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), viewRadius, targetMask);
    overlap = !targetsInViewRadius.empty();
    if (!overlap) {
      melting = false;
      co_return;
    }
    // A pool of several colliders is warmed once a tick.
    StruckOnce warmed;
    for (engine::Collider* found : targetsInViewRadius)
      if (WaterAndIce* pool = found->GetComponentInParent<WaterAndIce>(); pool && warmed.First(pool))
        pool->DownWaterHeat(warmPower);
    co_await engine::Seconds{meltWaitTime};
  }
}

void WarmObject::OnDisable() {
  // A stopped routine never reaches the line that clears its flag, so the flags are cleared here.
  // With melting left true, StartMelt would do nothing at the next activation.
  warming = false;
  StopRoutine("CheckCoolTime");
  if (melting) {
    StopRoutine("FindAndMelt");
    melting = false;
  }
}

}  // namespace dv
