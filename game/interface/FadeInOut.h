#pragma once
// The full-screen cover: covered quickly ("fade in", then perhaps a callback such
// as loading the next scene) or uncovered slowly ("fade out"). Each fade is a
// routine the caller runs as its own. One per scene that fades.
//
// A cleared cover stays switched on, as the fades leave it, but takes no presses,
// so the buttons under it work; while it covers the screen it takes them, and
// while it uncovers it lets them through.
//
// The fades run on game time, so a pause stands an uncovering cover still. While
// it uncovers, its canvas may sort lower (`uncoverSortingOrder`), under the windows
// that stop the game, so that a pause window opened in the first second shows
// clearly; a fade in puts the canvas back at its own order, over everything.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace dv {

class FadeInOut : public engine::Behaviour {
 public:
  engine::Image* thisImage = nullptr;
  float inSpeed = 6;   // opacity gained per second
  float outSpeed = 1;  // opacity lost per second
  float minColor = 0.01f;
  float maxColor = 0.99f;
  float zero = 0;
  float one = 1;
  float curValue = 0;
  std::optional<int> uncoverSortingOrder;  // unset: the canvas keeps its order

  void Awake() override;

  engine::Routine FadeInScreen();
  engine::Routine FadeInScreen(std::function<void()> function);
  engine::Routine FadeOutScreen();

 private:
  void SetOpacity(float alpha);

  engine::Canvas* canvas_ = nullptr;  // the cover's own canvas, its parent
  int coverSortingOrder_ = 0;         // that canvas's order as the scene made it
};

}  // namespace dv
