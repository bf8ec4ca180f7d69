/*
 * Chains two routines into one showing: OnEnable starts FadeIn, which starts FadeOut after its
 * hold, and FadeOut deactivates the object. Both count in curValue, which is also the opacity
 * shown.
 */
#include "game/interface/FadeInOutSelf.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace dv {

void FadeInOutSelf::Awake() { thisText = GetComponent<engine::Text>(); }

void FadeInOutSelf::OnEnable() { StartRoutine("FadeIn", FadeIn()); }

void FadeInOutSelf::SetOpacity(float alpha) {
  if (thisText) thisText->color.a = alpha;
}

engine::Routine FadeInOutSelf::FadeIn() {
  curValue = zero;
  SetOpacity(curValue);
  co_await engine::Seconds{0.1f};
  while (true) {
    curValue += speed * engine::Time::deltaTime;
    if (curValue >= maxColor) {
      SetOpacity(one);
      co_await engine::Seconds{1.5f};
      break;
    }
    SetOpacity(curValue);
    co_await engine::NextFrame{};
  }
  // curValue is not reset here: FadeOut counts down from the value that ended the rise, 0.99 or a
  // little over.
  StartRoutine("FadeOut", FadeOut());
}

engine::Routine FadeInOutSelf::FadeOut() {
  while (true) {
    curValue -= speed * engine::Time::deltaTime;
    if (curValue <= minColor) {
      SetOpacity(zero);
      gameObject().SetActive(false);
      co_return;
    }
    SetOpacity(curValue);
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
