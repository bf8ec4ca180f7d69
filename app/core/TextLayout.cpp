/*
 * Split cuts the runs into words, spaces and breaks; LayoutText measures each piece, fills lines
 * greedily, and only then places them, because centring and right or bottom alignment need the
 * finished widths and the line count. `lines` and `lineWidths` grow together and always hold at
 * least one entry, so the current line is the last of both.
 */
#include "app/core/TextLayout.h"

#include "engine/crypto/Crypto.h"

namespace dvapp {
namespace {

// Characters between which a line may break without a space.
bool BreaksFreely(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1100 && c <= 0x11FF);
}

// Marks drawn over or under the character before them (Thai vowels and tones, the
// general combining marks): a line never breaks before one.
bool Combines(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0300 && c <= 0x036F);
}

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

// Neighbouring characters share a piece only if kind and colour match, so a change of colour
// inside a word also allows a line break there. A freely breaking character gets a piece of its
// own. Carriage returns are dropped, so "\r\n" counts as one break, and a tab becomes a single
// space.
std::vector<Piece> Split(const std::vector<engine::TextRun>& runs, const engine::Color& textColor) {
  std::vector<Piece> pieces;
  for (const auto& run : runs) {
    const engine::Color color = run.color ? *run.color : textColor;
    for (char32_t c : engine::Utf32FromUtf8Lossy(run.text)) {
      if (c == '\r') continue;
      const Piece::Kind kind = c == '\n' ? Piece::Break : (c == ' ' || c == '\t') ? Piece::Space : Piece::Word;
      const bool joins = !pieces.empty() && pieces.back().kind == kind && kind != Piece::Break &&
                         pieces.back().color == color && !BreaksFreely(c) &&
                         !(kind == Piece::Word && BreaksFreely(pieces.back().text.back()));
      if (joins)
        pieces.back().text.push_back(c);
      else
        pieces.push_back({kind, std::u32string(1, c == '\t' ? U' ' : c), color});
    }
  }
  return pieces;
}

}  // namespace

std::vector<PlacedRun> LayoutText(const std::vector<engine::TextRun>& runs, const engine::Color& textColor,
                                  float width, float height, float lineHeight, engine::TextAnchor alignment,
                                  const MeasureText& measure) {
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
      // Spaces that would open a line are dropped, after a wrap and after a line break alike.
      if (!lines.back().empty()) put(piece.text, piece.color, w);
      continue;
    }
    // On an empty line a new one would not help and would leave a blank line above the word.
    if (lineWidths.back() + w > width && !lines.back().empty()) newLine();
    if (w <= width || width <= 0) {
      put(piece.text, piece.color, w);
      continue;
    }
    // Wider than the whole line: as many characters as fit on each line.
    std::u32string part;
    // A part takes at least one character even if that alone is too wide, so the loop always moves
    // on. With a width of 30 and seven characters of 10 each, the lines get 3, 3 and 1; the next
    // piece may follow on the last one.
    for (char32_t c : piece.text) {
      std::u32string longer = part + c;
      if (!part.empty() && !Combines(c) && lineWidths.back() + widthOf(longer) > width) {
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
  // The alignment's value is read as a cell of a 3 by 3 grid, row by row: 4 gives column 1 and row
  // 1, the centre. Reordering that enum would move the text.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Text taller than the rectangle gets a negative top when centred or set at the bottom, so it
  // runs out over the upper edge.
  const float top = row == 0 ? 0.0f : row == 1 ? (height - total) * 0.5f : height - total;
  std::vector<PlacedRun> placed;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float lineWidth = lineWidths[i];
    float x = column == 0 ? 0.0f : column == 1 ? (width - lineWidth) * 0.5f : width - lineWidth;
    const float y = top + lineHeight * static_cast<float>(i);
    for (const LinePiece& p : lines[i]) {
      placed.push_back({p.text, p.color, x, y});
      x += p.width;
    }
  }
  return placed;
}

}  // namespace dvapp
