#pragma once
// What a player reads on screen, for the walks through every window in each
// language: the texts shown now, and whether each one is the chosen language's
// text of a row of the language table.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace dvtest {

struct ShownText {
  const engine::Text* text = nullptr;
  std::string path;   // the object's place in the scene ("Canvas/Window/Title")
  std::string plain;  // without colour tags
};

// An object's place in the scene: its parents' names and its own ("Canvas/Window/Title").
std::string PathOf(const engine::GameObject& go);

// Every enabled text whose object is active in the scene, with something to read.
std::vector<ShownText> ShownTexts();

// Why `plain` is not a text a player may read in `language`: empty when it is one.
// A text is one when each of its lines is
// - a row's text in that language (of any sheet), or such a text with numbers or
//   signs before or after it ("x3", "+175", "12 / 40"), or
// - nothing but numbers, signs and spaces ("0 : 0 : 5", "300", "20% ↓"), or
// - in `names` (proper names and the like, which every language shows as they are),
//   alone or with numbers or signs round it ("3 LEVEL").
// For any language but English, a line that is the English text of a row whose text
// in that language differs is reported as English.
std::string WhyNotInLanguage(std::string_view plain, int language, const std::set<std::string, std::less<>>& names);

}  // namespace dvtest
