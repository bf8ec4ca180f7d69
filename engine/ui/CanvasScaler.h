#pragma once
// How a screen-space canvas sizes itself: at a constant pixel size, or scaled so
// that a layout made for the reference resolution fits the screen, matching its
// width (0), its height (1) or a blend of the two.
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  // The constant pixel size's scale.
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  // 0 matches the width, 1 the height; between, the scales blend on a log scale so
  // that halfway between a wider and a taller screen the two count alike.
  float matchWidthOrHeight = 0.0f;

  // The canvas's scale for a screen of this size (at least 0.01).
  float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
