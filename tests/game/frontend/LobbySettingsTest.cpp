// The lobby's settings as a player meets them, and the language pass that follows
// them: the first run's language, storing on close, the switches, mail and share,
// and the texts, fonts and sizes of each language.
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Links.h"
#include "engine/platform/Vibration.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/SendEMail.h"
#include "game/frontend/SettingWindow.h"
#include "game/localisation/Language.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::LobbyManager;
using dv::SettingWindow;
using engine::PlayerPrefs;

// Checks settings in three places: the preferences, the live lobby with its sound manager, and the
// texts and pictures on screen. The window tests click through the real buttons, and a change
// reaches the lobby's own state first and the preferences only on closing. The language tests skip
// the window: they set languageIndex and then call ChangeLanguage, which takes no argument and
// works from that index. Expected texts come from the language table, except for a few notices
// spelled out in full.
class LobbySettings : public dvtest::FrontendFixture {
 protected:
  static constexpr const char* kOpen = "LobbyCanvas/BtnGroup/Btn_Setting";
  static constexpr const char* kWindow = "LobbyCanvas/SettingWindow";
  static std::string Path(const std::string& part) { return std::string(kWindow) + "/" + part; }
  // Looks a text up by row and language. A null result becomes "(missing)", so an absent entry
  // fails as a readable mismatch and not as a null dereference.
  static std::string Row(int row, int language) {
    const std::string* text = dv::Language::Text(0, row, language);
    return text ? *text : "(missing)";
  }
  static dv::LobbySoundMngr& Sound() { return *Lobby().soundMngr; }
  // A switch that is off is marked by an enabled Off image, so this reads the component's flag and
  // not whether the object is active.
  static bool OffShown(const char* button) {
    return Object(Path(std::string(button) + "/Off"))->GetComponent<engine::Image>()->enabled();
  }
};

TEST_F(LobbySettings, TheFirstRunTakesTheSystemLanguageAndStoresItAtOnce) {
  struct Case {
    const char* system;
    int index;
  };
  // Systems without a language of their own, such as German, end at 0, the same index as English.
  // ChineseTraditional does too; it does not share index 3 with Chinese.
  const Case cases[] = {{"Portuguese", 5}, {"German", 0}, {"Chinese", 3}, {"Korean", 1},  {"Japanese", 2},
                        {"Russian", 6},    {"Turkish", 7}, {"Spanish", 8}, {"Thai", 9},   {"French", 10},
                        {"English", 0},    {"ChineseTraditional", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    Visit([&c] { engine::Settings::Override(engine::Device::kSystemLanguageSetting, c.system); });
    // The default of -1 is no valid index, so a key that was never written fails even for the rows
    // that expect 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), c.index);
    EXPECT_EQ(Lobby().languageIndex, c.index);
    EXPECT_EQ(Lobby().textList.tapText->text, Row(1, c.index)) << "the lobby is in that language";
  }
}

TEST_F(LobbySettings, AStoredLanguageIsKeptAndOneOutsideTheTableReadsAsEnglish) {
  struct Case {
    int stored;
    int index;
  };
  // Valid indices run from 0 to 10: both 4 and 10 are kept, while 11 just past the end and -7
  // below the start become 0.
  for (const Case c : {Case{4, 4}, Case{10, 10}, Case{11, 0}, Case{-7, 0}}) {
    SCOPED_TRACE(c.stored);
    Visit([&c] {
      // Korean would give index 1, which no row expects, so a lobby that consulted the system
      // language despite a stored one would be caught.
      engine::Settings::Override(engine::Device::kSystemLanguageSetting, "Korean");
      PlayerPrefs::SetInt("Language", c.stored);
    });
    EXPECT_EQ(Lobby().languageIndex, c.index);
  }
}

TEST_F(LobbySettings, ChangesAreStoredOnlyWhenTheWindowCloses) {
  // Both ways of closing must store the same values, so the whole sequence is repeated for each.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "closed by the back key" : "closed by its button");
    Visit();
    Click(kOpen);
    ASSERT_TRUE(Shown(kWindow));
    Click(Path("Languages/Btn_Language_9"));
    Click(Path("Btn_Music"));
    Click(Path("Btn_Vibrate"));
    EXPECT_EQ(Lobby().languageIndex, 9) << "the choice is taken at once";
    EXPECT_TRUE(Object(Path("Languages/LanguageBack_9"))->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(Object(Path("Languages/LanguageBack_0"))->GetComponent<engine::Image>()->enabled());
    // The 0 was stored by the first run when the visit began; the click on language 9 has not
    // replaced it.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 0) << "nothing stored while open";
    // The default is 1 here, so the check holds whether the key is still absent or already says
    // on; only a stored 0 would fail.
    EXPECT_EQ(PlayerPrefs::GetInt("OnMusic", 1), 1);
    EXPECT_EQ(Lobby().textList.tapText->text, Row(1, 0)) << "the texts wait for the close";
    if (byKey) Key(engine::KeyCode::Escape);
    else Click(Path("Btn_Close"));
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("OnMusic", -1), 0);
    // Closing writes the untouched sound switch as well: with -1 as default, a 1 proves that the
    // key exists.
    EXPECT_EQ(PlayerPrefs::GetInt("OnSound", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("OnVibrate", -1), 0);
    EXPECT_EQ(Lobby().textList.tapText->text, Row(1, 9)) << "the lobby is redrawn in Thai";
  }
}

TEST_F(LobbySettings, TheSwitchesSoundAndVibrateAsWritten) {
  Visit([] { PlayerPrefs::SetInt("OnVibrate", 0); });
  Click(kOpen);
  EXPECT_TRUE(OffShown("Btn_Vibrate")) << "the stored switch is shown";
  // Drops the sounds recorded while the window was opened, so that the counts below belong to the
  // switches alone.
  engine::Audio::Recorder().Clear();
  Click(Path("Btn_FXSound"));
  EXPECT_FALSE(Sound().onFXSound);
  EXPECT_TRUE(OffShown("Btn_FXSound"));
  // The new state decides about the click's own sound: switching off gives none, and switching
  // back on brings the count to 1.
  EXPECT_EQ(Plays("buttonDown"), 0) << "turning the effects off is silent";
  Click(Path("Btn_FXSound"));
  EXPECT_TRUE(Sound().onFXSound);
  EXPECT_FALSE(OffShown("Btn_FXSound"));
  EXPECT_EQ(Plays("buttonDown"), 1) << "turning them on sounds";

  Click(Path("Btn_Vibrate"));
  EXPECT_TRUE(Sound().onVibrate);
  EXPECT_FALSE(OffShown("Btn_Vibrate"));
  // The count is a running total, so it must still be 1 after the switch is turned off again
  // below.
  EXPECT_EQ(engine::Vibration::count(), 1) << "vibration on pulses once";
  Click(Path("Btn_Vibrate"));
  EXPECT_FALSE(Sound().onVibrate);
  EXPECT_TRUE(OffShown("Btn_Vibrate"));
  EXPECT_EQ(engine::Vibration::count(), 1) << "vibration off does not";

  Click(Path("Btn_Music"));
  EXPECT_FALSE(Sound().onMusic);
  EXPECT_TRUE(OffShown("Btn_Music"));
  Click(Path("Btn_Music"));
  EXPECT_TRUE(Sound().onMusic);
  EXPECT_FALSE(OffShown("Btn_Music"));
}

TEST_F(LobbySettings, MailOpensAnEncodedLinkAndShareShowsTheSheet) {
  Visit();
  Click(kOpen);
  Click(Path("Btn_Mail"));
  ASSERT_EQ(engine::Links::opened().size(), 1u);
  const std::string& mail = engine::Links::opened()[0];
  EXPECT_EQ(mail, dv::SendEMail::MailLink());
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(mail.rfind("mailto:support@delvestead.example?subject=", 0), 0u) << mail;
  // The 9 is the length of "?subject=", so the search begins at the subject's first character. The
  // first space, line break or ampersand found from there must be the one that opens "&body=",
  // which means the subject holds none of them unencoded.
  EXPECT_EQ(mail.find_first_of(" \n&", mail.find("?subject=") + 9), mail.find("&body=")) << "one separator, the rest encoded";

  Click(Path("Btn_Share"));
  // The share sheet is given one frame to appear, unlike the mail link, which is checked right
  // after its click.
  Frames(1);
  ASSERT_EQ(engine::Links::shared().size(), 1u);
  const engine::Links::Share& share = engine::Links::shared()[0];
  EXPECT_EQ(share.title, "Share Via");
  EXPECT_EQ(share.text, engine::Settings::GetString("links.storePage"));
  EXPECT_FALSE(share.subject.empty());
}

TEST_F(LobbySettings, EachLanguageTakesItsFontAndLabelSizes) {
  struct Case {
    int language;
    int font;  // of the two
    // One font size for each of the five start-item labels, in label order; language 2, for
    // example, has 16 for the first three and 26 for the last two.
    std::array<int, 5> sizes;
  };
  const Case cases[] = {
      {0, 0, {24, 24, 24, 22, 24}}, {1, 0, {26, 26, 26, 26, 26}}, {2, 1, {16, 16, 16, 26, 26}},
      {3, 1, {26, 26, 26, 26, 26}}, {4, 1, {26, 26, 26, 26, 26}}, {5, 1, {18, 18, 18, 18, 18}},
      {6, 1, {20, 20, 20, 20, 20}}, {7, 1, {24, 24, 24, 20, 24}}, {8, 1, {20, 20, 20, 20, 20}},
      {9, 1, {28, 28, 28, 21, 21}}, {10, 1, {19, 19, 19, 20, 24}},
  };
  // A single visit serves all rows, so every language is also applied on top of the one before and
  // must replace its fonts and sizes completely.
  Visit();
  LobbyManager& lobby = Lobby();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    lobby.languageIndex = c.language;
    lobby.ChangeLanguage();
    const LobbyManager::TextGroup& t = lobby.textList;
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(t.addItemTexts[i]->fontSize, c.sizes[i]) << i;
      EXPECT_EQ(t.addItemTexts[i]->font, lobby.languageFont[static_cast<size_t>(c.font)]);
    }
    EXPECT_EQ(t.addItemTexts[1]->text, t.addItemTexts[0]->text);
    EXPECT_EQ(t.addItemTexts[0]->text, Row(5, c.language));
    EXPECT_EQ(t.continueText[1]->text, t.continueText[0]->text);
    // This text is put together from two table rows with a line break between them, so a change to
    // either row shows here.
    EXPECT_EQ(t.sellMent->text, Row(13, c.language) + "\n" + Row(14, c.language));
    EXPECT_EQ(t.customModeText->text, Row(218, c.language));
    EXPECT_EQ(t.useCurHatPetInGame[1]->text, Row(9, c.language));
  }
  // Indices on either side of the table get the sizes of language 0, which are 24, 24, 24, 22 and
  // 24.
  EXPECT_EQ(LobbyManager::AddItemTextSizes(11), LobbyManager::AddItemTextSizes(0));
  EXPECT_EQ(LobbyManager::AddItemTextSizes(-1), LobbyManager::AddItemTextSizes(0));
}

TEST_F(LobbySettings, KoreanHasItsOwnNoticeAndTheOthersTheEnglishOne) {
  Visit();
  LobbyManager& lobby = Lobby();
  lobby.languageIndex = 1;
  lobby.ChangeLanguage();
  // The expected notice is given as escaped UTF-8 bytes, so the comparison does not depend on the
  // encoding of the source file.
  EXPECT_EQ(lobby.noSaveFileText->text,
            "\xEA\xB2\x8C\xEC\x9E\x84 \xEC\x9D\xB4\xEC\x96\xB4\xED\x95\x98\xEA\xB8\xB0 \xED\x8C\x8C\xEC\x9D\xBC\xEC\x9D\x80 "
            "\xEC\xA0\x80\xEC\x9E\xA5\xEB\x90\x98\xEC\xA7\x80 \xEC\x95\x8A\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4.");
  // These run after Korean on the same lobby, so the English notice has to overwrite the Korean
  // one.
  for (const int language : {0, 2, 9}) {
    lobby.languageIndex = language;
    lobby.ChangeLanguage();
    EXPECT_EQ(lobby.noSaveFileText->text, "'Continue  files(Save files)' is not saved.");
  }
}

TEST_F(LobbySettings, JapaneseToEnglishAndBackMovesEveryFollowingTextBetweenTheFonts) {
  Visit();
  LobbyManager& lobby = Lobby();
  const LobbyManager::TextGroup& t = lobby.textList;
  const engine::Ref<engine::Text> followers[] = {t.tapText,        t.newGameText[0], t.continueText[0], t.continueText[2],
                                                 t.startText,      t.loadNoAdsText,  t.sellMent,         t.saveRemoveMent,
                                                 t.quitMent,       t.loadNow,        t.creditShopText,   t.customModeText};
  // Copied before the first language change, as the reference that resetText is held to after each
  // pass.
  const engine::FontPtr creation = t.resetText->font;
  // The visit starts in English with font 0, so going 2, 0, 2 changes the font at every step, and
  // a text that was skipped would keep the wrong one.
  for (const int language : {2, 0, 2}) {
    lobby.languageIndex = language;
    lobby.ChangeLanguage();
    const engine::FontPtr& font = lobby.languageFont[language == 2 ? 1 : 0];
    for (const auto& text : followers) {
      // Stops at an unset reference before the next line dereferences it.
      ASSERT_TRUE(text) << "the scene sets every follower";
      EXPECT_EQ(text->font, font) << text->gameObject().name();
    }
    EXPECT_EQ(t.resetText->font, creation) << "the others keep their creation font";
  }
}

}  // namespace
