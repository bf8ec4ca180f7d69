/*
 * Makes pictures from font files through FreeType in two ways: Paint turns one glyph into a square
 * RGBA picture, and SetLine turns a line of text into a coverage mask. Both open their font with
 * OpenFace, but an EmojiFont keeps its face after the first use, while SetLine opens and closes
 * one in each call. Paint copies the glyph to straight alpha, crops it, centres it in a square and
 * lets Resample bring it to size. Without DV_HAVE_FREETYPE only Resample gives a result.
 */
#include "app/core/EmojiFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

#ifdef DV_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace dvapp {

// A FreeType library with one face of a font file, both let go together.
struct FontFace {
#ifdef DV_HAVE_FREETYPE
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face must go before its library, because FT_Done_FreeType also destroys the faces made
  // from it and would leave `face` dangling. The checks cover an opening that stopped halfway.
  ~FontFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
#endif
};

namespace {

// Opens the first face of `path`; nullptr, with one log line saying what `what` then
// shows as, when FreeType cannot start or the file is missing or unreadable.
std::unique_ptr<FontFace> OpenFace(const std::string& path, const std::string& kind, const std::string& what) {
#ifdef DV_HAVE_FREETYPE
  auto face = std::make_unique<FontFace>();
  if (FT_Init_FreeType(&face->library) != 0) {
    engine::Log::Warning("pictures: FreeType could not start; " + what + " show as plain stand-ins");
    return nullptr;
  }
  // On failure the return destroys `face`, which also closes the library started above.
  if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
    engine::Log::Warning("pictures: the " + kind + " " + path + " is missing or unreadable; " + what +
                         " show as plain stand-ins");
    return nullptr;
  }
  return face;
#else
  (void)path, (void)kind;
  engine::Log::Warning("pictures: this build has no FreeType; " + what + " show as plain stand-ins");
  return nullptr;
#endif
}

}  // namespace

struct EmojiFont::Face : FontFace {};

EmojiFont::EmojiFont(std::string path) : path_(std::move(path)) {}
// Defined here, where Face is complete, because the unique_ptr member needs the full type to
// delete it.
EmojiFont::~EmojiFont() = default;

bool EmojiFont::Open() {
  if (tried_) return face_ != nullptr;
  // Set before the attempt, so a failure is remembered too: later calls neither touch the file nor
  // log again.
  tried_ = true;
  std::unique_ptr<FontFace> opened = OpenFace(path_, "emoji font", "the interface's pictures");
  if (!opened) return false;
#ifdef DV_HAVE_FREETYPE
  auto face = std::make_unique<Face>();
  // Swapping leaves nulls in `opened`, so its destructor frees nothing and the handles have a
  // single owner.
  std::swap(face->library, opened->library);
  std::swap(face->face, opened->face);
  // A colour bitmap font has fixed strikes only; the largest is the sharpest to shrink.
  if (face->face->num_fixed_sizes > 0) {
    int best = 0;
    for (int i = 1; i < face->face->num_fixed_sizes; ++i)
      if (face->face->available_sizes[i].height > face->face->available_sizes[best].height) best = i;
    FT_Select_Size(face->face, best);
  } else {
    // An outline font has no strikes, so it is rendered 128 pixels to the em; a width of 0 means
    // the same as the height.
    FT_Set_Pixel_Sizes(face->face, 0, 128);
  }
  face_ = std::move(face);
  return true;
#else
  return false;
#endif
}

engine::PicturePtr EmojiFont::Paint(char32_t codePoint, int size) {
  // The size is checked first, so a useless request does not open the font.
  if (size <= 0 || !Open()) return nullptr;
#ifdef DV_HAVE_FREETYPE
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // Index 0 is FreeType's answer for a character the font lacks. A glyph that loads as an outline
  // is rendered to a bitmap here; one that is already a bitmap is used as it is.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0 ||
      (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)) {
    // The insertion succeeds only the first time, which limits the log to one line per code point.
    if (missing_.insert(codePoint).second) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
      engine::Log::Warning(std::string("pictures: the emoji font has no glyph for ") + hex +
                           "; its picture shows as a plain stand-in");
    }
    return nullptr;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  // The glyph as plain RGBA, and the box of what it covers.
  engine::Picture glyph;
  glyph.width = w, glyph.height = h;
  glyph.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  // The box starts inside out, so the first covered pixel sets all four sides, and `right` stays
  // -1 if there is none.
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    // Rows are `pitch` bytes apart, which may be more than the pixels need, or negative, hence the
    // signed arithmetic.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < w; ++x) {
      uint8_t r = 0, g = 0, b = 0, a = 0;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // Premultiplied blue, green, red, alpha.
        const unsigned char* p = row + x * 4;
        a = p[3];
        if (a > 0) {
          // Undoes the premultiplication: a stored 64 at alpha 128 becomes 127. The cap keeps a
          // colour larger than its alpha from wrapping round in the byte.
          r = static_cast<uint8_t>(std::min(255, p[2] * 255 / a));
          g = static_cast<uint8_t>(std::min(255, p[1] * 255 / a));
          b = static_cast<uint8_t>(std::min(255, p[0] * 255 / a));
        }
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // A grey glyph has coverage only, so it becomes white with that coverage as alpha. Other
        // pixel modes stay transparent and end in the nullptr below.
        r = g = b = 255;
        a = row[x];
      }
      uint8_t* out = &glyph.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      out[0] = r, out[1] = g, out[2] = b, out[3] = a;
      // Nearly invisible pixels, alpha 8 or less, do not widen the box; otherwise a faint fringe
      // would make the object come out smaller.
      if (a > 8) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < left) return nullptr;
  // Cut to its box, centred in a square of the box's longer side.
  const int side = std::max(right - left + 1, bottom - top + 1);
  engine::Picture square;
  square.width = square.height = side;
  square.rgba.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0);
  // A box of 100 by 60 goes into a square of side 100 with offsets 0 and 20.
  const int offX = (side - (right - left + 1)) / 2, offY = (side - (bottom - top + 1)) / 2;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      std::copy_n(&glyph.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4], 4,
                  &square.rgba[(static_cast<size_t>(y - top + offY) * static_cast<size_t>(side) +
                                static_cast<size_t>(x - left + offX)) * 4]);
  // A margin of one pixel in 32, so linear filtering never cuts the edge.
  const int margin = std::max(1, size / 32);
  // At size 64 the margin is 2 and the inner picture 60 across. At sizes 1 and 2 nothing is left
  // inside, so Resample returns an empty picture and the result is fully transparent.
  const engine::Picture inner = Resample(square, size - 2 * margin, size - 2 * margin);
  auto picture = std::make_shared<engine::Picture>();
  picture->width = picture->height = size;
  picture->rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  for (int y = 0; y < inner.height; ++y)
    std::copy_n(&inner.rgba[static_cast<size_t>(y) * static_cast<size_t>(inner.width) * 4],
                static_cast<size_t>(inner.width) * 4,
                &picture->rgba[(static_cast<size_t>(y + margin) * static_cast<size_t>(size) + static_cast<size_t>(margin)) * 4]);
  return picture;
#else
  (void)codePoint;
  return nullptr;
#endif
}

std::optional<TextMask> SetLine(const std::string& fontPath, std::u32string_view text, int pixelHeight,
                                const std::string& what) {
  if (text.empty() || pixelHeight <= 0) return std::nullopt;
  std::unique_ptr<FontFace> opened = OpenFace(fontPath, "font", what);
  if (!opened) return std::nullopt;
#ifdef DV_HAVE_FREETYPE
  FT_Face face = opened->face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) return std::nullopt;
  // Two passes: the pen's places and the ink's bounds first, then the ink.
  struct Placed {
    FT_UInt index;
    long x;  // the pen, in 26.6
  };
  std::vector<Placed> placed;
  long pen = 0;
  FT_UInt before = 0;
  for (char32_t c : text) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    // One absent letter gives up the whole line, so a word is not shown with a gap.
    if (index == 0) {
      engine::Log::Warning("pictures: the font " + fontPath + " lacks a letter of " + what +
                           "; it shows as a plain stand-in");
      return std::nullopt;
    }
    // Index 0 can stand for "no letter before" because a missing glyph has already returned above.
    // Kerning moves the pen before the letter is placed, the advance after it.
    if (before && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (FT_Get_Kerning(face, before, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return std::nullopt;
    placed.push_back({index, pen});
    pen += face->glyph->advance.x;
    before = index;
  }
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  // FreeType gives the descender as negative below the baseline, so its sign is turned to add to
  // the height.
  const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
  TextMask mask;
  // The pen is in 64ths of a pixel and is rounded up, with one spare column on each side: a pen of
  // 650 gives 11 + 2 = 13 columns.
  mask.width = static_cast<int>((pen + 63) >> 6) + 2;
  mask.height = ascent + descent;
  mask.baseline = ascent;
  mask.alpha.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
  for (const Placed& p : placed) {
    // Each load overwrites the face's single glyph slot, so the glyphs are loaded again here
    // rather than kept from the first pass.
    if (FT_Load_Glyph(face, p.index, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The 1 added is the spare left column. `bitmap_top` counts up from the baseline while rows
    // count down: with an ascent of 30 and a top of 22 the ink starts at row 8.
    const int left = static_cast<int>(p.x >> 6) + slot->bitmap_left + 1, top = ascent - slot->bitmap_top;
    for (int y = 0; y < static_cast<int>(bitmap.rows); ++y)
      for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
        const int mx = left + x, my = top + y;
        // Ink that reaches outside the box is cut off rather than written out of bounds.
        if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
        uint8_t& out = mask.alpha[static_cast<size_t>(my) * static_cast<size_t>(mask.width) + static_cast<size_t>(mx)];
        // The larger value wins where neighbouring letters overlap, so neither erases the other
        // and the byte cannot overflow.
        out = std::max(out, bitmap.buffer[static_cast<ptrdiff_t>(y) * bitmap.pitch + x]);
      }
  }
  return mask;
#else
  return std::nullopt;
#endif
}

engine::Picture Resample(const engine::Picture& source, int width, int height) {
  engine::Picture out;
  out.width = std::max(width, 0), out.height = std::max(height, 0);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  if (source.width <= 0 || source.height <= 0 || out.rgba.empty()) return out;
  // Source pixels per target pixel: from 3 to 2 columns it is 1.5, so target 0 takes all of source
  // 0 and half of source 1. When growing, a footprint may lie within one source pixel and simply
  // copies it.
  const double sx = static_cast<double>(source.width) / out.width, sy = static_cast<double>(source.height) / out.height;
  for (int y = 0; y < out.height; ++y) {
    const double y0 = y * sy, y1 = (y + 1) * sy;
    for (int x = 0; x < out.width; ++x) {
      const double x0 = x * sx, x1 = (x + 1) * sx;
      double r = 0, g = 0, b = 0, a = 0, area = 0;
      // Each source pixel weighted by the part of it the footprint covers.
      for (int py = static_cast<int>(y0); py < std::min(static_cast<int>(std::ceil(y1)), source.height); ++py) {
        const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
        if (wy <= 0) continue;
        for (int px = static_cast<int>(x0); px < std::min(static_cast<int>(std::ceil(x1)), source.width); ++px) {
          const double wx = std::min<double>(px + 1, x1) - std::max<double>(px, x0);
          if (wx <= 0) continue;
          const uint8_t* p = &source.rgba[(static_cast<size_t>(py) * static_cast<size_t>(source.width) +
                                           static_cast<size_t>(px)) * 4];
          // Colour is summed by weight times alpha, so the division by `a` below gives the mean
          // colour of the visible part alone.
          const double weight = wx * wy, pa = p[3] / 255.0 * weight;
          r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
          area += weight;
        }
      }
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
      // A fully transparent footprint keeps colour 0 and avoids a division by zero.
      if (a > 0) {
        o[0] = static_cast<uint8_t>(std::lround(std::clamp(r / a, 0.0, 255.0)));
        o[1] = static_cast<uint8_t>(std::lround(std::clamp(g / a, 0.0, 255.0)));
        o[2] = static_cast<uint8_t>(std::lround(std::clamp(b / a, 0.0, 255.0)));
      }
      // Alpha is averaged over the whole area: one opaque red and one clear pixel merge into full
      // red at alpha 128.
      o[3] = area > 0 ? static_cast<uint8_t>(std::lround(std::clamp(a / area * 255.0, 0.0, 255.0))) : 0;
    }
  }
  return out;
}

}  // namespace dvapp
