#include "game/building/Tent.h"

#include "engine/core/GameObject.h"
#include "game/building/HomeSystem.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void Tent::OffTent() {
  HomeSystem* home = GameMngr::instance && GameMngr::instance->DV ? GameMngr::instance->DV->homeSystem : nullptr;
  if (home && home->homeOBJ.Get() == &gameObject()) {
    home->CancelHome();
    feedback::Message(9);
  }
  gameObject().SetActive(false);
}

}  // namespace dv
