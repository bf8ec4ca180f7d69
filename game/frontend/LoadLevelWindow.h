#pragma once
// The continue window: the five save slots of normal games (the Easy slot first)
// and the cool-down of 300 s of wall-clock time that starts when a game is
// continued. While it runs a cover with a countdown lies over the slots; an
// advertisement or 1 ruby removes it. The cool-down is kept in the plain stored
// preferences, so it survives leaving the lobby and the application. On the
// lobby's object tagged "NaturalMngr", whose children are the slots; rebuilt with
// every lobby visit.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class LoadLevelSlot;
class LobbySoundMngr;

class LoadLevelWindow : public engine::Behaviour {
 public:
  static constexpr const char* kCoolTimeKey = "LoadCoolTime";
  static constexpr const char* kLastLoadTimeKey = "SaveLastLoadTime";
  static constexpr const char* kUseCurHatPetKey = "UseCurHatPetInContinueGame";

  LobbySoundMngr* soundMngr = nullptr;
  // Element i is the slot of level i.
  std::vector<LoadLevelSlot*> loadLevelSlots;
  bool useCurHatPet = false;
  engine::Ref<engine::GameObject> checkIcon;
  int LoadCoolTimeSec = 300;
  engine::Ref<engine::GameObject> LoadCoolTimeObj;
  float curRemainTime = 0;
  int second = 0;
  int minute = 0;
  int secCount = 0;
  engine::Ref<engine::Text> timeText;
  std::string strBuilder;
  std::string colon = " : ";
  int number3600 = 3600;
  int number60 = 60;
  bool firstSet = false;

  void OnEnable() override;
  void Start() override;

  void GameLoad(int index);
  void CompareDateTime();
  engine::Routine UpdateTime();
  void RemoveLoadCoolTime();
  void ShowAd_LoadLevel();
  void FailAd_LoadLevel();
  void RemoveLoadCoolTimeByRuby();
  void UseCurHatPetInGame();

 private:
  void ShowNoAdText(bool shown);
  void OnResume();
};

}  // namespace dv
