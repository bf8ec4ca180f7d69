#pragma once
// What a pointer event tells its handler: which pointer (a finger's id, or -1, -2,
// -3 for the mouse's left, right and middle buttons), where it is and has moved,
// where it was pressed, and which elements it is over, pressing and dragging.
// Positions are screen pixels, origin lower-left.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One element under a screen point, as EventSystem::RaycastAll reports it.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortingOrder = 0;  // of its canvas
  int depth = 0;         // its place in the draw order of all canvases; higher is on top
  Vector2 screenPosition{0, 0};
  bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position{0, 0};
  Vector2 delta{0, 0};  // since the previous frame
  Vector2 pressPosition{0, 0};
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the element the pointer is over
  Ref<GameObject> pointerPress;     // the element that took the press
  Ref<GameObject> rawPointerPress;  // the element under the press, handler or not
  Ref<GameObject> pointerDrag;      // the element being dragged
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
};

}  // namespace engine
