// BuildMngr's share of the save: every standing structure west of the side-zone
// limit with what its kind keeps, the chests' contents, the saplings and the
// placed consumables; and the rebuilding of them in a continued game.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/Door.h"
#include "game/building/HomeSystem.h"
#include "game/building/InstallConsumable.h"
#include "game/building/workshops/Purifier.h"
#include "game/building/workshops/Storage.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SaveData.h"
#include "game/data/ItemDatabase.h"
#include "game/world/BossSystem.h"
#include "game/world/PlantScript.h"

namespace dv {
namespace {

using engine::Vector3;

constexpr int kStorage = 48, kPurifier = 49, kTent = 45, kBulbTent = 172, kAltar = 82, kTorch = 90;
constexpr float kSideZoneLimit = 200;

// The game's own limit is used when there is a game manager, otherwise 200.
float Limit() { return GameMngr::instance ? GameMngr::instance->eventZonelimitX : kSideZoneLimit; }

// Rejects a position in which any part is NaN or infinite, before it can reach a transform or the
// tile map.
bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Writes one pair of rows for each slot, empty slots included, so a row's place is its slot number
// when LoadAll reads it. The first list holds id and count, the second hit points and durability,
// in the same order.
ItemDataList ChestRows(const Storage& chest) {
  std::vector<std::array<int, 2>> counts;
  std::vector<std::array<float, 2>> wear;
  for (const Item& slot : chest.Items) {
    counts.push_back({slot.itemID, slot.itemValue});
    wear.push_back({slot.curHp, slot.curDur});
  }
  return ItemDataList(counts, wear);
}

SaveData* Record() { return GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr; }

}  // namespace

void BuildMngr::SaveAll() {
  SaveData* save = Record();
  if (!save) return;
  // The record is filled from nothing each time; both indexes go back to -1 so that a home or
  // altar that no longer stands is not kept from an earlier save.
  save->buildObjs.clear();
  save->storageItemList.clear();
  save->homeIndex = -1;
  save->altarIndex = -1;
  const float limit = Limit();
  const HomeSystem* home = DV ? DV->homeSystem : nullptr;
  const engine::GameObject* altar = BossSystem::instance ? BossSystem::instance->curAltarObj.Get() : nullptr;
  for (size_t i = 0; i < buildObjPool.size(); ++i) {
    const engine::GameObject* go = buildObjPool[i].Get();
    const BuildItem* structure = ScriptAt(static_cast<int>(i));
    if (!go || !go->activeSelf() || !structure) continue;
    const Vector3 pos = go->transform().position();
    // Written as a negated test so that a NaN x is skipped as well.
    if (!(pos.x < limit)) continue;
    const int id = structure->item.itemID;
    const float hp = structure->hp;
    // The place the next record will take, which is not the pool index, because hidden and
    // side-zone entries are left out. With entry 0 shown, 1 hidden and 2 the home tent, homeIndex
    // becomes 1.
    const int record = static_cast<int>(save->buildObjs.size());
    if (id == kStorage) {
      save->buildObjs.emplace_back(id, pos, hp);
      const Storage* chest = go->GetComponent<Storage>();
      // LoadAll pairs lists with chests by counting, so a chest without its component still adds a
      // list; leaving it out would give the next chest's contents to this one.
      save->storageItemList.push_back(chest ? ChestRows(*chest) : ChestRows(Storage()));
    } else if (id == kPurifier) {
      const Purifier* purifier = go->GetComponent<Purifier>();
      // The order is dirty, then clean; LoadAll hands both numbers to ForceSetValue in that order.
      save->buildObjs.emplace_back(id, pos, hp, purifier ? purifier->dirtyWater : 0,
                                   purifier ? purifier->cleanWater : 0);
    } else if (id == kTent || id == kBulbTent) {
      save->buildObjs.emplace_back(id, pos, hp);
      if (home && home->homeOBJ.Get() == go) save->homeIndex = record;
    } else if (id == kAltar) {
      save->buildObjs.emplace_back(id, pos, hp);
      if (altar == go) save->altarIndex = record;
    } else if (structure->buildType == BuildItem::BuildType::Door) {
      const Door* door = go->GetComponent<Door>();
      // A real for the angle: an int would pick the purifier's form of the record.
      const float yAxis = go->transform().eulerAngles().y;
      save->buildObjs.emplace_back(id, pos, hp, door && door->rustDoor ? 1 : 0, yAxis);
    } else {
      save->buildObjs.emplace_back(id, pos, hp);
    }
  }

  save->plantObjs.clear();
  for (const engine::Ref<engine::GameObject>& entry : plantObjPool) {
    const engine::GameObject* go = entry.Get();
    const PlantScript* plant = go ? go->GetComponent<PlantScript>() : nullptr;
    if (!plant || !go->activeSelf() || !(go->transform().position().x < limit)) continue;
    // The growth step travels in the record's hit-point field, where LoadAll looks for it.
    save->plantObjs.emplace_back(plant->outputTreeID, go->transform().position(), static_cast<float>(plant->step));
  }

  // The torch list is emptied and not filled again, which tells LoadAll to read the consumables
  // with their ids.
  save->torchObjPos.clear();
  save->installConsumObjPos.clear();
  for (const engine::Ref<InstallConsumable>& entry : installConsumablePool) {
    const InstallConsumable* placed = entry.Get();
    if (!placed || !placed->gameObject().activeSelf() || !(placed->transform().position().x < limit)) continue;
    save->installConsumObjPos.emplace_back(placed->itemID, placed->transform().position());
  }
}

// Runs after FirstAllSetting has set the budget to its base, because CreateBuildObjPool adds each
// structure's power again. Without a record nothing is built.
void BuildMngr::LoadAll() {
  SaveData* save = Record();
  if (!save) return;
  // A record that builds nothing (an id the table lacks, a damaged position) is
  // skipped without shifting the rest: each record's own structure takes its
  // kind's steps, and the altar's index is rewritten to the pool's.
  std::vector<int> poolOf(save->buildObjs.size(), -1);
  size_t chestCounter = 0;
  HomeSystem* home = DV ? DV->homeSystem : nullptr;
  for (size_t i = 0; i < save->buildObjs.size(); ++i) {
    const BuildData& data = save->buildObjs[i];
    const Item* row = Row(data.itemID);
    // The row must also be a structure, so an id that now belongs to some other item builds
    // nothing.
    if (!row || row->itemType != Item::ItemType::Structure || !Finite(data.pos)) continue;
    BuildItem* structure = CreateBuildObjPool(data.itemID, data.pos);
    if (!structure) continue;
    // Entries that stay at -1 mark records that built nothing; the altar's index is translated
    // through this table below.
    poolOf[i] = structure->buildIndex;
    // Hit points outside (0, max] would leave a structure that no blow can end.
    if (std::isfinite(data.hp) && data.hp > 0) structure->ForceSetHP(std::min(data.hp, structure->item.hp));
    engine::GameObject& go = structure->gameObject();
    const int id = structure->item.itemID;
    if (id == kStorage) {
      Storage* chest = go.GetComponent<Storage>();
      const ItemDataList* rows = chestCounter < save->storageItemList.size() ? &save->storageItemList[chestCounter] : nullptr;
      // Counted before the test below, so a chest built without its component still uses up its
      // list.
      ++chestCounter;
      if (!chest || !rows) continue;
      // Rows beyond the chest's slots are ignored, and a shorter list leaves the remaining slots
      // untouched.
      const size_t count = std::min(rows->itemsData.size(), static_cast<size_t>(Storage::kSlotCount));
      for (size_t slot = 0; slot < count; ++slot) {
        const ItemData& row = rows->itemsData[slot];
        // An id of -1 is an empty slot.
        if (row.itemID == -1) continue;
        const ItemDatabase* table = DV ? DV->database : nullptr;
        if (!table || row.itemID < 0 || static_cast<size_t>(row.itemID) >= table->items.size()) continue;
        // A count outside 1 to 99 drops only this row; the slot number still advances, so later
        // items keep their places.
        if (row.value < 1 || row.value > 99) continue;
        // The item starts as a copy of the table's row, and only count, hit points and durability
        // come from the record.
        Item item = table->items[static_cast<size_t>(row.itemID)];
        item.itemValue = row.value;
        item.curHp = row.curHp;
        item.curDur = row.curDur;
        chest->ForceSetSlot(static_cast<int>(slot), std::move(item));
      }
    } else if (id == kPurifier) {
      if (Purifier* purifier = go.GetComponent<Purifier>()) purifier->ForceSetValue(data.numA, data.numB);
    } else if (id == kTent || id == kBulbTent) {
      // homeIndex is a record number, so it is compared with i and not with the pool index.
      if (save->homeIndex == static_cast<int>(i) && home) home->ForceSetHome(&go);
    } else if (structure->buildType == BuildItem::BuildType::Door) {
      // A damaged angle becomes 0 and the door is kept. The bar is straightened afterwards, since
      // it turned with its parent.
      go.transform().SetEulerAngles({0, std::isfinite(data.yAxis) ? data.yAxis : 0.0f, 0});
      if (engine::GameObject* bar = structure->hpBarObj.Get()) bar->transform().SetRotation(engine::QuaternionIdentity());
      // The first number holds the rust flag as 1 or 0.
      if (Door* door = go.GetComponent<Door>()) door->FirstSet(data.numA > 0);
    }
  }
  const int altar = save->altarIndex;
  // From record number to pool index: if the pool was empty and record 0 built nothing, an altar
  // at record 2 becomes index 1. An index out of range, or an altar that was not built, gives -1.
  save->altarIndex = altar >= 0 && static_cast<size_t>(altar) < poolOf.size() ? poolOf[static_cast<size_t>(altar)] : -1;

  for (const BuildData& data : save->plantObjs) {
    if (!Finite(data.pos)) continue;
    const ItemDatabase* table = DV ? DV->database : nullptr;
    if (!table || data.itemID < 0 || static_cast<size_t>(data.itemID) >= table->items.size()) continue;
    // The saved step is reduced to 0 or 1: 2 becomes 1, while 0.5 or NaN becomes 0.
    OnPlantObject(data.itemID, data.pos, data.hp >= 1 ? 1 : 0);
  }

  // SaveAll leaves the torch list empty, so a filled one marks the older form and the other list
  // is then not read.
  if (save->torchObjPos.empty()) {
    for (const NaturalData& data : save->installConsumObjPos)
      if (Finite(data.pos)) OnInstallConsumableObject(data.itemID, data.pos);
  } else {
    // The older form kept only torches, by position.
    for (const Vector3& pos : save->torchObjPos)
      if (Finite(pos)) OnInstallConsumableObject(kTorch, pos);
  }
}

}  // namespace dv
