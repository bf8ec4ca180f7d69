/*
 * Checks how a setting is looked up through layers: the assets' settings.json, over it a run file
 * named by an environment variable, and over both the values set in code. A later layer wins key
 * by key, and a getter's own default answers when no fitting value is found. The tests write their
 * files into the headless data folder, point the environment at them and read through the static
 * getters. A test that switches files midway calls Settings::Reset first. Whether something counts
 * as a fault is judged by the lines in `logged`.
 */
#include "engine/resources/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Headless.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

class SettingsFile : public dvtest::Headless {
 protected:
  // The environment and Settings belong to the whole process and outlive a test. Left as they
  // were, they would lead the next test to this one's files and overrides.
  void TearDown() override {
    unsetenv(Settings::kOverrideVariable);
    unsetenv("DELVESTEAD_ASSETS_DIR");
    Settings::Reset();
    Headless::TearDown();
  }
  // Makes the parent folders too, so a name may contain some, as "assets/settings.json" does. The
  // stream is a temporary that closes at the end of its statement, so the text is written out
  // before the path is returned.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto path = dataDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Assets of our own in place of the shipped ones.
  void UseAssets(const std::string& settingsText) const {
    Write("assets/settings.json", settingsText);
    // setenv copies the value, so the temporary path may go at the end of this statement.
    setenv("DELVESTEAD_ASSETS_DIR", (dataDir() / "assets").c_str(), 1);
  }
  void UseOverrideFile(const std::filesystem::path& path) const {
    setenv(Settings::kOverrideVariable, path.c_str(), 1);
  }
};

// No UseAssets here, so the shipped file itself is read. The sizes below have to change together
// with that file.
TEST_F(SettingsFile, ShippedFileHoldsTheKeyStringsAndTheRegistrations) {
  EXPECT_EQ(Settings::GetString("saveData.encryptKey").size(), 19u);
  EXPECT_EQ(Settings::GetString("secretPrefs.encryptKey").size(), 20u);
  EXPECT_EQ(Settings::GetStringList("gamesService.achievementIds").size(), 23u);
  EXPECT_EQ(Settings::GetStringList("gamesService.leaderboardIds").size(), 10u);
  for (const char* key : {"ads.networkAppIds", "analytics.appId", "links.helpSite", "links.helpForum",
                          "links.mail", "links.storePage"})
    EXPECT_TRUE(Settings::Has(key)) << key;
  EXPECT_TRUE(logged.empty());
}

TEST_F(SettingsFile, TypedGettersAnswerTheirDefaultForAbsentOrOtherValues) {
  // The two literals join into one JSON object.
  UseAssets(R"({"name":"Delvestead","count":12,"ratio":0.25,"on":true,"ids":["a","b"],"mixed":["a",1],)"
            R"("big":1e30,"half":1.5})");
  EXPECT_EQ(Settings::GetString("name"), "Delvestead");
  EXPECT_EQ(Settings::GetInt("count"), 12);
  EXPECT_EQ(Settings::GetFloat("ratio"), 0.25);
  // A whole number may be read as a float, but a number with a fraction is refused as an int, as
  // "half" shows below.
  EXPECT_EQ(Settings::GetFloat("count"), 12.0);
  EXPECT_TRUE(Settings::GetBool("on"));
  EXPECT_EQ(Settings::GetStringList("ids"), (Texts{"a", "b"}));

  EXPECT_EQ(Settings::GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(Settings::GetInt("absent", 7), 7);
  EXPECT_TRUE(logged.empty()) << "an absent value is not a fault";

  // These keys exist but hold something else, so the default comes back and, unlike for an absent
  // key, a line is logged. As ints, "half" fails for its fraction and "big" because 1e30 is far
  // out of range.
  EXPECT_EQ(Settings::GetString("count", "fallback"), "fallback");
  EXPECT_EQ(Settings::GetInt("name", 7), 7);
  EXPECT_EQ(Settings::GetInt("half", 7), 7);
  EXPECT_EQ(Settings::GetInt("big", 7), 7);
  EXPECT_FALSE(Settings::GetBool("count", false));
  // One element that isn't a string costs the whole list: the answer is empty, not just "a".
  EXPECT_EQ(Settings::GetStringList("mixed"), Texts{});
  EXPECT_TRUE(LoggedContaining("\"count\""));
  EXPECT_TRUE(LoggedContaining("\"mixed\""));
}

TEST_F(SettingsFile, OverrideFileAndOverridesReplaceTheDefaultsOneByOne) {
  UseAssets(R"({"saveData.encryptKey":"ShippedKey","links.mail":"mailto:a@b","level":1})");
  // The run file shares one key with the assets and adds one, so the lines below show a replaced,
  // an untouched and an added value.
  UseOverrideFile(Write("run.json", R"({"saveData.encryptKey":"RunKey","extra":"only here"})"));
  EXPECT_EQ(Settings::GetString("saveData.encryptKey"), "RunKey");
  EXPECT_EQ(Settings::GetString("links.mail"), "mailto:a@b");
  EXPECT_EQ(Settings::GetString("extra"), "only here");

  Settings::Override("saveData.encryptKey", "FlagKey");
  Settings::Override("level", 3);
  EXPECT_EQ(Settings::GetString("saveData.encryptKey"), "FlagKey");
  EXPECT_EQ(Settings::GetInt("level"), 3);

  // Reset drops the overrides, but the variable still names the run file, so the key falls back to
  // RunKey and not to ShippedKey.
  Settings::Reset();
  EXPECT_EQ(Settings::GetString("saveData.encryptKey"), "RunKey") << "overrides last until reset";
  EXPECT_TRUE(logged.empty());
}

TEST_F(SettingsFile, MalformedFileIsReportedAndAddsNothing) {
  // Balanced brackets, so this is JSON by its grammar, but nested 200000 deep, where a parser that
  // recurses without a limit would run out of stack. It must be refused as a whole, RunKey
  // included.
  const std::string deep = "{\"saveData.encryptKey\": \"RunKey\", \"x\": " + std::string(200000, '[') +
                           std::string(200000, ']') + "}";
  // Nothing may be taken from a refused file: the second text holds a complete RunKey pair before
  // it breaks off. The array and the bare string are valid JSON but not an object.
  const std::string texts[] = {"", "{\"saveData.encryptKey\": \"RunKey\",", "[\"saveData.encryptKey\"]",
                               "\"RunKey\"", "{\"a\":1} trailing", deep};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    Settings::Reset();
    logged.clear();
    UseAssets(R"({"saveData.encryptKey":"ShippedKey"})");
    const auto file = Write("run.json", text);
    UseOverrideFile(file);
    EXPECT_EQ(Settings::GetString("saveData.encryptKey"), "ShippedKey");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(file.string()), std::string::npos) << logged[0];

    // The same damage in the shipped file leaves only the getters' defaults.
    Settings::Reset();
    logged.clear();
    unsetenv(Settings::kOverrideVariable);
    UseAssets(text);
    EXPECT_EQ(Settings::GetString("saveData.encryptKey", "none"), "none");
    EXPECT_TRUE(LoggedContaining("settings.json"));
  }

  // A run file that is named but doesn't exist is logged too, and the shipped values still load.
  Settings::Reset();
  logged.clear();
  unsetenv("DELVESTEAD_ASSETS_DIR");
  UseOverrideFile(dataDir() / "no-such-file.json");
  EXPECT_FALSE(Settings::GetString("saveData.encryptKey").empty());
  EXPECT_TRUE(LoggedContaining("no-such-file.json"));
}

}  // namespace
}  // namespace engine
