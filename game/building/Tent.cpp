/*
 * Ties a tent to the HomeSystem: on leaving, it cancels the home only if that home is this very
 * object, then deactivates itself.
 */
#include "game/building/Tent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/HomeSystem.h"

namespace dv {

void Tent::Awake() { homeSystem = engine::OnTagged<HomeSystem>("UIManager"); }

void Tent::OffTent() {
  if (!homeSystem) homeSystem = engine::OnTagged<HomeSystem>("UIManager");
  if (homeSystem && homeSystem->homeOBJ.Get() == &gameObject()) homeSystem->CancelHome();
  gameObject().SetActive(false);
}

}  // namespace dv
