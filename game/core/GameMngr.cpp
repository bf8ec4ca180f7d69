#include "game/core/GameMngr.h"

namespace dv {

void GameMngr::Awake() { BindInstance(instance); }

}  // namespace dv
