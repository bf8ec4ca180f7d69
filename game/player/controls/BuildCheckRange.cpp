/*
 * Turns trigger callbacks into one answer on whether the spot under the cursor can be built on.
 * Take and Free are the two ends: each changes tempCollOBJ, the player's ableBuild and the grid's
 * colour together, and SpotFree reads the first two. CheckArea runs beside the callbacks while a
 * blocker is held and calls Free once that blocker is gone or hidden.
 */
#include "game/player/controls/BuildCheckRange.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void BuildCheckRange::Awake() {
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerCtrl = player->GetComponent<PlayerCtrl>();
  gridObjRenderer = gameObject().GetComponentInChildren<engine::Renderer>(true);
}

void BuildCheckRange::OnEnable() {
  // A hidden grid ended its watch; a fresh showing starts one again when needed.
  areaChecking = false;
  Free();
}

bool BuildCheckRange::SpotFree() const { return !tempCollOBJ && playerCtrl && playerCtrl->ableBuild; }

void BuildCheckRange::Free() {
  tempCollOBJ.Reset();
  if (!playerCtrl)
    if (engine::GameObject* player = engine::FindWithTag("Player")) playerCtrl = player->GetComponent<PlayerCtrl>();
  if (playerCtrl) playerCtrl->ableBuild = true;
  if (gridObjRenderer) gridObjRenderer->material().color = ableColor;
}

void BuildCheckRange::Take(engine::Collider& other) {
  tempCollOBJ = &other.gameObject();
  if (!playerCtrl)
    if (engine::GameObject* player = engine::FindWithTag("Player")) playerCtrl = player->GetComponent<PlayerCtrl>();
  if (playerCtrl) playerCtrl->ableBuild = false;
  if (gridObjRenderer) gridObjRenderer->material().color = unableColor;
  if (!areaChecking) StartRoutine("CheckArea", CheckArea());
}

void BuildCheckRange::OnTriggerEnter(engine::Collider& other) { Take(other); }
void BuildCheckRange::OnTriggerStay(engine::Collider& other) { Take(other); }

void BuildCheckRange::OnTriggerExit(engine::Collider& /*other*/) {
  // This frees the spot even if a second collider is still inside; that one's next stay call takes
  // it again.
  Free();
  if (areaChecking) {
    StopRoutine("CheckArea");
    areaChecking = false;
  }
}

engine::Routine BuildCheckRange::CheckArea() {
  areaChecking = true;
  while (true) {
    // Read anew on each pass, because Take may have stored another object during the wait.
    const engine::GameObject* blocker = tempCollOBJ.Get();
    if (!blocker || !blocker->activeInHierarchy()) {
      Free();
      // Cleared as the routine ends by itself, or the next Take would start no watch.
      areaChecking = false;
      co_return;
    }
    co_await delaySec;
  }
}

}  // namespace dv
