/*
 * Runs the weather as an endless cycle: a random dry wait, a draw between rain, snow and a meteor
 * shower, a random hold, then the end of rain or snow. The flags for rain, snow and shower tell
 * what is going on even while the player is away from the field. Pictures, sound and the extra
 * heat drain belong to the field alone, so they are switched again on a zone change, while the
 * filling of the water pools goes on in any zone. The pools are collected at the start, before a
 * save is loaded, because saving and loading match them by position.
 */
#include "game/core/WeatherMngr.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/Effects.h"
#include "engine/resources/Resources.h"
#include "game/building/BuildMngr.h"
#include "game/building/defence/Meteor.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/core/TimeMngr.h"
#include "game/core/save/SaveData.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/WaterAndIce.h"

namespace dv {
namespace {

// Multiplies the base heat drain while it snows in the field: a base of 2 becomes 7 per drain.
constexpr float kSnowHeatFactor = 3.5f;
constexpr float kSnowFillFactor = 0.3f;

void RainingSound(bool on) {
  if (SoundMngr::instance) SoundMngr::instance->OnRainingSound(on);
}

// Without a GameMngr the player counts as being in the field, so the weather still shows.
bool InField() { return !GameMngr::instance || GameMngr::instance->curZone == GameMngr::Zone::Field; }

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
  if (engine::GameObject* object = go.Get()) object->SetActive(show);
}

float Draw(const BalanceMngr::FloatRange& range) { return engine::Random::Range(range.min, range.max); }

struct NatureFx {
  const char* name;
  engine::Color color;
  float speed;
};
// The provider compares the requested name with these names exactly, without the "EffectNature/"
// prefix; an unlisted name gives no model.
constexpr NatureFx kNatureFx[] = {
    {"NatureFx_Grass", {0.55f, 0.8f, 0.35f, 0.8f}, 0.4f},
    {"NatureFx_Desert", {0.9f, 0.8f, 0.55f, 0.7f}, 1.2f},
    {"NatureFx_Winter", {1.0f, 1.0f, 1.0f, 0.8f}, 0.3f},
    {"NatureFx_Dark", {1.0f, 0.4f, 0.15f, 0.9f}, 0.8f},
};

}  // namespace

void WeatherMngr::RegisterNatureFxModels() {
  // Makes repeated calls harmless: the provider is added only while none stands for this prefix.
  if (engine::Resources::HasModelProvider("EffectNature/")) return;
  engine::Resources::AddModelProvider("EffectNature/", [](std::string_view name) -> engine::ModelPtr {
    for (const NatureFx& fx : kNatureFx) {
      if (name != fx.name) continue;
      engine::Model model;
      model.path = std::string("EffectNature/") + fx.name;
      model.build = [fx] {
        engine::GameObject* go = engine::GameObject::Create(fx.name);
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        particles->loop = true;
        particles->emissionRate = 6;
        particles->startLifetime = 4;
        particles->startSpeed = fx.speed;
        particles->startSize = 0.12f;
        particles->startColor = fx.color;
        particles->Play();
        return go;
      };
      return std::make_shared<const engine::Model>(std::move(model));
    }
    return nullptr;
  });
}

void WeatherMngr::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
  // Cleared before the load below, so only a continued game can bring a shower into this start.
  fallMeteor = false;
  if (balance) {
    rainNextTime = balance->rainNextTime;
    rainingTime = balance->rainingTime;
  }
  // A pool that is missing, or has no WaterAndIce, still takes a null place here. Dropping it
  // would shift the later pools against the saved list.
  waterScripts.clear();
  if (DV && DV->mapMngr)
    for (const auto& pool : DV->mapMngr->waterLists)
      waterScripts.emplace_back(pool ? pool->GetComponent<WaterAndIce>() : nullptr);

  // The rain and snow fall round the player: their holders go with it.
  if (DV && DV->playerTr)
    for (const auto* fx : {&rainEffectObj, &snowEffectObj, &NatureFxParent})
      if (engine::GameObject* go = fx->Get()) go->transform().SetParent(DV->playerTr, false);
  Show(rainEffectObj, false);
  Show(snowEffectObj, false);

  const GameMngr* game = GameMngr::instance;
  if (game && game->loadLevel) LoadAll();
  // LoadAll restores only the flag; the routine starts here, with the full meteor count again, and
  // runs beside the weather cycle.
  if (fallMeteor) StartShower();
  StartChangeWeather();

  if (balance) {
    engine::Transform* parent = NatureFxParent ? &NatureFxParent->transform() : nullptr;
    natureFx = engine::Resources::Instantiate(engine::Resources::LoadModel(balance->natureFxRoute),
                                              engine::Vector3(0.0f), engine::QuaternionIdentity(), parent);
  }
}

// The hat is left out on purpose: SetHeatAmount applies it to whatever amount it is given, so
// including it here would count it twice.
float WeatherMngr::BaseHeatAmount() const {
  const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
  const PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
  return (balance ? balance->deductAmount[3] : 0.0f) * (player ? player->actor.deductHeat : 1.0f);
}

void WeatherMngr::StartChangeWeather() { StartRoutine("CalculateWeather", CalculateWeather()); }

engine::Routine WeatherMngr::CalculateWeather() {
  while (true) {
    co_await engine::Seconds{Draw(rainNextTime)};
    const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
    const int snowPercent = balance ? balance->snowPercent : 0;
    const bool lava = balance && balance->levelType == BalanceMngr::LevelType::Lava;
    const bool night = GameMngr::instance && GameMngr::instance->isNight;
    // With a snowPercent of 30, a draw of 30 or more brings rain and a lower one snow, or a shower
    // on the Lava level by day. With 0 it is rain every time.
    if (engine::Random::Range(0, 100) >= snowPercent)
      StartRaining(true);
    else if (!lava || night)
      StartSnowing(true);
    else
      StartShower();
    co_await engine::Seconds{Draw(rainingTime)};
    // A shower is not ended here: it runs to its last meteor.
    if (raining)
      StartRaining(false);
    else if (snowing)
      StartSnowing(false);
  }
}

// A filling already under way is left alone, so its current wait is not started over.
void WeatherMngr::StartFilling() {
  if (!IsRoutineRunning(kFillRoutine)) StartRoutine(kFillRoutine, AllWaterFill());
}

void WeatherMngr::StartRaining(bool fall) {
  if (fall) {
    // Set in every zone, as ChangeWeatherForZone reads it to bring the rain into view when the
    // player returns to the field.
    raining = true;
    if (InField()) {
      Show(rainEffectObj, true);
      RainingSound(true);
    }
    StartFilling();
    return;
  }
  Show(rainEffectObj, false);
  RainingSound(false);
  StopRoutine(kFillRoutine);
  raining = false;
}

void WeatherMngr::StartSnowing(bool fall) {
  TimeMngr* clock = DV ? DV->timeMngr : nullptr;
  if (fall) {
    snowing = true;
    if (InField()) {
      Show(snowEffectObj, true);
      // Skipped outside the field; ChangeWeatherForZone raises the drain on the return if it is
      // still snowing.
      if (clock) clock->SetHeatAmount(BaseHeatAmount() * kSnowHeatFactor);
    }
    StartFilling();
    return;
  }
  Show(snowEffectObj, false);
  if (clock) clock->SetHeatAmount(BaseHeatAmount());
  StopRoutine(kFillRoutine);
  // Wherever the player is, even in the cave, the field's water freezes.
  if (DV && DV->balanceMngr && DV->balanceMngr->waterFreeze)
    for (const auto& ref : waterScripts)
      if (WaterAndIce* pool = ref.Get()) pool->SetToIce();
  if (BuildMngr::instance) BuildMngr::instance->ReMeltWarmObject();
  snowing = false;
}

// Has no end of its own: StartRaining(false) or StartSnowing(false) stops it. The wait comes
// first, so weather shorter than fillWaitTime adds nothing. With a fillWaterAmount of 10, each
// step adds 10 in rain and 3 in snow.
engine::Routine WeatherMngr::AllWaterFill() {
  while (true) {
    co_await engine::Seconds{fillWaitTime};
    const float amount = raining ? fillWaterAmount : fillWaterAmount * kSnowFillFactor;
    // Frozen pools fill like the others; full ones are left alone.
    for (const auto& ref : waterScripts) {
      WaterAndIce* pool = ref.Get();
      // Written as a negated "less than" so that an amount that is not a number is skipped too.
      if (!pool || !(pool->curAmount < pool->maxAmount)) continue;
      pool->empty = false;
      // The last step is cut at the brim: 95 of 100 plus 10 gives 100.
      pool->curAmount = std::min(pool->maxAmount, pool->curAmount + amount);
      pool->WaterPosition();
    }
  }
}

void WeatherMngr::StartShower() { StartRoutine("SpawnMeteor", SpawnMeteor()); }

engine::Routine WeatherMngr::SpawnMeteor() {
  // Set before the first wait, so a save made during that wait still records the shower.
  fallMeteor = true;
  tempMeteorAmount = meteorAmount;
  while (true) {
    co_await engine::Seconds{Draw(meteorGenTime)};
    const engine::Transform* player = DV ? DV->playerTr : nullptr;
    // Being outside the field when a wait ends finishes the shower for good; the remaining meteors
    // are not kept for later.
    if (!InField() || !player) break;
    const engine::Vector3 at = player->position();
    const float dx = engine::Random::Range(0.0f, limitDis);
    const float dz = engine::Random::Range(0.0f, limitDis);
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(Meteor::kEffectID, {at.x + dx, 0.0f, at.z + dz});
    // Counted after the drop, so even a meteorAmount of 0 brings one meteor. The count also falls
    // when there is no EffectMngr to show it.
    if (--tempMeteorAmount <= 0) break;
  }
  fallMeteor = false;
}

// Reads the current zone, so it must be called after curZone has changed. A shower needs nothing
// here, since its routine checks the zone itself after each wait.
void WeatherMngr::ChangeWeatherForZone() {
  const bool field = InField();
  TimeMngr* clock = DV ? DV->timeMngr : nullptr;
  Show(natureFx, field);
  if (raining) {
    Show(rainEffectObj, field);
    RainingSound(field);
  } else if (snowing) {
    Show(snowEffectObj, field);
    // With a base of 2, entering the field in snow sets 7 and leaving it sets 2 again.
    if (clock) clock->SetHeatAmount(BaseHeatAmount() * (field ? kSnowHeatFactor : 1.0f));
  }
}

void WeatherMngr::SaveAll() {
  SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  record->waterList.clear();
  for (const auto& ref : waterScripts) {
    const WaterAndIce* pool = ref.Get();
    // A missing pool is written as empty and unfrozen, which keeps the later entries at their own
    // positions.
    record->waterList.emplace_back(pool ? pool->curAmount : 0.0f, pool && pool->freeze);
  }
  // A shower is not saved from outside the field, where its routine would end at the next check
  // anyway.
  record->fallMeteor = InField() && fallMeteor;
}

// Needs waterScripts filled first; with an empty list no pool would be restored. Rain and snow are
// not part of what is restored, so a continued game begins with a dry wait.
void WeatherMngr::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  // A list of another length restores the pools it covers; an amount that is no
  // amount leaves its pool as set up, one beyond the pool's bounds is brought inside.
  const size_t n = std::min(record->waterList.size(), waterScripts.size());
  for (size_t i = 0; i < n; ++i) {
    WaterAndIce* pool = waterScripts[i].Get();
    const WaterData& saved = record->waterList[i];
    if (!pool || !std::isfinite(saved.amount)) continue;
    pool->ForceSetWater(std::clamp(saved.amount, 0.0f, pool->maxAmount), saved.freeze);
  }
  fallMeteor = record->fallMeteor;
}

}  // namespace dv
