#pragma once
// A text that shows rows of the language table in the chosen language. It is set
// when it starts and again whenever the language changes (ApplyAll, called by the
// lobby's language pass), so the texts a scene writes follow the settings just as
// the table's own readers do.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace dv {

class Translated : public engine::Behaviour {
 public:
  int sheet = 0;
  std::vector<int> rows;  // their texts joined by line breaks
  // "{}" in the pattern stands for the rows' text ("{}:", "< {} >"); empty: the text alone.
  std::string pattern;

  void Start() override;
  // Set again each time it is shown: a text made with its scene before the table was
  // read, and hidden then, is right from its first showing.
  void OnEnable() override;
  // Sets the object's text in `language`; a row the table lacks leaves the text as it is.
  void Apply(int language);
  // The text the rows give in `language`, or nothing when the table lacks one of them.
  std::optional<std::string> TextIn(int language) const;

  // Every Translated in the world, shown or hidden.
  static void ApplyAll(int language);
  // The chosen language: the stored preference "Language", 0 (English) when it is
  // outside 0 to 10.
  static int ChosenLanguage();
};

// Gives `text` the rows' text now and keeps it following the language; returns `text`.
engine::Text* Translate(engine::Text* text, int sheet, std::vector<int> rows, std::string pattern = {});
inline engine::Text* Translate(engine::Text* text, int sheet, int row, std::string pattern = {}) {
  return Translate(text, sheet, std::vector<int>{row}, std::move(pattern));
}
// One row's text in the chosen language, or `fallback` when the table lacks it or
// the text is empty: for texts made once, as they are shown (a window's message).
std::string TableText(int sheet, int row, std::string_view fallback);

}  // namespace dv
