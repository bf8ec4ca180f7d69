#pragma once
// Whether the texts shown now fit the screen as the program draws them: laid out
// with the program's own fonts (Noto Sans, Noto Sans Thai and Noto Sans CJK, baked
// on the CPU for the characters the game can show, Thai shaped) and fitted to their
// boxes as the interface drawing fits them.
#include <algorithm>
#include <cfloat>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/UiFonts.h"
#include "engine/ui/RectTransform.h"

namespace dvtest {

// Half a pixel either way is rounding, not a fault.
inline constexpr float kBoxSlack = 0.5f;

// A box on the screen, in pixels, y down; empty until something is added.
struct Box {
  float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
  bool empty() const { return right <= left || bottom <= top; }
  void Add(const Box& b) {
    left = std::min(left, b.left), top = std::min(top, b.top);
    right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
  }
  bool Overlaps(const Box& b) const {
    return left + kBoxSlack < b.right && b.left + kBoxSlack < right && top + kBoxSlack < b.bottom &&
           b.top + kBoxSlack < bottom;
  }
  bool Holds(const Box& b) const {
    return b.left >= left - kBoxSlack && b.right <= right + kBoxSlack && b.top >= top - kBoxSlack &&
           b.bottom <= bottom + kBoxSlack;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

// Where a rect lies on the screen now.
Box ScreenBox(const engine::RectTransform& rt);

// The fonts the program bakes, built once; nullptr when the Noto fonts are missing.
const dvapp::UiFonts* ProgramFonts();

// The shown texts (dvtest::ShownTexts) on a screen of `width` x `height` (set, and
// laid out with one frame, when the screen has another size) that
// - run out of their box: letters outside it even at the smallest size a text fits to,
// - lie under another element: an image or a text drawn after them over their
//   letters (their glyphs' ink) within the text's own group of its canvas (not a
//   faint tint, nor a cover over the text's whole box; another window opened over
//   the interface is over it as a whole), or
// - have a character the baked fonts do not draw;
// one line each, naming the text, where it is, and why.
std::vector<std::string> TextsThatDoNotFit(int width, int height);

}  // namespace dvtest
