#pragma once
// The tuning of the running game: the constants of its level and, in a custom
// game, the same constants scaled by the custom setting. Set once when the game
// scene's manager object is created, before any other manager reads it, and
// read-only afterwards. Rebuilt with every game scene.
//
// Readers take the very tables held here when they set themselves up (the
// world build turns the two weight tables into running sums in place), so
// every set-up copies them afresh from the fixed level data.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/frontend/CustomSaveData.h"

namespace dv {

class BalanceMngr : public engine::Behaviour {
 public:
  // The level whose constants are in force; also the save slot of a normal game.
  enum class LevelType { Forest = 0, Desert = 1, Winter = 2, Lava = 3, Easy = 4 };
  static constexpr int kLevelCount = 5;
  // The level the lobby handed over in "BGLevel"; the Forest (with a warning) for a
  // value that names no level, since a level outside the table has no field and
  // days and nights of no length.
  static int StoredLevel();

  // A row of a weight table: a natural id and its weight (a running sum once the
  // world build has summed the table).
  struct TypeAndPer {
    int naturalID = 0;
    int per = 0;
    bool operator==(const TypeAndPer&) const = default;
  };
  // A creature id and how many of it: an animal row, or one slot of a night wave.
  struct CreatureCount {
    int creatureID = 0;
    int count = 0;
    bool operator==(const CreatureCount&) const = default;
  };
  static constexpr int kWaveDays = 20;
  static constexpr int kWaveSlots = 5;
  // Row r of the night wave table serves the night of day r + 1.
  using ZombieWave = std::array<CreatureCount, kWaveSlots>;
  struct FloatRange {
    float min = 0;
    float max = 0;
  };

  LevelType levelType = LevelType::Forest;
  int dayTimeSec = 0;
  int nightSec = 0;
  int growBeardDay = 0;
  int CFRevival = 0;  // revivals by advertisement free in a new game
  int divideCoinforRuby = 0;
  // [0] seconds between two drains; [1] hunger, [2] water, [3] heat per drain.
  std::array<float, 4> deductAmount{};
  std::string natureFxRoute;
  int mapSize = 0;  // the field spans the whole tiles -mapSize to +mapSize on x and z
  float percentNatural = 0;  // share of free tiles, in percent, that get a natural object
  float ratioRock = 0;       // share of those, in percent, that are rocks
  std::vector<TypeAndPer> treeTypeAndPer;
  std::vector<TypeAndPer> rockTypeAndPer;
  int meteorCount = 0;
  int specialBoxCount = 0;
  std::vector<int> factionIDs;  // creature ids of the warriors at the faction flag
  int whiteAntsPer = 0;  // out of 101; 0 means never
  bool waterFreeze = false;
  int snowPercent = 0;  // out of 100
  FloatRange rainNextTime{240, 420};
  FloatRange rainingTime{30, 90};
  std::vector<CreatureCount> animalAmount;
  bool appearZombie = true;
  std::vector<ZombieWave> zombieAmount;  // empty when the nights bring no wave
  float firstZombiePowerPer = 0;
  bool zombiePowerUp = true;
  int fieldBossID = 0;
  float bossTimeLimit = 0;  // minutes
  float caveMobPer = 1;

  // Applies the level in "BGLevel" and, for a custom game ("LoadLevel" 2 or 3),
  // merges its setting.
  void Awake() override;

  // Sets levelType from "BGLevel" and applies that level's constants.
  void BalanceSetting();
  // Scales the constants by the custom setting: the last one chosen in the lobby
  // for a new custom game, the custom save slot's for a continued one.
  void MergeCustomSetting(bool newCustom);
  // A fresh copy of the night wave table of level typeIndex (0 to 4); any other
  // index leaves the table as it is.
  void ZombieAmountSetting(int typeIndex);

  // The half width of a level's field, for the level scenes, which are built
  // before any game scene's constants exist; a number outside 0 to 4 answers the
  // Forest's, as BalanceSetting takes it.
  static int LevelMapSize(int level);
  // The animals a level keeps on its field, as its table lists them (the lobby's
  // backdrop shows them); a number outside 0 to 4 answers the Forest's.
  static const std::vector<CreatureCount>& LevelAnimals(int level);

 private:
  void ApplyLevel(int level);
  void ApplySetting(const CustomSaveData& setting);
};

}  // namespace dv
