/*
 * Fills the scene registry by looking up each manager through the tag of its object; several
 * managers share the object tagged "GameManager". The pointers to the player are not set here:
 * GameMngr::CreatePlayer writes them later, once it has made the player.
 */
#include "game/core/DVSystem.h"

#include "engine/core/World.h"
#include "game/building/HomeSystem.h"
#include "game/core/BalanceMngr.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/MapMngr.h"
#include "game/core/TimeMngr.h"
#include "game/core/WeatherMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/interface/CameraShake.h"
#include "game/inventory/ArmorSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/world/OptimizeTileMngr.h"

namespace dv {

void DVSystem::Awake() {
  // GameMngr::StartNewGame reads growBeardDay and CFRevival through this pointer, so it must be
  // set before GameMngr::Awake runs; while it is null, both count as 0.
  balanceMngr = engine::OnTagged<BalanceMngr>("GameManager");
  optiTileMngr = engine::OnTagged<OptimizeTileMngr>("GameManager");
  timeMngr = engine::OnTagged<TimeMngr>("GameManager");
  mapMngr = engine::OnTagged<MapMngr>("MapMngr");
  weatherMngr = engine::OnTagged<WeatherMngr>("GameManager");
  fogMaskMngr = engine::OnTagged<FogMaskMngr>("FogMaskManager");
  homeSystem = engine::OnTagged<HomeSystem>("UIManager");
  database = engine::OnTagged<ItemDatabase>("ItemDatabase");
  armorSystem = engine::OnTagged<ArmorSystem>("ArmorSystem");
  characterWindow = engine::OnTagged<CharacterWindow>("CharacterWindow");
  storageSystem = engine::OnTagged<StorageSystem>("Inventory");
  cameraShake = engine::OnTagged<CameraShake>("MainCamera");
}

}  // namespace dv
