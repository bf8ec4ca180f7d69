#pragma once
// The frame-rate displays used while testing. FPSDisplay writes the rate into its
// own text twice a second. FrameChecker draws a line over everything (smoothed
// frame time, rate, and the worst rate of the last 15 seconds) and lives across
// scene loads; the desktop program makes it on F3 and shows or hides it after.
// FPSDisplay reads game time, FrameChecker real frame time (the same figures while
// the game is slowed or stopped); a frame of no time counts as rate 0 rather than
// dividing by it, and is not taken as the worst.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/time/Routine.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace dv {

class FPSDisplay : public engine::Behaviour {
 public:
  engine::Text* fpsText = nullptr;
  float fps = 0;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine FPSUpdate();
};

class FrameChecker : public engine::Behaviour {
 public:
  struct Style {
    int fontSize = 14;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    engine::Color textColor{0, 1, 1};
  };

  float deltaTime = 0;
  Style style;
  engine::Rect rect;
  float msec = 0;
  float fps = 0;
  float worstFps = 100;
  std::string text;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // The checker of the running program, made (and kept across loads) on first use.
  static FrameChecker& Toggle();

 private:
  engine::Routine WorstReset();
};

}  // namespace dv
