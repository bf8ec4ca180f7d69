#pragma once
// A panel's bounce ("Boing") at every showing after the first.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace dv {

class WindowAnimation : public engine::Behaviour {
 public:
  engine::Animator* animator = nullptr;
  bool firstSet = false;

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
};

// A button's pressed look: "Pressed" on pointer down, "Normal" on pointer up.
class ButtonAnimation : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  engine::Animator* animator = nullptr;

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
};

}  // namespace dv
