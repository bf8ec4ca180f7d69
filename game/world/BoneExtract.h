#pragma once
// The bone extract's smoke: shown by the effect pool at each use, it warns, then
// calls four monster waves and hides itself, which returns it to the pool. The
// waves stop when the player leaves the field. On effect 20's pooled object.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class ExtractSystem;

class BoneExtract : public engine::Behaviour {
 public:
  ExtractSystem* extractSystem = nullptr;
  bool firstSet = false;
  int timeCount = 0;  // seconds since the last wave
  int runCount = 0;   // waves called
  engine::Seconds delayOneSec{1.0f};

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine TimeCounting();
  void Wave();
};

}  // namespace dv
