#pragma once
// Turns the frame's pointers into interface events. At every frame start, right
// after the input source has applied the frame's input, it lays the screen-space
// canvases out, then for each finger (or, with no finger down, the mouse) finds the
// topmost raycast target under it and sends enter, exit, down, up, click, begin
// drag, drag, drop and end drag to the elements that take them. A drag begins once
// the pointer is pixelDragThreshold pixels from where it was pressed; the drop
// comes before the end of the drag.
//
// Only screen-space canvases take pointers: a world-space canvas is drawn, not
// pressed.
#include <map>
#include <vector>

#include "engine/time/FrameLoop.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem final : public FrameSystem {
 public:
  // The event system, taking part in the frame loop from its first use on.
  static EventSystem& current();

  int pixelDragThreshold = 10;

  // Every raycast target under a screen point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

  void OnFrameStart() override;
  void OnReset() override;

 private:
  EventSystem();
  void ProcessTouches();
  void ProcessMouse();
  void ProcessPress(PointerEventData& data, GameObject* over);
  void ProcessRelease(PointerEventData& data, GameObject* over);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* target);

  std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
