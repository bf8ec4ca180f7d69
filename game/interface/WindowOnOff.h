#pragma once
// The open and close animation of a window: "On" at every showing after the
// first, "Off" to close; the closing clip ends in the event that hides the window.
// The window's scale follows the animator's state, so the animation is seen.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace dv {

class WindowOnOff : public engine::Behaviour {
 public:
  engine::Animator* animator = nullptr;
  bool firstSet = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

  void CloseAnimation();
  // The closing clip's last event.
  void HideWindow();
  // Shown while its closing plays: the close is called off, the window opens again.
  void Reopen();
  bool closing() const { return closing_; }

 private:
  bool closing_ = false;
};

// Follows the animator's state with the window's scale: opening grows, closing
// shrinks, otherwise full size.
void ScaleWithState(engine::Transform& window, const engine::Animator& animator);

}  // namespace dv
