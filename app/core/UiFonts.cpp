/*
 * Builds one atlas from the merged fonts and the inked glyphs of the Thai font, then measures and
 * draws text from it. Build comes first: it sets the font, the shaper and the glyph rectangles
 * that the other methods read. Text is cut into pieces by script; Thai goes through the shaper and
 * the baked rectangles, the rest through Dear ImGui. Width and AddText advance by the same piece
 * widths, so measured and drawn text agree. Without a shaper, whole texts go through Dear ImGui.
 */
#include "app/core/UiFonts.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/core/GlyphSet.h"
#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"

namespace dvapp {
namespace {

// The fonts, in the order they are asked for a character: the first that has it draws it.
struct FontFile {
  const char* path;
  int face;  // within a collection
  // Chooses two horizontal samples at fractional positions over one sample snapped to whole
  // pixels.
  bool latin;
};
constexpr const char* kThaiFile = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr std::array<FontFile, 3> kFontFiles = {{
    {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, true},
    {kThaiFile, 0, false},
    // Face 2 is the Simplified Chinese one: both Chinese choices read that column.
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, false},
}};

}  // namespace

// The order is fixed: fonts and empty rectangles are registered, the atlas build packs them, and
// only then is there a place to copy the Thai bitmaps to. The result is also false when the atlas
// build itself fails.
bool UiFonts::Build(ImFontAtlas& atlas, const std::vector<char32_t>& glyphs, float bakedSize) {
  atlas_ = &atlas;
  bakedSize_ = bakedSize;
  ranges_.clear();
  for (uint32_t v : GlyphRanges(glyphs, 0xFFFF)) ranges_.push_back(static_cast<ImWchar>(v));
  atlas.TexDesiredWidth = 4096;
  bool merged = false;
  for (const FontFile& file : kFontFiles) {
    if (!std::filesystem::exists(file.path)) {
      engine::Log::Warning(std::string("fonts: ") + file.path + " is missing; its characters will not show");
      continue;
    }
    ImFontConfig config;
    config.FontNo = file.face;
    // Merging needs a font to merge into, so the first file that loads becomes the base, whichever
    // it is.
    config.MergeMode = merged;
    config.OversampleH = file.latin ? 2 : 1;
    config.OversampleV = 1;
    config.PixelSnapH = !file.latin;
    ImFont* f = atlas.AddFontFromFileTTF(file.path, bakedSize, &config, ranges_.data());
    if (f && !merged) font_ = f;
    merged = merged || f != nullptr;
  }
  if (!font_) {
    engine::Log::Warning("fonts: no Noto font found; texts show in plain ASCII only");
    ImFontConfig config;
    config.SizePixels = bakedSize;
    font_ = atlas.AddFontDefault(&config);
  }

  // Every glyph of the Thai font, by index: the shaper may pick any of them (the
  // marks' lowered and shifted forms, the letters without their tails).
  std::vector<GlyphBitmap> bitmaps;
  if (merged && std::filesystem::exists(kThaiFile)) {
    shaper_ = std::make_unique<TextShaper>(kThaiFile);
    // The other methods test only the pointer, so a shaper that could not load its font is
    // dropped.
    if (!shaper_->ready()) shaper_.reset();
  }
  if (shaper_) {
    const unsigned count = shaper_->GlyphCount();
    baked_.assign(count, {});
    bitmaps.resize(count);
    for (unsigned g = 0; g < count; ++g) {
      bitmaps[g] = shaper_->Render(g, bakedSize);
      // Keeps `rect` at -1, which AddShaped takes as nothing to draw.
      if (bitmaps[g].alpha.empty()) continue;
      Baked& b = baked_[g];
      b.rect = atlas.AddCustomRectRegular(bitmaps[g].width, bitmaps[g].height);
      b.left = static_cast<float>(bitmaps[g].left), b.top = static_cast<float>(bitmaps[g].top);
      b.width = static_cast<float>(bitmaps[g].width), b.height = static_cast<float>(bitmaps[g].height);
    }
  }
  if (!atlas.Build()) return false;
  // The pixels are one byte each, row by row: in an atlas 4096 wide, pixel (2, 1) of a rectangle
  // at (10, 3) is byte 4 * 4096 + 12 = 16396.
  if (shaper_ && atlas.TexPixelsAlpha8) {
    for (size_t g = 0; g < baked_.size(); ++g) {
      Baked& b = baked_[g];
      if (b.rect < 0) continue;
      const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(b.rect);
      const GlyphBitmap& bitmap = bitmaps[g];
      for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
          atlas.TexPixelsAlpha8[(rect->Y + y) * atlas.TexWidth + rect->X + x] =
              bitmap.alpha[static_cast<size_t>(y * bitmap.width + x)];
      atlas.CalcCustomRectUV(rect, &b.uv0, &b.uv1);
    }
  }
  return merged;
}

float UiFonts::Width(std::string_view utf8, float pixels) const {
  if (!font_) return 0;
  if (!shaper_) return font_->CalcTextSizeA(pixels, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size()).x;
  float width = 0;
  for (const ScriptPiece& piece : SplitByScript(utf8)) {
    const std::string& s = piece.text;
    width += piece.shaped ? shaper_->Width(s, pixels)
                          : font_->CalcTextSizeA(pixels, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
  }
  return width;
}

// Needs the shaper and an earlier Build. Shape already answers at `pixels`, so only the baked
// offsets and sizes take `scale`: baked at 32 and drawn at 16, a bitmap 20 wide covers 10.
void UiFonts::AddShaped(ImDrawList& list, float pixels, ImVec2 at, ImU32 colour, std::string_view utf8) const {
  const float scale = pixels / bakedSize_;
  // Where Dear ImGui puts the baseline of the merged font's glyphs.
  const float baseline = at.y + std::round(font_->Ascent) * pixels / font_->FontSize;
  // On the atlas's texture, as Dear ImGui's own text drawing puts its glyphs.
  const bool push = list._CmdHeader.TextureId != atlas_->TexID;
  if (push) list.PushTextureID(atlas_->TexID);
  for (const ShapedGlyph& g : shaper_->Shape(utf8, pixels)) {
    // Skipping a glyph does not move the others: each one's place comes from the shaper, not from
    // the glyph drawn before it.
    if (g.glyph >= baked_.size() || baked_[g.glyph].rect < 0) continue;
    const Baked& b = baked_[g.glyph];
    const ImVec2 a(at.x + g.x + b.left * scale, baseline + g.y + b.top * scale);
    const ImVec2 c(a.x + b.width * scale, a.y + b.height * scale);
    // Six indices and four vertices, exactly what PrimRectUV writes for one rectangle.
    list.PrimReserve(6, 4);
    list.PrimRectUV(a, c, b.uv0, b.uv1, colour);
  }
  if (push) list.PopTextureID();
}

void UiFonts::AddText(ImDrawList& list, float pixels, ImVec2 at, ImU32 colour, std::string_view utf8) const {
  if (!font_ || utf8.empty()) return;
  if (!shaper_) {
    list.AddText(font_, pixels, at, colour, utf8.data(), utf8.data() + utf8.size());
    return;
  }
  float x = at.x;
  for (const ScriptPiece& piece : SplitByScript(utf8)) {
    const std::string& s = piece.text;
    if (piece.shaped) {
      AddShaped(list, pixels, ImVec2(x, at.y), colour, s);
      x += shaper_->Width(s, pixels);
    } else {
      list.AddText(font_, pixels, ImVec2(x, at.y), colour, s.data(), s.data() + s.size());
      x += font_->CalcTextSizeA(pixels, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
    }
  }
}

std::pair<float, float> UiFonts::InkRows(std::string_view utf8, float pixels) const {
  if (!font_) return {0, 0};
  float top = FLT_MAX, bottom = -FLT_MAX;
  // Dear ImGui's glyph rows count from the line's top at the font's own size, so they only need
  // scaling; the shaper's count from the baseline, which has to be added.
  const float scale = pixels / font_->FontSize;
  for (const ScriptPiece& piece : SplitByScript(utf8)) {
    if (piece.shaped && shaper_) {
      const float baseline = std::round(font_->Ascent) * scale;
      for (const ShapedGlyph& g : shaper_->Shape(piece.text, pixels)) {
        const GlyphInk ink = shaper_->InkOf(g.glyph, pixels);
        if (ink.empty()) continue;
        top = std::min(top, baseline + g.y + ink.top), bottom = std::max(bottom, baseline + g.y + ink.bottom);
      }
      continue;
    }
    for (char32_t c : engine::Utf32FromUtf8Lossy(piece.text)) {
      const ImFontGlyph* glyph = c <= 0xFFFF ? font_->FindGlyph(static_cast<ImWchar>(c)) : nullptr;
      if (!glyph || !glyph->Visible) continue;
      top = std::min(top, glyph->Y0 * scale), bottom = std::max(bottom, glyph->Y1 * scale);
    }
  }
  return top < bottom ? std::make_pair(top, bottom) : std::make_pair(0.0f, 0.0f);
}

bool UiFonts::HasGlyph(char32_t c) const {
  if (c == ' ') return true;
  // Asks the font that would draw the character: for Thai the shaper's, not the merged one.
  if (shaper_ && NeedsShaping(c)) return shaper_->HasCharacter(c);
  return font_ && c <= 0xFFFF && font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

}  // namespace dvapp
