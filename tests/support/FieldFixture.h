#pragma once
// A game on a level with its field built: the natural-object manager, its
// chunks, and the drops that breaking objects leave.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/BalanceMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedCoin.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "game/world/OptimizeTileMngr.h"
#include "support/GameFixture.h"

namespace dvtest {

class FieldFixture : public GameFixture {
 protected:
  static dv::NaturalMngr& Field() { return *dv::NaturalMngr::instance; }
  static dv::OptimizeTileMngr& Chunks() { return *DV().optiTileMngr; }
  static const dv::Natural& Row(int id) { return dv::NaturalDatabase::instance->naturalObjects.at(static_cast<size_t>(id)); }

  // A new game on `level`, its first frame played.
  static void NewGame(int level) {
    Handover(0, level);
    Play(level);
    Drops();
  }

  // The ground's drop list, made where the scene does not make one.
  static dv::DropItemMngr& Drops() {
    if (!dv::DropItemMngr::instance) {
      engine::GameObject::Create("DropItemMngr")->AddComponent<dv::DropItemMngr>();
      Frames(1, kFrame);
    }
    return *dv::DropItemMngr::instance;
  }
  // Coin piles are told apart by their worth: cleared to none here, a pile dropped
  // since keeps its worth even after it has flown to the player.
  static void ClearCoins() {
    for (dv::DroppedCoin* pile : Drops().dropCoinScriptPool) {
      pile->gameObject().SetActive(false);
      pile->amount = 0;
    }
  }
  static std::vector<int> DroppedCoins() {
    std::vector<int> worth;
    for (const dv::DroppedCoin* pile : Drops().dropCoinScriptPool)
      if (pile->amount > 0) worth.push_back(pile->amount);
    return worth;
  }
  static std::vector<int> DroppedIds() {
    std::vector<int> ids;
    for (const dv::DroppedItem* drop : Drops().ShownItems()) ids.push_back(drop->item.itemID);
    return ids;
  }

  static void MovePlayer(const engine::Vector3& to) { DV().playerTr->SetPosition(to); }

  // Every tile of the map filled, or freed.
  static void SetAllTiles(bool fill) {
    const int m = Field().mapSize;
    for (int x = -m; x <= m; ++x)
      for (int z = -m; z <= m; ++z) Field().SetEmptyTilePosition(static_cast<float>(x), static_cast<float>(z), fill);
  }

  static bool Shown(const dv::NaturalObject* natural) { return natural && natural->gameObject().activeSelf(); }
  static bool InChunkList(const dv::NaturalObject& natural) {
    for (const auto& list : Field().naturalOptiList)
      if (std::find(list.begin(), list.end(), &natural) != list.end()) return true;
    return false;
  }
  static bool TileFree(const engine::Vector3& at) { return Field().CheckEmptyTilePosition(at.x, at.z); }

  // The first shown object of the pool that `accept` takes.
  template <class Accept>
  static dv::NaturalObject* FirstShown(const std::vector<dv::NaturalObject*>& pool, Accept accept) {
    for (dv::NaturalObject* natural : pool)
      if (Shown(natural) && accept(*natural)) return natural;
    return nullptr;
  }
  // A free tile within `reach` of the player that is not the player's own.
  static engine::Vector3 FreeTileNearPlayer(int reach = 3) {
    const engine::Vector3 p = DV().playerTr->position();
    for (int dx = -reach; dx <= reach; ++dx)
      for (int dz = -reach; dz <= reach; ++dz) {
        if (dx == 0 && dz == 0) continue;
        const engine::Vector3 at(std::round(p.x) + static_cast<float>(dx), 0, std::round(p.z) + static_cast<float>(dz));
        if (TileFree(at)) return at;
      }
    ADD_FAILURE() << "no free tile near the player";
    return engine::Vector3(0.0f);
  }
};

}  // namespace dvtest
