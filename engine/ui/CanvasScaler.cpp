/*
 * Works out a canvas's scale from the screen size, falling back to 1 when the inputs give no
 * usable ratio.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
  float scale = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
      scale = 1.0f;
    } else {
      const float logWidth = std::log2(screenWidth / referenceResolution.x);
      const float logHeight = std::log2(screenHeight / referenceResolution.y);
      const float match = std::isnan(matchWidthOrHeight) ? 0.0f : Clamp01(matchWidthOrHeight);
      // Blending logarithms makes opposite ratios cancel: at match 0.5, ratios of 2 and 0.5 give
      // 1, where a plain average would give 1.25.
      scale = std::exp2(LerpUnclamped(logWidth, logHeight, match));
    }
  }
  if (!std::isfinite(scale)) return 1.0f;
  return std::max(scale, 0.01f);
}

}  // namespace engine
