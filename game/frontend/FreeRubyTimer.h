#pragma once
// The free-ruby button's count and cool-down: three free rubies a calendar day
// one after the other, then a 180-second countdown after each. The countdown
// follows the wall clock: coming back to the application sets it anew from the
// stored time. Rebuilt with every lobby visit, on the lobby's free-ruby button.
//
// The stored time is invariant text ("YYYY-MM-DD HH:MM:SS", local time); one that
// does not read counts as no earlier free ruby.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class FreeRubyTimer : public engine::Behaviour {
 public:
  static constexpr const char* kTodayCountKey = "FreeRuby_TodayCount";
  static constexpr const char* kLastTimeKey = "FreeRuby_LastTime";

  bool nonCoolTime = false;
  engine::Ref<engine::GameObject> onBox, offBox;
  engine::Ref<engine::Image> adIcon;
  engine::Ref<engine::Text> timeText;
  int limitCount = 3;
  int lastCountToday = 0;
  int loadCoolTimeSec = 180;
  float curRemainTime = 0;
  int second = 0, minute = 0, secCount = 0;
  std::string colon = " : ";
  int number3600 = 3600, number60 = 60;
  bool updating = false;

  void Start() override;

  bool PossibleFreeRuby() const { return nonCoolTime; }
  void StartCoolTime();
  void CompareDateTime(const std::string& last);
  void EndFreeRubyCoolTime();
  engine::Routine UpdateTime();

 private:
  void OnResume();
};

}  // namespace dv
