#include "game/interface/LifeTime.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace dv {

void LifeTime::OnEnable() {
  counting_ = true;
  deadline_ = engine::Time::timeAsDouble + static_cast<double>(lifeTime);
  shownFrame_ = engine::Time::frameCount;
}

void LifeTime::OnDisable() { counting_ = false; }

void LifeTime::Update() {
  // As a wait of game seconds: never in the frame it began, and halted at time scale 0.
  if (!counting_ || engine::Time::frameCount <= shownFrame_ || engine::Time::timeAsDouble < deadline_) return;
  counting_ = false;
  gameObject().SetActive(false);
}

}  // namespace dv
