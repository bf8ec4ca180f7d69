#pragma once
// The on-screen movement stick: a drag becomes one of eight directions, xx and yy
// of -1, 0 or 1 each, and the flag draggingJoy, which the player's frame routine
// reads. On the object tagged "JoyStick"; its knob is a child.
//
// It follows the device's first touch (the mouse on the desktop), not the pointer
// of the event, and it answers only while a touch is reported: the engine counts
// a lifting touch in its up frame, so a release always reaches it.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace dv {

class JoyStick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::IEndDragHandler {
 public:
  bool draggingJoy = false;
  engine::RectTransform* point = nullptr;  // the knob
  engine::Vector3 axis{0.0f};
  float radius = 0;
  engine::Vector3 initCenter{0.0f};
  engine::Image* joyStickImg = nullptr;
  engine::Color oriColor{1, 1, 1, 0.5f}, draggingColor{1, 1, 1, 0.8f};
  float distance = 0;
  float xx = 0, yy = 0;
  float numberZero = 0, number05 = 0.5f, number1 = 1;

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;
  void SetDirection();

 private:
  void Follow();
  void Release();
};

}  // namespace dv
