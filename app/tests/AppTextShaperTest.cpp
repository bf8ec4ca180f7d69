// Thai as the shaper lays it out over the program's Thai font: its marks stacked
// over and under their consonants, and its lines broken between syllables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/core/TextLayout.h"
#include "app/core/TextShaper.h"
#include "engine/crypto/Crypto.h"

namespace dvapp {
namespace {

constexpr const char* kThaiFont = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr float kPixels = 48.0f;

bool IsMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }
bool IsUnder(char32_t c) { return c >= 0x0E38 && c <= 0x0E3A; }

struct Placed {
  uint32_t glyph;
  char32_t character;
  GlyphInk ink;  // on the line, pixels from the pen start, y down
};

class AppTextShaper : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!shaper.ready()) GTEST_SKIP() << "the Noto Sans Thai font is not installed (" << kThaiFont << ")";
  }
  // Each glyph of the shaped text with the character it came from and its ink where the shaper put it.
  std::vector<Placed> Shaped(const std::string& text) const {
    std::vector<Placed> placed;
    for (const ShapedGlyph& g : shaper.Shape(text, kPixels)) {
      const char32_t c = engine::Utf32FromUtf8Lossy(text.substr(g.cluster)).front();
      GlyphInk ink = shaper.InkOf(g.glyph, kPixels);
      ink.left += g.x, ink.right += g.x, ink.top += g.y, ink.bottom += g.y;
      placed.push_back({g.glyph, c, ink});
    }
    return placed;
  }
  TextShaper shaper{kThaiFont};
};

// The pixels a glyph inks (coverage over a third) drawn with its origin at (x, y).
std::set<std::pair<int, int>> Inked(const TextShaper& shaper, uint32_t glyph, float x, float y) {
  std::set<std::pair<int, int>> pixels;
  const GlyphBitmap bitmap = shaper.Render(glyph, kPixels);
  for (int row = 0; row < bitmap.height; ++row)
    for (int column = 0; column < bitmap.width; ++column)
      if (bitmap.alpha[static_cast<size_t>(row * bitmap.width + column)] >= 96)
        pixels.emplace(static_cast<int>(std::lround(x)) + bitmap.left + column,
                       static_cast<int>(std::lround(y)) + bitmap.top + row);
  return pixels;
}

// Tall consonants (ป ฝ ฟ) and those with a tail below (ญ ฐ ฎ) are where marks drawn
// one after another land on the letter: the shaper moves them aside or swaps the
// letter for its tailless form. Each mark lies within its consonant's width, over
// the letters' body (the top of ก) or under the baseline, and on none of the
// consonant's own pixels.
TEST_F(AppTextShaper, MarksSitOverOrUnderTheirConsonant) {
  const float bodyTop = Shaped("ก").front().ink.top;
  for (const char* syllable : {"ปิ", "ป่", "ฟื้", "ฝั่", "ที่", "กิ๊", "ปู่", "ฐุ", "ญู", "ฎุ", "สุ้"}) {
    SCOPED_TRACE(syllable);
    const std::vector<Placed> glyphs = Shaped(syllable);
    const std::vector<ShapedGlyph> shaped = shaper.Shape(syllable, kPixels);
    ASSERT_GE(glyphs.size(), 2u);
    const Placed& base = glyphs.front();
    ASSERT_FALSE(IsMark(base.character));
    const auto letter = Inked(shaper, base.glyph, shaped[0].x, shaped[0].y);
    for (size_t i = 1; i < glyphs.size(); ++i) {
      const Placed& mark = glyphs[i];
      if (!IsMark(mark.character) || mark.ink.empty()) continue;
      const float middle = (mark.ink.left + mark.ink.right) * 0.5f;
      EXPECT_GE(middle, base.ink.left) << "mark " << i;
      EXPECT_LE(middle, base.ink.right) << "mark " << i;
      if (IsUnder(mark.character))
        EXPECT_GE(mark.ink.top, base.ink.bottom - 1.0f) << "mark " << i << " under the letter";
      else
        EXPECT_LE(mark.ink.bottom, bodyTop + 1.0f) << "mark " << i << " over the letter";
      int onLetter = 0;
      for (const auto& pixel : Inked(shaper, mark.glyph, shaped[i].x, shaped[i].y)) onLetter += letter.count(pixel);
      EXPECT_EQ(onLetter, 0) << "mark " << i << " drawn on its consonant";
    }
  }
}

// A line of stacked marks rendered at the shaper's places: no pixel is inked by two
// marks (a tone over an upper vowel is raised above it, not drawn into it).
TEST_F(AppTextShaper, StackedMarksRenderWithoutOverlapping) {
  const std::string line = "กิ่ที่ปั้ฟื้สุ้ญู่ฐุ้น้ำ";
  const std::vector<ShapedGlyph> glyphs = shaper.Shape(line, kPixels);
  ASSERT_FALSE(glyphs.empty());
  const float width = shaper.Width(line, kPixels);
  const int columns = static_cast<int>(width) + 40, rows = static_cast<int>(kPixels) * 3, baseline = rows / 2;
  std::vector<int> markAt(static_cast<size_t>(columns * rows), -1);
  int marks = 0, overlaps = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const ShapedGlyph& g = glyphs[i];
    if (!IsMark(engine::Utf32FromUtf8Lossy(line.substr(g.cluster)).front())) continue;
    ++marks;
    const GlyphBitmap bitmap = shaper.Render(g.glyph, kPixels);
    const int left = static_cast<int>(std::lround(g.x)) + bitmap.left + 20;
    const int top = static_cast<int>(std::lround(g.y)) + bitmap.top + baseline;
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x) {
        if (bitmap.alpha[static_cast<size_t>(y * bitmap.width + x)] < 96) continue;
        const int px = left + x, py = top + y;
        ASSERT_TRUE(px >= 0 && px < columns && py >= 0 && py < rows);
        int& owner = markAt[static_cast<size_t>(py * columns + px)];
        if (owner >= 0 && owner != static_cast<int>(i)) ++overlaps;
        owner = static_cast<int>(i);
      }
  }
  EXPECT_GE(marks, 16);
  EXPECT_EQ(overlaps, 0) << "pixels inked by two marks";
}

std::vector<std::string> Syllables(const std::string& utf8) {
  const std::u32string text = engine::Utf32FromUtf8Lossy(utf8);
  const std::vector<bool> breaks = ThaiBreaks(text);
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (breaks[i]) parts.emplace_back();
    parts.back() += engine::Utf8FromUtf32(std::u32string(1, text[i]));
  }
  return parts;
}

TEST(AppThaiBreaks, LinesBreakOnlyBetweenSyllables) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      // Final consonants stay with their vowel; a silent letter with what it follows.
      {"หินวาร์ปกลับบ้าน", {"หิน", "วาร์ป", "กลับ", "บ้าน"}},
      {"สัตว์เลี้ยง", {"สัตว์", "เลี้ยง"}},
      // A leading vowel stays with its consonant and opens the syllable.
      {"เลือกภาษา", {"เลือก", "ภา", "ษา"}},
      {"ไม่มีแล้ว", {"ไม่", "มี", "แล้ว"}},
      {"ความเร็ว", {"ความ", "เร็ว"}},
      {"ทำงาน", {"ทำ", "งาน"}},
      {"ประตู", {"ประ", "ตู"}},
      // A cluster's first consonant joins the syllable it begins.
      {"กรุงเทพ", {"กรุง", "เทพ"}},
      {"สวัสดี", {"สวัส", "ดี"}},
      // Between Thai and other letters the other rules decide: no break here.
      {"x3 หิน", {"x3 หิน"}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(Syllables(text), want) << text;
}

// Laid out in a narrow box, a Thai line breaks at the syllables and nowhere else.
TEST(AppThaiBreaks, LayoutBreaksThaiLinesBetweenSyllables) {
  const auto measure = [](std::string_view s) { return 10.0f * static_cast<float>(engine::Utf32FromUtf8Lossy(s).size()); };
  const std::vector<std::tuple<std::string, float, std::vector<std::string>>> cases = {
      {"หินวาร์ปกลับบ้าน", 90, {"หินวาร์ป", "กลับบ้าน"}},
      {"หินวาร์ปกลับบ้าน", 50, {"หิน", "วาร์ป", "กลับ", "บ้าน"}},
      {"เลือกภาษา", 50, {"เลือก", "ภาษา"}},
  };
  for (const auto& [text, width, want] : cases) {
    std::vector<std::string> lines;
    float y = -1;
    for (const PlacedRun& run : LayoutText({{text, std::nullopt}}, engine::Color::white, width, 200, 12,
                                           engine::TextAnchor::UpperLeft, measure)) {
      if (run.y != y) lines.emplace_back();
      y = run.y;
      lines.back() += run.text;
    }
    EXPECT_EQ(lines, want) << text << " in " << width;
  }
}

}  // namespace
}  // namespace dvapp
