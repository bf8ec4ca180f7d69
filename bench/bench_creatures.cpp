// Cost of the creatures on a Lava night: the animals of the level and 200 zombies
// around a player walled in by a ring of structures, 1,000 structures in all.
// The frame with the creatures out is set against the same frame with every
// creature hidden, so the difference is the creatures' own work (their routines,
// agents, clips and searches). The set-up is the creature manager's part of the
// world build: the animal and zombie pools.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "BenchGame.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/AnimalCtrl_Bushman.h"
#include "game/creatures/AnimalCtrl_CaveBossBaby.h"
#include "game/creatures/CaveBoss_Dragon.h"
#include "game/creatures/CaveBoss_Spider.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/NPCMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/scenes/Scenes.h"
#include "game/world/CaveMngr.h"
#include "game/world/NaturalMngr.h"

using namespace engine;

namespace {

constexpr int kLava = 3;
constexpr int kStructures = 1000;
constexpr int kZombies = 200;
constexpr float kFrame = 1.0f / 60.0f;

using dvbench::Folder;

// A new Lava game whose scenes are made and started, all but the world build.
dv::NaturalMngr* LavaWithoutItsWorld() {
  FrameLoop::ResetAll();
  Random::InitState(11);
  PlayerPrefs::SetInt("LoadLevel", 0);
  PlayerPrefs::SetInt("BGLevel", kLava);
  dv::RegisterScenes();
  dv::StartGame(kLava);
  dv::NaturalMngr* natural = dv::NaturalMngr::instance;
  natural->SetEnabled(false);
  FrameLoop::StepFrames(1, kFrame);
  return natural;
}

void Structure(const Vector3& at) {
  GameObject* wall = GameObject::Create("Wall");
  wall->SetTag("Structure");
  wall->SetLayer(23);
  wall->transform().SetPosition(at);
  auto* box = wall->AddComponent<BoxCollider>();
  box->SetSize({1, 2, 1});
  box->SetCenter({0, 1, 0});
  auto* obstacle = wall->AddComponent<NavObstacle>();
  obstacle->SetSize({1, 2, 1});
  obstacle->SetCenter({0, 1, 0});
  auto* item = wall->AddComponent<dv::BuildItem>();
  item->buildType = dv::BuildItem::BuildType::Wall;
  item->hp = 1e9f;  // the walls stand for the whole measurement
  item->buildIndex = static_cast<int>(dv::BuildMngr::instance->buildObjPool.size());
  dv::BuildMngr::instance->buildObjPool.emplace_back(wall);
  if (dv::NaturalMngr::instance) dv::NaturalMngr::instance->SetEmptyTilePosition(at.x, at.z, true);
}

// The night: the player walled in at the middle, the rest of the structures on
// free tiles, the animals of the level out and 200 zombies near the player.
void LavaNight() {
  dv::NaturalMngr* natural = LavaWithoutItsWorld();
  natural->Start();
  dv::GameMngr& game = *dv::GameMngr::instance;
  dv::PlayerCtrl& player = *game.DV->playerCtrl;
  player.noDamage = true;
  const Vector3 p = game.DV->playerTr->position();
  int made = 0;
  for (int dx = -3; dx <= 3; ++dx)
    for (int dz = -3; dz <= 3; ++dz)
      if (std::abs(dx) == 3 || std::abs(dz) == 3) {
        Structure({std::round(p.x) + dx, 0, std::round(p.z) + dz});
        ++made;
      }
  while (made < kStructures)
    if (const auto at = natural->CheckEmpty()) {
      Structure(*at);
      ++made;
    }
  dv::NPCMngr& npc = *dv::NPCMngr::instance;
  const int ids[] = {17, 18, 19, 20};
  while (static_cast<int>(npc.zombieScriptPool.size()) < kZombies)
    npc.AddZombieObj(ids[npc.zombieScriptPool.size() % 4]);
  game.isNight = true;
  for (dv::CreatureBase* zombie : npc.zombieScriptPool) {
    zombie->transform().SetPosition(npc.SearchPosNearPC());
    zombie->gameObject().SetActive(true);
  }
  for (dv::CreatureBase* animal : npc.animalObjPool)
    if (animal->creature.creatureType == dv::Creature::CreatureType::Animal) animal->gameObject().SetActive(true);
  // Let the paths settle before measuring.
  FrameLoop::StepFrames(120, kFrame);
}

int Shown(const dv::NPCMngr& npc) {
  int shown = 0;
  for (const auto* c : npc.animalObjPool) shown += c->gameObject().activeSelf() ? 1 : 0;
  for (const auto* c : npc.zombieScriptPool) shown += c->gameObject().activeSelf() ? 1 : 0;
  return shown;
}

void NightFrame(benchmark::State& state, bool creaturesOut) {
  Folder folder;
  LavaNight();
  dv::NPCMngr& npc = *dv::NPCMngr::instance;
  if (!creaturesOut) {
    npc.StopAllRoutines();
    for (auto* c : npc.animalObjPool) c->gameObject().SetActive(false);
    for (auto* c : npc.zombieScriptPool) c->gameObject().SetActive(false);
    FrameLoop::StepFrames(2, kFrame);
  }
  for (auto _ : state) FrameLoop::StepFrames(1, kFrame);
  state.counters["creaturesShown"] = static_cast<double>(Shown(npc));
}
void BM_LavaNightFrameWithCreatures(benchmark::State& state) { NightFrame(state, true); }
void BM_LavaNightFrameCreaturesHidden(benchmark::State& state) { NightFrame(state, false); }
BENCHMARK(BM_LavaNightFrameWithCreatures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LavaNightFrameCreaturesHidden)->Unit(benchmark::kMicrosecond);

// The creature manager's share of the world build on Lava: the animal pool with
// the three special ones, the first chunks and the zombie pool.
void BM_CreatureSetUp(benchmark::State& state) {
  Folder folder;
  size_t creatures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dv::NaturalMngr* natural = LavaWithoutItsWorld();
    dv::NPCMngr* npc = dv::NPCMngr::instance;
    dv::NPCMngr::instance = nullptr;  // the field alone first
    natural->Start();
    dv::NPCMngr::instance = npc;
    state.ResumeTiming();
    npc->FirstAllSetting();
    creatures = npc->animalObjPool.size() + npc->zombieScriptPool.size();
  }
  state.counters["creatures"] = static_cast<double>(creatures);
}
BENCHMARK(BM_CreatureSetUp)->Unit(benchmark::kMillisecond);

// The worst waypoint draw: a faction flag ringed by structures, so that every
// tile a warrior may walk to is taken; every draw fails and the fixed-order scan
// runs to its end.
void BM_WarriorWaypointAroundARingedFlag(benchmark::State& state) {
  Folder folder;
  dv::NaturalMngr* natural = LavaWithoutItsWorld();
  natural->Start();
  FrameLoop::StepFrames(1, kFrame);
  dv::NPCMngr& npc = *dv::NPCMngr::instance;
  GameObject* flag = natural->factionFlagObj.Get();
  if (!flag || npc.factionScripPool.empty()) {
    state.SkipWithError("the level has no flag or no warriors");
    return;
  }
  const Vector3 at = flag->transform().position();
  for (int dx = -6; dx <= 6; ++dx)
    for (int dz = -6; dz <= 6; ++dz) natural->SetEmptyTilePosition(std::round(at.x) + dx, std::round(at.z) + dz, true);
  const auto& warrior = *static_cast<dv::AnimalCtrl_Bushman*>(npc.factionScripPool.front());
  bool found = false;
  for (auto _ : state) {
    const auto waypoint = warrior.SearchEmptyPos();
    found = found || waypoint.has_value();
    benchmark::DoNotOptimize(waypoint);
  }
  if (found) state.SkipWithError("a free tile was left near the flag");
}
BENCHMARK(BM_WarriorWaypointAroundARingedFlag)->Unit(benchmark::kMicrosecond);

// ---- the cave fight ----
// The cave emptied of its own creatures, the player standing where it came in.
// The frame with the cave's creatures out is set against the same frame with
// them hidden: the difference is their work, their tornadoes included.

Vector3 CaveSpot(const dv::CaveMngr& cave, const Vector3& around, int reach) {
  const Vector3 at = cave.SearchEmptyPosInCaveLimitNumber(around, reach);
  return at == Vector3(0.0f) ? around : at;
}

dv::CaveMngr& EmptyCave() {
  dvbench::NewGame(0, 12);
  dv::GameMngr& game = *dv::GameMngr::instance;
  game.DV->playerCtrl->noDamage = true;
  game.DV->balanceMngr->caveMobPer = 0;
  dvbench::EnterCave();
  FrameLoop::StepSeconds(1, kFrame);
  dv::NPCMngr::instance->AllOffCaveMonsters();
  return *game.DV->caveMngr;
}

void CaveCreaturesHidden(benchmark::State& state) {
  dv::NPCMngr::instance->AllOffCaveMonsters();
  FrameLoop::StepFrames(2, kFrame);
  state.counters["caveCreaturesShown"] = 0;
}

int ShownInCave() {
  int shown = 0;
  for (const auto* c : dv::NPCMngr::instance->caveMobScriptPool) shown += c->gameObject().activeSelf() ? 1 : 0;
  return shown;
}

// The spider with 8 hatchlings and 60 mobs of the cave's kinds, all chasing the player.
void SpiderFightFrame(benchmark::State& state, bool creaturesOut) {
  dv::CaveMngr& cave = EmptyCave();
  dv::NPCMngr& npc = *dv::NPCMngr::instance;
  const Vector3 p = dv::GameMngr::instance->DV->playerTr->position();
  auto* spider = dynamic_cast<dv::CaveBoss_Spider*>(npc.ReturnOnCaveMonster(CaveSpot(cave, p, 5), 64));
  if (!spider) {
    state.SkipWithError("no spider");
    return;
  }
  FrameLoop::StepFrames(1, kFrame);
  spider->StartTracing();
  for (int i = 0; i < spider->babyMaxCount; ++i) {
    auto* baby = dynamic_cast<dv::AnimalCtrl_CaveBossBaby*>(npc.ReturnOnCaveMonster(CaveSpot(cave, p, 6), 67));
    spider->babyScripts.emplace_back(baby);
    baby->SetBaby(spider, spider->curWaypointTr->position());
  }
  for (int i = 0; i < 60; ++i) {
    dv::CreatureBase* mob = npc.ReturnOnCaveMonster(CaveSpot(cave, p, 8), 50 + i % 12);
    FrameLoop::StepFrames(1, kFrame);
    mob->StartTracing();
  }
  FrameLoop::StepSeconds(2, kFrame);
  if (creaturesOut)
    state.counters["caveCreaturesShown"] = ShownInCave();
  else
    CaveCreaturesHidden(state);
  for (auto _ : state) FrameLoop::StepFrames(1, kFrame);
}
void BM_CaveSpiderHatchlingsAndSixtyMobsFrame(benchmark::State& state) { SpiderFightFrame(state, true); }
void BM_CaveSpiderFrameCreaturesHidden(benchmark::State& state) { SpiderFightFrame(state, false); }
BENCHMARK(BM_CaveSpiderHatchlingsAndSixtyMobsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaveSpiderFrameCreaturesHidden)->Unit(benchmark::kMicrosecond);

// The dragon in its flight, looping on and sending out a tornado on every wing beat.
void BM_CaveDragonFlightFrame(benchmark::State& state) {
  dv::CaveMngr& cave = EmptyCave();
  const Vector3 p = dv::GameMngr::instance->DV->playerTr->position();
  auto* dragon = dynamic_cast<dv::CaveBoss_Dragon*>(dv::NPCMngr::instance->ReturnOnCaveMonster(CaveSpot(cave, p, 6), 65));
  if (!dragon) {
    state.SkipWithError("no dragon");
    return;
  }
  FrameLoop::StepFrames(1, kFrame);
  dragon->StartTracing();
  dragon->creatureState = dv::CreatureBase::CreatureState::Skill;
  dragon->animation->cullingType = AnimationCullingType::AlwaysAnimate;
  dragon->animation->CrossFade(dragon->skill_Ani[2], 0.01f);
  dragon->wingMaxCount = 1 << 30;  // it never lands
  FrameLoop::StepSeconds(8, kFrame);  // the tornadoes of a whole flight are out
  for (auto _ : state) FrameLoop::StepFrames(1, kFrame);
  state.counters["tornadoes"] = static_cast<double>(dragon->curWingCount);
}
BENCHMARK(BM_CaveDragonFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
