#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the
// slider and shown by a fill and a handle. Every change of the value, by the
// pointer or by code, runs the calls; setting the value it already has does not.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // The fill grows from the start of the slider to the value; the handle sits at
  // the value. The pointer is read against the handle's parent (else the fill's
  // parent, else the slider itself).
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  // Kept within the range (and made whole for whole numbers; halves go to the even one).
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnEnable() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(Vector2 screenPoint);
  RectTransform* ClickRect() const;
  bool reversed() const;
  int axis() const;

  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Vector2 grabOffset_{0, 0};
};

}  // namespace engine
