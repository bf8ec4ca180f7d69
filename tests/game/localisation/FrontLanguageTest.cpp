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
    EXPECT_GE(stops, 30) << "language " << language << ": the walk stopped early";
  }
}

}  // namespace
