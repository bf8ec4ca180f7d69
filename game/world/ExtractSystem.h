#pragma once
// The waves a bone extract calls: two or three monsters of its kinds a wave. On
// the object tagged "NPCMngr", beside the creature manager that places them.
#include <array>

#include "engine/core/Component.h"

namespace dv {

class ExtractSystem : public engine::Behaviour {
 public:
  std::array<int, 2> monsterIDs{15, 16};  // "Spider_ZB", "Wolf_ZB"
  int spaceTime = 12;   // seconds between waves
  int runAmount = 4;    // waves
  int callAmount = 2;   // least monsters a wave
  int wavesCalled = 0;  // this scene's waves, for the record

  void CallExtraMonster();
};

}  // namespace dv
