/*
 * Fills in the settings offered first: most steps at 2, the middle of the rows' 0 to 4, and the
 * three drain factors at 0.5, which a slider shows as 100.
 */
#include "game/frontend/CustomSaveData.h"

namespace dv {

CustomSaveData CustomSaveData::DefaultSetting() {
  CustomSaveData setting;
  setting.mapIndex = 0;
  setting.dayTime = 2;
  setting.nightTime = 2;
  setting.naturalPer = 2;
  setting.rockPer = 2;
  setting.meteorAmount = 2;
  setting.whiteAntsPer = 3;
  setting.rainingTime = 2;
  setting.rainNextTime = 2;
  setting.deductHeat = 0.5f;
  setting.deductHunger = 0.5f;
  setting.deductWater = 0.5f;
  setting.animalAmount = 2;
  setting.zombieDifficulty = 3;
  setting.zombiePowerUP = true;
  setting.caveMobAmount = 2;
  return setting;
}

}  // namespace dv
