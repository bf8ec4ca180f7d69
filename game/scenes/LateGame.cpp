#include "game/scenes/LateGame.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/NPCMngr.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

constexpr int kTowerIds[] = {66, 72, 147, 150};  // one of each kind
constexpr int kTrapIds[] = {153, 81};
constexpr int kWallId = 60;
// Street lamps, fires and the bulb tent, more of them than the fog's pool has masks.
constexpr int kLightIds[] = {169, 46, 170, 173, 171, 172};
constexpr int kTorch = 90;
// The zombies outlast the towers' fire, so the night stays as crowded as it began.
constexpr float kZombieHp = 1e9f;

class LateGameSetter : public engine::Behaviour {
 public:
  LateGameSize size;
  void Update() override {
    if (SetUpLateGame(size)) engine::Destroy(&gameObject());
  }
};

}  // namespace

bool SetUpLateGame(const LateGameSize& size) {
  GameMngr* game = GameMngr::instance;
  NaturalMngr* field = NaturalMngr::instance;
  BuildMngr* builder = BuildMngr::instance;
  NPCMngr* npc = NPCMngr::instance;
  if (!game || !game->DV || !game->DV->playerTr || !game->DV->playerCtrl || !field || !builder || !npc ||
      field->tileEmptyInfo.empty())
    return false;
  game->DV->playerCtrl->noDamage = true;
  builder->maxElec = 1e9f;
  const engine::Vector3 p = game->DV->playerTr->position();
  const float px = std::round(p.x), pz = std::round(p.z);
  int made = 0;
  auto place = [&](int id, float x, float z) {
    if (made >= size.structures || !field->CheckEmptyTilePosition(x, z)) return;
    if (builder->CreateBuildObjPool(id, {x, 0, z})) ++made;
  };
  // The base's lights: a campfire near the player, a ring of lamps and fires
  // round the towers.
  place(46, px + 9.0f, pz);
  for (int i = 0; i < size.lights; ++i) {
    const float turn = 6.2831853f * static_cast<float>(i) / static_cast<float>(size.lights);
    place(kLightIds[i % 6], px + std::round(16.0f * std::cos(turn)), pz + std::round(16.0f * std::sin(turn)));
  }
  // The base: rows of towers, traps between them.
  for (int i = 0; i < size.towers; ++i)
    place(kTowerIds[i % 4], px - 12.0f + 4.0f * static_cast<float>(i % 7), pz - 10.0f + 4.0f * static_cast<float>(i / 7));
  for (int i = 0; i < size.traps; ++i)
    place(kTrapIds[i % 2], px - 19.0f + 2.0f * static_cast<float>(i), pz + 8.0f);
  // Two rings of walls round it, each with a gap in the middle of every side.
  for (int ring : {22, 28})
    for (int d = -ring; d <= ring; ++d) {
      if (std::abs(d) <= 1) continue;
      const float f = static_cast<float>(d), r = static_cast<float>(ring);
      place(kWallId, px + f, pz - r);
      place(kWallId, px + f, pz + r);
      place(kWallId, px - r, pz + f);
      place(kWallId, px + r, pz + f);
    }
  for (int tries = 0; made < size.structures && tries < 20 * size.structures; ++tries)
    if (const auto at = field->CheckEmpty()) place(kWallId, at->x, at->z);

  const int zombieIds[] = {17, 18, 19, 20};
  while (static_cast<int>(npc->zombieScriptPool.size()) < size.zombies)
    if (!npc->AddZombieObj(zombieIds[npc->zombieScriptPool.size() % 4])) break;
  // A torch in the player's hand.
  if (Inventory* bag = Inventory::instance)
    for (int slot = 0; slot < Inventory::kActionSlots; ++slot)
      if (bag->SlotItem(slot).itemType == Item::ItemType::None) {
        bag->AddItems(kTorch, 1, slot);
        bag->SelectActionSlot(slot);
        break;
      }
  game->isNight = true;
  if (game->DV->fogMaskMngr) game->DV->fogMaskMngr->ForceChangeToNight();
  for (size_t i = 0; i < npc->zombieScriptPool.size() && static_cast<int>(i) < size.zombies; ++i) {
    CreatureBase* zombie = npc->zombieScriptPool[i];
    zombie->hp = kZombieHp;
    zombie->transform().SetPosition(npc->SearchPosNearPC());
    zombie->gameObject().SetActive(true);
  }
  return true;
}

void SetUpLateGameOnStart(const LateGameSize& size) {
  engine::GameObject::Create("LateGameSetter")->AddComponent<LateGameSetter>()->size = size;
}

}  // namespace dv
