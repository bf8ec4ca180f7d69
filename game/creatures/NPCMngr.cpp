#include "game/creatures/NPCMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/world/OptimizeTileMngr.h"

namespace dv {

void NPCMngr::Awake() {
  if (!instance) BindInstance(instance);
}

void NPCMngr::FirstAllSetting() {
  DVSystem* DV = engine::OnTagged<DVSystem>("GameManager");
  if (DV && DV->optiTileMngr) DV->optiTileMngr->FirstVisibleTiles();
}

void NPCMngr::ShowOptimizeTileNPC(bool /*show*/, int /*index*/) {}

void NPCMngr::ReturnFactionAmount() {
  if (GameMngr::instance && GameMngr::instance->REFSaveData) GameMngr::instance->REFSaveData->factionIDs.clear();
}

}  // namespace dv
