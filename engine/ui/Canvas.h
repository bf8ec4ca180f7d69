#pragma once
// The root of an interface: a screen-space canvas covers the screen (its world
// space is the screen, in pixels, origin lower-left), sized through its
// CanvasScaler; a world-space canvas (an hp bar over a structure) is a rectangle in
// the world like any other object.
//
// Draw order: world-space canvases first, under every screen-space one (they belong
// to the world); within each kind by sorting order (equal orders in creation
// order); then each canvas's elements depth first, a parent before its children
// and siblings in order, so later siblings and children are drawn on top. A canvas
// inside another is part of the outer one's order.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  RectTransform* rectTransform() const;
  // No canvas above it.
  bool isRootCanvas() const;
  // A screen-space canvas's scale from its scaler; 1 otherwise.
  float scaleFactor() const { return scaleFactor_; }

  // Shown graphics under this canvas, in draw order.
  std::vector<Graphic*> GraphicsInDrawOrder() const;

  // Shown root canvases, in draw order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // Lays every shown screen-space canvas out for the screen as it is now. The event
  // system does it at every frame start and the screen whenever it changes.
  static void RefreshAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  uint64_t laidOutFor_ = 0;  // the screen's version when the safe areas were last laid out
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
