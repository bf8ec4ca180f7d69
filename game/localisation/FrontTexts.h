#pragma once
// The rows of the language table's sheet 2, the front end's own texts: the
// level names, the lobby's buttons and windows, the loading scene and the
// custom game's settings.

namespace dv::front {

constexpr int kSheet = 2;

enum Row : int {
  kForest = 0,
  kDesert = 1,
  kWinter = 2,
  kLava = 3,
  kEasy = 4,
  kLocked = 5,
  kEmpty = 6,
  kOk = 7,
  kAd = 8,
  kOneRuby = 9,
  kRubies = 10,
  kCollection = 11,
  kCapsule = 12,
  kCloudSave = 13,
  kCloudLoad = 14,
  kAchievements = 15,
  kLeaderboards = 16,
  kNotSignedIn = 17,
  kSettings = 18,
  kMusic = 19,
  kSound = 20,
  kVibration = 21,
  kMail = 22,
  kShare = 23,
  kInfo = 24,
  kManual = 25,
  kQuit = 26,
  kInfoTagline = 27,
  kInfoHelp = 28,
  kHelpSite = 29,
  kHowToPlay = 30,
  kManualGather = 31,
  kManualKeepUp = 32,
  kManualWalk = 33,
  kManualBuild = 34,
  kManualSave = 35,
  kHatPage = 36,
  kPetPage = 37,
  kDrawPage = 38,
  kHaveItAlready = 39,
  kLoading = 40,
  kDay = 41,
  kNight = 42,
  kTrees = 43,
  kRocks = 44,
  kMeteors = 45,
  kWhiteAnts = 46,
  kRain = 47,
  kRainInterval = 48,
  kThirst = 49,
  kAnimals = 50,
  kZombies = 51,
  kZombiePowerUp = 52,
  kCaveCreatures = 53,
  kCredits = 54,
  kRowCount
};

}  // namespace dv::front
