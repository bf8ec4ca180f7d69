#pragma once
// Input as the game reads it: keys, touches and the mouse, as they stood at the
// start of this frame. Everything here is read-only; what feeds it is InputSource.
//
// Screen positions are pixels with the origin at the lower-left corner and y up,
// the same space the interface's screen-space canvases use.
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

// The keys the game reads. Keys the app cannot map are not fed at all.
enum class KeyCode {
  None,
  W,
  A,
  S,
  D,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Escape,
  Backspace,
};
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Backspace) + 1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

namespace Input {
bool GetKey(KeyCode key);      // held
bool GetKeyDown(KeyCode key);  // went down in this frame
bool GetKeyUp(KeyCode key);    // went up in this frame

// -1, 0 or 1. "Horizontal": D or the right arrow against A or the left arrow;
// "Vertical": W or the up arrow against S or the down arrow. Any other name is 0.
float GetAxisRaw(std::string_view axis);

// Touches in the order their fingers touched the screen. A touch lifted in this frame
// is still here, with phase Ended or Canceled, and goes at the next frame. With no real
// touch on the screen, the mouse stands in as touch 0 while its left button is held
// and in the frame the button comes up.
int touchCount();
// Touch `index` (0 to touchCount() - 1); an index outside gives an ended touch at (0, 0).
Touch GetTouch(int index);
// True when the touches above are the mouse standing in.
bool touchIsMouse();

// Buttons 0 left, 1 right, 2 middle. On a touch screen the mouse follows the first
// finger down: button 0 is held while that finger is, and the position is the finger's.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();  // z is 0
Vector2 mouseDelta();
// A real mouse has been reported (not only a mouse made from touches); hovering
// over interface elements follows only a real mouse.
bool mousePresent();
}  // namespace Input

}  // namespace engine
