/*
 * Fills the animal pool once at world set-up, then moves, shows and hides those creatures.
 * FirstAllSetting needs the amounts, map size and parents from Awake; it makes the animals hidden,
 * files the ordinary ones in a list per visibility chunk, then loads the saved state or starts
 * fresh. A creature's place in its pool is its index, by which the respawn, chunk and boss code
 * find it. The tile searches can come back empty, so their callers keep the old place, fall back
 * or give up.
 */
#include "game/creatures/NPCMngr.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/building/Altar.h"
#include "game/building/BuildMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/data/CreatureDatabase.h"
#include "game/world/BossSystem.h"
#include "game/world/NaturalMngr.h"
#include "game/world/OptimizeTileMngr.h"
#include "game/world/PoolParent.h"
#include "game/world/TileSearch.h"

namespace dv {
namespace {

using engine::Random;
using engine::Vector3;
using Type = Creature::CreatureType;

// The ring of offsets around the player that creatures are brought to.
constexpr std::array<std::array<int, 2>, 8> kRing = {
    {{0, -15}, {16, -11}, {20, 0}, {16, 11}, {0, 15}, {-16, 11}, {-20, 0}, {-16, -11}}};
constexpr int kStarVanishEffect = 30;
// The saved unicorn position that means "not out".
const Vector3 kNoUnicorn(1, 1, 1);

OptimizeTileMngr* Chunks(const DVSystem* DV) { return DV ? DV->optiTileMngr : nullptr; }

}  // namespace

void NPCMngr::Awake() {
  if (!instance) BindInstance(instance);
  DV = engine::OnTagged<DVSystem>("GameManager");
  crtDatabase = GetComponent<CreatureDatabase>();
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = &player->transform();
  if (const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr) {
    animalAmount = balance->animalAmount;
    zombieAmount = balance->zombieAmount;
    mapSize = balance->mapSize;
    const GameMngr* game = GameMngr::instance;
    if (game && !game->defaultGame) {
      unicornSpawnPer = CustomUnicornPer(balance->dayTimeSec + balance->nightSec);
    } else {
      unicornSpawnPer = 30;
    }
  }
  aniGenTime = 20;
  mobSpawnTime = 0.5f;
  mobGenTime = 3;
  limitDis = kRing;
  PoolParent(animalParentObj, "Animals", transform());
  PoolParent(zombieParentObj, "Zombies", transform());
  PoolParent(mobParentObj, "Monsters", transform());
  PoolParent(factionParentObj, "Factions", transform());
  PoolParent(caveMobParentObj, "CaveMonsters", transform());
}

Vector3 NPCMngr::PlayerPosition() const { return playerTr ? playerTr->position() : Vector3(0.0f); }

bool NPCMngr::AppearZombie() const { return DV && DV->balanceMngr && DV->balanceMngr->appearZombie; }
bool NPCMngr::PowerUp() const { return DV && DV->balanceMngr && DV->balanceMngr->zombiePowerUp; }
float NPCMngr::FirstZombiePowerPer() const {
  return DV && DV->balanceMngr ? DV->balanceMngr->firstZombiePowerPer : 1.0f;
}

// ---- the set-up ----

void NPCMngr::FirstAllSetting() {
  OptimizeTileMngr* chunks = Chunks(DV);
  // One empty list per chunk, in the order of allOptiTiles, so one index serves both. It must be
  // sized before the first AddAnimalObj, which files an animal only when its list exists.
  animalOptiList.assign(chunks ? chunks->allOptiTiles.size() : 0, {});
  for (const BalanceMngr::CreatureCount& row : animalAmount)
    for (int i = 0; i < row.count; ++i) AddAnimalObj(row.creatureID);
  if (DV && DV->balanceMngr) AddAnimalObj(DV->balanceMngr->fieldBossID);
  AddAnimalObj(kGoldPigID);
  AddAnimalObj(kUnicornID);

  // By now the lists are filled, which matters because ShowOptimizeTileNPC shows just the animals
  // listed at the time of the call.
  if (chunks) chunks->FirstVisibleTiles();
  if (AppearZombie()) CreateFirstZombieObj();
  StartRoutine("WaitAndSpawnGoldPig", WaitAndSpawnGoldPig());

  GameMngr* game = GameMngr::instance;
  if (game && game->loadLevel) {
    LoadAll();
    if (game->isNight && game->dayCount > 0) SpawnZBCoroutineStart();
  } else {
    CreateFactionObj();
    zombiePowerPer = FirstZombiePowerPer();
  }
  const NaturalMngr* field = NaturalMngr::instance;
  if (const engine::GameObject* flag = field ? field->factionFlagObj.Get() : nullptr; flag && flag->activeSelf())
    AllSpawnFaction(flag->transform().position());
}

// ---- making creatures ----

CreatureBase* NPCMngr::MakeCreature(int id, const Vector3& at, engine::Transform* parent,
                                    std::vector<CreatureBase*>& pool, bool shown) {
  if (!crtDatabase || id < 0 || static_cast<size_t>(id) >= crtDatabase->creatures.size()) {
    engine::Log::Warning("NPCMngr: no creature " + std::to_string(id) + " in the table; none is made");
    return nullptr;
  }
  const Creature& row = crtDatabase->creatures[static_cast<size_t>(id)];
  CreatureBase* made = nullptr;
  {
    // The row and the slot are in place before the creature's first Awake and OnEnable.
    engine::ConstructionBatch batch;
    engine::GameObject* go =
        engine::Resources::Instantiate(row.creatureModel, at, engine::QuaternionIdentity(), parent);
    made = go ? go->GetComponent<CreatureBase>() : nullptr;
    if (!made) {
      if (go) engine::Destroy(go);
      engine::Log::Warning("NPCMngr: the model of creature " + std::to_string(id) + " has no creature on it");
      return nullptr;
    }
    made->creature = row;
    // The size before the push is the new creature's own position: 0 for the first, 1 for the
    // next. Lookups by index rely on it, so entries must not be removed or reordered.
    made->index = static_cast<int>(pool.size());
    pool.push_back(made);
    if (!shown) go->SetActive(false);
  }
  return made;
}

void NPCMngr::MoveTo(CreatureBase& creature, const Vector3& at) {
  // A hidden agent is off the grid's books: the placement is the transform's, and
  // the agent takes its place on the grid when it is shown.
  engine::NavAgent* agent = creature.agent;
  // Warp is tried just on an active agent; a missing agent, a hidden one or a refused Warp ends in
  // setting the transform.
  if (!agent || !agent->isActiveAndEnabled() || !agent->Warp(at)) creature.transform().SetPosition(at);
}

int NPCMngr::ChunkListOf(const Vector3& at) const {
  const OptimizeTileMngr* chunks = Chunks(DV);
  return chunks ? chunks->IndexOfChunk(chunks->ChunkOf(at)) : -1;
}

CreatureBase* NPCMngr::AddAnimalObj(int id) {
  // The table is read here before MakeCreature has checked the id, hence the bounds test. A row
  // with firstPcAtk set starts more than 10 units from the player.
  const bool farFromPlayer =
      crtDatabase && id >= 0 && static_cast<size_t>(id) < crtDatabase->creatures.size() &&
      crtDatabase->creatures[static_cast<size_t>(id)].firstPcAtk;
  const auto found = farFromPlayer ? SearchPosFarPC() : SearchEmptyPos();
  // A field with no free tile still gets its animal, at the middle; it moves on its first walk.
  CreatureBase* animal = MakeCreature(id, found.value_or(Vector3(0.0f)), animalParentObj, animalObjPool, false);
  if (!animal) return nullptr;
  // The three special kinds are remembered by index, where a second of a kind would replace the
  // first. Others join the list of the chunk they stand in, or none outside the chunks.
  switch (animal->creature.creatureType) {
    case Type::FieldBoss: fieldBossIndex = animal->index; break;
    case Type::GoldPig: goldPigIndex = animal->index; break;
    case Type::Unicorn: unicornIndex = animal->index; break;
    default: {
      const int list = ChunkListOf(animal->transform().position());
      if (list >= 0 && static_cast<size_t>(list) < animalOptiList.size()) {
        animalOptiList[static_cast<size_t>(list)].push_back(animal);
        animal->optiTileListIndex = list;
      }
    }
  }
  return animal;
}

// ---- the searches ----

std::optional<Vector3> NPCMngr::SearchPosFarPC() const {
  const NaturalMngr* field = NaturalMngr::instance;
  if (!field) return std::nullopt;
  const Vector3 player = PlayerPosition();
  const int m = mapSize;
  auto draw = [m] {
    const int x = Random::Range(-m, m);
    const int z = Random::Range(-m, m);
    return std::pair{x, z};
  };
  // The distance is compared squared, so 100 means 10 units. With the player at the origin, tile
  // (6, 8) gives 36 + 64 = 100 and is refused, while (7, 8) gives 113 and passes if it is empty.
  auto fits = [&](int x, int z) {
    const Vector3 p(static_cast<float>(x), 0, static_cast<float>(z));
    return field->CheckEmptyTilePosition(p.x, p.z) && SquaredDistance(player, p) > 100;
  };
  return TileSearch(draw, fits, -m, m, -m, m);
}

std::optional<Vector3> NPCMngr::SearchEmptyPos() const {
  const NaturalMngr* field = NaturalMngr::instance;
  if (!field) return std::nullopt;
  const int m = mapSize;
  auto draw = [m] {
    const int x = Random::Range(-m, m);
    const int z = Random::Range(-m, m);
    return std::pair{x, z};
  };
  auto fits = [&](int x, int z) { return field->CheckEmptyTilePosition(static_cast<float>(x), static_cast<float>(z)); };
  return TileSearch(draw, fits, -m, m, -m, m);
}

std::optional<Vector3> NPCMngr::SearchEmptyPos(const Vector3& curPos, int dis) const {
  const NaturalMngr* field = NaturalMngr::instance;
  if (!field) return std::nullopt;
  const int m = mapSize;
  // The casts cut toward zero, so 12.7 becomes 12 and -12.7 becomes -12. The area is a square of
  // half-width dis about that tile, and its corners lie farther off than dis.
  const int cx = static_cast<int>(curPos.x), cz = static_cast<int>(curPos.z);
  auto draw = [=] {
    const int x = cx + Random::Range(-dis, dis);
    const int z = cz + Random::Range(-dis, dis);
    return std::pair{x, z};
  };
  // A draw near the border can leave the map, so that is tested first. With mapSize 50, cx 48 and
  // dis 5, x = 49 may pass, while 50 and 53 are refused.
  auto fits = [&](int x, int z) {
    return -m < x && x < m && -m < z && z < m &&
           field->CheckEmptyTilePosition(static_cast<float>(x), static_cast<float>(z));
  };
  return TileSearch(draw, fits, cx - dis, cx + dis, cz - dis, cz + dis);
}

Vector3 NPCMngr::SearchPosNearPC() const {
  const Vector3 p = PlayerPosition();
  const float m = static_cast<float>(mapSize);
  // The start is random, and the loop goes round the ring to the first point inside the map. With
  // mapSize 50, the player at (40, 0) and s = 1, the points with x 56, 60 and 56 fall outside and
  // (40, 15) is taken.
  const int s = Random::Range(0, 8);
  for (int k = 0; k < 8; ++k) {
    const auto& offset = limitDis[static_cast<size_t>((s + k) % 8)];
    const float x = p.x + static_cast<float>(offset[0]);
    const float z = p.z + static_cast<float>(offset[1]);
    if (-m < x && x < m && -m < z && z < m) return {x, 0, z};
  }
  // Reached when the eight points are all outside; this one is not tested against the map.
  return {p.x, 0, p.z + 10};
}

// ---- animals and their chunks ----

void NPCMngr::SpawnAnimalObj(int index) { StartRoutine("SpawnAnimal", SpawnAnimal(index)); }

engine::Routine NPCMngr::SpawnAnimal(int index) {
  co_await engine::Seconds{aniGenTime};
  if (index < 0 || static_cast<size_t>(index) >= animalObjPool.size()) co_return;
  CreatureBase& animal = *animalObjPool[static_cast<size_t>(index)];
  // Set even if the animal stays hidden below: ShowOptimizeTileNPC brings out just the live ones
  // when the chunk turns visible.
  animal.isLive = true;
  // With no free tile far from the player it comes back where it fell.
  if (const auto at = SearchPosFarPC()) MoveTo(animal, *at);
  const GameMngr* game = GameMngr::instance;
  // CheckCurOptimizeTile comes first because it also files the animal under its new chunk. With
  // the zone tested first, a return during a cave visit would leave it in the old list.
  if (CheckCurOptimizeTile(index) && !(game && game->curZone == GameMngr::Zone::Cave))
    animal.gameObject().SetActive(true);
}

// Answers whether the animal may be shown where it stands, and refiles it on the way. An index
// outside the pool, or a place outside the chunks, counts as visible.
bool NPCMngr::CheckCurOptimizeTile(int index) {
  if (index < 0 || static_cast<size_t>(index) >= animalObjPool.size()) return true;
  const OptimizeTileMngr* chunks = Chunks(DV);
  CreatureBase* animal = animalObjPool[static_cast<size_t>(index)];
  // The field boss, the gold pig and the unicorn are in no chunk list.
  if (animal->creature.creatureType != Type::Animal) return true;
  const int list = ChunkListOf(animal->transform().position());
  if (!chunks || list < 0 || static_cast<size_t>(list) >= animalOptiList.size()) return true;
  // An animal that went from chunk 3 to chunk 5 leaves list 3 before it joins list 5, so it stands
  // in one list at a time.
  if (list != animal->optiTileListIndex) {
    if (animal->optiTileListIndex >= 0 && static_cast<size_t>(animal->optiTileListIndex) < animalOptiList.size())
      std::erase(animalOptiList[static_cast<size_t>(animal->optiTileListIndex)], animal);
    animalOptiList[static_cast<size_t>(list)].push_back(animal);
    animal->optiTileListIndex = list;
  }
  return chunks->allOptiTiles[static_cast<size_t>(list)].visible;
}

void NPCMngr::ShowOptimizeTileNPC(bool show, int index) {
  if (index < 0 || static_cast<size_t>(index) >= animalOptiList.size()) return;
  // A copy: showing an animal may move it to another list at once.
  const std::vector<CreatureBase*> list = animalOptiList[static_cast<size_t>(index)];
  for (CreatureBase* animal : list) {
    engine::GameObject& go = animal->gameObject();
    // Showing skips animals that are not live, which wait for SpawnAnimal. Hiding takes just the
    // idle ones, so an animal in another state stays active in a hidden chunk.
    if (show) {
      if (!go.activeSelf() && animal->isLive) go.SetActive(true);
    } else if (go.activeSelf() && animal->creatureState == CreatureBase::CreatureState::Idle) {
      go.SetActive(false);
    }
  }
}

// ---- the three special animals ----

engine::Transform* NPCMngr::SpawnFieldBoss() {
  if (fieldBossIndex < 0) return nullptr;
  CreatureBase& boss = *animalObjPool[static_cast<size_t>(fieldBossIndex)];
  // The move comes before the boss is shown. With no free tile far from the player it appears
  // where it last stood.
  if (const auto at = SearchPosFarPC()) MoveTo(boss, *at);
  boss.gameObject().SetActive(true);
  return &boss.transform();
}

void NPCMngr::DeathFieldBoss() {
  // BossSystem is told before the save is asked for, because SaveAll takes calledBoss from it.
  if (BossSystem::instance) BossSystem::instance->DeathBoss();
  if (GameMngr::instance) GameMngr::instance->CallSaveGame({});
}

void NPCMngr::ForceDestroyBoss() {
  if (fieldBossIndex < 0) return;
  CreatureBase& boss = *animalObjPool[static_cast<size_t>(fieldBossIndex)];
  CreatureFeedback::Effect(kStarVanishEffect, boss.transform());
  boss.gameObject().SetActive(false);
}

engine::Routine NPCMngr::WaitAndSpawnGoldPig() {
  co_await engine::Seconds{Random::Range(nextGoldPigTime.x, nextGoldPigTime.y)};
  const GameMngr* game = GameMngr::instance;
  if (!game || !game->isPlay || goldPigIndex < 0) co_return;
  CreatureBase& pig = *animalObjPool[static_cast<size_t>(goldPigIndex)];
  if (const auto at = SearchEmptyPos()) MoveTo(pig, *at);
  pig.gameObject().SetActive(true);
}

void NPCMngr::DeathGoldPig() { StartRoutine("WaitAndSpawnGoldPig", WaitAndSpawnGoldPig()); }

// Longer days give a higher chance, and a limit belongs to the step above it: 199 seconds give 25,
// 200 give 27, 280 give 30 and 450 give 35.
int NPCMngr::CustomUnicornPer(int dayAndNightSeconds) {
  if (dayAndNightSeconds < 200) return 25;
  if (dayAndNightSeconds < 280) return 27;
  if (dayAndNightSeconds < 450) return 30;
  return 35;
}

bool NPCMngr::IsUnicornOut() const {
  return unicornIndex >= 0 && animalObjPool[static_cast<size_t>(unicornIndex)]->gameObject().activeSelf();
}

void NPCMngr::SpawnUnicorn() {
  const GameMngr* game = GameMngr::instance;
  if (unicornIndex < 0 || !game || !game->isPlay) return;
  CreatureBase& unicorn = *animalObjPool[static_cast<size_t>(unicornIndex)];
  if (unicorn.gameObject().activeSelf()) return;
  // The draw runs from 0 to 100, so a chance of 30 is met by the 30 values 0 to 29 out of 101.
  if (Random::Range(0, 101) >= unicornSpawnPer) return;
  const auto at = SearchPosFarPC();
  // Unlike the field boss, the unicorn stays hidden when no tile is found.
  if (!at) return;
  MoveTo(unicorn, *at);
  unicorn.gameObject().SetActive(true);
}

void NPCMngr::AddScore(int /*score*/) {
  // The coin icon comes with the interface's counters.
}

// ---- saving ----

void NPCMngr::SaveAll() {
  GameMngr* game = GameMngr::instance;
  if (!game || !game->REFSaveData) return;
  SaveData& record = *game->REFSaveData;
  record.calledBoss = BossSystem::instance && BossSystem::instance->calledBoss;
  // bossPos keeps its old value when no boss is called; LoadAll reads it just when calledBoss is
  // set.
  if (record.calledBoss && fieldBossIndex >= 0)
    record.bossPos = animalObjPool[static_cast<size_t>(fieldBossIndex)]->transform().position();
  record.unicornPos = kNoUnicorn;
  if (unicornIndex >= 0) {
    const CreatureBase& unicorn = *animalObjPool[static_cast<size_t>(unicornIndex)];
    if (unicorn.gameObject().activeSelf()) record.unicornPos = unicorn.transform().position();
  }
}

namespace {

// A saved place is outside input: it must be a finite point on the field.
bool OnTheField(const Vector3& at, int mapSize) {
  // The borders count as on the field: with mapSize 50, x = 50 passes and 50.5 does not. y must
  // just be finite.
  const float m = static_cast<float>(mapSize);
  return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && -m <= at.x && at.x <= m &&
         -m <= at.z && at.z <= m;
}

}  // namespace

void NPCMngr::LoadAll() {
  GameMngr* game = GameMngr::instance;
  if (!game || !game->REFSaveData) return;
  const SaveData& record = *game->REFSaveData;
  LoadFaction(record);
  if (record.calledBoss && fieldBossIndex >= 0) {
    Vector3 at = record.bossPos;
    // The record says the boss was called, so a bad position is replaced and the boss still comes,
    // at the origin if no far tile is free.
    if (!OnTheField(at, mapSize)) {
      engine::Log::Warning("NPCMngr: the saved field boss stands off the field; it is placed anew");
      at = SearchPosFarPC().value_or(Vector3(0.0f));
    }
    CreatureBase& boss = *animalObjPool[static_cast<size_t>(fieldBossIndex)];
    MoveTo(boss, at);
    boss.gameObject().SetActive(true);
    if (BossSystem* bosses = BossSystem::instance) {
      // Restored so that the next SaveAll, which copies this flag, keeps the boss in the record.
      bosses->calledBoss = true;
      if (engine::GameObject* dark = bosses->darkScreen.Get()) dark->SetActive(true);
      const int altar = record.altarIndex;
      const BuildMngr* builds = BuildMngr::instance;
      if (altar != -1) {
        // Only a standing altar serves: another structure named by a damaged save
        // would be hidden by the boss's time-out and destroyed by its death.
        engine::GameObject* named = builds && altar >= 0 && static_cast<size_t>(altar) < builds->buildObjPool.size()
                                        ? builds->buildObjPool[static_cast<size_t>(altar)].Get()
                                        : nullptr;
        if (named && named->activeSelf() && named->GetComponent<Altar>())
          bosses->curAltarObj = named;
        else
          engine::Log::Warning("NPCMngr: the saved altar " + std::to_string(altar) +
                               " is no altar; the boss has none");
      }
    }
  }
  float power = FirstZombiePowerPer();
  // Whole steps by integer division: with powerUpDate 5 and powerUpValue 0.15, day 12 gives 11 / 5
  // = 2 steps and adds 0.30, while day 5 still adds nothing. ZombiePowerUp uses the same sum, so a
  // loaded game matches a continued one.
  if (PowerUp()) power += powerUpValue * static_cast<float>((game->dayCount - 1) / powerUpDate);
  zombiePowerPer = power;
  if (record.unicornPos != kNoUnicorn && unicornIndex >= 0) {
    // An off-field unicorn is dropped, not placed anew like the boss; it stays hidden, so
    // SpawnUnicorn can still roll for it.
    if (OnTheField(record.unicornPos, mapSize)) {
      CreatureBase& unicorn = *animalObjPool[static_cast<size_t>(unicornIndex)];
      MoveTo(unicorn, record.unicornPos);
      unicorn.gameObject().SetActive(true);
    } else {
      engine::Log::Warning("NPCMngr: the saved unicorn stands off the field; it is not brought back");
    }
  }
}


}  // namespace dv
