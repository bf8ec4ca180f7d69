#pragma once
// A game with its creatures: the creature manager's pools, a wall to build on the
// field, and the creatures' own fields at hand.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/creatures/AnimalCtrl.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/MonsterCtrl.h"
#include "game/creatures/NPCMngr.h"
#include "support/FieldFixture.h"

namespace dvtest {

class CreatureFixture : public FieldFixture {
 protected:
  using State = dv::CreatureBase::CreatureState;

  static dv::NPCMngr& NPC() { return *dv::NPCMngr::instance; }
  static bool Shown(const dv::CreatureBase* c) { return c && c->gameObject().activeSelf(); }

  // A new game whose player has got up: from then on blows hurt it.
  static void NewGame(int level) {
    FieldFixture::NewGame(level);
    for (int i = 0; i < 40 && Player().noDamage; ++i) PlaySeconds(kFrame);
  }

  // Shown zombies by creature id.
  static std::map<int, int> ZombiesOut() {
    std::map<int, int> out;
    for (const dv::CreatureBase* z : NPC().zombieScriptPool)
      if (Shown(z)) ++out[z->creature.creatureID];
    return out;
  }
  static int InChunkLists(const dv::CreatureBase* c) {
    int lists = 0;
    for (const auto& list : NPC().animalOptiList)
      for (const dv::CreatureBase* member : list) lists += member == c ? 1 : 0;
    return lists;
  }

  // The first pooled animal of creature id `id`.
  static dv::AnimalCtrl& Animal(int id) {
    for (dv::CreatureBase* c : NPC().animalObjPool)
      if (c->creature.creatureID == id) return *static_cast<dv::AnimalCtrl*>(c);
    ADD_FAILURE() << "no animal " << id;
    return *static_cast<dv::AnimalCtrl*>(NPC().animalObjPool.front());
  }
  static dv::MonsterCtrl& Zombie(int id) {
    for (dv::CreatureBase* c : NPC().zombieScriptPool)
      if (c->creature.creatureID == id) return *static_cast<dv::MonsterCtrl*>(c);
    ADD_FAILURE() << "no zombie " << id;
    return *static_cast<dv::MonsterCtrl*>(NPC().zombieScriptPool.front());
  }

  // Shows a pooled creature at a place next to the player (its agent placed on the grid).
  static void ShowAt(dv::CreatureBase& c, const engine::Vector3& at) {
    c.transform().SetPosition(at);
    c.gameObject().SetActive(true);
    if (c.agent) c.agent->Warp(at);
  }

  // A wall of the player's: a "Structure" on layer 23 that blocks the way.
  static dv::BuildItem& Wall(const engine::Vector3& at, float hp = 200, const engine::Vector3& size = {1, 2, 1}) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetTag("Structure");
    wall->SetLayer(23);
    wall->transform().SetPosition(at);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    auto* obstacle = wall->AddComponent<engine::NavObstacle>();
    obstacle->SetSize(size);
    obstacle->SetCenter({0, size.y * 0.5f, 0});
    auto* structure = wall->AddComponent<dv::BuildItem>();
    structure->buildType = dv::BuildItem::BuildType::Wall;
    structure->hp = hp;
    if (dv::BuildMngr::instance) {
      structure->buildIndex = static_cast<int>(dv::BuildMngr::instance->buildObjPool.size());
      dv::BuildMngr::instance->buildObjPool.emplace_back(wall);
    }
    return *structure;
  }
};

}  // namespace dvtest
