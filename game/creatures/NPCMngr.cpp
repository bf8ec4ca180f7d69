#include "game/creatures/NPCMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/world/OptimizeTileMngr.h"

namespace dv {

void NPCMngr::Awake() {
  if (!instance) BindInstance(instance);
}

void NPCMngr::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  const GameMngr* game = GameMngr::instance;
  const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
  if (game && !game->defaultGame && balance) unicornSpawnPer = CustomUnicornPer(balance->dayTimeSec + balance->nightSec);
}

void NPCMngr::FirstAllSetting() {
  DVSystem* registry = engine::OnTagged<DVSystem>("GameManager");
  if (registry && registry->optiTileMngr) registry->optiTileMngr->FirstVisibleTiles();
}

void NPCMngr::ShowOptimizeTileNPC(bool /*show*/, int /*index*/) {}

void NPCMngr::ReturnFactionAmount() {
  if (GameMngr::instance && GameMngr::instance->REFSaveData) GameMngr::instance->REFSaveData->factionIDs.clear();
}

int NPCMngr::CustomUnicornPer(int dayAndNightSeconds) {
  if (dayAndNightSeconds < 200) return 25;
  if (dayAndNightSeconds < 280) return 27;
  if (dayAndNightSeconds < 450) return 30;
  return 35;
}

void NPCMngr::SpawnUnicorn() {
  if (unicornOut || !GameMngr::instance || !GameMngr::instance->isPlay) return;
  // Where it stands comes with the unicorn itself.
  if (engine::Random::Range(0, 101) < unicornSpawnPer) unicornOut = true;
}

}  // namespace dv
