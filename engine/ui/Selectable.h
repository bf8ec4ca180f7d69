#pragma once
// The base of the controls a pointer works (buttons, toggles, sliders): whether it
// answers now, and the tint of its target graphic for its state (normal, under the
// pointer, pressed, not answering).
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic tinted; the control's own graphic unless set.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own flag and every canvas group above it let it answer.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // Tints the target graphic for the state the control is in now.
  void RefreshState();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 protected:
  bool isPointerDown_ = false;
  bool isPointerInside_ = false;

 private:
  bool interactable_ = true;
};

}  // namespace engine
