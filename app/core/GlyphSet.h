#pragma once
// The characters the interface can show: every character of the language table's
// texts in every language the game can choose, plus printable ASCII for numbers
// and the program's own lines. Only these are baked into the font atlas, which
// keeps eleven languages (CJK included) in one texture of modest size.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/localisation/GlobalLanguage.h"

namespace dvapp {

// Sorted, without repeats; no control characters.
std::vector<char32_t> GlyphsOfTable(const dv::GlobalLanguage& table);

// What the font bakes: the table's characters (none without a table) and those of
// the few texts the game writes outside it (the language buttons' names, the
// Korean notice of the cloud window, the boost arrows of the lobby's lines).
std::vector<char32_t> GlyphsToBake(const dv::GlobalLanguage* table);

// Adds the characters of one text (UTF-8; broken bytes are skipped).
void AddGlyphs(std::string_view utf8, std::vector<char32_t>& glyphs);

// Sorts and removes repeats.
void Normalise(std::vector<char32_t>& glyphs);

// Inclusive ranges [first, last] of consecutive characters, flattened as the font
// atlas takes them: first0, last0, first1, last1, ..., 0. Characters above
// `highest` are left out (the atlas's character type may be 16 bits wide).
std::vector<uint32_t> GlyphRanges(const std::vector<char32_t>& sortedGlyphs, char32_t highest = 0xFFFF);

}  // namespace dvapp
