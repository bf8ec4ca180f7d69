#include "game/building/InstallConsumable.h"

#include "engine/core/GameObject.h"
#include "game/building/BuildMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void InstallConsumable::KeepHpHurt() {
  feedback::Sound("NaturalHurt");
  if (BuildMngr::instance)
    BuildMngr::instance->DropInstallConsumableObject(gameObject(), itemID);
  else
    gameObject().SetActive(false);
}

}  // namespace dv
