/*
 * Gathers the characters the font atlas needs and packs them into ranges. AddGlyphs appends
 * without looking for repeats, so the lists grow freely until Normalise sorts them and drops
 * duplicates. GlyphRanges depends on that sorted order and must be given a normalised list.
 */
#include "app/core/GlyphSet.h"

#include <algorithm>

#include "engine/crypto/Crypto.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/frontend/SettingWindow.h"

namespace dvapp {
namespace {
constexpr int kLanguageCount = 11;

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
}  // namespace

void AddGlyphs(std::string_view utf8, std::vector<char32_t>& glyphs) {
  // The lossy decoder puts U+FFFD in place of broken bytes, so leaving that character out skips
  // them; line breaks and tabs go as control characters.
  for (char32_t c : engine::Utf32FromUtf8Lossy(utf8))
    if (!IsControl(c) && c != 0xFFFD) glyphs.push_back(c);
}

void Normalise(std::vector<char32_t>& glyphs) {
  // std::unique removes only neighbouring repeats, so the sort has to come first.
  std::sort(glyphs.begin(), glyphs.end());
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
}

std::vector<char32_t> GlyphsOfTable(const dv::GlobalLanguage& table) {
  std::vector<char32_t> glyphs;
  for (char32_t c = 0x20; c < 0x7F; ++c) glyphs.push_back(c);
  for (const auto& sheet : table.sheets)
    for (const auto& row : sheet.list)
      // Through the game's own column choice, so a column it never shows adds nothing.
      for (int language = 0; language < kLanguageCount; ++language) AddGlyphs(row.ReturnString(language), glyphs);
  Normalise(glyphs);
  return glyphs;
}

std::vector<char32_t> GlyphsToBake(const dv::GlobalLanguage* table) {
  std::vector<char32_t> glyphs;
  if (table) glyphs = GlyphsOfTable(*table);
  // Added here too because without a table GlyphsOfTable does not run; repeats vanish in
  // Normalise.
  for (char32_t c = 0x20; c < 0x7F; ++c) glyphs.push_back(c);
  for (const char* name : dv::SettingWindow::kLanguageNames) AddGlyphs(name, glyphs);
  AddGlyphs(dv::LobbyManager::kNoSaveFileKorean, glyphs);
  for (const std::string* mark : {&dv::ChoiceActorMngr::upString, &dv::ChoiceActorMngr::downString,
                                  &dv::ScrollModelMngr::perDownString})
    AddGlyphs(*mark, glyphs);
  Normalise(glyphs);
  return glyphs;
}

std::vector<uint32_t> GlyphRanges(const std::vector<char32_t>& sortedGlyphs, char32_t highest) {
  std::vector<uint32_t> ranges;
  for (char32_t c : sortedGlyphs) {
    // Zero marks the end of the list, so a zero inside it would cut the ranges short.
    if (c == 0 || c > highest) continue;
    // The last element is the end of the open range: 0x41, 0x42, 0x43, 0x61 gives 0x41, 0x43,
    // 0x61, 0x61 and then the closing 0. A repeated character matches neither branch and is
    // skipped.
    if (!ranges.empty() && ranges.back() + 1 == c)
      ranges.back() = c;
    else if (ranges.empty() || ranges.back() < c) {
      ranges.push_back(c);
      ranges.push_back(c);
    }
  }
  ranges.push_back(0);
  return ranges;
}

}  // namespace dvapp
