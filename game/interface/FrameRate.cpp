/*
 * Measures the frame rate in two separate ways. FPSDisplay samples a single frame from a routine,
 * while FrameChecker smooths frame time in Update and then, in LateUpdate, derives the figures
 * from it and draws them. Toggle makes the checker or switches its object on and off.
 */
#include "game/interface/FrameRate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Screen.h"

namespace dv {
namespace {

float RateOf(float frameTime) { return frameTime > 0 ? 1.0f / frameTime : 0.0f; }

}  // namespace

void FPSDisplay::Awake() { fpsText = GetComponent<engine::Text>(); }

void FPSDisplay::OnEnable() { StartRoutine("FPSUpdate", FPSUpdate()); }

engine::Routine FPSDisplay::FPSUpdate() {
  while (true) {
    co_await engine::Seconds{0.5f};
    // The rate of the one frame that ended the wait, not an average over the half second.
    fps = RateOf(engine::Time::deltaTime);
    if (fpsText) fpsText->text = engine::FormatFloat(fps);
  }
}

void FrameChecker::Awake() {
  engine::KeepAcrossLoads(&gameObject());
  // Four percent of the screen height in whole pixels, used for both the line and its font: 1080
  // gives 43.
  const int h = engine::Screen::height() * 4 / 100;
  rect = {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(h)};
  style.fontSize = h;
  style.alignment = engine::TextAnchor::UpperLeft;
  style.textColor = {0, 1, 1};
}

void FrameChecker::OnEnable() { StartRoutine("worstReset", WorstReset()); }

// Real frame time: the overlay measures frames, and the game's time is slowed or
// stopped (0 in the pause and game-over windows) where the frames are not.
void FrameChecker::Update() { deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f; }

void FrameChecker::LateUpdate() {
  msec = deltaTime * 1000;
  fps = RateOf(deltaTime);
  // The smoothed time starts at 0, so early rates read high and leave the worst alone: after one
  // 20 ms frame it holds 2 ms, a rate of 500.
  if (fps > 0 && fps < worstFps) worstFps = fps;
  text = engine::FormatF1(msec) + "ms (" + engine::FormatF1(fps) + ") //worst : " + engine::FormatF1(worstFps);
  engine::Overlay::Label(rect, text, style.fontSize, style.textColor, style.alignment);
}

engine::Routine FrameChecker::WorstReset() {
  while (true) {
    co_await engine::Seconds{15.0f};
    // Also the ceiling of what is recorded: a rate of 100 or more never becomes the worst.
    worstFps = 100;
  }
}

FrameChecker& FrameChecker::Toggle() {
  static engine::Ref<engine::GameObject> made;
  if (engine::GameObject* object = made.Get())
    if (FrameChecker* checker = object->GetComponent<FrameChecker>()) {
      object->SetActive(!object->activeSelf());
      return *checker;
    }
  engine::GameObject* object = engine::GameObject::Create("FrameChecker");
  made = object;
  return *object->AddComponent<FrameChecker>();
}

}  // namespace dv
