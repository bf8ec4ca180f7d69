/*
 * Pins down how a command line becomes options: each test hands a list of arguments to
 * ParseOptions and looks either at the options that come back or at the error text that takes
 * their place. Accepted lines are checked field by field. Refused ones are checked only for
 * missing options and a reason that is not empty, so the wording of a message can change freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/Options.h"

namespace dvapp {
namespace {

// The list holds only what follows the program name; a bare word such as "level4" is refused, so a
// name passed in front would be too.
ParsedOptions Parse(std::vector<std::string_view> args) { return ParseOptions(args); }

TEST(AppOptions, NoArgumentsStartAWindowAtSceneZeroUntilClosed) {
  const ParsedOptions p = Parse({});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_FALSE(p.options->headless);
  EXPECT_FALSE(p.options->help);
  EXPECT_FALSE(p.options->scene.has_value()) << "unset: the first scene the game has built";
  EXPECT_FALSE(p.options->frames);
  EXPECT_FALSE(p.options->seconds);
  EXPECT_FALSE(p.options->screenshot);
}

TEST(AppOptions, EveryFlagTakesItsValueAfterItOrAfterAnEqualsSign) {
  // 4294967295 is 2^32 - 1, the largest seed that fits 32 unsigned bits; the refused cases below
  // hold the next number up.
  const ParsedOptions p = Parse({"--frames", "30", "--seconds=2.5", "--seed", "4294967295", "--data-dir=/tmp/dv",
                                 "--screenshot", "shot.png", "--scene", "4", "--fullscreen"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->frames, 30);
  EXPECT_DOUBLE_EQ(*p.options->seconds, 2.5);
  EXPECT_EQ(p.options->seed, 4294967295u);
  EXPECT_EQ(p.options->dataDir, std::filesystem::path("/tmp/dv"));
  EXPECT_EQ(p.options->screenshot, std::filesystem::path("shot.png"));
  EXPECT_EQ(p.options->scene, 4);
  EXPECT_TRUE(p.options->fullscreen);

  // This needs a line of its own, because --headless is refused together with the --screenshot and
  // --fullscreen used above.
  const ParsedOptions headless = Parse({"--headless", "--seed", "0", "--scene=8", "--late-game"});
  ASSERT_TRUE(headless.options) << headless.error;
  EXPECT_TRUE(headless.options->headless);
  EXPECT_TRUE(headless.options->lateGame);
  EXPECT_EQ(headless.options->seed, 0u);
  EXPECT_EQ(headless.options->scene, 8);

  // Both switches depend on the rest of the line: --text-report alone and --easy with scene 5 are
  // refused below.
  const ParsedOptions report = Parse({"--scene", "4", "--easy", "--screenshot", "shot.png", "--text-report"});
  ASSERT_TRUE(report.options) << report.error;
  EXPECT_TRUE(report.options->easy);
  EXPECT_TRUE(report.options->textReport);
}

TEST(AppOptions, HelpIsAnsweredWhateverFollows) {
  const ParsedOptions p = Parse({"--help", "--no-such-flag"});
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->help);
  const std::string usage = Usage();
  // This list is kept by hand, so a new flag has its place in the usage text checked only once it
  // is added here.
  for (const char* flag : {"--headless", "--frames", "--seconds", "--seed", "--data-dir", "--screenshot", "--scene",
                           "--fullscreen", "--late-game", "--easy", "--text-report", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(AppOptions, WrongCommandLinesAreRefusedWithAReason) {
  // Values must be numbers to their last character ("30x" fails) and within range. "nan" and "inf"
  // are listed because the usual floating-point parsers accept them. The last four lines use known
  // flags whose combination, or lack of a partner, is what gets them refused.
  const std::vector<std::vector<std::string_view>> cases = {
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--frames", "ten"},
      {"--frames", "30x"},
      {"--frames", "99999999999"},
      {"--frames", "--headless"},
      {"--seconds", "0"},
      {"--seconds", "-1"},
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--seed", "1.5"},
      {"--scene", "-1"},
      {"--scene", "four"},
      {"--data-dir"},
      {"--data-dir="},
      {"--screenshot", ""},
      {"--headless=yes"},
      {"--no-such-flag"},
      {"level4"},
      {"--headless", "--screenshot", "shot.png"},
      {"--headless", "--fullscreen"},
      {"--text-report"},
      {"--easy", "--scene", "5"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (auto a : args) shown += std::string(a) + " ";
    const ParsedOptions p = Parse(args);
    EXPECT_FALSE(p.options) << shown;
    EXPECT_FALSE(p.error.empty()) << shown;
  }
}

}  // namespace
}  // namespace dvapp
