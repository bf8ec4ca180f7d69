#pragma once
// Whether a text of the interface needs an outline, and which, from its colour and
// what it lies on.
//
// Luminance and contrast are the readable-text guidelines' measures: the sRGB
// channels made linear, L = 0.2126 R + 0.7152 G + 0.0722 B, and the contrast of two
// colours (L1 + 0.05) / (L2 + 0.05) with L1 the lighter.
//
// The rule: a text's letters must contrast at least 4.5 : 1 with whatever may lie
// round them. What may lie there is worked out from the interface's own layers
// drawn before the text under its letters: the world behind the interface (or a
// picture) may be any colour at all, a plain panel is its colour laid over what is
// beneath it by its alpha. A text that every possible ground already contrasts
// with (an opaque dark panel under a white text) is drawn as it is; any other gets
// an outline of black (a light text) or white (a dark text), whichever contrasts
// more with its colour, so the letters' fill reads against the outline and the
// outline against the ground.
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace dvapp {

inline constexpr float kTextContrast = 4.5f;

// The relative luminance of an sRGB colour (channels 0 to 1; alpha is not used).
float RelativeLuminance(const engine::Color& c);
float ContrastRatio(float luminanceA, float luminanceB);
float ContrastRatio(const engine::Color& a, const engine::Color& b);

// Every colour the ground under a text may show: a few boxes of sRGB colours, each
// channel between its box's low and high value.
class TextGround {
 public:
  // The world behind the interface: any colour.
  TextGround();

  // A plain layer of `colour` at `alpha` over all the text (`whole`) or over part of it.
  void Cover(const engine::Color& colour, float alpha, bool whole);
  // A picture: any colour again, over all of the text or part of it.
  void CoverAnyColour(bool whole);

  // The least contrast a text of this fill may meet on this ground.
  float LeastContrast(const engine::Color& fill) const;

  struct Box {
    engine::Color low, high;
  };
  const std::vector<Box>& boxes() const { return boxes_; }

 private:
  std::vector<Box> boxes_;
};

struct TextEdge {
  bool outlined = false;
  engine::Color outline;  // opaque black or white; the text's alpha is laid on it when drawn
};

TextEdge EdgeFor(const engine::Color& fill, const TextGround& ground);

// The outline's width in pixels for text drawn `pixels` high: thick enough to be
// seen round small letters, growing with large ones.
float OutlineWidth(float pixels);

// One stretch of text as drawn in a frame, for the screenshot contrast check.
struct DrawnText {
  std::string text;
  float x = 0, y = 0, width = 0, height = 0;  // its letters' box, screen pixels from the top left
  engine::Color fill;                         // with its alpha (fades) as drawn
  bool outlined = false;
  engine::Color outline;
  float outlineWidth = 0;
  bool worldSpace = false;  // on a canvas in the world (hit-point texts, speech)
};

// The mask colour of the `index`th text drawn (see TextMaskIndex): red full, the
// index in green and blue in steps of four, so a pixel that only part of a letter
// covers still tells whose letter it is.
inline constexpr int kMaskTexts = 64 * 64;
engine::Color TextMaskColour(int index);
// The index a mask pixel belongs to and how much of it the letter covers (0 to 1);
// -1 for a pixel no letter touches.
int TextMaskIndex(unsigned char r, unsigned char g, unsigned char b, float& coverage);

// The frame's texts as JSON: {"texts":[{...}, ...]} in drawing order.
std::string TextReportJson(const std::vector<DrawnText>& texts);

}  // namespace dvapp
