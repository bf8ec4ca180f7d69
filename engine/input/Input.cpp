/*
 * Answers the game's input queries from the one InputState that InputSource keeps, without
 * changing it. Key and button numbers are range-checked before they index a flag array, so an
 * unknown one reads as not pressed. The touch functions share MouseStandsIn, so the count, the
 * touch returned and touchIsMouse agree on when the mouse counts as a finger.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSource.h"

namespace engine {
namespace {
const InputState& State() { return InputSource::Get().state(); }

bool KeyFlag(const std::array<bool, kKeyCodeCount>& flags, KeyCode key) {
  const int k = static_cast<int>(key);
  // KeyCode::None is 0 and is refused as well.
  return k > 0 && k < kKeyCodeCount && flags[static_cast<size_t>(k)];
}

bool MouseFlag(const std::array<bool, InputState::kMouseButtons>& flags, int button) {
  return button >= 0 && button < InputState::kMouseButtons && flags[static_cast<size_t>(button)];
}

// The mouse as touch 0: held, or released in this frame, with no real touch present.
bool MouseStandsIn(const InputState& s) {
  // In its release frame the button is no longer held; without mouseUp[0] the touch would vanish
  // before showing phase Ended.
  return s.touches.empty() && s.mouseFinger < 0 && (s.mouseHeld[0] || s.mouseUp[0]);
}
}  // namespace

bool Input::GetKey(KeyCode key) { return KeyFlag(State().keyHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyFlag(State().keyDown, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyFlag(State().keyUp, key); }

float Input::GetAxisRaw(std::string_view axis) {
  auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
  float value = 0;
  if (axis == "Horizontal") {
    // Two keys for one direction count once and opposite directions cancel: D, right arrow and A
    // together give 0.
    if (held(KeyCode::D, KeyCode::RightArrow)) value += 1;
    if (held(KeyCode::A, KeyCode::LeftArrow)) value -= 1;
  } else if (axis == "Vertical") {
    if (held(KeyCode::W, KeyCode::UpArrow)) value += 1;
    if (held(KeyCode::S, KeyCode::DownArrow)) value -= 1;
  }
  return value;
}

int Input::touchCount() {
  const InputState& s = State();
  if (!s.touches.empty()) return static_cast<int>(s.touches.size());
  return MouseStandsIn(s) ? 1 : 0;
}

bool Input::touchIsMouse() { return MouseStandsIn(State()); }

Touch Input::GetTouch(int index) {
  const InputState& s = State();
  if (!s.touches.empty()) {
    if (index >= 0 && index < static_cast<int>(s.touches.size())) return s.touches[static_cast<size_t>(index)];
  } else if (index == 0 && MouseStandsIn(s)) {
    Touch t;
    t.fingerId = 0;
    t.position = s.mousePosition;
    t.deltaPosition = s.mouseDelta;
    // The press is tested first, so a press with movement in the same frame is Began, though
    // deltaPosition still holds that movement.
    if (s.mouseDown[0])
      t.phase = TouchPhase::Began;
    else if (s.mouseUp[0])
      t.phase = TouchPhase::Ended;
    else
      t.phase = (s.mouseDelta.x != 0 || s.mouseDelta.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
  }
  Touch none;
  // A default Touch has phase Began, which a caller would take for a new finger.
  none.phase = TouchPhase::Ended;
  return none;
}

bool Input::GetMouseButton(int button) { return MouseFlag(State().mouseHeld, button); }
bool Input::GetMouseButtonDown(int button) { return MouseFlag(State().mouseDown, button); }
bool Input::GetMouseButtonUp(int button) { return MouseFlag(State().mouseUp, button); }
Vector3 Input::mousePosition() {
  const Vector2 p = State().mousePosition;
  return Vector3(p.x, p.y, 0);
}
Vector2 Input::mouseDelta() { return State().mouseDelta; }
bool Input::mousePresent() { return State().mousePresent; }

}  // namespace engine
