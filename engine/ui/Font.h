#pragma once
// A font as the interface holds it: a name and the glyph set it covers. The
// desktop program picks the font file it draws with from these two; the game only
// hands fonts around (one for some languages, another for the rest).
#include <memory>
#include <string>

namespace engine {

struct Font {
  std::string name;
  // Which scripts the font covers, as the app's font table knows them ("latin",
  // "latin-hangul", "cjk"...).
  std::string glyphSet;

  static std::shared_ptr<const Font> Make(std::string name, std::string glyphSet);
  // The font a new text starts with.
  static std::shared_ptr<const Font> Default();
};
using FontPtr = std::shared_ptr<const Font>;

}  // namespace engine
