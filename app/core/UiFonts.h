#pragma once
// The interface's fonts in a Dear ImGui font atlas: Noto Sans, Noto Sans Thai and
// Noto Sans CJK merged into one font for the characters the game can show, and
// every glyph of the Thai font baked by its glyph index into rectangles of the same
// atlas, so that Thai is drawn as the shaper (TextShaper.h) chose and placed its
// glyphs. Texts are measured and drawn through here, by the program on the screen
// and by the tests on a CPU-only atlas.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <imgui.h>

#include "app/core/TextShaper.h"

namespace dvapp {

class UiFonts {
 public:
  // Adds the fonts (those whose files are there) with the characters `glyphs` to
  // `atlas` and builds it. False when no font file was found; the atlas then has
  // Dear ImGui's own font, ASCII only.
  bool Build(ImFontAtlas& atlas, const std::vector<char32_t>& glyphs, float bakedSize);

  ImFont* font() const { return font_; }
  // The Thai shaper, or nullptr when the Thai font is missing.
  const TextShaper* shaper() const { return shaper_.get(); }

  float Width(std::string_view utf8, float pixels) const;
  // Draws a line with its top-left corner at `at`, as Dear ImGui's AddText does, the
  // Thai in it shaped.
  void AddText(ImDrawList& list, float pixels, ImVec2 at, ImU32 colour, std::string_view utf8) const;
  // The top and bottom of a line's letters as drawn (their glyphs' ink, not the
  // line's height), from the line's top, y down; {0, 0} when nothing is inked.
  std::pair<float, float> InkRows(std::string_view utf8, float pixels) const;
  // Whether the baked fonts draw this character (not their stand-in for a missing one).
  bool HasGlyph(char32_t c) const;

 private:
  struct Baked {
    int rect = -1;         // the atlas's custom rectangle
    float left = 0, top = 0;  // from the glyph's origin on the baseline, at the baked size
    float width = 0, height = 0;
    ImVec2 uv0, uv1;
  };
  void AddShaped(ImDrawList& list, float pixels, ImVec2 at, ImU32 colour, std::string_view utf8) const;

  ImFontAtlas* atlas_ = nullptr;
  ImFont* font_ = nullptr;
  float bakedSize_ = 0;
  std::vector<ImWchar> ranges_;  // the atlas reads them when it is built
  std::unique_ptr<TextShaper> shaper_;
  std::vector<Baked> baked_;  // by glyph index
};

}  // namespace dvapp
