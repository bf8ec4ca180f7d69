// Texts the scenes write from the language table: set in the chosen language when
// they start, again at every change of language, hidden ones too; and the walks'
// judge of what a player may read in a language.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language.h"
#include "game/localisation/Translated.h"
#include "support/Headless.h"
#include "support/ShownTexts.h"

namespace {

using dv::GlobalLanguage;

class TranslatedText : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    GlobalLanguage::Param settings, back, blank;
    settings.English = "Settings", settings.Korean = "설정", settings.Russian = "Настройки";
    back.English = "Back", back.Korean = "뒤로", back.Russian = "Назад";
    auto table = std::make_shared<GlobalLanguage>();
    table->sheets.push_back({"Ours", {settings, back, blank}});
    engine::GameObject::Create("Language")->AddComponent<dv::Language>()->GL = table;
  }
  static engine::Text* MakeText(const std::string& shown) {
    engine::Text* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    text->text = shown;
    return text;
  }
};

TEST_F(TranslatedText, FollowsTheChosenLanguageShownOrHidden) {
  engine::PlayerPrefs::SetInt("Language", 1);
  engine::Text* title = dv::Translate(MakeText("Settings"), 0, 0);
  engine::Text* both = dv::Translate(MakeText(""), 0, std::vector<int>{0, 1}, "< {} >");
  EXPECT_EQ(title->text, "설정");
  EXPECT_EQ(both->text, "< 설정\n뒤로 >");
  title->gameObject().SetActive(false);
  dv::Translated::ApplyAll(6);
  EXPECT_EQ(title->text, "Настройки") << "a hidden text follows too";
  EXPECT_EQ(both->text, "< Настройки\nНазад >");
  // A row the table lacks leaves the text as the scene wrote it; an index outside the
  // eleven languages reads English.
  engine::Text* lost = dv::Translate(MakeText("Quit"), 0, 9);
  EXPECT_EQ(lost->text, "Quit");
  engine::PlayerPrefs::SetInt("Language", 42);
  EXPECT_EQ(dv::Translated::ChosenLanguage(), 0);
  EXPECT_EQ(dv::TableText(0, 1, "Back"), "Back");
  EXPECT_EQ(dv::TableText(0, 2, "Empty"), "Empty") << "an empty text falls back";
}

TEST_F(TranslatedText, TheWalksJudgeTellsTheLanguagesTextFromEnglishAndFromNone) {
  const std::set<std::string, std::less<>> names = {"DELVESTEAD"};
  struct Case {
    const char* shown;
    int language;
    bool fine;
  } cases[] = {
      {"설정", 1, true},        {"설정 x3", 1, true},      {"+175", 1, true},     {"0 : 0 : 5", 1, true},
      {"설정\n뒤로", 1, true},  {"DELVESTEAD", 1, true},   {"Settings", 0, true}, {"Settings", 1, false},
      {"Settings x3", 6, false}, {"Cloud Save", 1, false}, {"설정\nBack", 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dvtest::WhyNotInLanguage(c.shown, c.language, names).empty(), c.fine) << c.shown << " in " << c.language;
  EXPECT_NE(dvtest::WhyNotInLanguage("Settings", 1, names).find("English"), std::string::npos);
}

}  // namespace
