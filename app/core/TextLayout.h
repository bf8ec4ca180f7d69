#pragma once
// Lays a text's colour runs out in its rectangle: lines broken at spaces, at line
// breaks and between CJK characters (those scripts have no spaces), a word wider
// than the rectangle broken between its characters, then each line placed by the
// text's alignment. Measuring is the caller's, so this works without a font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace dvapp {

struct PlacedRun {
  std::string text;
  engine::Color color;
  float x = 0, y = 0;  // the run's top-left corner from the rectangle's top-left, y down
};

// The width of a text at the size being laid out.
using MeasureText = std::function<float(std::string_view utf8)>;

std::vector<PlacedRun> LayoutText(const std::vector<engine::TextRun>& runs, const engine::Color& textColor,
                                  float width, float height, float lineHeight, engine::TextAnchor alignment,
                                  const MeasureText& measure);

}  // namespace dvapp
