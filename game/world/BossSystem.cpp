#include "game/world/BossSystem.h"

namespace dv {

void BossSystem::Awake() {
  if (!instance) BindInstance(instance);
}

}  // namespace dv
