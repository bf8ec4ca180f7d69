/*
 * Checks the numbers a game starts from: each level's constants and tables, and how a custom
 * game's setting changes them. The mode, the level and sometimes a setting are written to the
 * stored preferences first, then a manager is created, which works out its values from them. Whole
 * set-ups are compared through one text made of the manager's fields. Tests that change tables or
 * stored text then start another game, to show that nothing leaked between the two and that
 * unusable input leaves the level as it is.
 */
#include "game/core/BalanceMngr.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "support/Headless.h"

namespace dv {
namespace {

using LevelType = BalanceMngr::LevelType;
using TypeAndPer = BalanceMngr::TypeAndPer;
using CreatureCount = BalanceMngr::CreatureCount;

// Every value the manager holds, so two set-ups can be compared whole.
std::string Describe(const BalanceMngr& b) {
  // A field added to the manager has to be added here too, or comparisons of whole set-ups will
  // not notice it. Floats are written with the stream's default six significant digits, so smaller
  // differences stay hidden. The separators keep a row that moves from one list to the next from
  // giving the same text.
  std::ostringstream out;
  out << static_cast<int>(b.levelType) << ' ' << b.dayTimeSec << ' ' << b.nightSec << ' ' << b.growBeardDay << ' '
      << b.CFRevival << ' ' << b.divideCoinforRuby << " |";
  for (float d : b.deductAmount) out << ' ' << d;
  out << " | " << b.natureFxRoute << ' ' << b.mapSize << ' ' << b.percentNatural << ' ' << b.ratioRock << " | trees";
  for (auto& r : b.treeTypeAndPer) out << ' ' << r.naturalID << ':' << r.per;
  out << " | rocks";
  for (auto& r : b.rockTypeAndPer) out << ' ' << r.naturalID << ':' << r.per;
  out << " | " << b.meteorCount << ' ' << b.specialBoxCount << " | faction";
  for (int id : b.factionIDs) out << ' ' << id;
  out << " | " << b.whiteAntsPer << ' ' << b.waterFreeze << ' ' << b.snowPercent << ' ' << b.rainNextTime.min << ' '
      << b.rainNextTime.max << ' ' << b.rainingTime.min << ' ' << b.rainingTime.max << " | animals";
  for (auto& r : b.animalAmount) out << ' ' << r.creatureID << ':' << r.count;
  out << " | " << b.appearZombie << " waves";
  for (auto& wave : b.zombieAmount) {
    out << " /";
    for (auto& slot : wave) out << ' ' << slot.creatureID << ':' << slot.count;
  }
  out << " | " << b.firstZombiePowerPer << ' ' << b.zombiePowerUp << ' ' << b.fieldBossID << ' ' << b.bossTimeLimit
      << ' ' << b.caveMobPer;
  return out.str();
}

int SumOf(const std::vector<TypeAndPer>& rows) {
  return std::accumulate(rows.begin(), rows.end(), 0, [](int s, const TypeAndPer& r) { return s + r.per; });
}
int SumOf(const std::vector<CreatureCount>& rows) {
  return std::accumulate(rows.begin(), rows.end(), 0, [](int s, const CreatureCount& r) { return s + r.count; });
}
int SumOf(const std::vector<BalanceMngr::ZombieWave>& waves) {
  int sum = 0;
  for (auto& wave : waves)
    for (auto& slot : wave) sum += slot.count;
  return sum;
}
// Keeps the slot order, so a comparison also catches counts that have changed places within a
// night.
std::vector<int> CountsOf(const BalanceMngr::ZombieWave& wave) {
  std::vector<int> counts;
  for (auto& slot : wave) counts.push_back(slot.count);
  return counts;
}
std::vector<int> IdsOf(const BalanceMngr::ZombieWave& wave) {
  std::vector<int> ids;
  for (auto& slot : wave) ids.push_back(slot.creatureID);
  return ids;
}

// Supplies the two stores a manager reads, the preferences and the save record, and ways to start
// a game from them. The load modes used are 0 and 1 for a normal game, 2 for a new custom game and
// 3 for a continued one.
class BalanceFixture : public dvtest::Headless {
 protected:
  static SaveDataMngr* Store() {
    // Created once and then reused, so what a test puts into the save record is still there when
    // it starts its next game.
    if (!SaveDataMngr::instance) engine::GameObject::Create("SaveDataMngr")->AddComponent<SaveDataMngr>();
    return SaveDataMngr::instance;
  }
  // The manager as the game scene creates it, after the lobby stored the mode and the level.
  static BalanceMngr* SetUpGame(int loadLevel, int bgLevel) {
    // Both values must be stored before the component is added, because the manager is set up as
    // it is created. Earlier managers are not removed here; a test that wants one gone destroys it
    // itself.
    engine::PlayerPrefs::SetInt("LoadLevel", loadLevel);
    engine::PlayerPrefs::SetInt("BGLevel", bgLevel);
    engine::GameObject* go = engine::GameObject::Create("GameManager");
    go->SetTag("GameManager");
    return go->AddComponent<BalanceMngr>();
  }
  static void StoreLastSetting(const std::string& json) {
    // Takes raw text rather than a setting, so tests can also store text that does not parse.
    SecretPlayerPrefs::SetString(SecretPrefsKey::LastCustomSetting, json);
  }
  // A new custom game on the setting's map.
  static BalanceMngr* NewCustomGame(const CustomSaveData& setting) {
    // The save record has to exist before the manager does, since a new custom game keeps its
    // setting there.
    Store();
    StoreLastSetting(engine::ToJson(setting));
    return SetUpGame(2, setting.mapIndex);
  }
  static std::string PlainLevel(int level) {
    BalanceMngr* plain = SetUpGame(0, level);
    // The text is taken before the object is destroyed, so the caller holds no reference to the
    // manager.
    std::string described = Describe(*plain);
    engine::Destroy(&plain->gameObject());
    return described;
  }
};

using BalanceMngrLevels = BalanceFixture;
using BalanceMngrTables = BalanceFixture;
using BalanceMngrCustom = BalanceFixture;
using BalanceMngrSetUp = BalanceFixture;

// The expected constants of one level, in the order of the rows below. The four drain values are
// compared exactly, as a normal game does no arithmetic on them.
struct LevelCase {
  LevelType type;
  int divideCoinforRuby, dayTimeSec, nightSec, growBeardDay, CFRevival;
  std::array<float, 4> deductAmount;
  const char* natureFxRoute;
  int mapSize;
  float percentNatural, ratioRock;
  int meteorCount, specialBoxCount;
  std::vector<int> factionIDs;
  int whiteAntsPer;
  bool waterFreeze;
  int snowPercent;
  float rainNextMin, rainNextMax, rainingMin, rainingMax;
  float firstZombiePowerPer;
  int fieldBossID;
  float bossTimeLimit;
};

// clang-format off
const LevelCase kLevelCases[] = {
    {LevelType::Forest, 1200,  220, 120, 6, 3, {15, 3.6f, 3.4f, 2},    "EffectNature/NatureFx_Grass",  75,  8, 20, 6,  3, {27, 27, 29, 29},     30, false, 0,  240, 420, 30, 90, 1,    23, 10},
    {LevelType::Desert, 1000,  210, 120, 7, 3, {15, 3.5f, 4.5f, 5},    "EffectNature/NatureFx_Desert", 126, 5, 35, 8,  4, {28, 28, 29, 29},     50, false, 0,  380, 600, 30, 50, 1.2f, 24, 8},
    {LevelType::Winter, 900,   210, 120, 7, 2, {15, 4, 3, 4.9f},       "EffectNature/NatureFx_Winter", 126, 5, 30, 9,  4, {28, 28, 30, 30},     20, true,  80, 300, 420, 30, 90, 1.4f, 25, 6},
    {LevelType::Lava,   800,   200, 120, 8, 1, {15, 4.2f, 4.2f, 2.2f}, "EffectNature/NatureFx_Dark",   126, 5, 40, 10, 4, {27, 27, 29, 30, 30}, 30, false, 35, 240, 420, 30, 90, 1.6f, 26, 4},
    {LevelType::Easy,   10000, 250, 90,  6, 5, {15, 3.2f, 3, 2},       "EffectNature/NatureFx_Grass",  75,  8, 20, 5,  3, {27, 27, 29},         30, false, 0,  240, 420, 30, 90, 0.8f, 44, 12},
};
// clang-format on

TEST_F(BalanceMngrLevels, EachLevelGetsItsConstantsInANormalGame) {
  // Modes 0 and 1 must give the same constants; only the custom modes change them.
  for (int loadLevel : {0, 1}) {
    for (const LevelCase& c : kLevelCases) {
      const int level = static_cast<int>(c.type);
      SCOPED_TRACE("LoadLevel " + std::to_string(loadLevel) + ", level " + std::to_string(level));
      const BalanceMngr& b = *SetUpGame(loadLevel, level);
      EXPECT_EQ(b.levelType, c.type);
      EXPECT_EQ(b.divideCoinforRuby, c.divideCoinforRuby);
      EXPECT_EQ(b.dayTimeSec, c.dayTimeSec);
      EXPECT_EQ(b.nightSec, c.nightSec);
      EXPECT_EQ(b.growBeardDay, c.growBeardDay);
      EXPECT_EQ(b.CFRevival, c.CFRevival);
      EXPECT_EQ(b.deductAmount, c.deductAmount);
      EXPECT_EQ(b.natureFxRoute, c.natureFxRoute);
      EXPECT_EQ(b.mapSize, c.mapSize);
      // The static lookup has to agree with the manager's own map size, because it can be asked
      // without a manager.
      EXPECT_EQ(BalanceMngr::LevelMapSize(level), c.mapSize);
      EXPECT_EQ(b.percentNatural, c.percentNatural);
      EXPECT_EQ(b.ratioRock, c.ratioRock);
      EXPECT_EQ(b.meteorCount, c.meteorCount);
      EXPECT_EQ(b.specialBoxCount, c.specialBoxCount);
      EXPECT_EQ(b.factionIDs, c.factionIDs);
      EXPECT_EQ(b.whiteAntsPer, c.whiteAntsPer);
      EXPECT_EQ(b.waterFreeze, c.waterFreeze);
      EXPECT_EQ(b.snowPercent, c.snowPercent);
      EXPECT_EQ(b.rainNextTime.min, c.rainNextMin);
      EXPECT_EQ(b.rainNextTime.max, c.rainNextMax);
      EXPECT_EQ(b.rainingTime.min, c.rainingMin);
      EXPECT_EQ(b.rainingTime.max, c.rainingMax);
      EXPECT_EQ(b.firstZombiePowerPer, c.firstZombiePowerPer);
      EXPECT_EQ(b.fieldBossID, c.fieldBossID);
      EXPECT_EQ(b.bossTimeLimit, c.bossTimeLimit);
      EXPECT_TRUE(b.appearZombie);
      EXPECT_TRUE(b.zombiePowerUp);
      EXPECT_EQ(b.caveMobPer, 1.0f);
    }
  }
}

// The field must never come out of no size with days of no length: the clock divides by them.
TEST_F(BalanceMngrLevels, AStoredLevelOutsideTheTableTakesTheForest) {
  const std::string forest = PlainLevel(0);
  // The table ends at level 4, so 5 is the first index past it and -1 the first before it.
  for (int level : {5, 7, -1}) {
    SCOPED_TRACE(level);
    // Emptied on each pass, so the message found below belongs to this level and not to the one
    // before.
    logged.clear();
    const BalanceMngr& b = *SetUpGame(0, level);
    EXPECT_EQ(Describe(b), forest);
    EXPECT_EQ(BalanceMngr::LevelMapSize(level), 75);
    EXPECT_TRUE(LoggedContaining("\"BGLevel\" " + std::to_string(level) + " is not a level"));
  }
}

TEST_F(BalanceMngrTables, WeightAndAnimalTablesHaveTheirRowsInOrder) {
  struct Sizes {
    size_t trees, rocks, animals;
    int treeSum, rockSum, animalSum;
  };
  // Row counts and the totals of the weights and counts as listed for each level.
  const Sizes sizes[] = {
      {11, 11, 11, 261, 208, 66}, {14, 11, 14, 312, 210, 94}, {13, 11, 10, 240, 217, 94},
      {13, 11, 13, 245, 230, 92}, {11, 11, 9, 261, 208, 66},
  };
  // The five levels share these rock ids in this order and differ only in the weights.
  const std::vector<int> rockIds = {12, 13, 14, 15, 16, 17, 18, 22, 23, 24, 25};
  for (int level = 0; level < BalanceMngr::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const BalanceMngr& b = *SetUpGame(0, level);
    const Sizes& s = sizes[level];
    EXPECT_EQ(b.treeTypeAndPer.size(), s.trees);
    EXPECT_EQ(b.rockTypeAndPer.size(), s.rocks);
    EXPECT_EQ(b.animalAmount.size(), s.animals);
    EXPECT_EQ(SumOf(b.treeTypeAndPer), s.treeSum);
    EXPECT_EQ(SumOf(b.rockTypeAndPer), s.rockSum);
    EXPECT_EQ(SumOf(b.animalAmount), s.animalSum);
    std::vector<int> ids;
    for (auto& r : b.rockTypeAndPer) ids.push_back(r.naturalID);
    EXPECT_EQ(ids, rockIds);
  }

  const BalanceMngr& desert = *SetUpGame(0, 1);
  // Sums and row counts would miss two rows that had changed places, so single rows are checked by
  // position as well. The desert's fifth tree row has weight 0 and must still be there.
  EXPECT_EQ(desert.treeTypeAndPer.front(), (TypeAndPer{1, 60}));
  EXPECT_EQ(desert.treeTypeAndPer[4], (TypeAndPer{4, 0}));
  EXPECT_EQ(desert.treeTypeAndPer.back(), (TypeAndPer{54, 8}));
  EXPECT_EQ(desert.rockTypeAndPer[1], (TypeAndPer{13, 50}));
  EXPECT_EQ(desert.animalAmount[5], (CreatureCount{4, 10}));
  EXPECT_EQ(desert.animalAmount.back(), (CreatureCount{13, 6}));
  const BalanceMngr& winter = *SetUpGame(0, 2);
  EXPECT_EQ(winter.treeTypeAndPer.back(), (TypeAndPer{55, 4}));
  EXPECT_EQ(winter.animalAmount.front(), (CreatureCount{1, 8}));
  const BalanceMngr& lava = *SetUpGame(0, 3);
  EXPECT_EQ(lava.treeTypeAndPer[11], (TypeAndPer{54, 2}));
  EXPECT_EQ(lava.rockTypeAndPer[8], (TypeAndPer{23, 10}));
  EXPECT_EQ(lava.animalAmount[4], (CreatureCount{5, 4}));
  const BalanceMngr& forest = *SetUpGame(0, 0);
  const BalanceMngr& easy = *SetUpGame(0, 4);
  // The Easy level shares the Forest's trees and rocks but not its animals. Both animal tables add
  // up to 66, so it is the row count, 11 against 9, and the rows themselves that tell them apart.
  EXPECT_EQ(forest.treeTypeAndPer, easy.treeTypeAndPer);
  EXPECT_EQ(forest.rockTypeAndPer, easy.rockTypeAndPer);
  EXPECT_EQ(forest.animalAmount[4], (CreatureCount{3, 14}));
  EXPECT_EQ(easy.animalAmount.back(), (CreatureCount{7, 6}));
}

TEST_F(BalanceMngrTables, NightWaveTablesHoldTwentyNightsOfFiveSlots) {
  const std::vector<int> zombies = {17, 18, 19, 20, 21};
  // Level 4 has its own five creatures; the other levels share the list above. The order matters,
  // because counts are matched to creatures by slot.
  const std::vector<int> moles = {42, 43, 17, 18, 20};
  const int totals[] = {141, 178, 190, 257, 98};  // every count of the level's table added up
  for (int level = 0; level < BalanceMngr::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const BalanceMngr& b = *SetUpGame(0, level);
    ASSERT_EQ(b.zombieAmount.size(), 20u);
    for (auto& wave : b.zombieAmount) EXPECT_EQ(IdsOf(wave), level == 4 ? moles : zombies);
    EXPECT_EQ(SumOf(b.zombieAmount), totals[level]);
  }
  // The row index starts at 0, so row 19 is the twentieth and last night of a table.
  struct Row {
    int level, row;
    std::vector<int> counts;
  };
  const Row rows[] = {
      {0, 0, {0, 0, 0, 0, 0}},  {0, 19, {7, 7, 3, 1, 0}}, {1, 0, {1, 0, 0, 0, 0}},  {1, 11, {4, 4, 0, 1, 0}},
      {2, 18, {4, 5, 3, 2, 1}}, {3, 4, {3, 3, 1, 1, 1}},  {3, 14, {8, 6, 3, 2, 3}}, {4, 9, {4, 3, 0, 0, 0}},
      {4, 19, {8, 6, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + " row " + std::to_string(r.row));
    EXPECT_EQ(CountsOf(SetUpGame(0, r.level)->zombieAmount[static_cast<size_t>(r.row)]), r.counts);
  }
}

TEST_F(BalanceMngrTables, ZombieAmountSettingCopiesALevelsTableAndIgnoresOtherIndices) {
  BalanceMngr& b = *SetUpGame(0, 0);
  b.ZombieAmountSetting(4);
  EXPECT_EQ(IdsOf(b.zombieAmount[0]), (std::vector<int>{42, 43, 17, 18, 20}));
  EXPECT_EQ(SumOf(b.zombieAmount), 98);
  // Spoils the manager's copy on purpose. Were the level's own table handed out, the second call
  // would bring back 500 instead of 8.
  b.zombieAmount[19][0].count = 500;
  b.ZombieAmountSetting(4);
  EXPECT_EQ(b.zombieAmount[19][0].count, 8) << "a fresh copy, not the one changed before";
  // An index just outside the table on either side leaves the waves as they were, still the 98 of
  // level 4; it neither empties them nor falls back to another level.
  for (int index : {-1, 5}) {
    b.ZombieAmountSetting(index);
    EXPECT_EQ(SumOf(b.zombieAmount), 98);
  }
}

// One custom game: the change made to the default setting, followed by the values the manager
// should end up with.
struct CustomCase {
  const char* name;
  std::function<void(CustomSaveData&)> change;  // on the default setting
  int dayTimeSec, nightSec;
  float percentNatural, ratioRock;
  int meteorCount, whiteAntsPer;
  float rainNextMin, rainNextMax, rainingMin, rainingMax;
  std::array<float, 4> deductAmount;
  float caveMobPer;
  bool zombiePowerUp;
};

TEST_F(BalanceMngrCustom, TheStepsScaleTheMapsConstants) {
  // clang-format off
  const CustomCase cases[] = {
      {"Desert", [](CustomSaveData& s) {
         s.mapIndex = 1; s.dayTime = 1; s.nightTime = 0; s.naturalPer = 1; s.rockPer = 3; s.meteorAmount = 4;
         s.whiteAntsPer = 2; s.rainNextTime = 0; s.rainingTime = 4; s.deductHunger = 1; s.deductWater = 0.25f;
         s.deductHeat = 0; s.caveMobAmount = 3; s.zombiePowerUP = false; },
       178, 36, 4, 52, 16, 38, 38, 180, 60, 90, {15, 7, 2.25f, 0}, 1.15f, false},
      {"Forest", [](CustomSaveData& s) {
         s.mapIndex = 0; s.dayTime = 1; s.nightTime = 4; s.naturalPer = 1; s.rockPer = 0; s.meteorAmount = 1;
         s.whiteAntsPer = 0; s.rainNextTime = 4; s.rainingTime = 0; s.caveMobAmount = 0; },
       187, 192, 6, 6, 4, 0, 480, 840, 7.5f, 18, {15, 3.6f, 3.4f, 2}, 0.4f, true},
      {"Winter", [](CustomSaveData& s) {
         s.mapIndex = 2; s.dayTime = 1; s.nightTime = 3; s.naturalPer = 3; s.rockPer = 1; s.meteorAmount = 3;
         s.whiteAntsPer = 1; s.rainNextTime = 1; s.rainingTime = 1; s.caveMobAmount = 1; s.deductWater = 0; },
       178, 156, 6, 21, 14, 8, 150, 252, 15, 40.5f, {15, 4, 0, 4.9f}, 0.7f, true},
      {"Lava", [](CustomSaveData& s) {
         s.mapIndex = 3; s.dayTime = 1; s.nightTime = 1; s.naturalPer = 4; s.rockPer = 4; s.meteorAmount = 0;
         s.whiteAntsPer = 4; s.rainNextTime = 3; s.rainingTime = 3; s.caveMobAmount = 4; s.deductHeat = 0.75f; },
       170, 78, 8, 80, 4, 57, 360, 630, 48, 135, {15, 4.2f, 4.2f, 3.3f}, 1.3f, true},
      {"steps outside 0 to 4 scale by 1", [](CustomSaveData& s) {
         s.mapIndex = 1; s.dayTime = 5; s.nightTime = -1; s.naturalPer = 99; s.rockPer = -3; s.meteorAmount = 7;
         s.whiteAntsPer = 5; s.rainNextTime = -1; s.rainingTime = 5; s.caveMobAmount = 8; },
       210, 120, 5, 35, 8, 50, 380, 600, 30, 50, {15, 3.5f, 4.5f, 5}, 1, true},
  };
  // clang-format on
  for (const CustomCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the default each time, a case only has to name what it changes, and nothing
    // carries over from the case before.
    CustomSaveData setting = CustomSaveData::DefaultSetting();
    c.change(setting);
    const BalanceMngr& b = *NewCustomGame(setting);
    EXPECT_EQ(b.levelType, static_cast<LevelType>(setting.mapIndex));
    EXPECT_EQ(b.dayTimeSec, c.dayTimeSec);
    EXPECT_EQ(b.nightSec, c.nightSec);
    EXPECT_EQ(b.percentNatural, c.percentNatural);
    EXPECT_EQ(b.ratioRock, c.ratioRock);
    EXPECT_EQ(b.meteorCount, c.meteorCount);
    EXPECT_EQ(b.whiteAntsPer, c.whiteAntsPer);
    EXPECT_FLOAT_EQ(b.rainNextTime.min, c.rainNextMin);
    EXPECT_FLOAT_EQ(b.rainNextTime.max, c.rainNextMax);
    EXPECT_FLOAT_EQ(b.rainingTime.min, c.rainingMin);
    EXPECT_FLOAT_EQ(b.rainingTime.max, c.rainingMax);
    // The first drain has no factor in the setting and keeps the level's 15 in each case.
    for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(b.deductAmount[k], c.deductAmount[k]) << "deductAmount " << k;
    EXPECT_FLOAT_EQ(b.caveMobPer, c.caveMobPer);
    EXPECT_EQ(b.zombiePowerUp, c.zombiePowerUp);
    engine::Destroy(&b.gameObject());
  }
}

// The default setting is the middle step everywhere: on maps 1 to 3 it leaves the level as it is;
// map 0 takes the Easy level's animals.
TEST_F(BalanceMngrCustom, TheDefaultSettingKeepsTheLevelButMapZeroTakesTheEasyAnimals) {
  for (int map = 1; map <= 3; ++map) {
    SCOPED_TRACE(map);
    const std::string plain = PlainLevel(map);
    CustomSaveData setting = CustomSaveData::DefaultSetting();
    setting.mapIndex = map;
    // Comparing the full text covers the constants and the tables together, so a factor other than
    // 1 in a default step shows up wherever it changes a value.
    EXPECT_EQ(Describe(*NewCustomGame(setting)), plain);
  }
  const BalanceMngr& forest = *NewCustomGame(CustomSaveData::DefaultSetting());
  const BalanceMngr& easy = *SetUpGame(0, 4);
  EXPECT_EQ(forest.levelType, LevelType::Forest);
  // The day of 220 s is the Forest's own, where the Easy level has 250, so map 0 borrows the
  // animals and not the level's clock.
  EXPECT_EQ(forest.dayTimeSec, 220);
  EXPECT_EQ(forest.animalAmount, easy.animalAmount);
}

TEST_F(BalanceMngrCustom, AnimalStepsScaleEveryRow) {
  CustomSaveData setting = CustomSaveData::DefaultSetting();
  // On map 0 the step works on the Easy level's table. The factor fits 1.5: the last row goes from
  // 6 to 9 and the total from 66 to 99.
  setting.animalAmount = 4;
  EXPECT_EQ(NewCustomGame(setting)->animalAmount,
            (std::vector<CreatureCount>{
                {0, 18}, {32, 9}, {31, 9}, {34, 15}, {3, 18}, {37, 6}, {38, 9}, {39, 6}, {7, 9}}));

  setting.mapIndex = 1;
  // The desert's own table is used here. The factor fits 0.4: 10 of creature 4 become 4, and 6 of
  // creature 13 give 2.4, which becomes 2.
  setting.animalAmount = 0;
  EXPECT_EQ(NewCustomGame(setting)->animalAmount,
            (std::vector<CreatureCount>{{2, 4}, {31, 1}, {33, 1}, {34, 2}, {36, 2}, {4, 4}, {38, 2}, {39, 1}, {5, 2},
                                        {7, 6}, {8, 4}, {10, 2}, {11, 4}, {13, 2}}));
}

TEST_F(BalanceMngrCustom, ZombieDifficultyChoosesTheNightWaves) {
  // Copied by value, as the plain counts are needed below to work out what the easier game should
  // have.
  const std::vector<BalanceMngr::ZombieWave> forestWaves = SetUpGame(0, 0)->zombieAmount;
  CustomSaveData setting = CustomSaveData::DefaultSetting();

  // With difficulty 0 the table itself is empty, so code that picks a night's wave must look at
  // appearZombie or the size before it indexes.
  setting.zombieDifficulty = 0;
  const BalanceMngr& none = *NewCustomGame(setting);
  EXPECT_FALSE(none.appearZombie);
  EXPECT_TRUE(none.zombieAmount.empty());

  // Difficulty 1 takes the waves of level 4 whatever the map, while the strength of the first
  // zombies stays that of the chosen map, here the 1.6 of Lava.
  setting.zombieDifficulty = 1;
  setting.mapIndex = 3;
  const BalanceMngr& moles = *NewCustomGame(setting);
  EXPECT_TRUE(moles.appearZombie);
  ASSERT_EQ(moles.zombieAmount.size(), 20u);
  EXPECT_EQ(IdsOf(moles.zombieAmount[0]), (std::vector<int>{42, 43, 17, 18, 20}));
  EXPECT_EQ(SumOf(moles.zombieAmount), 98);
  EXPECT_FLOAT_EQ(moles.firstZombiePowerPer, 1.6f);

  // Counts 1, 2, 3, 4, 5, 6, 7, 8 become 1, 1, 2, 2, 3, 4, 4, 5; none stays none.
  setting.zombieDifficulty = 2;
  setting.mapIndex = 0;
  const BalanceMngr& easier = *NewCustomGame(setting);
  // Indexed by the plain count, so it covers counts from 0 to 8; a larger count in the Forest's
  // table would read past its end. The values fit 0.6 of the count, rounded: 4 gives 2.4 and so 2,
  // 6 gives 3.6 and so 4.
  const int easierCount[] = {0, 1, 1, 2, 2, 3, 4, 4, 5};
  ASSERT_EQ(easier.zombieAmount.size(), 20u);
  for (size_t r = 0; r < 20; ++r) {
    for (size_t s = 0; s < 5; ++s) {
      EXPECT_EQ(easier.zombieAmount[r][s].creatureID, forestWaves[r][s].creatureID);
      EXPECT_EQ(easier.zombieAmount[r][s].count, easierCount[forestWaves[r][s].count]) << "row " << r << " slot " << s;
    }
  }
  // The last night's plain counts are 7, 7, 3, 1, 0, which shows the scaling on one full row.
  EXPECT_EQ(CountsOf(easier.zombieAmount[19]), (std::vector<int>{4, 4, 2, 1, 0}));
  EXPECT_EQ(CountsOf(easier.zombieAmount[14]), (std::vector<int>{4, 3, 1, 0, 0}));

  // The harder game raises the strength, from the winter's 1.4 to 2.0, and leaves the number of
  // zombies alone.
  setting.zombieDifficulty = 4;
  setting.mapIndex = 2;
  const BalanceMngr& harder = *NewCustomGame(setting);
  EXPECT_FLOAT_EQ(harder.firstZombiePowerPer, 2.0f);
  EXPECT_EQ(harder.zombieAmount, SetUpGame(0, 2)->zombieAmount);

  // Difficulty 3 plays the level as it is, and values outside the choices do the same instead of
  // being moved to the nearest one.
  for (int unchanged : {3, 7, -2}) {
    setting.zombieDifficulty = unchanged;
    const BalanceMngr& b = *NewCustomGame(setting);
    EXPECT_TRUE(b.appearZombie);
    EXPECT_EQ(b.zombieAmount, SetUpGame(0, 2)->zombieAmount) << unchanged;
    EXPECT_FLOAT_EQ(b.firstZombiePowerPer, 1.4f);
  }
}

TEST_F(BalanceMngrCustom, ANewCustomGameKeepsItsSettingAndAContinuedOneScalesTheSame) {
  CustomSaveData setting = CustomSaveData::DefaultSetting();
  setting.mapIndex = 2;
  // The chosen values differ from the default in several places, so a game that fell back to the
  // default setting would give a different text.
  setting.dayTime = 4;
  setting.animalAmount = 1;
  setting.zombieDifficulty = 2;
  setting.deductHunger = 0.8f;
  const std::string fresh = Describe(*NewCustomGame(setting));
  EXPECT_EQ(engine::ToJson(Store()->customSaveData.customSetting), engine::ToJson(setting));

  // The game's first save marks the record; continuing it scales from the kept setting.
  Store()->customSaveData.saved = true;
  // The last setting now holds the default. A continued game that read it instead of the save
  // record would no longer match the first game.
  StoreLastSetting(engine::ToJson(CustomSaveData::DefaultSetting()));
  EXPECT_EQ(Describe(*SetUpGame(3, 2)), fresh);
}

TEST_F(BalanceMngrCustom, WithNoUsableSettingTheLevelPlaysAsItIs) {
  const std::string desert = PlainLevel(1);
  CustomSaveData kept = CustomSaveData::DefaultSetting();
  // A day step of 0 is planted in the record, so that any use of it by these games would show as a
  // day unlike the desert's.
  kept.dayTime = 0;
  Store()->customSaveData.customSetting = kept;

  SCOPED_TRACE("nothing stored");
  EXPECT_EQ(Describe(*SetUpGame(2, 1)), desert);

  // Four ways a setting can fail to read: text cut short, a word where a number belongs, a list
  // instead of an object, and a fraction in a field of whole steps. Each must leave the whole
  // level unchanged, not just the field concerned.
  for (const char* text : {"{\"dayTime\":", "{\"dayTime\":\"long\"}", "[1,2]", "{\"zombieDifficulty\":1.5}"}) {
    SCOPED_TRACE(text);
    logged.clear();
    StoreLastSetting(text);
    EXPECT_EQ(Describe(*SetUpGame(2, 1)), desert);
    EXPECT_TRUE(LoggedContaining("does not read as one"));
  }
  // A setting that failed to read must not replace the one already kept in the save record.
  EXPECT_EQ(engine::ToJson(Store()->customSaveData.customSetting), engine::ToJson(kept));

  SCOPED_TRACE("continued without a saved record");
  // The record still holds a readable setting, but without the saved mark a continued game must
  // not scale from it.
  Store()->customSaveData.saved = false;
  EXPECT_EQ(Describe(*SetUpGame(3, 1)), desert);
}

// A drain factor read back that is not a number, is negative or overflows the drain would
// leave the gauges NaN or filling up; it takes the window's default (x 1) instead.
TEST_F(BalanceMngrCustom, AnUnusableDrainFactorTakesTheDefault) {
  CustomSaveData setting = CustomSaveData::DefaultSetting();
  setting.mapIndex = 1;
  // An unusual value, so its text can be found in the JSON and replaced. The water factor of 1
  // stays valid and doubles the desert's 4.5 to 9, which shows that one bad factor does not
  // discard the others.
  setting.deductHunger = 0.123f;
  setting.deductWater = 1;
  const std::string json = engine::ToJson(setting);
  const std::string marked = "\"deductHunger\":0.123";
  // Should the JSON be written differently one day, this stops the test here; the replacement
  // below needs a valid position.
  ASSERT_NE(json.find(marked), std::string::npos) << json;
  // 3e38 still fits a float, whose limit is about 3.4e38, but doubling it and multiplying by the
  // drain of 3.5 does not. A check of the factor alone for being finite would let it through.
  for (const char* bad : {"null", "-2.0", "3e38"}) {
    SCOPED_TRACE(bad);
    logged.clear();
    std::string tampered = json;
    tampered.replace(tampered.find(marked), marked.size(), std::string("\"deductHunger\":") + bad);
    Store();
    StoreLastSetting(tampered);
    const BalanceMngr& b = *SetUpGame(2, 1);
    EXPECT_FLOAT_EQ(b.deductAmount[1], 3.5f);
    EXPECT_FLOAT_EQ(b.deductAmount[2], 9.0f);
    EXPECT_FLOAT_EQ(b.deductAmount[3], 5.0f);
    EXPECT_TRUE(LoggedContaining("drain factor"));
  }
}

TEST_F(BalanceMngrSetUp, TwoGamesInARowStartFromTheSameNumbers) {
  CustomSaveData setting = CustomSaveData::DefaultSetting();
  setting.animalAmount = 3;
  setting.zombieDifficulty = 2;
  struct Game {
    const char* name;
    std::function<BalanceMngr*()> start;
  };
  const Game games[] = {
      {"normal Desert", [] { return SetUpGame(0, 1); }},
      {"normal Easy", [] { return SetUpGame(0, 4); }},
      {"custom on map 0", [&] { return NewCustomGame(setting); }},
  };
  for (const Game& game : games) {
    SCOPED_TRACE(game.name);
    BalanceMngr* first = game.start();
    // Taken before the tables are changed, so it describes the game as it started.
    const std::string numbers = Describe(*first);
    // What the world build and the spawner do with the very tables they are handed.
    for (auto* table : {&first->treeTypeAndPer, &first->rockTypeAndPer})
      for (size_t i = 1; i < table->size(); ++i) (*table)[i].per += (*table)[i - 1].per;
    for (auto& row : first->animalAmount) row.count = 0;
    for (auto& wave : first->zombieAmount) wave[0].count += 100;
    engine::Destroy(&first->gameObject());
    // One frame lets the destruction of the first manager finish before the next one is created.
    Frames(1);

    // If the manager handed out shared tables instead of its own copies, the running totals, the
    // emptied animal rows or the extra 100 zombies would show up here.
    EXPECT_EQ(Describe(*game.start()), numbers);
  }
}

}  // namespace
}  // namespace dv
