#pragma once
// Text drawn straight onto the screen for one frame, over everything (the frame
// time display): behaviours add labels during the frame, the app draws the list
// after the frame, and the next frame starts it empty.
//
// Rectangles here are in the app's drawing space: pixels from the upper-left corner
// of the screen, y down.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

struct OverlayLabel {
  Rect rect;
  std::string text;
  int fontSize = 14;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

namespace Overlay {
void Label(const Rect& rect, std::string text, int fontSize, const Color& color,
           TextAnchor alignment = TextAnchor::UpperLeft);
const std::vector<OverlayLabel>& labels();
void Clear();
}  // namespace Overlay

}  // namespace engine
