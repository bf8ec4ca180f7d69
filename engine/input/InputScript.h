#pragma once
// Input written down ahead of time, frame by frame: tests and benchmarks press,
// drag and type with it, and it reaches the game through InputSource exactly as
// the desktop program's events do.
//
//   InputSource::Play(InputScript().TouchDown(0, {100, 100}).TouchMove(0, {300, 100}, 10).TouchUp(0));
//
// Every call adds frames after the ones before it: a press or a release takes one
// frame, a move as many frames as asked for, Wait(n) n frames of nothing new.
#include <map>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class InputScript {
 public:
  InputScript& TouchDown(int fingerId, Vector2 at);
  // Moves from where the finger is to `to` in `frames` equal steps, one a frame.
  InputScript& TouchMove(int fingerId, Vector2 to, int frames = 1);
  InputScript& TouchUp(int fingerId, TouchPhase phase = TouchPhase::Ended);
  InputScript& Drag(int fingerId, Vector2 from, Vector2 to, int frames);

  InputScript& MouseMove(Vector2 to, int frames = 1);
  InputScript& MouseDown(int button = 0);
  InputScript& MouseUp(int button = 0);
  InputScript& Click(Vector2 at, int button = 0);

  InputScript& KeyDown(KeyCode key);
  InputScript& KeyUp(KeyCode key);
  InputScript& KeyTap(KeyCode key);

  InputScript& Wait(int frames);

  const std::vector<std::vector<InputEvent>>& frames() const { return frames_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }

 private:
  InputScript& Frame(InputEvent event);

  std::vector<std::vector<InputEvent>> frames_;
  std::map<int, Vector2> fingerAt_;
  Vector2 mouseAt_{0, 0};
};

}  // namespace engine
