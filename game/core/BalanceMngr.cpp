/*
 * Supplies the constants a level plays by. Awake copies the stored level's row of the fixed tables
 * into the public fields and then, for a custom game, scales those fields by the player's setting.
 * The order matters: ApplySetting multiplies what ApplyLevel has just written, so running it twice
 * on the same fields would scale them twice. The fields are copies, so the tables keep their
 * unscaled values. Level numbers and setting steps that come from storage are range-checked before
 * they index a table.
 */
#include "game/core/BalanceMngr.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/math/Mathf.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"

namespace dv {
namespace {

using TypeAndPer = BalanceMngr::TypeAndPer;
using CreatureCount = BalanceMngr::CreatureCount;
using FloatRange = BalanceMngr::FloatRange;
// The length of each level table. A constexpr array given too few values is filled up with zeros
// without a compile error, so a new level needs a value in every table.
constexpr int kLevels = BalanceMngr::kLevelCount;

// The fixed level data, one constant per line, levels in order: Forest, Desert, Winter, Lava, Easy.
// clang-format off
constexpr int   kDivideCoinforRuby[kLevels]   = {1200, 1000, 900, 800, 10000};
constexpr int   kDayTimeSec[kLevels]          = {220, 210, 210, 200, 250};
constexpr int   kNightSec[kLevels]            = {120, 120, 120, 120, 90};
constexpr int   kGrowBeardDay[kLevels]        = {6, 7, 7, 8, 6};
constexpr int   kCFRevival[kLevels]           = {3, 3, 2, 1, 5};
// Element 0 is the interval between drains; 1, 2 and 3 are the hunger, water and heat amounts that
// a custom setting scales.
constexpr float kDeductAmount[kLevels][4]     = {{15, 3.6f, 3.4f, 2}, {15, 3.5f, 4.5f, 5}, {15, 4, 3, 4.9f}, {15, 4.2f, 4.2f, 2.2f}, {15, 3.2f, 3, 2}};
constexpr const char* kNatureFxRoute[kLevels] = {"EffectNature/NatureFx_Grass", "EffectNature/NatureFx_Desert", "EffectNature/NatureFx_Winter", "EffectNature/NatureFx_Dark", "EffectNature/NatureFx_Grass"};
constexpr int   kMapSize[kLevels]             = {75, 126, 126, 126, 75};
constexpr float kPercentNatural[kLevels]      = {8, 5, 5, 5, 8};
constexpr float kRatioRock[kLevels]           = {20, 35, 30, 40, 20};
constexpr int   kMeteorCount[kLevels]         = {6, 8, 9, 10, 5};
constexpr int   kSpecialBoxCount[kLevels]     = {3, 4, 4, 4, 3};
const std::vector<int> kFactionIDs[kLevels]   = {{27, 27, 29, 29}, {28, 28, 29, 29}, {28, 28, 30, 30}, {27, 27, 29, 30, 30}, {27, 27, 29}};
constexpr int   kWhiteAntsPer[kLevels]        = {30, 50, 20, 30, 30};
constexpr bool  kWaterFreeze[kLevels]         = {false, false, true, false, false};
constexpr int   kSnowPercent[kLevels]         = {0, 0, 80, 35, 0};
constexpr FloatRange kRainNextTime[kLevels]   = {{240, 420}, {380, 600}, {300, 420}, {240, 420}, {240, 420}};
constexpr FloatRange kRainingTime[kLevels]    = {{30, 90}, {30, 50}, {30, 90}, {30, 90}, {30, 90}};
constexpr float kFirstZombiePowerPer[kLevels] = {1, 1.2f, 1.4f, 1.6f, 0.8f};
constexpr int   kFieldBossID[kLevels]         = {23, 24, 25, 26, 44};
constexpr float kBossTimeLimit[kLevels]       = {10, 8, 6, 4, 12};

// Plants and grass {natural id, weight}; Forest and Easy share theirs.
const std::vector<TypeAndPer> kTreeForestEasy = {{0, 70}, {6, 60}, {4, 7}, {5, 2}, {26, 40}, {27, 30}, {28, 20}, {29, 20}, {30, 2}, {31, 6}, {32, 4}};
// The weights are not percentages: this list adds up to 312.
const std::vector<TypeAndPer> kTreeDesert     = {{1, 60}, {7, 50}, {10, 50}, {11, 30}, {4, 0}, {5, 15}, {26, 40}, {27, 30}, {28, 7}, {29, 7}, {30, 3}, {31, 7}, {32, 5}, {54, 8}};
const std::vector<TypeAndPer> kTreeWinter     = {{2, 70}, {8, 60}, {4, 0}, {5, 15}, {26, 40}, {27, 30}, {28, 4}, {29, 4}, {30, 3}, {31, 3}, {32, 3}, {54, 4}, {55, 4}};
const std::vector<TypeAndPer> kTreeLava       = {{3, 70}, {9, 60}, {4, 7}, {5, 7}, {26, 40}, {27, 30}, {28, 5}, {29, 5}, {30, 3}, {31, 5}, {32, 3}, {54, 2}, {55, 8}};

// Rocks, skulls and tombstones {natural id, weight}; Forest and Easy share theirs.
const std::vector<TypeAndPer> kRockForestEasy = {{12, 70}, {13, 30}, {14, 30}, {15, 35}, {16, 15}, {17, 7}, {18, 3}, {22, 3}, {23, 5}, {24, 5}, {25, 5}};
const std::vector<TypeAndPer> kRockDesert     = {{12, 50}, {13, 50}, {14, 30}, {15, 35}, {16, 15}, {17, 7}, {18, 3}, {22, 5}, {23, 5}, {24, 5}, {25, 5}};
const std::vector<TypeAndPer> kRockWinter     = {{12, 70}, {13, 20}, {14, 40}, {15, 40}, {16, 15}, {17, 7}, {18, 3}, {22, 4}, {23, 6}, {24, 6}, {25, 6}};
const std::vector<TypeAndPer> kRockLava       = {{12, 70}, {13, 20}, {14, 40}, {15, 40}, {16, 15}, {17, 7}, {18, 3}, {22, 5}, {23, 10}, {24, 10}, {25, 10}};

// Pointers let two levels share one list; ApplyLevel copies the list pointed to, so scaling or
// editing a field cannot reach the other level.
const std::vector<TypeAndPer>* const kTreeTypeAndPer[kLevels] = {&kTreeForestEasy, &kTreeDesert, &kTreeWinter, &kTreeLava, &kTreeForestEasy};
const std::vector<TypeAndPer>* const kRockTypeAndPer[kLevels] = {&kRockForestEasy, &kRockDesert, &kRockWinter, &kRockLava, &kRockForestEasy};

// Animals kept on the field {creature id, count}.
const std::vector<CreatureCount> kAnimalAmount[kLevels] = {
    {{0, 12}, {32, 3}, {31, 3}, {34, 8}, {3, 14}, {37, 2}, {38, 2}, {39, 3}, {7, 8}, {9, 6}, {11, 5}},                         // Forest
    {{2, 10}, {31, 3}, {33, 3}, {34, 5}, {36, 4}, {4, 10}, {38, 4}, {39, 2}, {5, 6}, {7, 16}, {8, 10}, {10, 5}, {11, 10}, {13, 6}},  // Desert
    {{1, 8}, {32, 8}, {33, 4}, {35, 8}, {4, 12}, {6, 4}, {7, 16}, {9, 10}, {12, 14}, {14, 10}},                                 // Winter
    {{2, 10}, {33, 8}, {36, 8}, {4, 14}, {5, 4}, {6, 2}, {7, 14}, {9, 8}, {10, 6}, {11, 5}, {12, 5}, {13, 4}, {14, 4}},         // Lava
    {{0, 12}, {32, 6}, {31, 6}, {34, 10}, {3, 12}, {37, 4}, {38, 6}, {39, 4}, {7, 6}},                                          // Easy
};

// The night waves: the creature ids of the five slots, the same in every row of a level's table.
constexpr int kWaveIDs[kLevels][BalanceMngr::kWaveSlots] = {{17, 18, 19, 20, 21}, {17, 18, 19, 20, 21}, {17, 18, 19, 20, 21}, {17, 18, 19, 20, 21}, {42, 43, 17, 18, 20}};
// The counts of the five slots, one row per night (row, and the day whose night it serves).
constexpr int kWaveCounts[BalanceMngr::kWaveDays][kLevels][BalanceMngr::kWaveSlots] = {
    //  Forest           Desert           Winter           Lava             Easy
    {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // 0 (1)
    {{1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {1, 0, 0, 0, 0}},  // 1 (2)
    {{2, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 1, 1, 0, 0}, {2, 0, 0, 0, 0}},  // 2 (3)
    {{2, 1, 0, 0, 0}, {2, 2, 0, 0, 0}, {2, 2, 0, 0, 0}, {2, 1, 1, 1, 0}, {2, 0, 0, 0, 0}},  // 3 (4)
    {{3, 2, 0, 0, 0}, {3, 2, 1, 0, 0}, {4, 2, 1, 0, 0}, {3, 3, 1, 1, 1}, {2, 1, 0, 0, 0}},  // 4 (5)
    {{2, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {3, 2, 0, 0, 0}, {3, 2, 1, 0, 0}, {1, 0, 0, 0, 0}},  // 5 (6)
    {{2, 1, 0, 0, 0}, {2, 2, 0, 0, 0}, {3, 2, 1, 0, 0}, {4, 4, 1, 1, 0}, {1, 1, 0, 0, 0}},  // 6 (7)
    {{3, 2, 0, 0, 0}, {3, 3, 1, 0, 0}, {3, 3, 1, 0, 0}, {5, 3, 2, 2, 1}, {2, 1, 0, 0, 0}},  // 7 (8)
    {{4, 3, 0, 0, 0}, {4, 4, 1, 0, 0}, {4, 4, 1, 0, 0}, {6, 3, 2, 2, 1}, {2, 2, 0, 0, 0}},  // 8 (9)
    {{6, 3, 1, 0, 0}, {5, 5, 1, 1, 0}, {6, 4, 2, 1, 0}, {6, 4, 2, 2, 2}, {4, 3, 0, 0, 0}},  // 9 (10)
    {{3, 2, 0, 0, 0}, {3, 3, 0, 0, 0}, {4, 3, 0, 0, 0}, {4, 3, 0, 1, 0}, {2, 0, 0, 0, 0}},  // 10 (11)
    {{4, 2, 0, 0, 0}, {4, 4, 0, 1, 0}, {5, 4, 1, 0, 0}, {6, 4, 1, 1, 0}, {2, 1, 0, 0, 0}},  // 11 (12)
    {{5, 3, 0, 0, 0}, {4, 4, 2, 1, 0}, {5, 4, 2, 1, 0}, {6, 5, 2, 2, 1}, {3, 2, 0, 0, 0}},  // 12 (13)
    {{5, 3, 1, 0, 0}, {5, 5, 2, 1, 0}, {6, 5, 2, 1, 0}, {6, 6, 3, 2, 1}, {4, 2, 0, 0, 0}},  // 13 (14)
    {{6, 5, 2, 0, 0}, {6, 6, 3, 2, 0}, {6, 6, 3, 2, 1}, {8, 6, 3, 2, 3}, {6, 4, 0, 0, 0}},  // 14 (15)
    {{5, 3, 0, 0, 0}, {4, 3, 2, 1, 0}, {5, 4, 1, 1, 0}, {6, 5, 1, 1, 0}, {4, 2, 0, 0, 0}},  // 15 (16)
    {{5, 4, 1, 0, 0}, {5, 4, 2, 1, 0}, {4, 4, 2, 2, 0}, {6, 6, 3, 2, 1}, {5, 3, 0, 0, 0}},  // 16 (17)
    {{5, 5, 2, 0, 0}, {6, 5, 2, 1, 0}, {4, 4, 2, 2, 1}, {6, 6, 4, 2, 2}, {5, 4, 0, 0, 0}},  // 17 (18)
    {{6, 6, 2, 0, 0}, {7, 5, 2, 2, 0}, {4, 5, 3, 2, 1}, {7, 6, 4, 3, 2}, {6, 4, 0, 0, 0}},  // 18 (19)
    {{7, 7, 3, 1, 0}, {7, 6, 3, 2, 1}, {6, 6, 3, 3, 2}, {8, 6, 5, 4, 4}, {8, 6, 0, 0, 0}},  // 19 (20)
};

// The custom setting's factors for steps 0 to 4; 2 is the middle step.
constexpr float kDayTimeFactor[5]        = {0.7f, 0.85f, 1, 1.3f, 1.7f};
// For example, a night of 120 at step 1 becomes 120 x 0.65 = 78.
constexpr float kNightTimeFactor[5]      = {0.3f, 0.65f, 1, 1.3f, 1.6f};
constexpr float kNaturalPerFactor[5]     = {0.4f, 0.7f, 1, 1.2f, 1.6f};
constexpr float kRockPerFactor[5]        = {0.3f, 0.7f, 1, 1.5f, 2};
constexpr float kMeteorAmountFactor[5]   = {0.4f, 0.7f, 1, 1.5f, 2};
// Unlike the other tables, the middle step here is not neutral: Winter's 20 becomes 15 at step 2
// and stays 20 only at step 3.
constexpr float kWhiteAntsPerFactor[5]   = {0, 0.4f, 0.75f, 1, 1.9f};
// The two ends scale separately: Forest's 240 to 420 at step 0 becomes 24 to 126.
constexpr FloatRange kRainNextTimeFactor[5] = {{0.1f, 0.3f}, {0.5f, 0.6f}, {1, 1}, {1.5f, 1.5f}, {2, 2}};
// The lower end often gets the larger factor, so a range must be wide enough to stay in order. The
// narrowest, Desert's 30 to 50, becomes 7.5 to 10 at step 0.
constexpr FloatRange kRainingTimeFactor[5]  = {{0.25f, 0.2f}, {0.5f, 0.45f}, {1, 1}, {1.6f, 1.5f}, {2, 1.8f}};
constexpr float kAnimalAmountFactor[5]   = {0.4f, 0.7f, 1, 1.2f, 1.5f};
constexpr float kCaveMobAmountFactor[5]  = {0.4f, 0.7f, 1, 1.15f, 1.3f};
// clang-format on
constexpr float kEasierZombieFactor = 0.6f;
// Added to the level's power, whereas the easier factor multiplies the counts.
constexpr float kHarderZombiePower = 0.6f;

// Steps come from a stored setting, so each is checked before it indexes a table of five.
bool IsStep(int step) { return step >= 0 && step < 5; }

// A step outside 0 to 4 yields `unscaled`. Taking the array by reference makes the compiler reject
// a table of any other length.
template <class T>
T StepFactor(const T (&factors)[5], int step, T unscaled) {
  return IsStep(step) ? factors[step] : unscaled;
}
// For plain factors the fallback is 1, so a bad step leaves the level's constant as it is.
float StepFactor(const float (&factors)[5], int step) { return StepFactor(factors, step, 1.0f); }

// Products are taken in float, as the factors are written: 5 x 0.7 must come out
// as 3.5 (and so round to 4), which it would not in double.
int ScaleWhole(int value, float factor) { return engine::RoundToInt(static_cast<float>(value) * factor); }

// The drain factors come from the lobby's sliders, or from a stored text someone
// may have edited: a factor that is not a number, is negative, or drives the drain
// past every real number takes the window's default instead, so the gauges never
// turn to NaN or fill up by draining.
float ScaleDrain(float amount, float factor, float defaultFactor) {
  // The factor is doubled, so 0.5 keeps the level's amount: Forest's hunger of 3.6 stays 3.6, and
  // a factor of 1 gives 7.2.
  const float scaled = amount * (2.0f * factor);
  // NaN fails the first comparison and an infinite product the second. Zero passes and stops the
  // drain.
  if (factor >= 0.0f && std::isfinite(scaled)) return scaled;
  engine::Log::Warning("level constants: a custom drain factor of " + std::to_string(factor) +
                       " is not usable; the default is taken");
  return amount * (2.0f * defaultFactor);
}

}  // namespace

// The level's constants come first in every case. LoadLevel 3 then scales them by the setting kept
// in the save store, 2 by the last custom setting in the preferences, and any other value,
// including an absent key, plays the level unscaled.
void BalanceMngr::Awake() {
  BalanceSetting();
  const int loadLevel = engine::PlayerPrefs::GetInt("LoadLevel", 0);
  if (loadLevel == 3) {
    MergeCustomSetting(false);
  } else if (loadLevel == 2) {
    MergeCustomSetting(true);
  } else {
    // ApplyLevel does not set these three; in a custom game ApplySetting does.
    zombiePowerUp = true;
    appearZombie = true;
    caveMobPer = 1;
  }
}

// The result indexes the level tables unchecked in ApplyLevel, so a number outside them is
// replaced here.
int BalanceMngr::StoredLevel() {
  const int level = engine::PlayerPrefs::GetInt(GameMngr::kBGLevelKey, 0);
  if (level >= 0 && level < kLevelCount) return level;
  engine::Log::Warning("level constants: \"BGLevel\" " + std::to_string(level) +
                       " is not a level; the Forest's constants are used");
  return static_cast<int>(LevelType::Forest);
}

void BalanceMngr::BalanceSetting() { ApplyLevel(StoredLevel()); }

// Needs a level from 0 to kLevelCount - 1 and does not check it. Every field that ApplySetting
// scales in place is written afresh, so a call here also undoes an earlier scaling.
void BalanceMngr::ApplyLevel(int level) {
  const auto i = static_cast<size_t>(level);
  levelType = static_cast<LevelType>(level);
  divideCoinforRuby = kDivideCoinforRuby[i];
  dayTimeSec = kDayTimeSec[i];
  nightSec = kNightSec[i];
  growBeardDay = kGrowBeardDay[i];
  CFRevival = kCFRevival[i];
  for (size_t k = 0; k < deductAmount.size(); ++k) deductAmount[k] = kDeductAmount[i][k];
  natureFxRoute = kNatureFxRoute[i];
  mapSize = kMapSize[i];
  percentNatural = kPercentNatural[i];
  ratioRock = kRatioRock[i];
  treeTypeAndPer = *kTreeTypeAndPer[i];
  rockTypeAndPer = *kRockTypeAndPer[i];
  meteorCount = kMeteorCount[i];
  specialBoxCount = kSpecialBoxCount[i];
  factionIDs = kFactionIDs[i];
  whiteAntsPer = kWhiteAntsPer[i];
  waterFreeze = kWaterFreeze[i];
  snowPercent = kSnowPercent[i];
  rainNextTime = kRainNextTime[i];
  rainingTime = kRainingTime[i];
  animalAmount = kAnimalAmount[i];
  // Fills the waves from this level's tables; a custom setting may replace, thin or clear them
  // later.
  ZombieAmountSetting(level);
  firstZombiePowerPer = kFirstZombiePowerPer[i];
  fieldBossID = kFieldBossID[i];
  bossTimeLimit = kBossTimeLimit[i];
}

// Returns the fixed table itself, without any custom scaling; the reference stays valid for the
// whole run. A bad level gives the Forest's animals.
const std::vector<BalanceMngr::CreatureCount>& BalanceMngr::LevelAnimals(int level) {
  if (level < 0 || level >= kLevelCount) level = static_cast<int>(LevelType::Forest);
  return kAnimalAmount[static_cast<size_t>(level)];
}

// Falls back to the Forest in the same way. A custom setting does not change map sizes, so this
// matches mapSize for the same level.
int BalanceMngr::LevelMapSize(int level) {
  if (level < 0 || level >= kLevelCount) level = static_cast<int>(LevelType::Forest);
  return kMapSize[static_cast<size_t>(level)];
}

// Pairs each slot's creature id with its count for every night. Row 9 of Easy starts {42, 4}, {43,
// 3}, followed by slots with count 0. A bad index leaves the current waves untouched.
void BalanceMngr::ZombieAmountSetting(int typeIndex) {
  if (typeIndex < 0 || typeIndex >= kLevelCount) return;
  const auto level = static_cast<size_t>(typeIndex);
  // Replaces all rows, so a second call for another level leaves nothing of the first.
  zombieAmount.assign(kWaveDays, ZombieWave{});
  for (size_t day = 0; day < kWaveDays; ++day)
    for (size_t slot = 0; slot < kWaveSlots; ++slot)
      zombieAmount[day][slot] = {kWaveIDs[level][slot], kWaveCounts[day][level][slot]};
}

// Finds the setting and hands it to ApplySetting. When its source has none, it returns early and
// the level's constants stay unscaled.
void BalanceMngr::MergeCustomSetting(bool newCustom) {
  SaveDataMngr* store = SaveDataMngr::instance;
  CustomSaveData setting;
  if (newCustom) {
    const std::string text = SecretPlayerPrefs::GetString(SecretPrefsKey::LastCustomSetting, "null");
    // The default passed above, which stands for no stored setting.
    if (text == "null") return;
    std::optional<CustomSaveData> parsed = engine::FromJson<CustomSaveData>(text);
    if (!parsed) {
      // An unreadable setting counts as none stored: the level plays as it is.
      engine::Log::Warning("level constants: the last custom setting does not read as one; it is not applied");
      return;
    }
    setting = *parsed;
    // Copied before anything is saved, so the game's first save keeps the setting
    // that a continued game scales by again.
    if (store) {
      store->customSaveData.customSetting = setting;
    } else {
      engine::Log::Warning("level constants: no save store; the custom setting is applied but not kept");
    }
  } else {
    // The store's setting counts only once it is marked as saved; otherwise there is nothing to
    // scale by.
    if (!store || !store->customSaveData.saved) return;
    setting = store->customSaveData.customSetting;
  }
  ApplySetting(setting);
}

// Expects fields fresh from ApplyLevel. Whole-number fields are rounded after scaling, while the
// rain ranges and the drains keep their fractions.
void BalanceMngr::ApplySetting(const CustomSaveData& setting) {
  const CustomSaveData defaults = CustomSaveData::DefaultSetting();

  // Forest's day of 220 at step 0 becomes 220 x 0.7 = 154.
  dayTimeSec = ScaleWhole(dayTimeSec, StepFactor(kDayTimeFactor, setting.dayTime));
  nightSec = ScaleWhole(nightSec, StepFactor(kNightTimeFactor, setting.nightTime));

  // The interval between two drains stays.
  deductAmount[1] = ScaleDrain(deductAmount[1], setting.deductHunger, defaults.deductHunger);
  deductAmount[2] = ScaleDrain(deductAmount[2], setting.deductWater, defaults.deductWater);
  deductAmount[3] = ScaleDrain(deductAmount[3], setting.deductHeat, defaults.deductHeat);

  // Rounded to a whole number although the field is a float: 8 at step 3 gives 9.6 and so 10.
  percentNatural = engine::Round(percentNatural * StepFactor(kNaturalPerFactor, setting.naturalPer));
  ratioRock = engine::Round(ratioRock * StepFactor(kRockPerFactor, setting.rockPer));
  // Even the smallest count, Easy's 5, leaves 2 meteors at the lowest step.
  meteorCount = ScaleWhole(meteorCount, StepFactor(kMeteorAmountFactor, setting.meteorAmount));
  whiteAntsPer = ScaleWhole(whiteAntsPer, StepFactor(kWhiteAntsPerFactor, setting.whiteAntsPer));

  // A range needs its own neutral value for a bad step, with both ends 1.
  const FloatRange unscaled{1, 1};
  const FloatRange rainNext = StepFactor(kRainNextTimeFactor, setting.rainNextTime, unscaled);
  rainNextTime = {rainNextTime.min * rainNext.min, rainNextTime.max * rainNext.max};
  const FloatRange raining = StepFactor(kRainingTimeFactor, setting.rainingTime, unscaled);
  rainingTime = {rainingTime.min * raining.min, rainingTime.max * raining.max};

  // Has to come before the scaling below, which would otherwise be lost with the list it was
  // applied to.
  if (setting.mapIndex == 0) animalAmount = kAnimalAmount[static_cast<size_t>(LevelType::Easy)];
  const float animalFactor = StepFactor(kAnimalAmountFactor, setting.animalAmount);
  // The smallest count in the tables is 2, and 2 x 0.4 = 0.8 rounds to 1, so no kind of animal
  // disappears at the lowest step.
  for (CreatureCount& row : animalAmount) row.count = ScaleWhole(row.count, animalFactor);

  appearZombie = true;
  switch (setting.zombieDifficulty) {
    case 0:
      // Leaves no rows at all rather than rows of zeros, so a reader must check appearZombie or
      // the size before taking a night's row.
      zombieAmount.clear();
      appearZombie = false;
      break;
    case 1:
      // Takes Easy's creature ids as well as its counts; the level's other constants stay.
      ZombieAmountSetting(static_cast<int>(LevelType::Easy));
      break;
    case 2:
      // Rounding keeps every filled slot filled: 1 becomes 0.6 and so 1, 2 becomes 1.2 and so 1, 8
      // becomes 4.8 and so 5. The creature ids do not change.
      for (ZombieWave& wave : zombieAmount)
        for (CreatureCount& slot : wave)
          if (slot.count > 0) slot.count = ScaleWhole(slot.count, kEasierZombieFactor);
      break;
    case 4:
      // Lava's 1.6 becomes 2.2, for example; the wave counts stay the level's own.
      firstZombiePowerPer += kHarderZombiePower;
      break;
    // Step 3 and any unknown value keep the level's waves and power.
    default:
      break;
  }

  zombiePowerUp = setting.zombiePowerUP;
  // Assigned rather than multiplied, since no level has a value of its own; a bad step gives 1,
  // the same as a plain level.
  caveMobPer = StepFactor(kCaveMobAmountFactor, setting.caveMobAmount);
}

}  // namespace dv
