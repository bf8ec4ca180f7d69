/*
 * Turns pointer events on one arrow into calls on the row above it in the hierarchy. Start finds
 * the row first because the animator is taken from the row's object, not the arrow's; without a
 * row, clicks do nothing.
 */
#include "game/frontend/CustomSlotArrow.h"

#include "game/frontend/CustomSlot.h"

namespace dv {

void CustomSlotArrow::Start() {
  customSlot = GetComponentInParent<CustomSlot>();
  if (customSlot) animator = customSlot->GetComponent<engine::Animator>();
}

void CustomSlotArrow::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Pressed");
}

void CustomSlotArrow::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Normal");
}

void CustomSlotArrow::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
  if (!customSlot) return;
  if (right) customSlot->ArrowClick_Right();
  else customSlot->ArrowClick_Left();
}

}  // namespace dv
