// The walks through everything the front end and the game scene show, on a
// 1280 x 720 screen in each of the eleven languages: every text fits its box, lies under nothing drawn after
// it, and has its glyphs in the baked fonts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/frontend/FrontendFixture.h"
#include "support/FrontWalk.h"
#include "support/PlayWalk.h"
#include "support/TextFit.h"

namespace {

class AppWalkLayout : public dvtest::FrontendFixture {
 protected:
  void SetUp() override {
    FrontendFixture::SetUp();
    if (!dvtest::ProgramFonts()) GTEST_SKIP() << "the Noto fonts are not installed";
  }
};

TEST_F(AppWalkLayout, EveryFrontEndTextFitsInEveryLanguage) {
  for (int language = 0; language <= 10; ++language) {
    std::set<std::string> reported;
    dvtest::WalkFront(language, [&](const std::string& stop) {
      for (const std::string& fault : dvtest::TextsThatDoNotFit(1280, 720))
        if (reported.insert(fault).second) ADD_FAILURE() << "language " << language << ", " << stop << ": " << fault;
    });
  }
}

// One language a test: each walk plays from a fresh data folder (a key found unlocks
// the next level for good).
class AppPlayWalkLayout : public AppWalkLayout, public ::testing::WithParamInterface<int> {};

TEST_P(AppPlayWalkLayout, EveryGameSceneTextFits) {
  const int language = GetParam();
  std::set<std::string> reported;
  dvtest::WalkPlay(language, [&](const std::string& stop) {
    for (const std::string& fault : dvtest::TextsThatDoNotFit(1280, 720))
      if (reported.insert(fault).second) ADD_FAILURE() << "language " << language << ", " << stop << ": " << fault;
  });
}
INSTANTIATE_TEST_SUITE_P(EveryLanguage, AppPlayWalkLayout, ::testing::Range(0, 11));

}  // namespace
