#pragma once
// One arrow of a custom-game row: pressing and releasing it plays the row's
// animation, a click steps the row.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace dv {

class CustomSlot;

class CustomSlotArrow : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
 public:
  CustomSlot* customSlot = nullptr;
  engine::Ref<engine::Animator> animator;
  bool right = false;

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;
};

}  // namespace dv
