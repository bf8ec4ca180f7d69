#pragma once
// The game's time: the play-time clock, day and night with the day count, the
// mornings and night starts, and the survival drain of hunger, water and heat.
// Both run as routines in game time, so pausing (time scale 0) halts them, and
// neither runs in the fever zone. On the object tagged "GameManager", reached as
// DV.timeMngr. Rebuilt with every game scene.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dv {

class DVSystem;
class GameMngr;

class TimeMngr : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  int dayTime = 0;  // seconds of the day phase
  int night = 0;    // seconds of the night phase
  int switchCount = 0;  // seconds counted in the current phase
  // Seconds played in this game: saved, and the game's survival time. The running sum
  // is kept in double: single precision drifts and then stalls within a long game.
  double curTime = 0;
  int second = 0, minute = 0, hours = 0;
  int secCount = 0;  // the whole second last handled, 0 to 60
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> NaDText;  // the day number
  std::string strBuilder;
  // Hunger, water and heat taken per drain, after the character's factors and the hat.
  std::array<float, 3> deductAmount{};
  engine::Ref<engine::Image> dayPerImage;         // the day dial, filled to the day's share
  engine::Ref<engine::RectTransform> dayPerArrow;  // the dial's arrow
  float anglePerSec = 0;  // degrees the arrow turns per second of a whole day
  float onedayTime = 0;   // seconds since the current day began, night included
  engine::Seconds delayDeductTime{0};
  std::string colon = " : ";

  // The creation step: the lengths of day and night and, in a continued game,
  // the point of the cycle the saved time stands at.
  void Awake() override;
  // The scene start: the drain amounts, then the clock and the drain begin.
  void Start() override;

  void LoadAll();
  void SaveAll();
  // One second of play: day or night goes on, or the phase changes.
  void NightAndDay();
  // The achievements for days survived, at a morning of a normal game.
  void CheckDay();
  // The heat taken per drain, which the weather changes; a heat hat eases it.
  void SetHeatAmount(float amount);

 private:
  // What only the field sees of a nightfall and a morning; a return from a side
  // zone makes up for it.
  void NightFallsOnTheField(const GameMngr& game);
  void MorningComesToTheField();
  engine::Routine UpdateTime();
  engine::Routine DeductGauge();
  void SplitTime();
  void WriteClock();
  void WriteDay();
  void TurnArrow();
};

}  // namespace dv
