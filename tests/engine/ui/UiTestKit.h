#pragma once
// Builders for interface tests: canvases and elements laid out in one call, and a
// fixture that steps scripted input.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/Headless.h"

namespace uitest {

struct Place {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 anchoredPosition{0, 0};
  engine::Vector2 sizeDelta{100, 100};
};

// A box of `size` whose lower-left corner sits at `at` in its parent (anchored to
// the parent's lower-left corner).
inline Place At(engine::Vector2 at, engine::Vector2 size) {
  return Place{{0, 0}, {0, 0}, {0, 0}, at, size};
}
inline Place Stretch() { return Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

inline engine::RectTransform* Element(const std::string& name, engine::Transform* parent, const Place& place) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name);
  auto* rt = static_cast<engine::RectTransform*>(&go->transform());
  if (parent) rt->SetParent(parent, false);
  rt->SetAnchors(place.anchorMin, place.anchorMax);
  rt->SetPivot(place.pivot);
  rt->SetSizeDelta(place.sizeDelta);
  rt->SetAnchoredPosition(place.anchoredPosition);
  return rt;
}

inline engine::Image* ImageElement(const std::string& name, engine::Transform* parent, const Place& place) {
  return Element(name, parent, place)->gameObject().AddComponent<engine::Image>();
}

// A screen-space canvas at one pixel per unit.
inline engine::Canvas* PixelCanvas(const std::string& name, int sortingOrder = 0) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

inline engine::Transform* TransformOf(engine::Canvas* canvas) { return &canvas->transform(); }

inline bool Near(const engine::Rect& a, const engine::Rect& b, float tolerance = 0.01f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.width - b.width) <= tolerance && std::fabs(a.height - b.height) <= tolerance;
}

inline std::string Describe(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

class UiFixture : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    engine::Screen::SetSize(1280, 720);
  }
  // A fresh world, for a case table that builds its scene anew for each row.
  void ResetWorld() {
    engine::FrameLoop::ResetAll();
    engine::Screen::SetSize(1280, 720);
  }
  // Plays the script and steps until it has been fed, plus `after` frames.
  void Play(const engine::InputScript& script, int after = 0) {
    engine::InputSource::Play(script);
    Frames(script.frameCount() + after);
  }
};

}  // namespace uitest
