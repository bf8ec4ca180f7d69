/*
 * Tracks which colours may lie behind one text as boxes in sRGB space, and derives from them
 * whether the letters need a black or white edge. TextGround must be given its layers in drawing
 * order, since each is blended over the boxes the earlier ones left; EdgeFor then judges the fill
 * by the worst contrast over those boxes. The rest turns text indices into mask colours and back,
 * and writes the drawn texts out as JSON.
 */
#include "app/core/TextContrast.h"

#include <algorithm>
#include <cmath>

#include "engine/json/Json.h"

namespace dvapp {
namespace {

float Linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

engine::Color Over(const engine::Color& top, float alpha, const engine::Color& below) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

// More boxes than this are merged into the one box round them all: the ground
// only gets wider, so the rule stays on the safe side.
constexpr size_t kMostBoxes = 16;

const TextGround::Box kAnyColour{{0, 0, 0, 1}, {1, 1, 1, 1}};

}  // namespace

float RelativeLuminance(const engine::Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(float luminanceA, float luminanceB) {
  const float hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
  return (hi + 0.05f) / (lo + 0.05f);
}

float ContrastRatio(const engine::Color& a, const engine::Color& b) {
  return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b));
}

TextGround::TextGround() : boxes_{kAnyColour} {}

// Blending is linear and rising in each channel, so blending a box's two corners gives the new box
// exactly: black at 0.5 over any colour leaves 0 to 0.5. A partial layer keeps the old boxes
// beside the blended ones and so doubles their number; from a single box, the fifth partial layer
// makes 32 and sets off the merge.
void TextGround::Cover(const engine::Color& colour, float alpha, bool whole) {
  if (alpha <= 0.0f) return;
  std::vector<Box> covered;
  covered.reserve(boxes_.size());
  for (const Box& box : boxes_) covered.push_back({Over(colour, alpha, box.low), Over(colour, alpha, box.high)});
  if (whole) {
    boxes_ = std::move(covered);
  } else {
    boxes_.insert(boxes_.end(), covered.begin(), covered.end());
  }
  if (boxes_.size() > kMostBoxes) {
    Box all = boxes_.front();
    for (const Box& box : boxes_) {
      all.low = {std::min(all.low.r, box.low.r), std::min(all.low.g, box.low.g), std::min(all.low.b, box.low.b), 1};
      all.high = {std::max(all.high.r, box.high.r), std::max(all.high.g, box.high.g),
                  std::max(all.high.b, box.high.b), 1};
    }
    boxes_ = {all};
  }
}

void TextGround::CoverAnyColour(bool whole) {
  if (whole) {
    boxes_ = {kAnyColour};
  } else if (std::none_of(boxes_.begin(), boxes_.end(), [](const Box& b) {
               return b.low == kAnyColour.low && b.high == kAnyColour.high;
             })) {
    boxes_.push_back(kAnyColour);
  }
}

float TextGround::LeastContrast(const engine::Color& fill) const {
  const float l = RelativeLuminance(fill);
  // 21 is the highest ratio there is, white on black: 1.05 / 0.05.
  float least = 21.0f;
  for (const Box& box : boxes_) {
    // Luminance grows with every channel, so a box's colours span exactly the
    // luminances between its corners'.
    const float lo = RelativeLuminance(box.low), hi = RelativeLuminance(box.high);
    // A fill whose luminance lies inside the box meets itself there, which gives a contrast of 1.
    const float nearest = std::clamp(l, lo, hi);
    least = std::min(least, ContrastRatio(l, nearest));
  }
  return least;
}

TextEdge EdgeFor(const engine::Color& fill, const TextGround& ground) {
  if (ground.LeastContrast(fill) >= kTextContrast) return {};
  // Black and white meet at the luminance whose contrast with each is the same.
  const float l = RelativeLuminance(fill);
  // The two contrasts, (l + 0.05) / 0.05 and 1.05 / (l + 0.05), are equal at l of about 0.179;
  // from there up, black is the stronger edge.
  const bool light = (l + 0.05f) * (l + 0.05f) >= 1.05f * 0.05f;
  return {true, light ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1)};
}

float OutlineWidth(float pixels) { return std::max(2.0f, std::round(pixels / 14.0f)); }

engine::Color TextMaskColour(int index) {
  const int i = std::clamp(index, 0, kMaskTexts - 1);
  return {1.0f, static_cast<float>(4 * (i % 64)) / 255.0f, static_cast<float>(4 * (i / 64)) / 255.0f, 1.0f};
}

// Dividing by the red share undoes the fading at a letter's edge. Index 130 is drawn as green 8,
// blue 8; at half cover a pixel reads 128, 4, 4, and 4 / 0.502 / 4 rounds back to 2 for both, so 2
// + 64 * 2 = 130. `coverage` is set even when the result is -1.
int TextMaskIndex(unsigned char r, unsigned char g, unsigned char b, float& coverage) {
  coverage = static_cast<float>(r) / 255.0f;
  if (r == 0) return -1;
  const int gi = static_cast<int>(std::lround(static_cast<float>(g) / coverage / 4.0f));
  const int bi = static_cast<int>(std::lround(static_cast<float>(b) / coverage / 4.0f));
  if (gi > 63 || bi > 63) return -1;
  return gi + 64 * bi;
}

std::string TextReportJson(const std::vector<DrawnText>& texts) {
  engine::OrderedJson list = engine::OrderedJson::array();
  auto rgba = [](const engine::Color& c) {
    return engine::OrderedJson::array({c.r, c.g, c.b, c.a});
  };
  for (const DrawnText& t : texts) {
    engine::OrderedJson one;
    one["text"] = t.text;
    one["rect"] = engine::OrderedJson::array({t.x, t.y, t.width, t.height});
    one["fill"] = rgba(t.fill);
    one["outline"] = t.outlined ? rgba(t.outline) : engine::OrderedJson();
    one["outlineWidth"] = t.outlineWidth;
    one["onPanel"] = !t.outlined;
    one["worldSpace"] = t.worldSpace;
    list.push_back(std::move(one));
  }
  engine::OrderedJson all;
  all["texts"] = std::move(list);
  return engine::DumpJson(all) + "\n";
}

}  // namespace dvapp
