// The shared game scene (build index 3): its managers on their tagged objects, in
// set-up order. Every object here is rebuilt with each game.
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameMngr.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {
engine::GameObject* Tagged(const char* name, const char* tag) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag(tag);
  return go;
}
}  // namespace

void BuildGameScene() {
  EnsureRunHolders();

  Tagged("GameManager", "GameManager")->AddComponent<GameMngr>();

  // The tables fill when the scene starts, in this order: the item table (with the
  // random boxes) before the recipe, laboratory, bank and purifier tables that read it.
  engine::GameObject* items = Tagged("ItemDatabase", "ItemDatabase");
  items->AddComponent<ItemDatabase>();
  items->AddComponent<RandomBoxDatabase>();
  engine::GameObject* blueprints = Tagged("BlueprintDatabase", "BlueprintDatabase");
  blueprints->AddComponent<BlueprintDatabase>();
  blueprints->AddComponent<LaboratoryDatabase>();
  blueprints->AddComponent<BankItemDatabase>();
  blueprints->AddComponent<PurifierDatabase>();

  Tagged("NaturalMngr", "NaturalMngr")->AddComponent<NaturalDatabase>();
  Tagged("NPCMngr", "NPCMngr")->AddComponent<CreatureDatabase>();
  Tagged("Inventory", "Inventory")->AddComponent<Inventory>();
}

void RegisterScenes() { engine::SceneManager::Register(kGameScene, "Game", BuildGameScene); }

}  // namespace dv
