#include "game/interface/FadeInOut.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace dv {

void FadeInOut::Awake() {
  thisImage = GetComponentInChildren<engine::Image>(true);
  if (thisImage) thisImage->SetEnabled(false);
  canvas_ = GetComponentInParent<engine::Canvas>();
  if (canvas_) coverSortingOrder_ = canvas_->sortingOrder;
}

void FadeInOut::SetOpacity(float alpha) {
  if (thisImage) thisImage->color.a = alpha;
}

engine::Routine FadeInOut::FadeInScreen() { return FadeInScreen(nullptr); }

engine::Routine FadeInOut::FadeInScreen(std::function<void()> function) {
  if (canvas_) canvas_->sortingOrder = coverSortingOrder_;
  if (thisImage) {
    thisImage->SetEnabled(true);
    thisImage->raycastTarget = true;
  }
  curValue = zero;
  SetOpacity(curValue);
  co_await engine::Seconds{0.1f};
  while (true) {
    curValue += inSpeed * engine::Time::deltaTime;
    if (curValue >= maxColor) {
      SetOpacity(one);
      if (function) function();
      co_return;
    }
    SetOpacity(curValue);
    co_await engine::NextFrame{};
  }
}

engine::Routine FadeInOut::FadeOutScreen() {
  // What lies under an uncovering screen is already live: it takes its presses.
  // A pause in the first second freezes the fade (it runs on game time), and a
  // cover that took presses would then take the pause window's.
  if (canvas_ && uncoverSortingOrder) canvas_->sortingOrder = *uncoverSortingOrder;
  if (thisImage) {
    thisImage->SetEnabled(true);
    thisImage->raycastTarget = false;
  }
  curValue = one;
  SetOpacity(curValue);
  co_await engine::Seconds{0.1f};
  while (true) {
    curValue -= outSpeed * engine::Time::deltaTime;
    if (curValue <= minColor) {
      SetOpacity(zero);
      co_return;
    }
    SetOpacity(curValue);
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
