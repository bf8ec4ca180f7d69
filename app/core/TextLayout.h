#pragma once
// Lays a text's colour runs out in its rectangle: lines broken at spaces, at line
// breaks and between CJK characters (those scripts have no spaces), a word wider
// than the rectangle broken between its characters, then each line placed by the
// text's alignment; and the same text fitted to its rectangle (FitText: smaller
// before it wraps). Measuring is the caller's, so this works without a font.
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

// The width of a text at a given size.
using MeasureTextAt = std::function<float(std::string_view utf8, float pixels)>;

// The share of its own size a text may shrink to before it wraps, and the size below
// which it never goes, whatever its box.
constexpr float kFitFloor = 0.7f;
constexpr float kFitLeast = 8.0f;

struct FittedText {
  float pixels = 0;  // the size it is drawn at
  std::vector<PlacedRun> runs;
};

// A text fitted to its rectangle: at its own size when it fits there (its lines
// broken only where words meet), else at the largest size down to kFitFloor of its
// own at which it does; below that floor it wraps at the floor, breaking even a
// word between its characters, and only when those lines are still too many for the
// rectangle's height does it shrink further (to kFitLeast at least). `lineSpacing`
// is the line height in sizes.
FittedText FitText(const std::vector<engine::TextRun>& runs, const engine::Color& textColor, float width,
                   float height, float pixels, float lineSpacing, engine::TextAnchor alignment,
                   const MeasureTextAt& measure);

}  // namespace dvapp
