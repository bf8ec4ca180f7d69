// The tile map and the world build; the pools, mornings and the save share are in
// NaturalPools.cpp.
#include "game/world/NaturalMngr.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/building/BuildMngr.h"
#include "game/building/HomeSystem.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/NaturalObject.h"
#include "game/world/OptimizeTileMngr.h"
#include "game/world/PoolParent.h"
#include "game/world/TileSearch.h"

namespace dv {
namespace {

using engine::Random;
using engine::Vector3;

// The rays meet the ground, water, lava, ice and whatever else stands on the field.
constexpr uint32_t kTileRayMask = engine::LayerMask(10, 11, 12, 15, 22);
constexpr float kTileRayLength = 6;
// These ids are row numbers of the natural database. The choice methods below read the rows'
// percent values as running sums, the first kind of a family holding the largest.
constexpr int kMeteorFirst = 19, kMeteorMid = 20, kMeteorLast = 21;
constexpr int kBoxFirst = 33, kBoxSecond = 34;
constexpr int kFlagFirst = 39, kFlagMid = 40, kFlagLast = 41;
constexpr int kBillboard = 42;
constexpr int kBillboardCount = 3;

}  // namespace

void NaturalMngr::Awake() {
  // The first manager to wake takes the instance; Start then lets that one alone build the field.
  if (!instance) BindInstance(instance);
  DV = engine::OnTagged<DVSystem>("GameManager");
  naturalDatabase = GetComponent<NaturalDatabase>();
  if (BalanceMngr* balance = DV ? DV->balanceMngr : nullptr) {
    mapSize = balance->mapSize;
    percentNatural = balance->percentNatural;
    ratioRock = balance->ratioRock;
    meteorCount = balance->meteorCount;
    // Pointers into the balance manager's own tables, not copies: FirstInitValue rewrites those
    // tables in place.
    treeAmount = &balance->treeTypeAndPer;
    rockAmount = &balance->rockTypeAndPer;
    // The latest time lies 40 s before the day ends: a day of 300 s gives a range of 10 to 260.
    callAntsNextTime = {10.0f, static_cast<float>(balance->dayTimeSec) - 40.0f};
    const GameMngr* game = GameMngr::instance;
    caveSpawnPer = game && !game->defaultGame ? CustomCaveSpawnPer(balance->dayTimeSec + balance->nightSec) : 58;
  }
  engine::Transform& self = transform();
  PoolParent(treeParentObj, "TreeParent", self);
  PoolParent(rockParentObj, "RockParent", self);
  PoolParent(meteorParentObj, "MeteorParent", self);
  PoolParent(boxParentObj, "BoxParent", self);
  PoolParent(farmParentObj, "FarmParent", self);
  PoolParent(caveParentObj, "CaveParent", self);
  PoolParent(treeAreaCheck, "TreeAreaCheck", self);
  treeAreaCheck->SetPosition({0, treeAreaCheckHeight, 0});
  // Structures flash back to the plain material; natural objects keep their own
  // look instead, since the app draws a material's colour and one shared plain
  // material would paint every kind alike.
  if (!naturalOriMTL) {
    naturalOriMTL = std::make_shared<engine::Material>();
    naturalOriMTL->name = "NaturalOri";
    naturalOriMTL->color = engine::Color::gray;
  }
  if (!naturalBrightMTL) {
    naturalBrightMTL = std::make_shared<engine::Material>();
    naturalBrightMTL->name = "NaturalBright";
    naturalBrightMTL->color = engine::Color::white;
  }
}

// ---- the world build ----

void NaturalMngr::Start() {
  // A twin manager in the same scene would build the field a second time and sum
  // the level's tables twice.
  if (instance != this) return;
  // The billboards' advertisements answer here while this field lives.
  if (OvaroAdsScript* ads = OvaroAdsScript::instance)
    ads->SetFeature(AdState::Billboard, *this, [this] { SuccessAd_Billboard(); }, [this] { FailAd_Billboard(); });
  // The order matters from here on. The tile map comes first because the placements below ask it
  // for free tiles, and FirstInitValue must run before a kind is drawn, since the draws need its
  // totals.
  GenerateTilePositionList();
  if (BuildMngr::instance) BuildMngr::instance->FirstAllSetting();
  FirstInitValue();
  const GameMngr* game = GameMngr::instance;
  if (game && game->loadLevel && game->REFSaveData) {
    LoadSavedObjects();
  } else {
    const int boxes = DV && DV->balanceMngr ? DV->balanceMngr->specialBoxCount : 0;
    for (int i = 0; i < boxes; ++i) CreateBoxObject();
    if (const auto at = SearchPosFarPC()) CreateFactionFlagObject(*at);
  }
  // Boxes, the flag and saved objects are placed before this, while tiles are plentiful; the
  // random fill then passes over the tiles they took. Billboards come after it and search among
  // what is still free.
  CreateFirstNaturalObj();
  CreateBillboardObject();
  if (NPCMngr::instance) NPCMngr::instance->FirstAllSetting();
}

// Start calls this after checking that the game manager and its record exist; both are
// dereferenced here without a further test.
void NaturalMngr::LoadSavedObjects() {
  const GameMngr& game = *GameMngr::instance;
  const SaveData& record = *game.REFSaveData;
  // The record is a file on the player's disk: counts, ids and places are checked
  // before they drive a loop or index a table.
  const int boxLimit = DV && DV->balanceMngr ? DV->balanceMngr->specialBoxCount : 0;
  int boxes = record.specialBoxAmount;
  if (boxes < 0 || boxes > boxLimit) {
    engine::Log::Warning("NaturalMngr: the save holds " + std::to_string(boxes) + " special boxes; " +
                         std::to_string(boxes < 0 ? 0 : boxLimit) + " are placed");
    // With a limit of 5, a saved count of 9 becomes 5 and one of -2 becomes 0. The record holds
    // just the count, so the kinds and places of the boxes are drawn anew.
    boxes = boxes < 0 ? 0 : boxLimit;
  }
  for (int i = 0; i < boxes; ++i) CreateBoxObject();

  if (record.isFactionFlag) {
    const Vector3 at = record.factionFlagPos;
    // IsTile asks whether the field has ground there, not whether the tile is free, so a tile that
    // is already filled passes too.
    if (IsTile(at.x, at.z)) {
      CreateFactionFlagObject(at);
    } else {
      engine::Log::Warning("NaturalMngr: the saved faction flag stands on no tile of the field; it is placed anew");
      if (const auto fresh = SearchPosFarPC()) CreateFactionFlagObject(*fresh);
    }
  }

  using T = Natural::NaturalType;
  for (const NaturalData& saved : record.naturalObjs) {
    // The id must name a database row of a plant family and the place must be a whole-numbered
    // tile. A bad entry is skipped by itself and the rest of the list still loads.
    if (!InFamily(saved.itemID, {T::Vegetation, T::Grass}) || !IsTile(saved.pos.x, saved.pos.z)) {
      engine::Log::Warning("NaturalMngr: a saved planted tree (natural " + std::to_string(saved.itemID) +
                           ") is no tree on a field tile; it is left out");
      continue;
    }
    OnTreeObject(saved.itemID, saved.pos);
  }
  for (const NaturalData& saved : record.farmObjs) {
    if (!InFamily(saved.itemID, {T::Farm}) || !IsTile(saved.pos.x, saved.pos.z)) {
      engine::Log::Warning("NaturalMngr: a saved farm plot (natural " + std::to_string(saved.itemID) +
                           ") is no plot on a field tile; it is left out");
      continue;
    }
    OnFarmObject(saved.itemID, saved.pos);
  }
  // Meteors are not saved: a game continued from day 4 on gets half of them anew.
  if (game.dayCount >= 4) {
    // The cast drops the fraction: a meteorCount of 5 gives 2 meteors.
    const int meteors = static_cast<int>(static_cast<float>(meteorCount) * 0.5f);
    for (int i = 0; i < meteors; ++i) CreateMeteorObject(RandomMeteorChoice());
  }
  LoadCaveEntryRock();
}

// False for an id without a row, so it also serves as the range check for ids read from a save.
bool NaturalMngr::InFamily(int id, std::initializer_list<Natural::NaturalType> types) const {
  const Natural* row = Row(id);
  if (!row) return false;
  for (Natural::NaturalType type : types)
    if (row->naturalType == type) return true;
  return false;
}

// The id is the index into the database. Null comes back for a missing database or an id outside
// it, and callers must test for that.
const Natural* NaturalMngr::Row(int id) const {
  if (!naturalDatabase || id < 0 || static_cast<size_t>(id) >= naturalDatabase->naturalObjects.size()) return nullptr;
  return &naturalDatabase->naturalObjects[static_cast<size_t>(id)];
}

// Prepares the totals for the weighted draws. Tree and rock weights are turned into running sums
// here, while the meteor and box rows are read as sums already. The totals are one above the
// largest sum because Range leaves out its upper bound.
void NaturalMngr::FirstInitValue() {
  // A second pass would sum the sums: 100, 50, 20 would become 170, 70, 20 and shift the chances.
  if (sumsMade_) return;
  sumsMade_ = true;
  auto sum = [](std::vector<BalanceMngr::TypeAndPer>* table) {
    if (!table || table->empty()) return 1;
    // Adds to each entry the weights after it. Going forward keeps those later weights still raw
    // when they are added: 50, 30, 20 becomes 100, 50, 20, and the total returned is 101.
    for (size_t i = 0; i + 1 < table->size(); ++i)
      for (size_t j = i + 1; j < table->size(); ++j) (*table)[i].per += (*table)[j].per;
    return table->front().per + 1;
  };
  treeTotalPer = sum(treeAmount);
  rockTotalPer = sum(rockAmount);
  const Natural* meteor = Row(kMeteorFirst);
  meteorTotalPer = (meteor ? meteor->percent : 0) + 1;
  const Natural* box = Row(kBoxFirst);
  specialBoxPer = (box ? box->percent : 0) + 1;
}

namespace {

// Picks an entry of a table that FirstInitValue has summed, or -1 when there is none. The draw
// runs from 1 to total - 1, and the search goes from the smallest sum at the end towards the
// front. With sums 100, 50, 20 a draw of 15 takes the third entry, 35 the second and 80 the first,
// which gives chances of 20, 30 and 50 in 100.
int WeightedPick(const std::vector<BalanceMngr::TypeAndPer>* table, int total, const NaturalDatabase* database) {
  if (!table || table->empty()) return -1;
  const int a = Random::Range(1, total);
  // The table's id is used as a row index and the row's own naturalID is returned; an id outside
  // the database is passed through unchanged.
  auto idOf = [database](int id) {
    if (database && id >= 0 && static_cast<size_t>(id) < database->naturalObjects.size())
      return database->naturalObjects[static_cast<size_t>(id)].naturalID;
    return id;
  };
  for (size_t i = table->size(); i-- > 0;)
    if ((*table)[i].per >= a) return idOf((*table)[i].naturalID);
  // Reached when no sum is as large as the draw; the first entry is the fallback.
  return idOf(table->front().naturalID);
}

}  // namespace

int NaturalMngr::RandomTreeChoice() const { return WeightedPick(treeAmount, treeTotalPer, naturalDatabase); }
int NaturalMngr::RandomRockChoice() const { return WeightedPick(rockAmount, rockTotalPer, naturalDatabase); }

// Tests the smallest sum first. With percents of 100, 40 and 10 for first, mid and last, a draw of
// 5 gives the last kind, 25 the mid one and 70 the first. A missing row counts as 0 and so is not
// drawn as mid or last.
int NaturalMngr::RandomMeteorChoice() const {
  auto percent = [this](int id) { return Row(id) ? Row(id)->percent : 0; };
  const int a = Random::Range(1, meteorTotalPer);
  if (percent(kMeteorLast) >= a) return kMeteorLast;
  if (percent(kMeteorMid) < a) return kMeteorFirst;
  return kMeteorMid;
}

// Same scheme as the meteors, over six kinds: ids 38 down to 35 are tested in turn, then 34, and
// 33 takes whatever is left.
int NaturalMngr::RandomBoxChoice() const {
  auto percent = [this](int id) { return Row(id) ? Row(id)->percent : 0; };
  const int a = Random::Range(1, specialBoxPer);
  for (int id = 38; id >= 35; --id)
    if (percent(id) >= a) return id;
  if (percent(kBoxSecond) < a) return kBoxFirst;
  return kBoxSecond;
}

int NaturalMngr::RandomFactionFlagChoice() const {
  auto percent = [this](int id) { return Row(id) ? Row(id)->percent : 0; };
  // The total is made on the spot from the first flag's percent, so this draw does not depend on
  // FirstInitValue.
  const int a = Random::Range(1, percent(kFlagFirst) + 1);
  if (percent(kFlagLast) >= a) return kFlagLast;
  if (percent(kFlagMid) < a) return kFlagFirst;
  return kFlagMid;
}

// A per of 100 always passes and one below 1 never does, as the draw lies between 1 and 100.
bool NaturalMngr::RandomResult(float per) const { return per >= Random::Range(1.0f, 100.0f); }

// Fills the field at random, tile by tile, with trees and rocks. It leaves out the tile under the
// player, tiles already taken and, in a loaded game with a home, a square round that home.
void NaturalMngr::CreateFirstNaturalObj() {
  const Vector3 player = PlayerPosition();
  const int px = engine::RoundToInt(player.x), pz = engine::RoundToInt(player.z);
  const GameMngr* game = GameMngr::instance;
  bool clearing = false;
  int xMin = 0, xMax = 0, zMin = 0, zMax = 0;
  if (game && game->loadLevel && HomeSet()) {
    const size_t built = BuildMngr::instance ? BuildMngr::instance->buildObjPool.size() : 0;
    // The clearing grows with the number of pooled structures: 12 of them give r = 5.
    const int r = built < 10 ? 3 : built < 15 ? 5 : built < 30 ? 8 : 11;
    // Dereferencing DV, the home system and the position relies on the HomeSet test above.
    const Vector3 home = *DV->homeSystem->GetHomePosition();
    const int hx = engine::RoundToInt(home.x), hz = engine::RoundToInt(home.z);
    xMin = hx - r, xMax = hx + r, zMin = hz - r, zMax = hz + r;
    clearing = true;
  }
  for (int x = -mapSize; x < mapSize; ++x) {
    for (int z = -mapSize; z < mapSize; ++z) {
      if (x == px && z == pz) continue;
      // Both bounds are left out, so r = 3 keeps a square of 5 by 5 tiles clear, two to each side
      // of the home.
      if (clearing && xMin < x && x < xMax && zMin < z && z < zMax) continue;
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      if (!CheckEmptyTilePosition(fx, fz)) continue;
      // percentNatural is the share of free tiles that get something: at 30, roughly 70 in 100
      // stay bare.
      if (Random::Range(1.0f, 100.0f) > percentNatural) continue;
      // k runs from 0 to 99 and equality counts as rock: a ratioRock of 20 takes 0 to 20, which is
      // 21 in 100.
      const int k = Random::Range(0, 100);
      if (ratioRock >= static_cast<float>(k))
        CreateRockObject(RandomRockChoice(), {fx, 0, fz});
      else
        CreateTreeObject(RandomTreeChoice(), {fx, 0, fz}, true);
    }
  }
}

// Shared by the creation methods here: makes the row's model and gives it a NaturalObject if it
// has none. Null means an unknown id or a model that could not be made. Pool entry and tile
// filling are left to the caller.
NaturalObject* NaturalMngr::Spawn(int id, const Vector3& pos, engine::Transform* parent) {
  const Natural* row = Row(id);
  if (!row) return nullptr;
  engine::GameObject* go = engine::Resources::Instantiate(row->naturalModel, pos, engine::QuaternionIdentity(), parent);
  if (!go) return nullptr;
  go->transform().SetPosition(pos);
  NaturalObject* natural = go->GetComponent<NaturalObject>();
  if (!natural) natural = go->AddComponent<NaturalObject>();
  natural->naturalID = id;
  // What its first frame would give it, so a hit before then finds the row's points.
  natural->hp = row->maxHp;
  return natural;
}

// Takes the tile, then adds the tree to the pool. naturalIndex is the pool size before the push,
// so it equals the tree's place in treeScriptPool; removing or reordering entries would break that
// link. With opti false the tree is left out of the optimisation tiles.
NaturalObject* NaturalMngr::CreateTreeObject(int id, const Vector3& pos, bool opti) {
  SetEmptyTilePosition(pos.x, pos.z, true);
  NaturalObject* tree = Spawn(id, pos, treeParentObj);
  if (!tree) return nullptr;
  tree->naturalIndex = static_cast<int>(treeScriptPool.size());
  treeScriptPool.push_back(tree);
  if (opti) RegisterOptiTile(*tree);
  return tree;
}

NaturalObject* NaturalMngr::CreateRockObject(int id, const Vector3& pos) {
  SetEmptyTilePosition(pos.x, pos.z, true);
  NaturalObject* rock = Spawn(id, pos, rockParentObj);
  if (!rock) return nullptr;
  rock->naturalIndex = static_cast<int>(rockScriptPool.size());
  rockScriptPool.push_back(rock);
  // Rocks are registered with the optimisation tiles without a choice, unlike trees.
  RegisterOptiTile(*rock);
  return rock;
}

void NaturalMngr::CreateBoxObject() {
  // Any free tile but the player's will do for a box, however near; on a full field no box is
  // made.
  const auto pos = CheckEmpty();
  if (!pos) return;
  SetEmptyTilePosition(pos->x, pos->z, true);
  NaturalObject* box = Spawn(RandomBoxChoice(), *pos, boxParentObj);
  if (!box) return;
  box->naturalIndex = static_cast<int>(boxScriptPool.size());
  boxScriptPool.push_back(box);
}

void NaturalMngr::CreateFactionFlagObject(const Vector3& pos) {
  // Made at the origin and then moved to its place, directly under this manager rather than under
  // a pool parent. factionFlagObj holds one flag, so a further call replaces the reference.
  NaturalObject* flag = Spawn(RandomFactionFlagChoice(), Vector3(0.0f), &transform());
  if (!flag) return;
  factionFlagObj = &flag->gameObject();
  flag->transform().SetPosition(pos);
  SetEmptyTilePosition(pos.x, pos.z, true);
}

void NaturalMngr::CreateMeteorObject() { CreateMeteorObject(RandomMeteorChoice()); }

void NaturalMngr::CreateMeteorObject(int id) {
  // Without a free tile far from the player and the home, no meteor is made.
  if (const auto pos = SearchPosFarPC()) CreateMeteorObject(id, *pos);
}

NaturalObject* NaturalMngr::CreateMeteorObject(int id, const Vector3& pos) {
  SetEmptyTilePosition(pos.x, pos.z, true);
  NaturalObject* meteor = Spawn(id, pos, meteorParentObj);
  if (!meteor) return nullptr;
  meteor->naturalIndex = static_cast<int>(meteorScriptPool.size());
  meteorScriptPool.push_back(meteor);
  return meteor;
}

void NaturalMngr::CreateBillboardObject() {
  for (int i = 0; i < kBillboardCount; ++i) {
    const auto pos = SearchPosFarPC();
    // Ends the whole loop: the field gains no free tile in between, so a further search would fare
    // no better.
    if (!pos) return;
    NaturalObject* billboard = Spawn(kBillboard, *pos, &transform());
    if (!billboard) return;
    billboard->naturalIndex = static_cast<int>(billboardObjPool.size());
    billboardObjPool.push_back(billboard);
    const Vector3 at = billboard->transform().position();
    // Filled before the next round, so that two billboards cannot draw the same tile.
    SetEmptyTilePosition(at.x, at.z, true);
  }
}

// ---- the tile map ----

void NaturalMngr::GenerateTilePositionList() {
  // One cell for each whole x and z from -mapSize to mapSize: a mapSize of 50 gives 101 by 101, or
  // 10201 cells.
  const int width = 2 * mapSize + 1;
  tileEmptyInfo.assign(static_cast<size_t>(width) * static_cast<size_t>(width), Tile::None);
  // The level's colliders were just made: bring the queries up to date with them.
  engine::Physics::SyncTransforms();
  const float height = treeAreaCheck ? treeAreaCheck->position().y : treeAreaCheckHeight;
  size_t cell = 0;
  // x outside and z inside is the layout TileIndex computes; swapping the loops would mirror the
  // map.
  for (int x = -mapSize; x <= mapSize; ++x) {
    for (int z = -mapSize; z <= mapSize; ++z, ++cell) {
      const Vector3 origin(static_cast<float>(x), height, static_cast<float>(z));
      const auto hit = engine::Physics::Raycast(origin, {0, -1, 0}, kTileRayLength, kTileRayMask);
      // The first thing the ray meets decides: ground tagged DIRT is free, and something else,
      // even when it stands on dirt, makes the tile filled. Without a hit the cell stays None, and
      // SetEmptyTilePosition will not change it later.
      if (hit) tileEmptyInfo[cell] = hit->tag() == "DIRT" ? Tile::Free : Tile::Filled;
    }
  }
  // The probe ends at the last tile, where the rays left it.
  if (treeAreaCheck)
    treeAreaCheck->SetPosition({static_cast<float>(mapSize), height, static_cast<float>(mapSize)});
  const size_t chunks = DV && DV->optiTileMngr ? DV->optiTileMngr->allOptiTiles.size() : 0;
  // Starts one empty list for each optimisation tile, dropping what an earlier build had listed.
  naturalOptiList.assign(chunks, {});
}

// Maps a ground point to its cell, or -1 when it names none. With mapSize 50 the corner (-50, -50)
// is cell 0 and (0, 0) is 50 * 101 + 50 = 5100, while (2.5, 0) gives -1.
int NaturalMngr::TileIndex(float x, float z) const {
  const float m = static_cast<float>(mapSize);
  // Only exact whole numbers on the field name a tile; this also keeps NaN and
  // huge values away from the conversion below.
  if (!(x >= -m && x <= m && z >= -m && z <= m)) return -1;
  if (x != std::floor(x) || z != std::floor(z)) return -1;
  const int width = 2 * mapSize + 1;
  const size_t index = static_cast<size_t>((static_cast<int>(x) + mapSize) * width + (static_cast<int>(z) + mapSize));
  // Guards against a map that has not been generated yet, when the vector is still empty.
  return index < tileEmptyInfo.size() ? static_cast<int>(index) : -1;
}

// True for free and filled tiles alike; CheckEmptyTilePosition is the stricter test.
bool NaturalMngr::IsTile(float x, float z) const {
  const int index = TileIndex(x, z);
  return index >= 0 && tileEmptyInfo[static_cast<size_t>(index)] != Tile::None;
}

bool NaturalMngr::CheckEmptyTilePosition(const engine::Vector2& posIndex) const {
  const int index = TileIndex(posIndex.x, posIndex.y);
  return index >= 0 && tileEmptyInfo[static_cast<size_t>(index)] == Tile::Free;
}

void NaturalMngr::SetEmptyTilePosition(const engine::Vector2& posIndex, bool fill) {
  const int index = TileIndex(posIndex.x, posIndex.y);
  // Points off the field are ignored, and a None cell keeps its state, so freeing a place without
  // ground cannot make it usable.
  if (index < 0 || tileEmptyInfo[static_cast<size_t>(index)] == Tile::None) return;
  tileEmptyInfo[static_cast<size_t>(index)] = fill ? Tile::Filled : Tile::Free;
}

Vector3 NaturalMngr::PlayerPosition() const {
  // Without a player the origin stands in, and the searches then keep their distance from there.
  return DV && DV->playerTr ? DV->playerTr->position() : Vector3(0.0f);
}

bool NaturalMngr::HomeSet() const {
  const HomeSystem* home = DV ? DV->homeSystem : nullptr;
  // A home counts when its object exists and its flag is shown; callers rely on true also meaning
  // that DV and homeSystem are not null.
  return home && home->homeOBJ && home->homeFlag.IsShown();
}

std::optional<Vector3> NaturalMngr::SearchPosFarPC() const {
  const Vector3 player = PlayerPosition();
  std::optional<Vector3> home;
  if (HomeSet()) home = DV->homeSystem->GetHomePosition();
  const int m = mapSize;
  auto draw = [m] {
    const int x = Random::Range(-m, m);
    const int z = Random::Range(-m, m);
    return std::pair{x, z};
  };
  auto fits = [&](int x, int z) {
    const Vector3 p(static_cast<float>(x), 0, static_cast<float>(z));
    if (!CheckEmptyTilePosition(p.x, p.z)) return false;
    // Squared distances: the tile must lie more than 10 units from the player, and a tile at
    // exactly 10 is refused. The limit of 80 for the home is about 8.9 units.
    if (SquaredDistance(player, p) <= 100) return false;
    return !home || SquaredDistance(*home, p) > 80;
  };
  // The search gets the draw, the test and the bounds, and an empty result is passed on, so
  // callers must check before they place something.
  const auto found = TileSearch(draw, fits, -m, m, -m, m);
  if (!found) engine::Log::Warning("NaturalMngr: no free tile lies far from the player; nothing is placed");
  return found;
}

std::optional<Vector3> NaturalMngr::CheckEmpty() const {
  const Vector3 player = PlayerPosition();
  const int px = engine::RoundToInt(player.x), pz = engine::RoundToInt(player.z);
  const int m = mapSize;
  auto draw = [m] {
    const int x = Random::Range(-m, m);
    const int z = Random::Range(-m, m);
    return std::pair{x, z};
  };
  auto fits = [&](int x, int z) {
    // The player's own tile may be free in the map, as the map does not record where the player
    // stands.
    if (x == px && z == pz) return false;
    return CheckEmptyTilePosition(static_cast<float>(x), static_cast<float>(z));
  };
  const auto found = TileSearch(draw, fits, -m, m, -m, m);
  if (!found) engine::Log::Warning("NaturalMngr: no free tile is left on the field; nothing is placed");
  return found;
}

std::optional<Vector3> NaturalMngr::SearchEmptyPosEdgeMap() const {
  const int m = DV && DV->balanceMngr ? DV->balanceMngr->mapSize : mapSize;
  // With mapSize 50 and a gap of 5, lo is -47, hi is 47 and inner is 42. The band then covers 42
  // to 46 on either side, and the margin of 3 keeps results off the very edge.
  const int lo = 3 - m, hi = m - 3, inner = m - 3 - caveSpawnEdgeGap;
  const Vector3 player = PlayerPosition();
  auto draw = [=] {
    int x = 0, z = 0;
    // Tosses for the axis that lies in the band, then for its side; the other coordinate is free
    // along the whole edge.
    if (Random::Range(0, 101) < 50) {
      const int a = Random::Range(inner, hi);
      x = Random::Range(0, 101) < 50 ? a : -a;
      z = Random::Range(lo, hi);
    } else {
      x = Random::Range(lo, hi);
      const int a = Random::Range(inner, hi);
      z = Random::Range(0, 101) < 50 ? a : -a;
    }
    return std::pair{x, z};
  };
  // Matches the draws above: inner is included and hi left out, on both signs. Without this test
  // the scan could return a tile in the middle of the field.
  auto inBand = [=](int v) { return std::abs(v) >= inner && std::abs(v) < hi; };
  auto fits = [&](int x, int z) {
    if (SquaredDistance(player, Vector3(static_cast<float>(x), 0, static_cast<float>(z))) <= 100) return false;
    return ConfirmAroundEmpty(x, z);
  };
  // The scan keeps to the draws' shape: one coordinate in the edge band.
  auto fitsInBand = [&](int x, int z) { return (inBand(x) || inBand(z)) && fits(x, z); };
  return TileSearch(draw, fitsInBand, lo, hi, lo, hi);
}

// Asks for six free tiles, three along x and two along z from the given point: for (10, 20) that
// is x 9 to 11 and z 20 to 21. A tile off the field counts as not free.
bool NaturalMngr::ConfirmAroundEmpty(int xPos, int zPos) const {
  for (int x = xPos - 1; x <= xPos + 1; ++x)
    for (int z = zPos; z <= zPos + 1; ++z)
      if (!CheckEmptyTilePosition(static_cast<float>(x), static_cast<float>(z))) return false;
  return true;
}

}  // namespace dv
