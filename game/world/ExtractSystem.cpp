/*
 * Spawns one wave per call; Range leaves out its upper bound, so callAmount 2 gives 2 or 3
 * monsters, and the kind is drawn afresh for each one.
 */
#include "game/world/ExtractSystem.h"

#include "engine/random/Random.h"
#include "game/creatures/NPCMngr.h"

namespace dv {

void ExtractSystem::CallExtraMonster() {
  ++wavesCalled;
  const int n = engine::Random::Range(callAmount, callAmount + 2);
  for (int i = 0; i < n; ++i) {
    const int id = monsterIDs[static_cast<size_t>(engine::Random::Range(0, 2))];
    if (NPCMngr* creatures = NPCMngr::instance) creatures->SpawnMonster(id);
  }
}

}  // namespace dv
