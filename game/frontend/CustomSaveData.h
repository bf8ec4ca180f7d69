#pragma once
// The settings of a custom game: kept in its save slot and, as the last setting
// chosen, in the enciphered preferences. Each int past mapIndex is a setting step
// of the custom-game window; the deduct factors scale the survival drain.
#include "engine/json/Json.h"

namespace dv {

struct CustomSaveData {
  int mapIndex = 0;  // level number of the map
  int dayTime = 0;
  int nightTime = 0;
  int naturalPer = 0;
  int rockPer = 0;
  int meteorAmount = 0;
  int whiteAntsPer = 0;
  int rainingTime = 0;
  int rainNextTime = 0;
  float deductHeat = 0;
  float deductHunger = 0;
  float deductWater = 0;
  int animalAmount = 0;
  int zombieDifficulty = 0;
  bool zombiePowerUP = false;
  int caveMobAmount = 0;

  // What the custom-game window offers before the player changes anything.
  static CustomSaveData DefaultSetting();
};
DV_JSON_RECORD(CustomSaveData, mapIndex, dayTime, nightTime, naturalPer, rockPer, meteorAmount, whiteAntsPer,
               rainingTime, rainNextTime, deductHeat, deductHunger, deductWater, animalAmount, zombieDifficulty,
               zombiePowerUP, caveMobAmount)

}  // namespace dv
