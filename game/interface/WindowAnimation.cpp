/*
 * Plays bounce and press animations through triggers on the object's Animator, and in LateUpdate
 * turns a window's animator state into its scale through ScaleWithState.
 */
#include "game/interface/WindowAnimation.h"

#include "engine/core/GameObject.h"
#include "game/interface/WindowOnOff.h"

namespace dv {

void WindowAnimation::Start() {
  animator = GetComponent<engine::Animator>();
  firstSet = true;
}

void WindowAnimation::OnEnable() {
  // firstSet stays false until Start has run, so an enabling before that sets no trigger.
  if (firstSet && animator) animator->SetTrigger("Boing");
}

void WindowAnimation::LateUpdate() {
  if (animator) ScaleWithState(transform(), *animator);
}

void ButtonAnimation::Start() { animator = GetComponent<engine::Animator>(); }

void ButtonAnimation::OnPointerDown(const engine::PointerEventData&) {
  if (animator) animator->SetTrigger("Pressed");
}

void ButtonAnimation::OnPointerUp(const engine::PointerEventData&) {
  if (animator) animator->SetTrigger("Normal");
}

}  // namespace dv
