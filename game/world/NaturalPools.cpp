// NaturalMngr's pools, chunk lists, mornings and save share; the tile map and the
// world build are in NaturalMngr.cpp.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "game/world/OptimizeTileMngr.h"

namespace dv {
namespace {

using engine::Random;
using engine::Vector3;

constexpr int kBeanstalk = 71;
constexpr int kFarmStep01 = 44;

// Null counts as hidden, so a failed At lookup can be passed straight in. Hidden does not mean
// gone for trees and rocks: one in a hidden chunk is inactive but still isLive.
bool Shown(const NaturalObject* natural) { return natural && natural->gameObject().activeSelf(); }

// A negative index or one past the end gives nullptr instead of reading outside the pool; the Off
// methods then stop at their Shown test.
NaturalObject* At(const std::vector<NaturalObject*>& pool, int index) {
  return index >= 0 && static_cast<size_t>(index) < pool.size() ? pool[static_cast<size_t>(index)] : nullptr;
}

// The position is set before the object wakes, so whatever runs on showing already finds it in its
// new place.
void Place(NaturalObject& natural, const Vector3& pos) {
  natural.transform().SetPosition(pos);
  natural.gameObject().SetActive(true);
}

}  // namespace

// ---- the visibility chunks ----

void NaturalMngr::RegisterOptiTile(NaturalObject& natural) {
  const OptimizeTileMngr* chunks = DV ? DV->optiTileMngr : nullptr;
  if (!chunks) return;
  // The chunk follows from the object's present position, so callers must move it first.
  const int k = chunks->IndexOfChunk(chunks->ChunkOf(natural.transform().position()));
  if (k < 0 || static_cast<size_t>(k) >= naturalOptiList.size()) return;
  naturalOptiList[static_cast<size_t>(k)].push_back(&natural);
  natural.optiTileListIndex = k;
  // The object takes over the chunk's current state: one respawned in a hidden chunk stays
  // inactive until ShowOptimizeTileNatural shows that chunk.
  natural.gameObject().SetActive(chunks->allOptiTiles[static_cast<size_t>(k)].visible);
}

void NaturalMngr::ShowOptimizeTileNatural(bool show, int index) {
  if (index < 0 || static_cast<size_t>(index) >= naturalOptiList.size()) return;
  // The whole list follows the flag with no test of isLive, so an object that is gone must have
  // left the list, or the next showing of its chunk would bring it back.
  for (NaturalObject* natural : naturalOptiList[static_cast<size_t>(index)])
    if (natural->gameObject().activeSelf() != show) natural->gameObject().SetActive(show);
}

void NaturalMngr::LeaveOptiTileList(NaturalObject& natural) {
  const int index = natural.optiTileListIndex;
  if (index < 0 || static_cast<size_t>(index) >= naturalOptiList.size()) return;
  // Planted trees and farm plots are in no list and keep the default index: only
  // this very object may leave.
  std::vector<NaturalObject*>& list = naturalOptiList[static_cast<size_t>(index)];
  // The index on the object is not reset, but a second call finds the pointer missing and changes
  // nothing.
  if (auto it = std::find(list.begin(), list.end(), &natural); it != list.end()) list.erase(it);
}

// ---- the pools ----

void NaturalMngr::DropAll(const Natural& row, const Vector3& point) const {
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(row.dropItems, point);
}

// Plants a tree of the given id at a chosen spot, taking a spare from the pool before making a new
// one. Planted trees join userCreatedTreePool, which the white ants and the save read, and no
// chunk list.
void NaturalMngr::OnTreeObject(int id, const Vector3& pos) {
  NaturalObject* tree = nullptr;
  for (NaturalObject* candidate : treeScriptPool)
    if (!candidate->isLive && candidate->naturalID == id) {
      tree = candidate;
      break;
    }
  // A spare is judged by isLive and not by being hidden: a tree in a hidden chunk is inactive yet
  // still stands on its tile.
  if (tree) {
    tree->isLive = true;
    SetEmptyTilePosition(pos.x, pos.z, true);
    Place(*tree, pos);
  } else {
    tree = CreateTreeObject(id, pos, false);
    if (!tree) return;
  }
  // This is a second list of the same pointers; OffTreeObject still finds the tree through its
  // index in treeScriptPool.
  userCreatedTreePool.push_back(tree);
  // After showing: a showing clears the mark.
  tree->userCreated = true;
}

void NaturalMngr::ForgetPlantedTree(const NaturalObject& tree) {
  std::erase(userCreatedTreePool, &tree);
}

// Fells a shown tree: the row's drops and perhaps the tree's own id as an item fall at the given
// point, then its tile is freed and it becomes a spare.
void NaturalMngr::OffTreeObject(int index, const Vector3& point) {
  NaturalObject* tree = At(treeScriptPool, index);
  if (!Shown(tree)) return;
  if (const Natural* row = Row(tree->naturalID)) DropAll(*row, point);
  // The upper end of Range is exclusive, so the roll is 0 to 100: a PlantDropPer of 30 wins on 0
  // to 29, which is 30 of 101 rolls. Only ids below number5 can drop themselves.
  if (tree->naturalID < number5 && Random::Range(0, 101) < PlantDropPer && DropItemMngr::instance)
    DropItemMngr::instance->DropItem(tree->naturalID, point);
  // A felled tree must leave the planted list here, or the ants could pick it and, once reused as
  // a wild tree, it would be saved as planted.
  if (tree->userCreated) ForgetPlantedTree(*tree);
  // The tile comes from the tree itself, since point may lie beside it.
  const Vector3 at = tree->transform().position();
  SetEmptyTilePosition(at.x, at.z, false);
  tree->gameObject().SetActive(false);
  tree->isLive = false;
}

// The felling used by CallWhiteAnts: the row's drops are left out, and only the chance of the
// tree's own id remains, at the tree's position.
void NaturalMngr::OffTreeObject(int index) {
  NaturalObject* tree = At(treeScriptPool, index);
  if (!Shown(tree)) return;
  const Vector3 at = tree->transform().position();
  if (tree->naturalID < number5 && Random::Range(0, 101) < PlantDropPer && DropItemMngr::instance)
    DropItemMngr::instance->DropItem(tree->naturalID, at);
  if (tree->userCreated) ForgetPlantedTree(*tree);
  SetEmptyTilePosition(at.x, at.z, false);
  tree->gameObject().SetActive(false);
  tree->isLive = false;
}

// Grows one wild tree of a random id. The place is searched only once a spare is found, and a
// search without result leaves that spare untouched; a new tree is made only when the pool has no
// spare of this id.
void NaturalMngr::OnTreeObject() {
  const int id = RandomTreeChoice();
  for (NaturalObject* tree : treeScriptPool) {
    if (tree->isLive || tree->naturalID != id) continue;
    const auto pos = SearchPosFarPC();
    if (!pos) return;
    tree->isLive = true;
    tree->transform().SetPosition(*pos);
    SetEmptyTilePosition(pos->x, pos->z, true);
    // This stands in for Place: the chunk decides whether the tree shows. It must follow
    // SetPosition, from which the chunk is worked out.
    RegisterOptiTile(*tree);
    return;
  }
  if (const auto pos = SearchPosFarPC()) CreateTreeObject(id, *pos, true);
}

// Works as OnTreeObject() does, on the rock pool.
void NaturalMngr::OnRockObject() {
  const int id = RandomRockChoice();
  for (NaturalObject* rock : rockScriptPool) {
    if (rock->isLive || rock->naturalID != id) continue;
    const auto pos = SearchPosFarPC();
    if (!pos) return;
    rock->isLive = true;
    rock->transform().SetPosition(*pos);
    SetEmptyTilePosition(pos->x, pos->z, true);
    RegisterOptiTile(*rock);
    return;
  }
  if (const auto pos = SearchPosFarPC()) CreateRockObject(id, *pos);
}

void NaturalMngr::OnMeteorObject() {
  const int id = RandomMeteorChoice();
  for (NaturalObject* meteor : meteorScriptPool) {
    // A hidden meteor is taken as spare here, where trees and rocks go by isLive; the reused one
    // is shown at once, whatever its chunk's state.
    if (Shown(meteor) || meteor->naturalID != id) continue;
    const auto pos = SearchPosFarPC();
    if (!pos) return;
    SetEmptyTilePosition(pos->x, pos->z, true);
    Place(*meteor, *pos);
    return;
  }
  if (const auto pos = SearchPosFarPC()) CreateMeteorObject(id, *pos);
}

void NaturalMngr::OffRockObject(int index, const Vector3& pos) {
  NaturalObject* rock = At(rockScriptPool, index);
  if (!Shown(rock)) return;
  if (const Natural* row = Row(rock->naturalID)) DropAll(*row, pos);
  rock->gameObject().SetActive(false);
  // From here the rock counts as missing in the morning census and may be reused by OnRockObject.
  rock->isLive = false;
}

void NaturalMngr::OffMeteorObject(int index, const Vector3& pos) {
  NaturalObject* meteor = At(meteorScriptPool, index);
  if (!Shown(meteor)) return;
  if (const Natural* row = Row(meteor->naturalID)) DropAll(*row, pos);
  meteor->gameObject().SetActive(false);
}

void NaturalMngr::OffBoxObject(int index, const Vector3& pos) {
  NaturalObject* box = At(boxScriptPool, index);
  if (!Shown(box)) return;
  if (const Natural* row = Row(box->naturalID)) DropAll(*row, pos);
  box->gameObject().SetActive(false);
  // The box's own tile: a hit point with a fraction would free no tile and leave
  // the box's filled for ever.
  const Vector3 at = box->transform().position();
  SetEmptyTilePosition(at.x, at.z, false);
}

// The flag is a single object held by reference, so no index is needed. Without a NaturalObject or
// a row it still goes, only without drops.
void NaturalMngr::OffFactionFlagObject() {
  engine::GameObject* flag = factionFlagObj.Get();
  if (!flag || !flag->activeSelf()) return;
  const NaturalObject* natural = flag->GetComponent<NaturalObject>();
  if (const Natural* row = natural ? Row(natural->naturalID) : nullptr) DropAll(*row, flag->transform().position());
  flag->SetActive(false);
}

void NaturalMngr::OnFarmObject(int id, const Vector3& pos) {
  for (NaturalObject* farm : farmScriptPool) {
    // Plots are in no chunk list, so a hidden plot is a spare one.
    if (Shown(farm) || farm->naturalID != id) continue;
    SetEmptyTilePosition(pos.x, pos.z, true);
    Place(*farm, pos);
    return;
  }
  CreateFarmObject(id, pos);
}

NaturalObject* NaturalMngr::CreateFarmObject(int id, const Vector3& pos) {
  SetEmptyTilePosition(pos.x, pos.z, true);
  NaturalObject* farm = Spawn(id, pos, farmParentObj);
  if (!farm) return nullptr;
  // The index is the slot the plot is about to take, so it must be read before push_back.
  // OffFarmObject finds the plot by it; removing or reordering pool entries would make the stored
  // indices point at other plots.
  farm->naturalIndex = static_cast<int>(farmScriptPool.size());
  farmScriptPool.push_back(farm);
  return farm;
}

void NaturalMngr::OffFarmObject(int index, const Vector3& point) {
  NaturalObject* farm = At(farmScriptPool, index);
  if (!Shown(farm)) return;
  if (const Natural* row = Row(farm->naturalID)) DropAll(*row, point);
  // The plot's own tile, for the same reason as a box's.
  const Vector3 at = farm->transform().position();
  SetEmptyTilePosition(at.x, at.z, false);
  farm->gameObject().SetActive(false);
}

// Swaps a plot for one of kFarmStep01 on the same tile. The old plot is still shown while the new
// one is sought, so it cannot be picked as its own replacement. It is hidden directly, not by
// OffFarmObject, which would give drops and free the tile the new plot stands on.
void NaturalMngr::ChangeFarmStep01(NaturalObject& plot) {
  OnFarmObject(kFarmStep01, plot.transform().position());
  plot.gameObject().SetActive(false);
}

void NaturalMngr::OnFruitFarmObject(const Vector3& point) {
  const GameMngr* game = GameMngr::instance;
  const float limit = game ? game->eventZonelimitX : 200.0f;
  int id = -1;
  // The roll is 0 to 1000, so a beanstalkSpawnPer of 5 gives 5 chances in 1001. At or past the
  // limit in x no beanstalk grows.
  if (point.x < limit && Random::Range(0, 1001) < beanstalkSpawnPer) {
    NaturalFeedback::Sound3D("openPortal", point);
    id = kBeanstalk;
  } else {
    // The draw covers each number from the first id to the last, both included, so farmIDs must
    // not be empty and should hold an unbroken ascending run.
    id = Random::Range(farmIDs.front(), farmIDs.back() + 1);
  }
  for (NaturalObject* farm : farmScriptPool) {
    if (Shown(farm) || farm->naturalID != id) continue;
    Place(*farm, point);
    return;
  }
  CreateFarmObject(id, point);
}

// ---- mornings ----

int NaturalMngr::CensusSpawnAmount(int total, int live) const {
  // With 100 in the pool, spawnPer 0.5 and 40 live, 40 is under the threshold of 50, so 30% of the
  // 60 missing come back: 18. At 50 live none do. The result is cut to a whole number, so three or
  // fewer missing give 0.
  if (live >= static_cast<int>(spawnPer * static_cast<float>(total))) return 0;
  return static_cast<int>(static_cast<float>(total - live) * 0.3f);
}

void NaturalMngr::SpawnNaturalObj() {
  // Counts by isLive, because trees and rocks in hidden chunks are inactive but still standing. It
  // also leaves its count in onObjCount, which therefore ends with that of the rocks.
  auto census = [this](const std::vector<NaturalObject*>& pool) {
    onObjCount = static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const NaturalObject* n) { return n->isLive; }));
    return CensusSpawnAmount(static_cast<int>(pool.size()), onObjCount);
  };
  spawnAmount = census(treeScriptPool);
  // The amount is fixed before the loop, so trees added to the pool meanwhile do not change it.
  for (int i = 0, n = spawnAmount; i < n; ++i) OnTreeObject();
  spawnAmount = census(rockScriptPool);
  for (int i = 0, n = spawnAmount; i < n; ++i) OnRockObject();

  const int day = GameMngr::instance ? GameMngr::instance->dayCount : 0;
  if (day == 4) {
    // Day 4 brings the first half of meteorCount, rounded down: 5 gives 2. From day 5 the hidden
    // or missing ones are made up to the full count.
    const int meteors = static_cast<int>(static_cast<float>(meteorCount) * 0.5f);
    for (int i = 0; i < meteors; ++i) CreateMeteorObject(RandomMeteorChoice());
  } else if (day >= 5) {
    const int shown = static_cast<int>(std::count_if(meteorScriptPool.begin(), meteorScriptPool.end(), Shown));
    // One try per missing meteor: a full field must not hold the morning up.
    for (int i = shown; i < meteorCount; ++i) OnMeteorObject();
  }
}

void NaturalMngr::ConfirmWhiteAnts() {
  // Without a balance manager the chance is 0, and no roll is below it.
  const int per = DV && DV->balanceMngr ? DV->balanceMngr->whiteAntsPer : 0;
  if (Random::Range(0, 101) < per && !userCreatedTreePool.empty()) StartRoutine("CallWhiteAnts", CallWhiteAnts());
}

// Runs one raid on the planted trees. The game goes on during each wait, so what was checked
// before a co_await has to be checked again after it.
engine::Routine NaturalMngr::CallWhiteAnts() {
  co_await engine::Seconds{Random::Range(callAntsNextTime.x, callAntsNextTime.y)};
  const GameMngr* game = GameMngr::instance;
  if (!game || game->curZone != GameMngr::Zone::Field || userCreatedTreePool.empty()) co_return;
  NaturalFeedback::ForceSound("whiteAnts");
  co_await engine::Seconds{2.2f};
  int amount = Random::Range(static_cast<int>(antRemoveTreeAmount.x), static_cast<int>(antRemoveTreeAmount.y));
  // A raid never starts out to take the whole plantation: an amount of 3 against 3 trees falls to
  // 1, against 4 trees it stays 3. The bounds above are cut to whole numbers and the upper one is
  // excluded.
  if (amount >= static_cast<int>(userCreatedTreePool.size())) amount = 1;
  for (int i = 0; i < amount; ++i) {
    // The player may have felled the last planted trees meanwhile.
    if (userCreatedTreePool.empty()) co_return;
    const int pick = Random::Range(0, static_cast<int>(userCreatedTreePool.size()));
    // Held as a Ref and read again through Get after the wait, because the tree may be gone by
    // then.
    engine::Ref<NaturalObject> tree = userCreatedTreePool[static_cast<size_t>(pick)];
    // A pick that is not shown uses up its turn, so a raid may take fewer trees than amount.
    if (!tree || !tree->gameObject().activeSelf()) continue;
    const Vector3 pickedAt = tree->transform().position();
    NaturalFeedback::Effect(whiteAntsEffectID, pickedAt);
    NaturalFeedback::Sound3D("whiteAntsAttack", pickedAt);
    co_await engine::Seconds{2.0f};
    // Only the tree picked: felled meanwhile, or felled and planted again elsewhere,
    // it is not the tree the ants came for.
    NaturalObject* eaten = tree.Get();
    if (!eaten || !eaten->gameObject().activeSelf() || !eaten->userCreated ||
        eaten->transform().position() != pickedAt ||
        std::find(userCreatedTreePool.begin(), userCreatedTreePool.end(), eaten) == userCreatedTreePool.end())
      continue;
    NaturalFeedback::Effect(dustEffectID, eaten->transform().position());
    NaturalFeedback::Sound3D("treeDeath", eaten->transform().position());
    // This also takes the tree out of userCreatedTreePool, so the next pick draws from a shorter
    // list.
    OffTreeObject(eaten->naturalIndex);
    co_await engine::Seconds{0.2f};
  }
}

// ---- the save share ----

void NaturalMngr::SaveAll() {
  GameMngr* game = GameMngr::instance;
  // SaveCaveEntryRock at the end reads both pointers without testing them and relies on this
  // check.
  if (!game || !game->REFSaveData) return;
  SaveData& record = *game->REFSaveData;
  // Only the number of shown boxes is kept, not their places.
  record.specialBoxAmount = static_cast<int>(std::count_if(boxScriptPool.begin(), boxScriptPool.end(), Shown));
  const engine::GameObject* flag = factionFlagObj.Get();
  if (flag && flag->activeSelf()) {
    record.isFactionFlag = true;
    record.factionFlagPos = flag->transform().position();
    if (NPCMngr::instance)
      NPCMngr::instance->ReturnFactionAmount();
    else
      record.factionIDs.clear();
  } else {
    record.isFactionFlag = false;
    record.factionFlagPos = Vector3(0.0f);
    record.factionIDs = {};
  }
  const float limit = game->eventZonelimitX;
  // The record lives on between saves; without clearing, each save would add the same trees again.
  record.naturalObjs.clear();
  for (const NaturalObject* tree : userCreatedTreePool) {
    const Vector3 at = tree->transform().position();
    // Trees go by isLive and plots by being shown, as their pools do. Whatever stands at or past
    // the limit in x is left out of the save.
    if (tree->isLive && at.x < limit) record.naturalObjs.emplace_back(tree->naturalID, at);
  }
  record.farmObjs.clear();
  for (const NaturalObject* farm : farmScriptPool) {
    const Vector3 at = farm->transform().position();
    if (Shown(farm) && at.x < limit) record.farmObjs.emplace_back(farm->naturalID, at);
  }
  SaveCaveEntryRock();
}

}  // namespace dv
