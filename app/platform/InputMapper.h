#pragma once
// Turns SDL's events into the engine's input: the mouse (which the engine makes
// touch 0 when no finger is down), real fingers, and the keys the game reads.
// Positions become picture pixels with the origin at the lower left.
#include <map>
#include <set>

#include <SDL.h>

#include "engine/input/Input.h"

namespace dvapp {

class InputMapper {
 public:
  // The window's size in screen units and the picture's in pixels (they differ on
  // high-density displays).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void Handle(const SDL_Event& event);
  // Lets go of every held key and finger: the window lost the focus, so their
  // releases would never arrive.
  void ReleaseAll();

  static engine::KeyCode MapKey(SDL_Keycode key);

 private:
  engine::Vector2 FromWindow(float x, float y) const;
  int FingerId(SDL_FingerID finger);

  float scaleX_ = 1, scaleY_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  std::map<SDL_FingerID, int> fingers_;
  std::map<int, engine::Vector2> fingerAt_;
  std::set<engine::KeyCode> held_;
  std::set<int> buttonsHeld_;
};

}  // namespace dvapp
