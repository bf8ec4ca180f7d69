/*
 * Turns the position of the first touch into a knob position and a direction of whole steps. Press
 * and drag both run Follow, which measures the touch from the knob's resting place, and lift and
 * drag end both run Release, which clears the direction. Start must run first, as it records that
 * resting place and the knob's reach.
 */
#include "game/player/controls/JoyStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace dv {

void JoyStick::Start() {
  // The knob's reach is half the stick's height less 10: a height of 200 gives 90.
  if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) radius = own->rect().height * 0.5f - 10;
  if (point) initCenter = point->position();
  joyStickImg = GetComponent<engine::Image>();
  if (joyStickImg) joyStickImg->color = oriColor;
  draggingJoy = false;
}

void JoyStick::OnPointerDown(const engine::PointerEventData&) { Follow(); }
void JoyStick::OnDrag(const engine::PointerEventData&) { Follow(); }
void JoyStick::OnPointerUp(const engine::PointerEventData&) { Release(); }
void JoyStick::OnEndDrag(const engine::PointerEventData&) { Release(); }

void JoyStick::Follow() {
  if (static_cast<float>(engine::Input::touchCount()) <= numberZero) return;
  const engine::Vector2 touch = engine::Input::GetTouch(0).position;
  const engine::Vector3 p{touch.x, touch.y, 0};
  const engine::Vector3 offset = p - initCenter;
  distance = glm::length(offset);
  // The axis has length 1 however far the touch is, so the knob's limit does not affect the
  // direction; a touch exactly on the centre gives zero instead of a division by zero.
  axis = distance > 0 ? offset / distance : engine::Vector3(0.0f);
  if (point) point->SetPosition(initCenter + axis * std::min(distance, radius));
  draggingJoy = true;
  if (joyStickImg) joyStickImg->color = draggingColor;
  SetDirection();
}

void JoyStick::Release() {
  if (static_cast<float>(engine::Input::touchCount()) <= numberZero) return;
  draggingJoy = false;
  if (point) point->SetPosition(initCenter);
  axis = engine::Vector3(0.0f);
  if (joyStickImg) joyStickImg->color = oriColor;
  xx = yy = 0;
}

void JoyStick::SetDirection() {
  // On a unit axis 0.5 is reached 30 degrees off the other axis: an offset of (30, 40) gives (0.6,
  // 0.8) and so 1 and 1, while (10, 40) gives about (0.24, 0.97) and so 0 and 1.
  xx = axis.x > number05 ? number1 : axis.x < -number05 ? -number1 : numberZero;
  yy = axis.y > number05 ? number1 : axis.y < -number05 ? -number1 : numberZero;
}

}  // namespace dv
