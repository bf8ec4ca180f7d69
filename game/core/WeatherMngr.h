#pragma once
// The weather of a game: an endless cycle of quiet spells and weather spells that
// bring rain, snow or, on the Lava level by day, a meteor shower. Rain and snow
// fill the water pools, the end of a snowfall freezes them where the level's
// water freezes, and snow in the field makes the body lose heat faster. It keeps
// the level's nature effect and shows rain and snow only in the field. On the
// object tagged "GameManager", reached as DV.weatherMngr; rebuilt with every game
// scene. Rain and snow are not saved; the pools and a running shower are.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/core/BalanceMngr.h"

namespace dv {

class DVSystem;
class WaterAndIce;

class WeatherMngr : public engine::Behaviour {
 public:
  using FloatRange = BalanceMngr::FloatRange;
  static constexpr const char* kFillRoutine = "AllWaterFill";

  DVSystem* DV = nullptr;
  engine::Ref<engine::GameObject> NatureFxParent;
  engine::Ref<engine::GameObject> natureFx;
  engine::Ref<engine::GameObject> rainEffectObj, snowEffectObj;
  std::vector<engine::Ref<WaterAndIce>> waterScripts;  // in the order of MapMngr.waterLists
  bool raining = false, snowing = false;
  FloatRange rainNextTime;  // seconds of a quiet spell
  FloatRange rainingTime;   // seconds of a weather spell
  float fillWaitTime = 10;
  float fillWaterAmount = 5;
  float limitDis = 2;
  FloatRange meteorGenTime{1, 3};
  int meteorAmount = 20;
  int tempMeteorAmount = 0;
  bool fallMeteor = false;

  void Start() override;

  void StartRaining(bool fall);
  void StartSnowing(bool fall);
  void ChangeWeatherForZone();
  void StartChangeWeather();
  void SaveAll();
  void LoadAll();

  // The nature effects "EffectNature/..." of the levels: drifting particles of the
  // level's colour.
  static void RegisterNatureFxModels();

  // The heat taken per drain by the level and the character, before the weather.
  float BaseHeatAmount() const;

 private:
  void StartFilling();
  void StartShower();
  engine::Routine CalculateWeather();
  engine::Routine AllWaterFill();
  engine::Routine SpawnMeteor();
};

}  // namespace dv
