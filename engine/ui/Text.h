#pragma once
// A text on an interface element. With rich text on, colour tags
// (<color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, closed by </color>, nested
// as deep as wanted) split it into runs for the app to draw; the raw text stays as
// it was set. A tag that is not well formed is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A stretch of text in one colour; no colour means the text's own.
struct TextRun {
  std::string text;
  std::optional<Color> color;
  bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
 public:
  std::string text;
  FontPtr font = Font::Default();
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;

  // The runs of the current text (one uncoloured run of the raw text when rich
  // text is off).
  const std::vector<TextRun>& runs() const;
  // The text without its tags.
  std::string plainText() const;

  static std::vector<TextRun> ParseRichText(std::string_view text);
  // A colour tag's value: "#RRGGBB", "#RRGGBBAA" or one of the names the tags know.
  static std::optional<Color> ParseColor(std::string_view value);

 private:
  mutable std::string parsedText_;
  mutable bool parsedRich_ = false;
  mutable bool parsed_ = false;
  mutable std::vector<TextRun> runs_;
};

}  // namespace engine
