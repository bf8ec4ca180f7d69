#include <gtest/gtest.h>

#include "app/core/TextLayout.h"
#include "engine/crypto/Crypto.h"

namespace dvapp {
namespace {

using engine::Color;
using engine::TextAnchor;

// Ten pixels a character, whatever the character.
float Measure(std::string_view s) { return 10.0f * static_cast<float>(engine::Utf32FromUtf8Lossy(s).size()); }

std::vector<std::string> Lines(const std::vector<PlacedRun>& placed) {
  std::vector<std::string> lines;
  // No run placed from the top has this y, so the first one opens a line. Runs of one line must
  // follow each other with exactly the same y.
  float y = -1;
  for (const auto& run : placed) {
    if (run.y != y) lines.emplace_back();
    y = run.y;
    lines.back() += run.text;
  }
  return lines;
}

std::vector<PlacedRun> Lay(const std::string& text, float width, TextAnchor anchor = TextAnchor::UpperLeft,
                           float height = 100) {
  return LayoutText({{text, std::nullopt}}, Color::white, width, height, 12, anchor, Measure);
}

TEST(AppTextLayout, LinesBreakAtSpacesLineBreaksAndBetweenCjkCharacters) {
  // "aaa bbb" takes 70 of 75 pixels and " ccc" would make it 110. A word wider than the line, such
  // as "abcdefgh" at 30, is cut after every third letter.
  const std::vector<std::tuple<std::string, float, std::vector<std::string>>> cases = {
      {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 200, {"aaa bbb ccc"}},
      {"one\ntwo", 200, {"one", "two"}},
      {"abcdefgh", 30, {"abc", "def", "gh"}},
      {"一二三四五", 30, {"一二三", "四五"}},
      {"가나다 라마", 30, {"가나다", "라마"}},
      // A Thai vowel mark stays with the letter it sits on.
      {"กิกิ", 25, {"กิ", "กิ"}},
  };
  for (const auto& [text, width, want] : cases) EXPECT_EQ(Lines(Lay(text, width)), want) << text;
}

TEST(AppTextLayout, AlignmentPlacesEachLineInTheRectangle) {
  const std::vector<std::tuple<TextAnchor, float, float>> cases = {
      {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 40, 0}, {TextAnchor::MiddleCenter, 40, 19},
      {TextAnchor::MiddleRight, 80, 19}, {TextAnchor::LowerLeft, 0, 38},   {TextAnchor::LowerRight, 80, 38},
  };
  for (auto [anchor, x, y] : cases) {
    const auto placed = Lay("ab", 100, anchor, 50);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FLOAT_EQ(placed[0].x, x) << static_cast<int>(anchor);
    EXPECT_FLOAT_EQ(placed[0].y, y) << static_cast<int>(anchor);
  }
  // Centred lines each take their own width; the trailing space of a broken line takes none.
  const auto two = Lay("aaaa b", 45, TextAnchor::UpperCenter);
  ASSERT_EQ(two.size(), 2u);
  // The lines are 40 and 10 wide, giving (45 - 40) / 2 and (45 - 10) / 2. Counting the trailing
  // space would put the first at -2.5.
  EXPECT_FLOAT_EQ(two[0].x, 2.5f);
  EXPECT_FLOAT_EQ(two[1].x, 17.5f);
  EXPECT_FLOAT_EQ(two[1].y, 12.0f);
}

TEST(AppTextLayout, ColourRunsKeepTheirColoursAcrossLines) {
  const Color red(1, 0, 0, 1);
  // At 60 pixels neither "red words" (90) nor "words plain" (110) fits on one line, so the red run
  // is split in two. The run without a colour takes the base colour, white.
  const auto placed = LayoutText({{"red words ", red}, {"plain", std::nullopt}}, Color::white, 60, 100, 12,
                                 TextAnchor::UpperLeft, Measure);
  ASSERT_EQ(Lines(placed), (std::vector<std::string>{"red", "words", "plain"}));
  EXPECT_EQ(placed.front().color, red);
  EXPECT_EQ(placed.back().color, Color::white);
}

}  // namespace
}  // namespace dvapp

namespace dvapp {
namespace {

// A text too wide for its box shrinks, down to the floor, before it wraps; a text
// that fits keeps the size it was given.
TEST(AppTextFit, TextsShrinkToTheirBoxThenWrap) {
  // Half the size a character, whatever the character.
  const auto measure = [](std::string_view s, float pixels) {
    return 0.5f * pixels * static_cast<float>(engine::Utf32FromUtf8Lossy(s).size());
  };
  struct Case {
    std::string text;
    float width, height, size;
    float least, most;  // the size it is drawn at lies between these
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"Short", 136, 30, 18, 18, 18, {"Short"}},
      // The start item's name in Russian: on one line, its count beside it.
      {"Камень возврата x3", 136, 30, 18, 14.9f, 15.2f, {"Камень возврата x3"}},
      // A box tall enough for its lines keeps the size.
      {"aaa bbb ccc ddd", 80, 100, 20, 20, 20, {"aaa bbb", "ccc ddd"}},
      // No size from the floor up holds it on one line: it wraps, as large as two lines let it.
      {"aaaa bbbb cccc dddd", 100, 34, 20, 14.8f, 15.25f, {"aaaa bbbb", "cccc dddd"}},
      // A word wider than the box at the floor breaks between its letters.
      {"abcdefghijklmnop", 60, 100, 20, 14, 14, {"abcdefgh", "ijklmnop"}},
      // Too low for its lines at the floor: smaller still.
      {"aaaa bbbb cccc dddd", 60, 20, 20, 9, 9.4f, {"aaaa bbbb", "cccc dddd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
    const FittedText fitted = FitText({{c.text, std::nullopt}}, Color::white, c.width, c.height, c.size, 1.15f,
                                      TextAnchor::MiddleCenter, measure);
    EXPECT_GE(fitted.pixels, c.least);
    EXPECT_LE(fitted.pixels, c.most);
    EXPECT_EQ(Lines(fitted.runs), c.lines);
    for (const PlacedRun& run : fitted.runs) {
      if (run.text.find_first_not_of(' ') == std::string::npos) continue;
      EXPECT_GE(run.x, -0.5f) << run.text;
      EXPECT_LE(run.x + measure(run.text, fitted.pixels), c.width + 0.5f) << run.text;
      EXPECT_GE(run.y, -0.5f) << run.text;
      EXPECT_LE(run.y + fitted.pixels, c.height + 0.5f) << run.text;
    }
  }
}

}  // namespace
}  // namespace dvapp
