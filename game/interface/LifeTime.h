#pragma once
// Hides its effect object `lifeTime` seconds of game time after each showing, so
// the pool can reuse it. Lives with its effect object.
//
// Counted in Update rather than in a routine, so showing a pooled effect makes
// nothing new.
#include "engine/core/Component.h"

namespace dv {

class LifeTime : public engine::Behaviour {
 public:
  float lifeTime = 1;  // read once at each showing

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool counting_ = false;
  double deadline_ = 0;
  int shownFrame_ = 0;
};

}  // namespace dv
