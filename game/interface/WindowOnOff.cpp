/*
 * Opens and closes a window through its animator and scales it to match the playing state.
 * CloseAnimation sets closing_ and fires Off; the HideWindow message then deactivates the object,
 * unless Reopen or a new OnEnable has cleared closing_ meanwhile.
 */
#include "game/interface/WindowOnOff.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace dv {

void ScaleWithState(engine::Transform& window, const engine::Animator& animator) {
  const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
  // normalizedTime can pass 1 once a clip has run through; unclamped, Closing would turn the scale
  // negative.
  const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
  float scale = 1;
  // Halfway, at t = 0.5, Opening gives 0.9, Closing 0.5 and Boing 1.05; at t = 1 Opening and Boing
  // both end at 1.
  if (state.IsName("Opening"))
    scale = 0.8f + 0.2f * t;
  else if (state.IsName("Closing"))
    scale = 1 - t;
  else if (state.IsName("Boing"))
    scale = 1 + 0.1f * (1 - t);
  window.SetLocalScale({scale, scale, 1});
}

void WindowOnOff::Awake() {
  OnMessage("HideWindow", [this] { HideWindow(); });
}

void WindowOnOff::Start() {
  animator = GetComponent<engine::Animator>();
  firstSet = true;
}

void WindowOnOff::OnEnable() {
  closing_ = false;
  if (firstSet && animator) animator->SetTrigger("On");
}

void WindowOnOff::LateUpdate() {
  if (animator) ScaleWithState(transform(), *animator);
}

void WindowOnOff::CloseAnimation() {
  if (!gameObject().activeSelf()) return;
  if (!animator) {
    // Without its animation nothing would ever hide the window.
    gameObject().SetActive(false);
    return;
  }
  closing_ = true;
  // An On still waiting would compete with Off and could open the window again.
  animator->ResetTrigger("On");
  animator->SetTrigger("Off");
}

void WindowOnOff::HideWindow() {
  // A window opened again while it was closing stays open.
  if (!closing_) return;
  closing_ = false;
  gameObject().SetActive(false);
}

void WindowOnOff::Reopen() {
  if (!closing_) return;
  closing_ = false;
  if (animator) {
    animator->ResetTrigger("Off");
    animator->SetTrigger("On");
  }
}

}  // namespace dv
