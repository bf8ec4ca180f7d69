#include "game/building/BuildMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/PetHatDatabase.h"
#include "game/inventory/drops/DropItemMngr.h"

namespace dv {

void BuildMngr::Awake() {
  if (!instance) BindInstance(instance);
}

void BuildMngr::FirstAllSetting() {
  if (engine::GameObject* holder = engine::FindWithTag("GameManager")) DV = holder->GetComponent<DVSystem>();
  curElec = 0;
  maxElec = defaultElecPower;
  const GameMngr* game = GameMngr::instance;
  const Hat* hat = game && PetHatDatabase::instance ? PetHatDatabase::instance->HatAt(game->hatIndex) : nullptr;
  if (hat && hat->hatType == Hat::HatType::ElecPower) maxElec += hat->power;
  // The banks stay closed in a continued game whose day's bank limit was used up.
  if (game && game->loadLevel && game->REFSaveData)
    bankOpen = game->REFSaveData->bankLimitType < 2;
  else
    bankOpen = true;
}

void BuildMngr::ReMeltWarmObject() {
  // Campfires and torches warm their surroundings once structures can be placed;
  // until then no warm object stands on the field.
}

void BuildMngr::OffBuildObject(int buildIndex, engine::GameObject& structure) {
  if (buildIndex >= 0 && static_cast<size_t>(buildIndex) < buildObjPool.size())
    if (engine::GameObject* entry = buildObjPool[static_cast<size_t>(buildIndex)].Get()) entry->SetActive(false);
  structure.SetActive(false);
}

void BuildMngr::OffPlantObject(engine::GameObject& sapling, int itemID) {
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(itemID, sapling.transform().position());
  sapling.SetActive(false);
}

void BuildMngr::DropInstallConsumableObject(engine::GameObject& consumable, int itemID) {
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(itemID, consumable.transform().position());
  consumable.SetActive(false);
}

}  // namespace dv
