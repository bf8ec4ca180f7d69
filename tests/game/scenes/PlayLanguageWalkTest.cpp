// The game scene read in each of the eleven languages: every text a player can see
// on the play interface, in the bag, in each structure's window, the pause and
// game-over windows, the cave and the fever zone is the chosen language's text of
// a row of the language table (or numbers and signs round one, or a name below).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "support/Headless.h"
#include "support/PlayWalk.h"
#include "support/ShownTexts.h"

namespace {

// Shown as they are in every language.
const std::set<std::string, std::less<>> kNames = {
    // The mode label's three texts, fixed as they are in every language (kept
    // outside the language table).
    "Normal",
    "Easy",
    "Custom Game",
};

class PlayLanguageWalk : public dvtest::Headless, public ::testing::WithParamInterface<int> {};

TEST_P(PlayLanguageWalk, EveryShownTextIsInTheChosenLanguage) {
  const int language = GetParam();
  int stops = 0;
  dvtest::WalkPlay(language, [&](const std::string& stop) {
    ++stops;
    for (const dvtest::ShownText& shown : dvtest::ShownTexts()) {
      const std::string why = dvtest::WhyNotInLanguage(shown.plain, language, kNames);
      EXPECT_TRUE(why.empty()) << stop << ": " << shown.path << ": " << why;
    }
  });
  EXPECT_EQ(stops, 20) << "the walk reached every stop";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayLanguageWalk, ::testing::Range(0, 11));

}  // namespace
