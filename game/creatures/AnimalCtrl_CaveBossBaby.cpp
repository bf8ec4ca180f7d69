/*
 * Ties a hatchling to its boss: SetBaby gives it a home and starts its chase, and hiding it
 * reports back to the boss.
 */
#include "game/creatures/AnimalCtrl_CaveBossBaby.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/core/DVSystem.h"
#include "game/creatures/AnimalCtrl_CaveBoss.h"
#include "game/world/CaveMngr.h"

namespace dv {

void AnimalCtrl_CaveBossBaby::OnDisable() {
  AnimalCtrl_CaveBoss* parent = parentBossScript.Get();
  if (parent && parent->gameObject().activeInHierarchy() && parent->isLive) parent->RemoveBaby(this);
  AnimalCtrl_Cave::OnDisable();
}

// Call this after the hatchling is shown, because OnEnable moves the marker to its own position
// and clears beginTracing.
void AnimalCtrl_CaveBossBaby::SetBaby(AnimalCtrl_CaveBoss* parentScript, const engine::Vector3& parentWaypoint) {
  parentBossScript = parentScript;
  engine::Vector3 home(0.0f);
  if (DV && DV->caveMngr) {
    const engine::Vector3 around(static_cast<float>(engine::RoundToInt(parentWaypoint.x)), 0,
                                 static_cast<float>(engine::RoundToInt(parentWaypoint.z)));
    home = DV->caveMngr->SearchEmptyPosInCaveLimitNumber(around, 5);
  }
  // A zero vector means no spot was found or there is no cave manager, and the boss's own waypoint
  // serves as home.
  MoveWaypointMarker(curWaypointTr, home == engine::Vector3(0.0f) ? parentWaypoint : home);
  StartTracing();
}

// Going through Hurt keeps its CanBeHit test and the usual death with drops.
void AnimalCtrl_CaveBossBaby::ForceDeath() { Hurt(10000); }

}  // namespace dv
