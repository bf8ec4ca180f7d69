/*
 * Checks which characters go into the baked font. GlyphsOfTable gathers them from the language
 * table, GlyphsToBake adds texts written in code, and GlyphRanges turns a sorted list into first
 * and last pairs for the atlas. Small made-up inputs pin the rules, then the game's own table is
 * loaded to check real coverage.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/GlyphSet.h"
#include "engine/crypto/Crypto.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/frontend/SettingWindow.h"
#include "game/localisation/Language.h"

namespace dvapp {
namespace {

// Binary search needs ascending order, so a result is only meaningful for the sorted lists that
// the tests also check for.
bool Has(const std::vector<char32_t>& glyphs, char32_t c) { return std::binary_search(glyphs.begin(), glyphs.end(), c); }

TEST(AppGlyphSet, TheTableGivesEveryCharacterTheGameCanShowAndNoOther) {
  // English, Korean, Japanese, Simplified, Traditional, Portuguese, Russian, Turkish, Spanish, Thai, French.
  const std::string text =
      "sheet\t0\tGeneral\n"
      "0\t0\tHi\\nyou\t가\tあ\t简\t繁\tã\tЖ\tş\tñ\tก\té\n";
  dv::GlobalLanguage::ParseError error;
  const auto table = dv::GlobalLanguage::Parse(text, error);
  ASSERT_TRUE(table) << error.message;
  const std::vector<char32_t> glyphs = GlyphsOfTable(*table);

  for (char32_t c : {U'가', U'あ', U'简', U'ã', U'Ж', U'ş', U'ñ', U'ก', U'é'}) EXPECT_TRUE(Has(glyphs, c)) << int(c);
  EXPECT_FALSE(Has(glyphs, U'繁')) << "the Traditional column is never shown, so it is not baked";
  for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(Has(glyphs, c)) << "printable ASCII for numbers: " << int(c);
  // The cell spells its break as a backslash and an n; no line break may reach the set, since it
  // has no shape to draw.
  EXPECT_FALSE(Has(glyphs, U'\n'));
  EXPECT_TRUE(std::is_sorted(glyphs.begin(), glyphs.end()));
  // In a sorted list equal values are neighbours, so finding no equal pair proves there are no
  // duplicates.
  EXPECT_EQ(std::adjacent_find(glyphs.begin(), glyphs.end()), glyphs.end());
}

TEST(AppGlyphSet, RangesJoinNeighboursAndLeaveOutWhatTheAtlasCannotHold) {
  const std::vector<char32_t> glyphs = {0x41, 0x42, 0x43, 0x45, 0xAC00, 0xAC01, 0x1F600};
  // 0x41 to 0x43 join into one pair, 0x45 stands alone as both ends because 0x44 is absent, and
  // 0x1F600 is dropped for exceeding 16 bits. The closing 0 ends the list, so an empty input still
  // gives that 0.
  EXPECT_EQ(GlyphRanges(glyphs), (std::vector<uint32_t>{0x41, 0x43, 0x45, 0x45, 0xAC00, 0xAC01, 0}));
  EXPECT_EQ(GlyphRanges({}), (std::vector<uint32_t>{0}));
}

// The texts the game writes outside the table show whole: the Traditional Chinese
// button's name among them, though that column is never read.
TEST(AppGlyphSet, TheBakedSetHoldsTheTextsWrittenOutsideTheTable) {
  const auto table = dv::Language::Load(dv::Language::AssetFile());
  ASSERT_TRUE(table);
  // The second pass has no table at all, so these texts must come from the code itself. The cast
  // gives both list entries one pointer type, which the braced list needs.
  for (const dv::GlobalLanguage* source : {table.get(), static_cast<const dv::GlobalLanguage*>(nullptr)}) {
    const std::vector<char32_t> glyphs = GlyphsToBake(source);
    std::vector<std::string> texts(dv::SettingWindow::kLanguageNames.begin(), dv::SettingWindow::kLanguageNames.end());
    texts.insert(texts.end(), {dv::LobbyManager::kNoSaveFileKorean, dv::ChoiceActorMngr::upString,
                               dv::ChoiceActorMngr::downString, dv::ScrollModelMngr::perDownString, "0123456789"});
    for (const std::string& text : texts)
      for (char32_t c : engine::Utf32FromUtf8Lossy(text))
        EXPECT_TRUE(Has(glyphs, c)) << text << ": U+" << std::hex << int(c) << (source ? "" : " without a table");
    EXPECT_TRUE(std::is_sorted(glyphs.begin(), glyphs.end()));
    EXPECT_EQ(std::adjacent_find(glyphs.begin(), glyphs.end()), glyphs.end());
  }
}

TEST(AppGlyphSet, TheShippedTableFitsTheAtlasCharacterWidth) {
  const auto table = dv::Language::Load(dv::Language::AssetFile());
  ASSERT_TRUE(table);
  // Uses the table's own glyphs rather than GlyphsToBake, whose added texts could hide a language
  // missing from the table.
  const std::vector<char32_t> glyphs = GlyphsOfTable(*table);
  // Hangul, kana and Han are all there, or a language would show gaps.
  EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }));
  // This span covers both hiragana and katakana; one hit is enough, so it shows that kana is
  // present, not complete.
  EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](char32_t c) { return c >= 0x3040 && c <= 0x30FF; }));
  EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }));
  // A character beyond 16 bits would silently go missing from the baked font.
  for (char32_t c : glyphs) EXPECT_LE(c, 0xFFFFu) << "U+" << std::hex << int(c);
}

}  // namespace
}  // namespace dvapp
