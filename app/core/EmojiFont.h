#pragma once
// Pictures from a colour emoji font (Noto Color Emoji from Debian's
// fonts-noto-color-emoji), read through FreeType: a code point's colour glyph at
// the font's one bitmap strike, cut to what it covers and shrunk by an area filter
// into a square with a thin margin, so the object fills its frame.
//
// The face is opened the first time a picture is asked for. A font file that is
// missing or unreadable, or a build without FreeType, answers nothing for every code
// point, with one log line for the whole run of this font; a code point the font
// has no glyph for answers nothing, with one log line for that code point.
#include <cstdint>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"

namespace dvapp {

class EmojiFont {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

  explicit EmojiFont(std::string path = kDefaultPath);
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  // The glyph of `codePoint`, `size` pixels square, not premultiplied; nullptr
  // when the font or the glyph is not there.
  engine::PicturePtr Paint(char32_t codePoint, int size);

  const std::string& path() const { return path_; }

 private:
  struct Face;
  bool Open();

  std::string path_;
  std::unique_ptr<Face> face_;
  bool tried_ = false;
  std::set<char32_t> missing_;  // the code points already logged
};

// One line of text set in an outline font (Noto Sans Bold and the like), as coverage
// from 0 to 255: `pixelHeight` pixels to the em, the box as tall as the font's ascent
// and descent. Nothing when the font is missing or unreadable or lacks a letter, with
// one log line naming the font and `what` (the picture that shows as a stand-in).
struct TextMask {
  int width = 0, height = 0;
  int baseline = 0;  // rows from the top
  std::vector<uint8_t> alpha;
};
std::optional<TextMask> SetLine(const std::string& fontPath, std::u32string_view text, int pixelHeight,
                                const std::string& what);

// An RGBA picture (not premultiplied) shrunk or grown to `width` x `height` by the
// mean over each target pixel's footprint, weighted by alpha so transparent pixels
// lend no colour to the edges.
engine::Picture Resample(const engine::Picture& source, int width, int height);

}  // namespace dvapp
