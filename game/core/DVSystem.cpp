#include "game/core/DVSystem.h"

#include "engine/core/World.h"
#include "game/building/HomeSystem.h"
#include "game/core/BalanceMngr.h"
#include "game/core/MapMngr.h"
#include "game/core/TimeMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/CameraShake.h"
#include "game/world/OptimizeTileMngr.h"

namespace dv {

void DVSystem::Awake() {
  balanceMngr = engine::OnTagged<BalanceMngr>("GameManager");
  optiTileMngr = engine::OnTagged<OptimizeTileMngr>("GameManager");
  timeMngr = engine::OnTagged<TimeMngr>("GameManager");
  homeSystem = engine::OnTagged<HomeSystem>("UIManager");
  database = engine::OnTagged<ItemDatabase>("ItemDatabase");
  mapMngr = engine::OnTagged<MapMngr>("MapMngr");
  cameraShake = engine::OnTagged<CameraShake>("MainCamera");
}

}  // namespace dv
