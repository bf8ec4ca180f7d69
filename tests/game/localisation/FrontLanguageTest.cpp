// Every text of the front end in the chosen language: the walk through the splash,
// the lobby and its windows, the loading scene and the intro, in each of the eleven
// languages, reads only the chosen language's texts of the language table.
#include <map>
#include <set>
#include <string>

#include "game/frontend/FrontendFixture.h"
#include "support/FrontWalk.h"
#include "support/ShownTexts.h"

namespace {

// What every language shows as it is.
const std::set<std::string, std::less<>> kNames = {
    "Delvestead",  // the game's name
    // The settings show each language by its own name, so that a player finds theirs.
    "English", "한국어", "日本語", "简体中文", "繁體中文", "Português", "Русский", "Türkçe", "Español", "ไทย", "Français",
    // Marks, not words: the close cross, the information mark, the arrows.
    "X", "i", "<", ">",
    // The character's unlock level ("3 LEVEL") is written the same in every language.
    "LEVEL",
    // The custom game's switches read YES and NO in every language.
    "YES", "NO",
    // The cloud save's cover messages are the same in every language.
    "Saving...", "Loading...", "Succeed", "Failed!!", "No Data!",
    // The settings' notice on the continue files: Korean, and one text for the others.
    "게임 이어하기 파일은 저장되지 않습니다.", "'Continue  files(Save files)' is not saved.",
};

class FrontLanguage : public dvtest::FrontendFixture {};

TEST_F(FrontLanguage, EveryShownTextIsInTheChosenLanguage) {
  for (int language = 0; language <= 10; ++language) {
    std::set<std::string> reported;
    int stops = 0;
    dvtest::WalkFront(language, [&](const std::string& stop) {
      ++stops;
      for (const dvtest::ShownText& shown : dvtest::ShownTexts()) {
        const std::string why = dvtest::WhyNotInLanguage(shown.plain, language, kNames);
        if (why.empty() || !reported.insert(shown.path + "|" + shown.plain).second) continue;
        ADD_FAILURE() << "language " << language << ", " << stop << ": " << shown.path << ": " << why;
      }
    });
    EXPECT_GE(stops, 45) << "language " << language << ": the walk stopped early";
  }
}

}  // namespace

namespace {

// Choosing another language in the settings changes every text at once: those of
// the lobby, and those of windows closed at the time.
TEST_F(FrontLanguage, ChoosingALanguageInTheSettingsChangesEveryText) {
  Visit();
  // Each language is chosen, then a window that was closed meanwhile is opened.
  struct Choice {
    int language;
    const char* open;
    const char* close;
  };
  const Choice choices[] = {
      {9, "LobbyCanvas/BtnGroup/Btn_NewGame", "LobbyCanvas/NewGameWindow/Btn_Close"},
      {6, "LobbyCanvas/BtnGroup/Btn_CustomGame", "LobbyCanvas/CustomGameWindow/CustomMode/Btn_Close"},
      {1, "LobbyCanvas/BtnGroup/Btn_Manual", "LobbyCanvas/ManualWindow/Btn_Close"},
      {0, "LobbyCanvas/BtnGroup/Btn_Continue", "LobbyCanvas/LoadGameWindow/Btn_Close"},
  };
  for (const auto& [language, open, close] : choices) {
    SCOPED_TRACE("language " + std::to_string(language));
    Click("LobbyCanvas/BtnGroup/Btn_Setting");
    Click("LobbyCanvas/SettingWindow/Languages/Btn_Language_" + std::to_string(language));
    Click("LobbyCanvas/SettingWindow/Btn_Close");
    ASSERT_FALSE(Shown("LobbyCanvas/SettingWindow"));
    ASSERT_EQ(engine::PlayerPrefs::GetInt("Language", -1), language);
    const auto expectAllInLanguage = [language](const std::string& where) {
      for (const dvtest::ShownText& shown : dvtest::ShownTexts())
        EXPECT_EQ(dvtest::WhyNotInLanguage(shown.plain, language, kNames), "") << where << ": " << shown.path;
    };
    expectAllInLanguage("lobby");
    Click(open);
    expectAllInLanguage(open);
    Click(close);
    Click("LobbyCanvas/BtnGroup/Btn_Setting");
    expectAllInLanguage("settings");
    Click("LobbyCanvas/SettingWindow/Btn_Close");
  }
}

}  // namespace
