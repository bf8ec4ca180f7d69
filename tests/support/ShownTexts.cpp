/*
 * Collects the text a player can read in the scene and checks it against the language table.
 * ShownTexts gathers the visible texts with their scene paths, and WhyNotInLanguage takes one such
 * plain text and tests it line by line, stopping at the first line it can't account for. The lines
 * it compares with come from LinesOf, whose result is kept between calls.
 */
#include "support/ShownTexts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/localisation/Language.h"

namespace dvtest {
namespace {

// Numbers and the signs round them: what a line may hold besides a row's text
// ("X 3" and "x3" for counts, "<" and ">" for page arrows). The up and down arrows of
// a gauge's drain ("20% ↓") count as signs.
bool OnlySigns(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    // Each arrow is three bytes in UTF-8, so the loop skips two more here and its own step takes
    // the third. Near the end of the text, compare simply sees fewer bytes and doesn't match.
    if (s.compare(i, 3, "\u2191") == 0 || s.compare(i, 3, "\u2193") == 0) {
      i += 2;
      continue;
    }
    const char c = s[i];
    if (!((c >= '0' && c <= '9') || std::string_view(" +-xX:/%.,()[]#*!?<>").find(c) != std::string_view::npos)) return false;
  }
  return true;
}

// The lines of every row's text in `language`, and the English lines that differ there.
struct Lines {
  // The transparent comparator lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> inLanguage;
  std::set<std::string, std::less<>> englishOnly;
};

Lines LinesOf(int language) {
  Lines lines;
  if (!dv::Language::instance || !dv::Language::instance->GL) return lines;
  const auto split = [](const std::string& text, auto&& each) {
    size_t from = 0;
    // With <=, an empty text or one ending in a newline still yields a last empty line; "a\nb"
    // gives "a", then "b".
    while (from <= text.size()) {
      const size_t end = std::min(text.find('\n', from), text.size());
      each(text.substr(from, end - from));
      from = end + 1;
    }
  };
  for (const auto& sheet : dv::Language::instance->GL->sheets)
    for (const auto& row : sheet.list) {
      const std::string& text = row.ReturnString(language);
      split(text, [&](std::string line) { lines.inLanguage.insert(std::move(line)); });
      if (language != 0 && row.English != text)
        split(row.English, [&](std::string line) { lines.englishOnly.insert(std::move(line)); });
    }
  // A line that is English in one row may be proper text of another row in this language, so it
  // must not be reported as English.
  for (const std::string& line : lines.inLanguage) lines.englishOnly.erase(line);
  return lines;
}

}  // namespace

std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::vector<ShownText> ShownTexts() {
  std::vector<ShownText> shown;
  for (const engine::Text* text : engine::World::Get().FindObjectsOfType<engine::Text>(false)) {
    if (!text->isActiveAndEnabled() || text->color.a <= 0.0f) continue;
    std::string plain = text->plainText();
    if (plain.find_first_not_of(" \n\t") == std::string::npos) continue;
    shown.push_back({text, PathOf(text->gameObject()), std::move(plain)});
  }
  return shown;
}

std::string WhyNotInLanguage(std::string_view plain, int language, const std::set<std::string, std::less<>>& names) {
  static int cachedLanguage = -1;
  static Lines cached;
  static const void* cachedTable = nullptr;
  const void* table = dv::Language::instance ? dv::Language::instance->GL.get() : nullptr;
  // Rebuilt only when the language or the table's address changes, as splitting every row for each
  // text would be slow.
  if (language != cachedLanguage || table != cachedTable) {
    cached = LinesOf(language);
    cachedLanguage = language;
    cachedTable = table;
  }
  // A name that itself spans several lines has to match here, before the split.
  if (names.contains(plain)) return {};
  size_t from = 0;
  while (from <= plain.size()) {
    const size_t end = std::min(plain.find('\n', from), plain.size());
    std::string_view line = plain.substr(from, end - from);
    from = end + 1;
    if (OnlySigns(line) || names.contains(line) || cached.inLanguage.contains(line)) continue;
    // A row's text or a name with numbers or signs before or after it.
    bool found = false;
    // Tries each prefix and suffix made only of signs. For "3 LEVEL" with the name "LEVEL", a
    // moves from 0 to 2, past "3 ", and the rest matches. The first other character ends a loop,
    // since any longer prefix or suffix would hold it too.
    for (size_t a = 0; a <= line.size() && !found; ++a) {
      if (!OnlySigns(line.substr(0, a))) break;
      for (size_t b = line.size(); b > a && !found; --b) {
        if (!OnlySigns(line.substr(b))) break;
        found = cached.inLanguage.contains(line.substr(a, b - a)) || names.contains(line.substr(a, b - a));
      }
    }
    if (found) continue;
    if (cached.englishOnly.contains(line)) return "\"" + std::string(line) + "\" is the English text of a row";
    return "\"" + std::string(line) + "\" is no row's text in language " + std::to_string(language);
  }
  return {};
}

}  // namespace dvtest
