/*
 * Builds a list of frames, each a list of input events, through calls that append and return the
 * script for chaining. Nothing is sent from here; InputSource::Play copies the frames into its own
 * queue. The script keeps its own record of where each finger and the mouse were left, which gives
 * moves their start and touch releases their position.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

namespace engine {

InputScript& InputScript::Frame(InputEvent event) {
  frames_.push_back({event});
  return *this;
}

InputScript& InputScript::TouchDown(int fingerId, Vector2 at) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.fingerId = fingerId;
  e.phase = TouchPhase::Began;
  e.position = at;
  fingerAt_[fingerId] = at;
  return Frame(e);
}

InputScript& InputScript::TouchMove(int fingerId, Vector2 to, int frames) {
  // Zero or a negative count still gives one frame, so the move is not lost.
  frames = std::max(frames, 1);
  // A finger with no earlier position in this script starts from (0, 0), the entry the map creates
  // here.
  const Vector2 from = fingerAt_[fingerId];
  for (int i = 1; i <= frames; ++i) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.fingerId = fingerId;
    e.phase = TouchPhase::Moved;
    // From x 0 to 30 in 3 frames gives 10, 20, 30; the last step uses the target itself, so
    // rounding cannot miss it.
    e.position = i == frames ? to : from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    Frame(e);
  }
  fingerAt_[fingerId] = to;
  return *this;
}

InputScript& InputScript::TouchUp(int fingerId, TouchPhase phase) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.fingerId = fingerId;
  e.phase = phase == TouchPhase::Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  // Must be read before the erase below forgets the finger.
  e.position = fingerAt_[fingerId];
  fingerAt_.erase(fingerId);
  return Frame(e);
}

InputScript& InputScript::Drag(int fingerId, Vector2 from, Vector2 to, int frames) {
  // With frames at 10 this adds 12: the press, ten steps and the release.
  return TouchDown(fingerId, from).TouchMove(fingerId, to, frames).TouchUp(fingerId);
}

InputScript& InputScript::MouseMove(Vector2 to, int frames) {
  frames = std::max(frames, 1);
  const Vector2 from = mouseAt_;
  for (int i = 1; i <= frames; ++i) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = i == frames ? to : from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    Frame(e);
  }
  mouseAt_ = to;
  return *this;
}

InputScript& InputScript::MouseDown(int button) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.button = button;
  e.down = true;
  return Frame(e);
}

InputScript& InputScript::MouseUp(int button) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.button = button;
  e.down = false;
  return Frame(e);
}

InputScript& InputScript::Click(Vector2 at, int button) { return MouseMove(at).MouseDown(button).MouseUp(button); }

InputScript& InputScript::KeyDown(KeyCode key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = true;
  return Frame(e);
}

InputScript& InputScript::KeyUp(KeyCode key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = false;
  return Frame(e);
}

InputScript& InputScript::KeyTap(KeyCode key) { return KeyDown(key).KeyUp(key); }

InputScript& InputScript::Wait(int frames) {
  // An empty frame still uses up a frame on playback; zero or a negative count adds none.
  for (int i = 0; i < frames; ++i) frames_.emplace_back();
  return *this;
}

}  // namespace engine
