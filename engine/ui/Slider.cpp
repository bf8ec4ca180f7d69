/*
 * Turns a press or a drag into a value, and the value into anchors for the fill and the handle.
 * UpdateDrag makes the pointer's place a share of the track from 0 to 1, SetNormalizedValue scales
 * it to the range, and Set clamps, rounds, stores and notifies. UpdateVisuals reads the stored
 * value back as a share. Changing the range or the rounding sends the value through Set again, so
 * that can notify too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
int Slider::axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}
void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  // Set returns early when the value still fits, yet its share has changed: from a minimum of 0, a
  // value of 5 drops from 0.5 to 0.25 when the maximum goes from 10 to 20.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  // A range without length has no share to measure, so it counts as the start.
  if (Approximately(minValue_, maxValue_)) return 0.0f;
  return InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) { SetValue(LerpUnclamped(minValue_, maxValue_, Clamp01(value))); }

void Slider::Set(float value, bool notify) {
  // NaN is unequal to everything, itself included, so the test for an unchanged value below could
  // never stop it.
  if (std::isnan(value)) return;
  // The setters let the minimum lie above the maximum, so the ends are sorted before clamping.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float v = Clamp(value, lo, hi);
  if (wholeNumbers_) v = Round(v);
  if (v == value_) return;
  // Stored before the calls run, so a listener that sets the same value again ends at the test
  // above instead of looping.
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the initial value into the range and the rounding without running the calls.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int i = axis();
  if (RectTransform* fill = fillRect.Get()) {
    auto* image = fill->gameObject().GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else {
      Vector2 lo(0, 0), hi(1, 1);
      // At a share of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the other axis stays
      // fully stretched.
      if (reversed())
        lo[i] = 1 - n;
      else
        hi[i] = n;
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo(0, 0), hi(1, 1);
    lo[i] = hi[i] = reversed() ? 1 - n : n;
    handle->SetAnchors(lo, hi);
  }
}

RectTransform* Slider::ClickRect() const {
  if (RectTransform* handle = handleRect.Get())
    if (RectTransform* area = handle->parentRect()) return area;
  if (RectTransform* fill = fillRect.Get())
    if (RectTransform* area = fill->parentRect()) return area;
  return dynamic_cast<RectTransform*>(&transform());
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  grabOffset_ = Vector2(0, 0);
  // Grabbing the handle keeps it where it was taken instead of jumping to the pointer.
  RectTransform* handle = handleRect.Get();
  Vector2 inHandle;
  if (handle && handle->ContainsScreenPoint(eventData.position) &&
      handle->ScreenPointToLocalPoint(eventData.position, inHandle)) {
    // UpdateDrag takes this offset off again: with the handle held 4 units right of its centre, a
    // pointer at 54 counts as 50.
    grabOffset_ = inHandle - handle->rect().center();
    return;
  }
  UpdateDrag(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData.position);
}

void Slider::UpdateDrag(Vector2 screenPoint) {
  RectTransform* area = ClickRect();
  Vector2 local;
  if (!area || !area->ScreenPointToLocalPoint(screenPoint, local)) return;
  const Rect r = area->rect();
  const int i = axis();
  // A track without length would make the division below divide by zero.
  if (r.size()[i] <= 0) return;
  // On a track 200 wide, a pointer 50 from its left edge gives 0.25, which becomes 0.75 when
  // reversed. Beyond the ends the share stays at 0 or 1.
  const float along = Clamp01((local - grabOffset_ - r.min())[i] / r.size()[i]);
  SetNormalizedValue(reversed() ? 1 - along : along);
}

}  // namespace engine
