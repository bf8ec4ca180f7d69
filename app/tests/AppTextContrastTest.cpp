// The outline rule of the interface's texts and the measures it stands on; the
// screenshots' own check is the AppTextContrast smoke tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/TextContrast.h"

namespace dvapp {
namespace {

using engine::Color;

TEST(TextContrast, LuminanceAndContrastAsTheGuidelinesMeasureThem) {
  // Values the guidelines' own tools give: mid greys straddle 4.5 : 1 on white.
  struct Case {
    Color a, b;
    float ratio;
  };
  // The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05). White on black gives 1.05
  // / 0.05 = 21, red on white 1.05 / (0.2126 + 0.05) = 4.00, and blue on black (0.0722 + 0.05) /
  // 0.05 = 2.44.
  const std::vector<Case> cases = {
      {Color(1, 1, 1), Color(0, 0, 0), 21.0f},
      {Color(0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f), Color(1, 1, 1), 4.48f},
      {Color(0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f), Color(1, 1, 1), 4.54f},
      {Color(1, 0, 0), Color(1, 1, 1), 4.00f},
      {Color(0, 0, 1), Color(0, 0, 0), 2.44f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f) << c.a.r << "," << c.a.g << "," << c.a.b;
    // Swapping the two colours must not change the ratio, so callers need not know which is the
    // lighter.
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01f);
  }
}

TEST(TextContrast, OutlineFollowsTheTextsColourAndWhatItLiesOn) {
  const Color white(1, 1, 1), dark(0.1f, 0.1f, 0.1f), yellow(1, 0.9f, 0.2f), blue(0.1f, 0.2f, 0.9f);
  const Color panel(0.13f, 0.13f, 0.17f);  // a window's dark back
  const Color red(0.9f, 0.25f, 0.25f);     // a gauge's fill: white on it is 4 : 1
  enum class Want { None, Black, White };
  // One thing painted beneath the text. A Picture can show any colour, so its colour and alpha are
  // not read.
  struct Layer {
    enum Kind { Plain, Picture } kind;
    Color colour;
    float alpha;
    // False when the layer lies under only part of the text, so that what is below it still counts
    // as ground too.
    bool whole;
  };
  struct Case {
    std::string name;
    Color fill;
    std::vector<Layer> layers;  // bottom first
    Want want;
  };
  // No layers means the text lies straight on the world, whose colour is unknown, so it always
  // needs an outline. A panel with alpha 0.6 lets 40 % of that world through and is not enough,
  // while alphas 0.8 and 0.9 together let through 0.2 * 0.1 = 2 % and are.
  const std::vector<Case> cases = {
      {"a light text on the world", white, {}, Want::Black},
      {"a yellow text on the world", yellow, {}, Want::Black},
      {"a dark text on the world", dark, {}, Want::White},
      {"a blue text on the world", blue, {}, Want::White},
      {"a light text on an opaque dark panel", white, {{Layer::Plain, panel, 1.0f, true}}, Want::None},
      {"a dark text on an opaque white bubble", dark, {{Layer::Plain, white, 1.0f, true}}, Want::None},
      {"a light text on a see-through panel", white, {{Layer::Plain, panel, 0.6f, true}}, Want::Black},
      {"a light text on a panel that covers only part of it", white, {{Layer::Plain, panel, 1.0f, false}},
       Want::Black},
      {"a light text on a gauge's red", white, {{Layer::Plain, red, 1.0f, true}}, Want::Black},
      {"a light text on a dark panel with a light bar over part of it", white,
       {{Layer::Plain, panel, 1.0f, true}, {Layer::Plain, Color(0.9f, 0.9f, 0.8f), 1.0f, false}}, Want::Black},
      {"a light text on a picture on a dark panel", white,
       {{Layer::Plain, panel, 1.0f, true}, {Layer::Picture, {}, 1.0f, false}}, Want::Black},
      {"a light text on a dark panel over a picture", white,
       {{Layer::Picture, {}, 1.0f, true}, {Layer::Plain, panel, 1.0f, true}}, Want::None},
      {"a light text on two see-through dark panels, opaque enough together", white,
       {{Layer::Plain, Color(0, 0, 0), 0.8f, true}, {Layer::Plain, panel, 0.9f, true}}, Want::None},
  };
  for (const Case& c : cases) {
    TextGround ground;
    // The order matters: a whole opaque panel hides the picture below it and the text needs no
    // outline, but the same picture on top of the panel brings the outline back.
    for (const Layer& layer : c.layers) {
      if (layer.kind == Layer::Picture) {
        ground.CoverAnyColour(layer.whole);
      } else {
        ground.Cover(layer.colour, layer.alpha, layer.whole);
      }
    }
    const TextEdge edge = EdgeFor(c.fill, ground);
    // Any outline other than opaque black counts as White here, so a third outline colour would
    // need a value of its own in Want.
    const Want got = !edge.outlined ? Want::None : edge.outline == Color(0, 0, 0, 1) ? Want::Black : Want::White;
    EXPECT_EQ(got, c.want) << c.name;
    // Whatever the rule picks, the letters read against their outline or their ground.
    if (edge.outlined) {
      EXPECT_GE(ContrastRatio(c.fill, edge.outline), kTextContrast) << c.name;
    } else {
      // Without an outline the ground alone must carry the letters, so its worst colour is what
      // has to reach the limit.
      EXPECT_GE(ground.LeastContrast(c.fill), kTextContrast) << c.name;
    }
  }
}

TEST(TextContrast, ManyPartLayersStillLeaveTheWholeRangeOfTheirColours) {
  // More part layers than the ground keeps apart: a light one among them must still count.
  TextGround ground;
  // White reads well on this base and on all eighty dark layers, so the one light layer calls for
  // the outline. It sits in the middle, so that keeping only the first or the last layers would
  // lose it and turn the result round.
  ground.Cover(Color(0.1f, 0.1f, 0.1f), 1.0f, true);
  for (int i = 0; i < 40; ++i) ground.Cover(Color(0.05f, 0.05f, 0.1f), 1.0f, false);
  ground.Cover(Color(0.95f, 0.95f, 0.95f), 1.0f, false);
  for (int i = 0; i < 40; ++i) ground.Cover(Color(0.05f, 0.1f, 0.05f), 1.0f, false);
  EXPECT_TRUE(EdgeFor(Color(1, 1, 1), ground).outlined);
}

TEST(TextContrast, MaskColourTellsItsTextEvenWhereALetterCoversPartOfAPixel) {
  // Takes both ends of the range, 0 and kMaskTexts - 1, and the steps on either side of 64.
  for (int index : {0, 1, 63, 64, 65, 1000, kMaskTexts - 1}) {
    const Color c = TextMaskColour(index);
    // A partly covered pixel scales all three channels by the same share, so the index must be
    // recoverable from darkened and rounded bytes. A full channel at 0.75 becomes 191, and 191 /
    // 255 = 0.749 is within the tolerance for coverage. Shares below 0.6 are not tested.
    for (float cover : {1.0f, 0.95f, 0.9f, 0.75f, 0.6f}) {
      // Over the mask's black, as the blending leaves it, in whole bytes.
      const auto byte = [&](float v) { return static_cast<unsigned char>(std::lround(v * cover * 255.0f)); };
      float coverage = 0;
      EXPECT_EQ(TextMaskIndex(byte(c.r), byte(c.g), byte(c.b), coverage), index) << index << " at " << cover;
      EXPECT_NEAR(coverage, cover, 0.01f);
    }
  }
  // Starts at 1 to show that the call sets it to 0 itself when a black pixel belongs to no text,
  // which is index -1.
  float coverage = 1;
  EXPECT_EQ(TextMaskIndex(0, 0, 0, coverage), -1);
  EXPECT_EQ(coverage, 0.0f);
}

}  // namespace
}  // namespace dvapp
