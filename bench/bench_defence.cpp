// Cost of a base's defence at night: 30 towers of the four kinds, 10 traps and 3
// working skill towers, with 200 creatures walking to and fro across their ranges
// and the projectiles they draw. The frame with the defence at work is set against
// the same frame with the defence's components switched off (their trigger
// volumes still meet the creatures, so the physics of the contacts is in both),
// and with its parts hidden altogether (no volumes either). The first difference
// is the defence's own work: its routines, scans, hits and projectiles; the
// second adds the contacts of its volumes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchFolder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/defence/SkillTowerBase.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/player/PlayerCtrl.h"
#include "game/scenes/Scenes.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kWalkers = 200;

// A creature that walks along x between -span and span at its own pace and never dies.
class Walker : public Behaviour {
 public:
  Vector3 origin{0.0f};
  float span = 14, pace = 2, phase = 0;
  void Update() override {
    phase += Time::deltaTime * pace / span;
    transform().SetPosition(origin + Vector3(std::sin(phase) * span, 0, 0));
  }
};

void Walkers(const Vector3& centre) {
  for (int i = 0; i < kWalkers; ++i) {
    GameObject* go = GameObject::Create("Walker");
    go->SetTag("Creature");
    go->SetLayer(dv::kCreatureLayer);
    auto* body = go->AddComponent<SphereCollider>();
    body->SetRadius(0.4f);
    body->SetCenter({0, 0.5f, 0});
    go->AddComponent<dv::CreatureBase>()->hp = 1e12f;
    auto* walk = go->AddComponent<Walker>();
    walk->origin = centre + Vector3(0, 0, -12.0f + 24.0f * static_cast<float>(i) / kWalkers);
    walk->pace = 1.5f + static_cast<float>(i % 7) * 0.2f;
    walk->phase = static_cast<float>(i) * 0.37f;
  }
}

struct Base {
  std::vector<dv::BuildItem*> structures;
  std::vector<dv::SkillTowerBase*> skills;
};

// The base around the player: a row of each kind of tower, the traps between them
// and the three skill towers, all within 16 of the player so their sounds play.
Base Build(const Vector3& p) {
  dv::BuildMngr& builder = *dv::BuildMngr::instance;
  builder.maxElec = 1e9f;
  Base base;
  auto place = [&](int id, float dx, float dz) {
    if (dv::BuildItem* made = builder.CreateBuildObjPool(id, {std::round(p.x) + dx, 0, std::round(p.z) + dz}))
      base.structures.push_back(made);
  };
  const int towers[] = {66, 72, 147, 150};
  for (int i = 0; i < 30; ++i) place(towers[i % 4], -12.0f + 4.0f * static_cast<float>(i % 7), -10.0f + 4.0f * static_cast<float>(i / 7));
  for (int i = 0; i < 10; ++i) place(i % 2 ? 153 : 81, -10.0f + 2.0f * static_cast<float>(i), 1);
  for (int id : {78, 79, 80}) place(id, static_cast<float>(id - 79) * 3, 3);
  FrameLoop::StepFrames(1, kFrame);
  for (dv::BuildItem* s : base.structures)
    if (auto* skill = s->GetComponentInChildren<dv::SkillTowerBase>()) base.skills.push_back(skill);
  return base;
}

enum class Defence { AtWork, Off, Hidden };

void DefenceNight(benchmark::State& state, Defence defence) {
  const bool defenceAtWork = defence == Defence::AtWork;
  dvbench::Folder folder;
  FrameLoop::ResetAll();
  Random::InitState(5);
  PlayerPrefs::SetInt("LoadLevel", 0);
  PlayerPrefs::SetInt("BGLevel", 0);
  dv::RegisterScenes();
  dv::StartGame(0);
  FrameLoop::StepSeconds(5, kFrame);
  dv::GameMngr& game = *dv::GameMngr::instance;
  game.DV->playerCtrl->noDamage = true;
  const Vector3 p = game.DV->playerTr->position();
  Base base = Build(p);
  Walkers(p);
  for (dv::BuildItem* s : base.structures)
    for (const char* part : {"CenterObj", "TrapVolume"})
      if (Transform* t = s->transform().Find(part)) {
        if (defence == Defence::Hidden) t->gameObject().SetActive(false);
        if (defence == Defence::Off)
          for (const auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !dynamic_cast<Collider*>(b)) b->SetEnabled(false);
      }
  // Let the projectiles' pools grow to what the night needs.
  FrameLoop::StepSeconds(3, kFrame);
  int frames = 0;
  for (auto _ : state) {
    // The skill towers are cast again as soon as they can be: three always work
    // half of the time, as a player pressing them would have them.
    if (defenceAtWork && ++frames % 30 == 0)
      for (dv::SkillTowerBase* skill : base.skills) skill->CastSkill();
    FrameLoop::StepFrames(1, kFrame);
  }
  state.counters["structures"] = static_cast<double>(base.structures.size());
}
void BM_DefenceNightFrameAtWork(benchmark::State& state) { DefenceNight(state, Defence::AtWork); }
void BM_DefenceNightFrameSwitchedOff(benchmark::State& state) { DefenceNight(state, Defence::Off); }
void BM_DefenceNightFramePartsHidden(benchmark::State& state) { DefenceNight(state, Defence::Hidden); }
BENCHMARK(BM_DefenceNightFrameAtWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefenceNightFrameSwitchedOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefenceNightFramePartsHidden)->Unit(benchmark::kMicrosecond);

}  // namespace
