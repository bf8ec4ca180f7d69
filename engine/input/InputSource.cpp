#include "engine/input/InputSource.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/input/InputScript.h"

namespace engine {
namespace {
bool ValidKey(KeyCode key) {
  const int k = static_cast<int>(key);
  return key != KeyCode::None && k > 0 && k < kKeyCodeCount;
}
size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
bool Ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Events of one source keep their order: once one is held back to the next frame,
// every later event of that source waits too.
using Channel = std::pair<int, int>;
Channel ChannelOf(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key: return {0, static_cast<int>(e.key)};
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseButton: return {1, 0};
    case InputEvent::Kind::Touch: return {2, e.fingerId};
  }
  return {3, 0};
}
}  // namespace

InputSource::InputSource() = default;

InputSource& InputSource::Get() {
  static InputSource* source = FrameLoop::AddSystemForTheRun(new InputSource());
  return *source;
}

void InputSource::Feed(const InputEvent& event) { Get().queue_.push_back(event); }

void InputSource::FeedKey(KeyCode key, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  Feed(e);
}

void InputSource::FeedMouseMove(Vector2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.position = position;
  Feed(e);
}

void InputSource::FeedMouseButton(int button, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.button = button;
  e.down = down;
  Feed(e);
}

void InputSource::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.fingerId = fingerId;
  e.phase = phase;
  e.position = position;
  Feed(e);
}

void InputSource::Play(const InputScript& script) {
  InputSource& s = Get();
  if (s.scriptFrame_ >= s.script_.size()) {
    s.script_.clear();
    s.scriptFrame_ = 0;
  }
  for (const auto& frame : script.frames()) s.script_.push_back(frame);
}

bool InputSource::IsPlaying() {
  const InputSource& s = Get();
  return s.scriptFrame_ < s.script_.size();
}

void InputSource::OnReset() {
  state_ = InputState{};
  queue_.clear();
  script_.clear();
  scriptFrame_ = 0;
}

void InputSource::BeginFrame() {
  state_.keyDown.fill(false);
  state_.keyUp.fill(false);
  state_.mouseDown.fill(false);
  state_.mouseUp.fill(false);
  state_.mouseDelta = Vector2(0, 0);
  std::erase_if(state_.touches, [](const Touch& t) { return Ends(t.phase); });
  for (Touch& t : state_.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0, 0);
  }
}

void InputSource::OnFrameStart() {
  BeginFrame();
  if (scriptFrame_ < script_.size()) {
    for (const auto& e : script_[scriptFrame_]) queue_.push_back(e);
    ++scriptFrame_;
  }
  std::vector<InputEvent> events;
  events.swap(queue_);
  std::set<Channel> heldBack;
  for (const InputEvent& e : events) {
    const Channel channel = ChannelOf(e);
    if (heldBack.contains(channel) || Apply(e) == Outcome::Deferred) {
      heldBack.insert(channel);
      queue_.push_back(e);
    }
  }
  FollowFingerWithMouse();
}

// A key or button going down or up. A change that would undo this frame's own (up
// after down, down after up) waits for the next frame, so every press is seen;
// a repeat of the state it is in is the platform's key repeat and is dropped.
InputSource::Outcome InputSource::Press(bool down, bool& held, bool& downNow, bool& upNow) {
  if (down) {
    if (upNow) return Outcome::Deferred;
    if (held) return Outcome::Ignored;
    held = downNow = true;
  } else {
    if (downNow) return Outcome::Deferred;
    if (!held) return Outcome::Ignored;
    held = false;
    upNow = true;
  }
  return Outcome::Applied;
}

InputSource::Outcome InputSource::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key: {
      if (!ValidKey(e.key)) return Outcome::Ignored;
      const size_t k = KeyIndex(e.key);
      return Press(e.down, state_.keyHeld[k], state_.keyDown[k], state_.keyUp[k]);
    }
    case InputEvent::Kind::MouseMove:
      state_.mousePresent = true;
      state_.mouseDelta += e.position - state_.mousePosition;
      state_.mousePosition = e.position;
      return Outcome::Applied;
    case InputEvent::Kind::MouseButton: {
      if (e.button < 0 || e.button >= InputState::kMouseButtons) return Outcome::Ignored;
      const size_t b = static_cast<size_t>(e.button);
      state_.mousePresent = true;
      return Press(e.down, state_.mouseHeld[b], state_.mouseDown[b], state_.mouseUp[b]);
    }
    case InputEvent::Kind::Touch: return ApplyTouch(e);
  }
  return Outcome::Ignored;
}

InputSource::Outcome InputSource::ApplyTouch(const InputEvent& e) {
  // Negative ids are the mouse's among pointers; the app numbers fingers from 0.
  if (e.fingerId < 0) return Outcome::Ignored;
  auto it = std::find_if(state_.touches.begin(), state_.touches.end(),
                         [&](const Touch& t) { return t.fingerId == e.fingerId; });
  if (it != state_.touches.end() && Ends(it->phase)) {
    // The finger left in this frame; whatever it does next belongs to the next frame.
    return Ends(e.phase) ? Outcome::Ignored : Outcome::Deferred;
  }
  switch (e.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
      if (it == state_.touches.end()) {
        // A move from a finger never seen down (an event lost by the platform) starts it.
        Touch t;
        t.fingerId = e.fingerId;
        t.position = e.position;
        t.phase = TouchPhase::Began;
        state_.touches.push_back(t);
        return Outcome::Applied;
      }
      // A touch has no movement in the frame it begins in, only a place.
      if (it->phase != TouchPhase::Began) {
        it->deltaPosition += e.position - it->position;
        it->phase = TouchPhase::Moved;
      }
      it->position = e.position;
      return Outcome::Applied;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (it == state_.touches.end()) return Outcome::Ignored;
      if (it->phase == TouchPhase::Began) return Outcome::Deferred;
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      it->phase = e.phase;
      return Outcome::Applied;
    case TouchPhase::Stationary: return Outcome::Ignored;
  }
  return Outcome::Ignored;
}

void InputSource::FollowFingerWithMouse() {
  auto moveMouse = [&](Vector2 to) {
    state_.mouseDelta += to - state_.mousePosition;
    state_.mousePosition = to;
  };
  if (state_.mouseFinger >= 0) {
    auto it = std::find_if(state_.touches.begin(), state_.touches.end(),
                           [&](const Touch& t) { return t.fingerId == state_.mouseFinger; });
    if (it == state_.touches.end()) {
      state_.mouseFinger = -1;
      state_.mouseHeld[0] = false;
    } else {
      moveMouse(it->position);
      if (Ends(it->phase)) {
        state_.mouseFinger = -1;
        state_.mouseHeld[0] = false;
        state_.mouseUp[0] = true;
      }
      return;
    }
  }
  for (const Touch& t : state_.touches)
    if (t.phase == TouchPhase::Began) {
      state_.mouseFinger = t.fingerId;
      moveMouse(t.position);
      if (!state_.mouseHeld[0]) state_.mouseHeld[0] = state_.mouseDown[0] = true;
      return;
    }
}

}  // namespace engine
