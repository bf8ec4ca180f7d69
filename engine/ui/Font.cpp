/*
 * Hands out shared, immutable fonts; the default one is built on first use and then reused.
 */
#include "engine/ui/Font.h"

#include <utility>

namespace engine {

FontPtr Font::Make(std::string name, std::string glyphSet) {
  return std::make_shared<const Font>(Font{std::move(name), std::move(glyphSet)});
}

FontPtr Font::Default() {
  static const FontPtr font = Make("Default", "latin");
  return font;
}

}  // namespace engine
