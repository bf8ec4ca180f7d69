#pragma once
// The one way input gets in. The desktop program's event pump and scripted input
// (tests, benchmarks) feed the same calls; what is fed waits in a queue and is
// applied, in order, at the start of the next frame, before anything reads Input.
//
// Feed from the frame loop's thread (the app's event pump runs there); elsewhere,
// go through MainThread::Post.
//
// A press and its release fed between the same two frames are seen in two frames
// (down in one, up in the next), as are a touch's beginning and end, so no reader
// that polls once a frame misses either.
#include <array>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"

namespace engine {

class InputScript;

// One fed event. Positions are screen pixels, origin lower-left, y up.
struct InputEvent {
  enum class Kind { Key, MouseMove, MouseButton, Touch };
  Kind kind = Kind::Key;
  KeyCode key = KeyCode::None;
  bool down = false;  // keys and mouse buttons
  int button = 0;     // mouse button 0 left, 1 right, 2 middle
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;  // touches: Began, Moved, Ended or Canceled
  Vector2 position{0, 0};
};

// The input of the current frame, as Input answers it.
struct InputState {
  static constexpr int kMouseButtons = 3;
  std::array<bool, kKeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
  std::vector<Touch> touches;  // real touches only, in the order they began
  int mouseFinger = -1;        // the finger the mouse follows on a touch screen, -1 for none
  Vector2 mousePosition{0, 0};
  Vector2 mouseDelta{0, 0};
  std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
  bool mousePresent = false;
};

class InputSource final : public FrameSystem {
 public:
  // The source, taking part in the frame loop from its first use on.
  static InputSource& Get();

  static void FeedKey(KeyCode key, bool down);
  static void FeedMouseMove(Vector2 position);
  // A button going down or up where the mouse is.
  static void FeedMouseButton(int button, bool down);
  // A finger (id 0 or more) touching (Began), moving (Moved) or leaving (Ended,
  // Canceled) the screen.
  static void Feed(const InputEvent& event);
  static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);

  // Plays a script: each of its frames is fed at one frame start, after what was fed
  // before it. A script given while another plays follows it.
  static void Play(const InputScript& script);
  static bool IsPlaying();

  const InputState& state() const { return state_; }

  void OnFrameStart() override;
  void OnReset() override;

 private:
  InputSource();
  enum class Outcome { Applied, Ignored, Deferred };
  void BeginFrame();
  Outcome Apply(const InputEvent& event);
  static Outcome Press(bool down, bool& held, bool& downNow, bool& upNow);
  Outcome ApplyTouch(const InputEvent& event);
  void FollowFingerWithMouse();

  InputState state_;
  std::vector<InputEvent> queue_;
  std::vector<std::vector<InputEvent>> script_;  // frames still to play
  size_t scriptFrame_ = 0;
};

}  // namespace engine
