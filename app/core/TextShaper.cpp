/*
 * Shapes Thai text into placed glyphs, renders those glyphs and finds where Thai lines may break.
 * The font file is read once into memory that HarfBuzz and stb_truetype both read in place; the
 * first picks and places glyphs, the second measures and draws them by the same index. Shaped
 * texts are cached in font units, and Shape and Width scale them to the size asked for. A font
 * that fails to load leaves the shaper not ready, and its queries then give empty or zero results.
 */
#include "app/core/TextShaper.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include <hb.h>

// A private copy of the rasteriser: Dear ImGui keeps its own copy's functions static.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <imstb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/crypto/Crypto.h"

namespace dvapp {
namespace {

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool IsConsonant(char32_t c) { return c >= 0x0E01 && c <= 0x0E2E; }
bool IsLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
bool IsFollowingVowel(char32_t c) { return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45; }
// Over or under the consonant: the vowels, the tones, the silent mark and the rest.
bool IsMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }
// The marks that give a syllable its vowel. Tones and the silent mark are left out, so a consonant
// with only a tone, such as U+0E48, still counts as unvoiced.
bool IsVowelMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || c == 0x0E47 || c == 0x0E4D; }
constexpr char32_t kSilent = 0x0E4C, kRepeat = 0x0E46;

}  // namespace

bool NeedsShaping(char32_t c) { return IsThai(c); }

// Collects characters until the need for shaping changes, then flushes them as one piece: "Lv ก2"
// gives "Lv ", "ก" and "2", only the middle one shaped. Empty text gives no pieces.
std::vector<ScriptPiece> SplitByScript(std::string_view utf8) {
  std::vector<ScriptPiece> pieces;
  std::u32string part;
  bool shaped = false;
  for (char32_t c : engine::Utf32FromUtf8Lossy(utf8)) {
    const bool s = NeedsShaping(c);
    if (!part.empty() && s != shaped) {
      pieces.push_back({engine::Utf8FromUtf32(part), shaped});
      part.clear();
    }
    shaped = s;
    part.push_back(c);
  }
  if (!part.empty()) pieces.push_back({engine::Utf8FromUtf32(part), shaped});
  return pieces;
}

// Gathers syllables by their start, then marks those that directly follow Thai. In มานา the น has
// a vowel after it, so it opens a syllable and only index 2 is true; in กลา the ก has no vowel, so
// ล joins it and nothing breaks.
std::vector<bool> ThaiBreaks(std::u32string_view s) {
  const size_t n = s.size();
  struct Syllable {
    size_t start;
    bool voiced;
  };
  std::vector<Syllable> syllables;
  size_t i = 0;
  // Zero past the end belongs to no class of character, so looking ahead needs no bounds check.
  auto at = [&](size_t k) { return k < n ? s[k] : U'\0'; };
  while (i < n) {
    if (!IsThai(s[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    bool vowel = false;
    if (IsLeadingVowel(s[i])) {
      vowel = true;
      ++i;
    }
    if (IsConsonant(at(i))) ++i;
    else if (i == start) ++i;  // a digit or sign of the block: a syllable of its own
    while (IsThai(at(i)) && (IsMark(at(i)) || IsFollowingVowel(at(i)) || at(i) == kRepeat)) {
      vowel = vowel || IsVowelMark(at(i)) || IsFollowingVowel(at(i));
      ++i;
    }
    int finals = 0;
    char32_t last = 0;
    while (IsConsonant(at(i))) {
      const char32_t next = at(i + 1);
      // Skipped together with its mark: it needs no vowel before it and does not use up a final.
      if (next == kSilent) {
        i += 2;
        continue;
      }
      // A second final only after อ ว ย, which there write part of the vowel (เลือก, เลี้ยง).
      const bool another = finals == 0 || (finals == 1 && (last == 0x0E2D || last == 0x0E27 || last == 0x0E22));
      if (!vowel || !another || IsMark(next) || IsFollowingVowel(next)) break;
      last = at(i);
      ++i;
      ++finals;
      while (at(i) == kRepeat) ++i;
    }
    // A syllable right after this one in the same run of Thai, or not.
    const bool joinedToPrevious = !syllables.empty() && start > 0 && IsThai(s[start - 1]);
    // An unvoiced syllable takes this one in and keeps its own start, staying open until one with
    // a vowel comes.
    if (joinedToPrevious && !syllables.back().voiced) {
      syllables.back().voiced = vowel;  // the lone consonant joins this one
    } else if (joinedToPrevious && !vowel && !IsConsonant(at(i)) && !IsLeadingVowel(at(i))) {
      // A lone consonant ending the run stays with the syllable before it.
    } else {
      syllables.push_back({start, vowel});
    }
  }
  // A syllable at the text's beginning or after another script is not reported as a break.
  std::vector<bool> breaks(n, false);
  for (const Syllable& syllable : syllables)
    if (syllable.start > 0 && IsThai(s[syllable.start - 1])) breaks[syllable.start] = true;
  return breaks;
}

// Owns the font's bytes and the HarfBuzz objects that read them. `data` must not change once the
// blob exists, and a non-null `font` marks the load as complete.
struct TextShaper::Impl {
  std::vector<unsigned char> data;
  hb_blob_t* blob = nullptr;
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  stbtt_fontinfo info{};
  float unitsPerLine = 1;  // ascent - descent, in font units: Dear ImGui sizes a font by it
  // Shaped texts in font units, kept: a text is measured and drawn every frame.
  mutable std::map<std::string, std::vector<ShapedGlyph>, std::less<>> shaped;

  // The returned reference points into the cache and lasts until a later call clears it, so
  // callers use it at once or copy it. Though const, this writes the cache, and without a lock.
  const std::vector<ShapedGlyph>& Units(std::string_view utf8) const {
    if (auto it = shaped.find(utf8); it != shaped.end()) return it->second;
    // Cleared before the insertion below, so the entry being returned survives.
    if (shaped.size() > 4096) shaped.clear();
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_THAI);
    hb_buffer_set_language(buffer, hb_language_from_string("th", -1));
    // Each glyph tells which character it came from, marks too.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs;
    float pen = 0;
    for (unsigned k = 0; k < count; ++k) {
      ShapedGlyph g;
      // After shaping, `codepoint` holds a glyph index, no longer a character.
      g.glyph = infos[k].codepoint;
      g.cluster = infos[k].cluster;
      // Offsets shift one glyph without moving the pen: after a letter with advance 500, a mark
      // with offset -200 and advance 0 lands at 300 and the pen stays at 500.
      g.x = pen + static_cast<float>(positions[k].x_offset);
      g.y = -static_cast<float>(positions[k].y_offset);
      g.advance = static_cast<float>(positions[k].x_advance);
      pen += g.advance;
      glyphs.push_back(g);
    }
    hb_buffer_destroy(buffer);
    return shaped.emplace(std::string(utf8), std::move(glyphs)).first->second;
  }
  float Scale(float pixels) const { return pixels / unitsPerLine; }
};

TextShaper::TextShaper(const std::string& fontFile) : impl_(std::make_unique<Impl>()) {
  std::ifstream in(fontFile, std::ios::binary);
  if (!in) return;
  impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->data.empty() || !stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
    impl_->data.clear();
    return;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  impl_->unitsPerLine = static_cast<float>(std::max(1, ascent - descent));
  impl_->blob = hb_blob_create(reinterpret_cast<const char*>(impl_->data.data()),
                               static_cast<unsigned>(impl_->data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  // Face 0, as for stb_truetype above, so both libraries number the glyphs alike.
  impl_->face = hb_face_create(impl_->blob, 0);
  impl_->font = hb_font_create(impl_->face);  // scaled in font units
}

// Runs before `impl_` frees the bytes the blob reads; a failed load leaves all three pointers
// null.
TextShaper::~TextShaper() {
  if (impl_->font) hb_font_destroy(impl_->font);
  if (impl_->face) hb_face_destroy(impl_->face);
  if (impl_->blob) hb_blob_destroy(impl_->blob);
}

bool TextShaper::ready() const { return impl_->font != nullptr; }

unsigned TextShaper::GlyphCount() const { return ready() ? hb_face_get_glyph_count(impl_->face) : 0; }

bool TextShaper::HasCharacter(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return ready() && hb_font_get_nominal_glyph(impl_->font, c, &glyph) && glyph != 0;
}

std::vector<ShapedGlyph> TextShaper::Shape(std::string_view utf8, float pixels) const {
  if (!ready() || utf8.empty()) return {};
  std::vector<ShapedGlyph> glyphs = impl_->Units(utf8);
  const float scale = impl_->Scale(pixels);
  for (ShapedGlyph& g : glyphs) g.x *= scale, g.y *= scale, g.advance *= scale;
  return glyphs;
}

float TextShaper::Width(std::string_view utf8, float pixels) const {
  if (!ready() || utf8.empty()) return 0;
  float units = 0;
  for (const ShapedGlyph& g : impl_->Units(utf8)) units += g.advance;
  return units * impl_->Scale(pixels);
}

// The font's box has y up, so the signs flip and the edges swap: at scale 0.02, y from -100 to 700
// becomes top -14 and bottom 2.
GlyphInk TextShaper::InkOf(uint32_t glyph, float pixels) const {
  GlyphInk ink;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!ready() || !stbtt_GetGlyphBox(&impl_->info, static_cast<int>(glyph), &x0, &y0, &x1, &y1)) return ink;
  const float scale = impl_->Scale(pixels);
  ink.left = static_cast<float>(x0) * scale, ink.right = static_cast<float>(x1) * scale;
  ink.top = -static_cast<float>(y1) * scale, ink.bottom = -static_cast<float>(y0) * scale;
  return ink;
}

GlyphBitmap TextShaper::Render(uint32_t glyph, float pixels) const {
  GlyphBitmap bitmap;
  if (!ready()) return bitmap;
  const float scale = impl_->Scale(pixels);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, static_cast<int>(glyph), scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return bitmap;
  bitmap.width = x1 - x0, bitmap.height = y1 - y0, bitmap.left = x0, bitmap.top = y0;
  bitmap.alpha.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height), 0);
  stbtt_MakeGlyphBitmap(&impl_->info, bitmap.alpha.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale,
                        static_cast<int>(glyph));
  return bitmap;
}

}  // namespace dvapp
