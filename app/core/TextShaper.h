#pragma once
// Thai (the one complex script the language table uses) is shaped by HarfBuzz over
// the Noto Sans Thai font: the shaper picks the glyphs (ligatures, the lowered and
// shifted marks) and places them, so vowel and tone marks stack over and under their
// consonant as the font positions them. Its glyphs are drawn by glyph index, not by
// character, and are rendered here too (stb_truetype, the rasteriser Dear ImGui
// bakes with), at the scale Dear ImGui gives a font of the same pixel size.
//
// Line breaking in Thai, which puts no spaces between words, is by syllable: see
// ThaiBreaks below.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dvapp {

// Characters that must go through the shaper (the Thai block).
bool NeedsShaping(char32_t c);

// A text cut into pieces that are all shaped or all not, in order.
struct ScriptPiece {
  std::string text;  // UTF-8
  bool shaped = false;
};
std::vector<ScriptPiece> SplitByScript(std::string_view utf8);

struct ShapedGlyph {
  uint32_t glyph = 0;    // index in the font
  uint32_t cluster = 0;  // byte offset in the text of the character it came from
  float x = 0, y = 0;    // where its origin goes from the text's pen start on the baseline (pixels, y down)
  float advance = 0;
};

// A glyph's ink from its origin, in pixels, y down (top is negative above the baseline).
struct GlyphInk {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// A glyph's coverage: `width` x `height` bytes, its top-left corner at (left, top)
// from the origin, y down.
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<unsigned char> alpha;
};

class TextShaper {
 public:
  explicit TextShaper(const std::string& fontFile);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  bool ready() const;
  unsigned GlyphCount() const;
  bool HasCharacter(char32_t c) const;

  std::vector<ShapedGlyph> Shape(std::string_view utf8, float pixels) const;
  float Width(std::string_view utf8, float pixels) const;
  GlyphInk InkOf(uint32_t glyph, float pixels) const;
  GlyphBitmap Render(uint32_t glyph, float pixels) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Where a line may break inside a run of Thai: true at i when a break may come just
// before text[i]. Breaks fall only between whole syllables, found by these rules:
// - a syllable is an optional leading vowel (เ แ โ ใ ไ), a consonant, then every
//   mark over or under it (vowels, tones, the silent mark) and following vowel
//   (ะ า ำ ๅ) and the repetition sign ๆ;
// - once it has a vowel it takes a final consonant, one that no mark or following
//   vowel comes after (such a consonant begins the next syllable), and a second
//   one after อ ว ย, which there write part of the vowel (เลือก, เลี้ยง);
// - a consonant with the silent mark ์ over it always stays with what comes before;
// - a syllable without a written vowel (the first consonant of a cluster such as
//   กล, or one read with its vowel unwritten) joins the syllable after it (at the
//   run's end, the one before).
// So a line never breaks inside a character cluster, between a leading vowel and
// its consonant, or before a final consonant.
std::vector<bool> ThaiBreaks(std::u32string_view text);

}  // namespace dvapp
