/*
 * Keeps a control's pointer state and repaints its target graphic after each change. The pointer
 * handlers and SetInteractable alter one flag and then call RefreshState, which asks
 * currentSelectionState for the state and writes the matching colour to the graphic. Nothing here
 * polls, so a change in a canvas group above shows only at the next RefreshState.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  RefreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The order of the tests is the priority: disabled beats pressed, pressed beats highlighted. A
  // press dragged off the control looks normal, and looks pressed again if the pointer comes back
  // before the release.
  if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color tint = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
  }
  g->tint = tint * colors.colorMultiplier;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
  // Cleared because a control hidden in the middle of a press would otherwise still count as
  // pressed when it is shown again.
  isPointerDown_ = false;
  isPointerInside_ = false;
  RefreshState();
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  isPointerDown_ = true;
  RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  isPointerDown_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  isPointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  isPointerInside_ = false;
  RefreshState();
}

}  // namespace engine
