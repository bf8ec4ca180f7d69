#include "game/core/TimeMngr.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/data/PetHatDatabase.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/services/Leaderboard.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

using Zone = GameMngr::Zone;

// The mornings that earn an achievement: the first five once per device (the
// flag outlives games), the others every time a game reaches them.
struct SurvivalDay {
  int day;
  int achievement;
  const char* onceFlag;  // nullptr: every time
};
constexpr SurvivalDay kSurvivalDays[] = {
    {10, 7, "SurvivalDay10"},
    {20, 8, "SurvivalDay20"},
    {30, 9, "SurvivalDay30"},
    {50, 10, "SurvivalDay50"},
    {100, 11, "SurvivalDay100"},
    {150, 12, nullptr},
    {200, 13, nullptr},
    {300, 14, nullptr},
    {400, 15, nullptr},
    {500, 16, nullptr},
    {1000, 17, nullptr},
};

const Hat* WornHat() {
  if (!GameMngr::instance || !PetHatDatabase::instance) return nullptr;
  return PetHatDatabase::instance->HatAt(GameMngr::instance->hatIndex);
}

}  // namespace

void TimeMngr::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
  GameMngr* game = GameMngr::instance;
  dayTime = balance ? balance->dayTimeSec : 0;
  night = balance ? balance->nightSec : 0;
  const int cycle = dayTime + night;
  // Level constants without a day would divide by zero; the clock then only counts.
  anglePerSec = cycle > 0 ? 179.0f / static_cast<float>(cycle) : 0.0f;

  if (!game || !game->loadLevel) {
    hours = minute = second = switchCount = 0;
    onedayTime = 0;
    curTime = 0;
    TurnArrow();
  } else {
    LoadAll();
    SplitTime();
    const int p = cycle > 0 ? static_cast<int>(std::fmod(std::floor(curTime), static_cast<double>(cycle))) : 0;
    if (p == 0) {
      // The end of a night: the next second is a morning.
      switchCount = night;
      game->isNight = true;
    } else if (p <= dayTime) {
      switchCount = p;
      game->isNight = false;
    } else {
      switchCount = p - dayTime;
      game->isNight = true;
    }
    onedayTime = static_cast<float>(p - 1);
    TurnArrow();
    WriteClock();
  }
  secCount = second;
}

void TimeMngr::Start() {
  GameMngr* game = GameMngr::instance;
  const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
  PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
  if (!game || !balance) return;
  if (game->loadLevel && game->dayCount > 0 && game->isNight && DV->fogMaskMngr) DV->fogMaskMngr->ForceChangeToNight();
  WriteDay();
  delayDeductTime = engine::Seconds{balance->deductAmount[0]};
  const Actor* actor = player ? &player->actor : nullptr;
  deductAmount = {balance->deductAmount[1] * (actor ? actor->deductHunger : 1.0f),
                  balance->deductAmount[2] * (actor ? actor->deductWater : 1.0f),
                  balance->deductAmount[3] * (actor ? actor->deductHeat : 1.0f)};
  if (const Hat* hat = WornHat()) {
    switch (hat->hatType) {
      case Hat::HatType::Hunger: deductAmount[0] += hat->power * deductAmount[0]; break;
      case Hat::HatType::Water: deductAmount[1] += hat->power * deductAmount[1]; break;
      case Hat::HatType::Heat: deductAmount[2] += hat->power * deductAmount[2]; break;
      default: break;
    }
  }
  StartRoutine("DeductGauge", DeductGauge());
  if (engine::Image* dial = dayPerImage.Get(); dial && dayTime + night > 0)
    dial->SetFillAmount(static_cast<float>(dayTime) / static_cast<float>(dayTime + night));
  StartRoutine("UpdateTime", UpdateTime());
  if (game->loadLevel && player) player->PlayerCheckStatus();
}

void TimeMngr::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  // A time that is no count of seconds played is a game that has not begun.
  curTime = std::isfinite(record->time) && record->time >= 0 ? record->time : 0.0f;
}

void TimeMngr::SaveAll() {
  if (SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr) record->time = static_cast<float>(curTime);
}

void TimeMngr::SplitTime() {
  const double inHour = std::fmod(curTime, 3600.0);
  second = static_cast<int>(std::fmod(inHour, 60.0));
  minute = static_cast<int>(inHour / 60.0);
  hours = static_cast<int>(curTime / 3600.0);
}

engine::Routine TimeMngr::UpdateTime() {
  while (true) {
    const GameMngr* game = GameMngr::instance;
    if (game && game->isPlay && game->curZone != Zone::Fever) {
      curTime += engine::Time::deltaTime;
      SplitTime();
    }
    if (secCount != 0 && secCount % 60 == 0) secCount = 0;
    // One second per frame at most: after a long frame the clock catches up over
    // the following frames, so every second of play is handled exactly once.
    if (second != secCount) {
      WriteClock();
      NightAndDay();
      ++secCount;
    }
    co_await engine::NextFrame{};
  }
}

void TimeMngr::NightAndDay() {
  GameMngr* game = GameMngr::instance;
  if (!game) return;
  // The night wave follows the phase here once its manager exists; the return
  // from a side zone makes up for what only happens in the field.
  if (!game->isNight) {
    if (switchCount < dayTime) {
      ++switchCount;
    } else {
      game->isNight = true;
      if (game->curZone == Zone::Field) NightFallsOnTheField(*game);
      switchCount = 1;
      WriteDay();
    }
    ++onedayTime;
  } else {
    if (switchCount < night) {
      ++switchCount;
      ++onedayTime;
    } else {
      game->isNight = false;
      onedayTime = 0;
      switchCount = 1;
      ++game->dayCount;
      // A game saved in its first second comes back before its first morning:
      // that morning only counts the day.
      if (game->dayCount > 1) {
        if (game->curZone == Zone::Field) MorningComesToTheField();
        if (game->defaultGame) CheckDay();
        game->Morning();
      }
      WriteDay();
    }
  }
  TurnArrow();
}

void TimeMngr::NightFallsOnTheField(const GameMngr& game) {
  SoundMngr* sound = SoundMngr::instance;
  MapMngr* map = DV ? DV->mapMngr : nullptr;
  if (map) map->ChangeLightColor_FieldNight(true);
  if (game.fullMoon) {
    if (sound) sound->PlayForceSound(sound->wolfHowl_fullMoon);
    if (map) map->ChangeOriginalBGColor();
    return;
  }
  if (DV && DV->fogMaskMngr) DV->fogMaskMngr->MakeFog();
  if (sound) sound->ChangeBGMDayAndNight();
  if (PlayerCtrl* player = DV ? DV->playerCtrl : nullptr) player->NightSpeechBubble();
  if (NPCMngr::instance) NPCMngr::instance->SpawnZBCoroutineStart();
}

void TimeMngr::MorningComesToTheField() {
  if (DV && DV->fogMaskMngr) DV->fogMaskMngr->RemoveFog();
  if (DV && DV->mapMngr) DV->mapMngr->ChangeLightColor_FieldDay(true);
  if (SoundMngr* sound = SoundMngr::instance) sound->ChangeBGMDayAndNight();
  if (NPCMngr::instance) NPCMngr::instance->SpawnZBCoroutineStop();
  if (NaturalMngr::instance) NaturalMngr::instance->SpawnNaturalObj();
  if (PlayerCtrl* player = DV ? DV->playerCtrl : nullptr) player->MorningSpeechBubble();
}

void TimeMngr::CheckDay() {
  const GameMngr* game = GameMngr::instance;
  if (!game || game->levelIndex == 4) return;
  for (const SurvivalDay& row : kSurvivalDays) {
    if (row.day != game->dayCount) continue;
    if (row.onceFlag) {
      if (engine::PlayerPrefs::GetInt(row.onceFlag, 0) == 1) return;
      // Set even when the report is dropped for want of a sign-in.
      engine::PlayerPrefs::SetInt(row.onceFlag, 1);
    }
    if (Leaderboard::instance) Leaderboard::instance->SetAchievement(row.achievement);
    return;
  }
}

void TimeMngr::SetHeatAmount(float amount) {
  const Hat* hat = WornHat();
  deductAmount[2] = hat && hat->hatType == Hat::HatType::Heat ? amount + amount * hat->power : amount;
}

engine::Routine TimeMngr::DeductGauge() {
  co_await delayDeductTime;
  while (true) {
    const GameMngr* game = GameMngr::instance;
    PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
    const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
    if (game && player && game->isPlay && game->curZone != Zone::Fever) {
      player->DownHunger(deductAmount[0]);
      player->DownWater(deductAmount[1]);
      // The desert is hot by day: the body loses heat there only at night.
      const bool desertDay = balance && balance->levelType == BalanceMngr::LevelType::Desert && !game->isNight;
      if (!desertDay) player->DownHeat(deductAmount[2]);
    }
    co_await delayDeductTime;
  }
}

void TimeMngr::WriteClock() {
  strBuilder = std::to_string(hours) + colon + std::to_string(minute) + colon + std::to_string(second);
  if (engine::Text* text = timeText.Get()) text->text = strBuilder;
}

void TimeMngr::WriteDay() {
  if (engine::Text* text = NaDText.Get(); text && GameMngr::instance)
    text->text = std::to_string(GameMngr::instance->dayCount);
}

void TimeMngr::TurnArrow() {
  if (engine::RectTransform* arrow = dayPerArrow.Get())
    arrow->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, onedayTime * anglePerSec));
}

}  // namespace dv
