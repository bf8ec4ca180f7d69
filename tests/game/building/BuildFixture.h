#pragma once
// A new Forest game on a clearing (PlayerFixture) with helpers for the structure
// manager: table rows as fresh items, free tiles near the player, the drops.
#include <vector>

#include "engine/physics/Physics.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PlayerFixture.h"
#include "game/world/NaturalMngr.h"

namespace dvtest {

class BuildFixture : public PlayerFixture {
 protected:
  static dv::BuildMngr& Builder() { return *dv::BuildMngr::instance; }
  static dv::NaturalMngr& Field() { return *dv::NaturalMngr::instance; }
  // What lies on the ground, in pool order: each drop's item and where it lies.
  struct Drop {
    dv::Item item;
    engine::Vector3 point;
  };
  static std::vector<Drop> Drops() {
    std::vector<Drop> lying;
    for (const dv::DroppedItem* d : dv::DropItemMngr::instance->ShownItems())
      lying.push_back({d->item, d->transform().position()});
    return lying;
  }

  // A fresh copy of row `id` at full hit points, `count` in its stack.
  static dv::Item Row(int id, int count = 1) {
    dv::Item item = DV().database->items.at(static_cast<size_t>(id));
    item.itemValue = count;
    item.curHp = item.hp;
    return item;
  }
  // The tile `dx`, `dz` from the player's, freed of whatever the world build put there.
  static engine::Vector3 Tile(int dx, int dz) {
    const engine::Vector3 at = Player().transform().position();
    const engine::Vector3 tile(std::round(at.x) + static_cast<float>(dx), 0, std::round(at.z) + static_cast<float>(dz));
    Field().SetEmptyTilePosition(tile.x, tile.z, false);
    return tile;
  }
  static bool Free(const engine::Vector3& tile) { return Field().CheckEmptyTilePosition(tile.x, tile.z); }
  // Places `item` as the cursor would, asking the budget first; the new structure or none.
  static dv::BuildItem* Place(const dv::Item& item, const engine::Vector3& tile) {
    if (!Builder().ConfirmElecPower(item.elecPower)) return nullptr;
    Builder().OnBuildObject(item, tile);
    for (const auto& entry : Builder().buildScriptPool)
      if (dv::BuildItem* built = entry.Get();
          built && built->gameObject().activeSelf() && built->transform().position() == tile)
        return built;
    return nullptr;
  }
};

}  // namespace dvtest
