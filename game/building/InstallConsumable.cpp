/*
 * Takes a placed consumable off the field, giving its tile back and passing its pool index to
 * BuildMngr.
 */
#include "game/building/InstallConsumable.h"

#include "engine/core/GameObject.h"
#include "game/building/BuildMngr.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/NaturalMngr.h"

namespace dv {

void InstallConsumable::KeepHpHurt() {
  feedback::Sound("NaturalHurt");
  const engine::Vector3 at = transform().position();
  if (NaturalMngr::instance) NaturalMngr::instance->SetEmptyTilePosition(at.x, at.z, false);
  // If there is no manager, or it returns false, the object deactivates itself instead.
  if (BuildMngr::instance && BuildMngr::instance->DropInstallConsumableObject(index)) return;
  gameObject().SetActive(false);
}

}  // namespace dv
