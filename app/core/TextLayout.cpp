#include "app/core/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "app/core/TextShaper.h"
#include "engine/crypto/Crypto.h"

namespace dvapp {
namespace {

// Characters between which a line may break without a space.
bool BreaksFreely(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1100 && c <= 0x11FF);
}

// Marks drawn over or under the character before them (Thai vowels and tones, the
// general combining marks), and the Thai vowels written after their consonant: a
// line never breaks before one.
bool Combines(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0300 && c <= 0x036F) ||
         c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46;
}

// A Thai leading vowel, written before the consonant it follows in speech: a line
// never breaks after one.
bool Leads(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }

struct Piece {
  enum Kind { Word, Space, Break } kind;
  std::u32string text;
  engine::Color color;
};

struct LinePiece {
  std::string text;
  engine::Color color;
  float width;
};

std::vector<Piece> Split(const std::vector<engine::TextRun>& runs, const engine::Color& textColor) {
  std::vector<Piece> pieces;
  for (const auto& run : runs) {
    const engine::Color color = run.color ? *run.color : textColor;
    const std::u32string text = engine::Utf32FromUtf8Lossy(run.text);
    // Thai has no spaces between words: its lines break between syllables.
    const std::vector<bool> syllable = ThaiBreaks(text);
    for (size_t i = 0; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (c == '\r') continue;
      const Piece::Kind kind = c == '\n' ? Piece::Break : (c == ' ' || c == '\t') ? Piece::Space : Piece::Word;
      const bool joins = !pieces.empty() && pieces.back().kind == kind && kind != Piece::Break &&
                         pieces.back().color == color && !BreaksFreely(c) && !syllable[i] &&
                         !(kind == Piece::Word && BreaksFreely(pieces.back().text.back()));
      if (joins)
        pieces.back().text.push_back(c);
      else
        pieces.push_back({kind, std::u32string(1, c == '\t' ? U' ' : c), color});
    }
  }
  return pieces;
}

struct Laid {
  std::vector<PlacedRun> runs;
  bool splitWord = false;  // a word wider than the line was broken between its characters
  float inkTop = 0, inkBottom = 0, inkLeft = 0, inkRight = 0;
};

Laid Lay(const std::vector<engine::TextRun>& runs, const engine::Color& textColor, float width, float height,
         float lineHeight, float pixels, engine::TextAnchor alignment, const MeasureText& measure) {
  Laid laid;
  std::vector<std::vector<LinePiece>> lines(1);
  std::vector<float> lineWidths(1, 0.0f);
  auto widthOf = [&](const std::u32string& s) { return measure(engine::Utf8FromUtf32(s)); };
  auto newLine = [&] {
    // Spaces at the end of a broken line take no room.
    while (!lines.back().empty() && lines.back().back().text.find_first_not_of(' ') == std::string::npos) {
      lineWidths.back() -= lines.back().back().width;
      lines.back().pop_back();
    }
    lines.emplace_back();
    lineWidths.push_back(0.0f);
  };
  auto put = [&](const std::u32string& s, const engine::Color& color, float w) {
    lines.back().push_back({engine::Utf8FromUtf32(s), color, w});
    lineWidths.back() += w;
  };

  for (const Piece& piece : Split(runs, textColor)) {
    if (piece.kind == Piece::Break) {
      newLine();
      continue;
    }
    const float w = widthOf(piece.text);
    if (piece.kind == Piece::Space) {
      if (!lines.back().empty()) put(piece.text, piece.color, w);
      continue;
    }
    if (lineWidths.back() + w > width && !lines.back().empty()) newLine();
    if (w <= width || width <= 0) {
      put(piece.text, piece.color, w);
      continue;
    }
    // Wider than the whole line: as many characters as fit on each line.
    laid.splitWord = true;
    std::u32string part;
    for (char32_t c : piece.text) {
      std::u32string longer = part + c;
      if (!part.empty() && !Combines(c) && !Leads(part.back()) && lineWidths.back() + widthOf(longer) > width) {
        put(part, piece.color, widthOf(part));
        newLine();
        part.assign(1, c);
      } else {
        part = std::move(longer);
      }
    }
    if (!part.empty()) put(part, piece.color, widthOf(part));
  }

  const float total = lineHeight * static_cast<float>(lines.size());
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float top = row == 0 ? 0.0f : row == 1 ? (height - total) * 0.5f : height - total;
  std::vector<PlacedRun>& placed = laid.runs;
  laid.inkTop = laid.inkLeft = 1e30f;
  laid.inkBottom = laid.inkRight = -1e30f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float lineWidth = lineWidths[i];
    float x = column == 0 ? 0.0f : column == 1 ? (width - lineWidth) * 0.5f : width - lineWidth;
    const float y = top + lineHeight * static_cast<float>(i);
    for (const LinePiece& p : lines[i]) {
      placed.push_back({p.text, p.color, x, y});
      if (p.text.find_first_not_of(' ') != std::string::npos) {
        laid.inkLeft = std::min(laid.inkLeft, x), laid.inkRight = std::max(laid.inkRight, x + p.width);
        laid.inkTop = std::min(laid.inkTop, y), laid.inkBottom = std::max(laid.inkBottom, y + pixels);
      }
      x += p.width;
    }
  }
  return laid;
}

// Half a pixel either way is rounding.
bool Inside(const Laid& laid, float width, float height) {
  constexpr float kSlack = 0.5f;
  return laid.runs.empty() || (laid.inkLeft >= -kSlack && laid.inkRight <= width + kSlack && laid.inkTop >= -kSlack &&
                               laid.inkBottom <= height + kSlack);
}

}  // namespace

std::vector<PlacedRun> LayoutText(const std::vector<engine::TextRun>& runs, const engine::Color& textColor,
                                  float width, float height, float lineHeight, engine::TextAnchor alignment,
                                  const MeasureText& measure) {
  return Lay(runs, textColor, width, height, lineHeight, lineHeight, alignment, measure).runs;
}

FittedText FitText(const std::vector<engine::TextRun>& runs, const engine::Color& textColor, float width,
                   float height, float pixels, float lineSpacing, engine::TextAnchor alignment,
                   const MeasureTextAt& measure) {
  auto lay = [&](float size) {
    const MeasureText at = [&](std::string_view s) { return measure(s, size); };
    return Lay(runs, textColor, width, height, size * lineSpacing, size, alignment, at);
  };
  Laid laid = lay(pixels);
  if (width <= 0 || height <= 0 || (!laid.splitWord && Inside(laid, width, height))) return {pixels, std::move(laid.runs)};

  // The largest size from the floor up at which it fits, no word broken.
  const float floor = pixels * kFitFloor;
  auto largest = [&](float low, float high, auto&& fits) {
    for (int step = 0; step < 8; ++step) {
      const float middle = (low + high) * 0.5f;
      (fits(middle) ? low : high) = middle;
    }
    return low;
  };
  auto whole = [&](float size) {
    const Laid l = lay(size);
    return !l.splitWord && Inside(l, width, height);
  };
  if (whole(floor)) {
    const float size = largest(floor, pixels, whole);
    return {size, lay(size).runs};
  }
  // At the floor it wraps as it must; only a box too low for those lines makes it smaller still.
  auto inside = [&](float size) { return Inside(lay(size), width, height); };
  if (inside(floor)) return {floor, lay(floor).runs};
  const float least = std::min(floor, kFitLeast);
  const float size = inside(least) ? largest(least, floor, inside) : least;
  return {size, lay(size).runs};
}

}  // namespace dvapp
