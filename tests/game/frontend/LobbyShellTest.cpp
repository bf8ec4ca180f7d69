// The lobby shell: the back key's rule, the player level and the wallet's count-ups.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Format.h"
#include "engine/platform/Links.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/services/OvaroAdsScript.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::LobbyManager;
using dv::LobbyState;
using dv::SecretPlayerPrefs;
namespace Key = dv::SecretPrefsKey;

class LobbyShell : public dvtest::FrontendFixture {
 protected:
  // A null reference counts as closed, and only the window's own switch is asked, so a parent that
  // is switched off does not make it look closed.
  static bool Open(const engine::Ref<engine::GameObject>& window) { return window.Get() && window->activeSelf(); }
  // Reads the saved value past the lobby's own fields, so a test can tell a balance that is only
  // shown from one that is written. The fallback "(none)" keeps a missing key apart from a stored
  // 0.
  static std::string Stored(const char* key) { return SecretPlayerPrefs::GetString(key, "(none)"); }
};

// Each case visits the lobby, brings it into a state with open, sends one Escape and asks after
// what is left. Closing has to undo a window's bookkeeping, such as onMessage or the black screen,
// as well as hide it.
TEST_F(LobbyShell, TheBackKeyClosesTheFirstThingOpen) {
  struct Case {
    const char* name;
    std::function<void(LobbyManager&)> open;
    std::function<bool(LobbyManager&)> after;  // what the back key left
  };
  const Case cases[] = {
      {"nothing open: the exit window opens", [](LobbyManager&) {},
       [](LobbyManager& l) { return Open(l.windowList.exitWindow) && l.onMessage && Open(l.blackScreen); }},
      {"the exit window closes again", [](LobbyManager& l) { l.ShowExitWindow(); },
       [](LobbyManager& l) { return !Open(l.windowList.exitWindow) && !l.onMessage && !Open(l.blackScreen); }},
      {"the new-game window closes", [](LobbyManager& l) { l.ShowNewGameWindow(); },
       [](LobbyManager& l) { return !Open(l.windowList.newGameWindow) && l.lobbyState == LobbyState::None; }},
      {"the credit shop closes", [](LobbyManager& l) { l.ShowCreditShopWindow(); },
       [](LobbyManager& l) { return !Open(l.windowList.creditShopWindow) && !l.onRubyShop && !Open(l.blackScreen); }},
      {"over the shop only the not-enough-rubies message closes",
       [](LobbyManager& l) {
         // The shop goes up first and the message over it, so two windows are open when the key
         // arrives; the shop, its onRubyShop flag and the black screen must all outlast the
         // message.
         l.ShowCreditShopWindow();
         l.ConfirmBuyCredit(100);  // 20 rubies: not enough
       },
       [](LobbyManager& l) {
         return !Open(l.windowList.sellRubyMessage) && !l.onMessage && Open(l.windowList.creditShopWindow) &&
                l.onRubyShop && Open(l.blackScreen);
       }},
      {"over the shop only the exchange confirmation closes",
       [](LobbyManager& l) {
         l.ShowCreditShopWindow();
         l.ConfirmBuyCredit(10);
       },
       [](LobbyManager& l) { return !Open(l.windowList.buyCreditMessage) && Open(l.windowList.creditShopWindow); }},
      {"the save-overwrite warning closes", [](LobbyManager& l) { l.OnSaveRemoveMessage(0); },
       [](LobbyManager& l) { return !Open(l.windowList.saveRemoveMessage) && !l.onMessage; }},
      {"the character-buying window closes", [](LobbyManager& l) { l.ShowBuyActorWindow(true); },
       [](LobbyManager& l) { return !Open(l.windowList.buyActorWindow) && !l.onMessage; }},
      {"the reward pop-up closes", [](LobbyManager& l) { l.ShowGetRubyWindow(); },
       [](LobbyManager& l) { return !Open(l.windowList.getRubyWindow) && !l.onMessage; }},
      {"not enough credits closes", [](LobbyManager& l) { l.ShowSellCreditMessage(true); },
       [](LobbyManager& l) { return !Open(l.windowList.sellCreditMessage) && !Open(l.blackScreen); }},
      {"a locked character keeps the new-game window, with the error sound",
       [](LobbyManager& l) {
         l.ShowNewGameWindow();
         l.actorLocked = true;
       },
       [](LobbyManager& l) { return Open(l.windowList.newGameWindow) && Plays("errorSound") == 1; }},
      {"nothing happens while an advertisement plays",
       [](LobbyManager& l) {
         l.ShowCreditShopWindow();
         dv::OvaroAdsScript::instance->cfPlay = true;
       },
       [](LobbyManager& l) { return Open(l.windowList.creditShopWindow) && l.onRubyShop; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Visit();
    c.open(Lobby());
    // Opening a window may make sounds of its own; emptying the recorder leaves the key press
    // alone to be counted by the errorSound check.
    engine::Audio::Recorder().Clear();
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(c.after(Lobby()));
  }
  // Backspace is a back key too.
  Visit();
  Key(engine::KeyCode::Backspace);
  EXPECT_TRUE(Open(Lobby().windowList.exitWindow));
}

// Info, manual and settings are marked in lobbyState, while the exit window leaves that at None
// and raises onMessage instead; the back key has to bring both to rest in each row.
TEST_F(LobbyShell, TheLeftButtonsOpenTheirWindowsAndTheBackKeyClosesThem) {
  struct Case {
    const char* button;
    const char* window;
    LobbyState state;
    bool message;
  };
  const Case cases[] = {
      {"Btn_InfoWindow", "InfoWindow", LobbyState::Info, false},
      {"Btn_Manual", "ManualWindow", LobbyState::Manual, false},
      {"Btn_Setting", "SettingWindow", LobbyState::Setting, false},
      {"Btn_Exit", "ExitWindow", LobbyState::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Visit();
    Click(std::string("LobbyCanvas/BtnGroup/") + c.button);
    EXPECT_TRUE(Shown(std::string("LobbyCanvas/") + c.window));
    EXPECT_TRUE(Shown("LobbyCanvas/BlackScreen"));
    EXPECT_EQ(Lobby().lobbyState, c.state);
    EXPECT_EQ(Lobby().onMessage, c.message);
    EXPECT_EQ(Plays("buttonDown"), 1);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown(std::string("LobbyCanvas/") + c.window));
    EXPECT_FALSE(Shown("LobbyCanvas/BlackScreen"));
    EXPECT_EQ(Lobby().lobbyState, LobbyState::None);
    EXPECT_FALSE(Lobby().onMessage);
  }
}

TEST_F(LobbyShell, TheHelpSiteFollowsTheLanguage) {
  struct Case {
    int language;  // -1: never chosen, the system's English
    const char* site;
  };
  const std::string makers = LobbyManager::HelpSite(0), forum = LobbyManager::HelpSite(1);
  // Were the two sites equal, the loop below could not tell which one was opened and would pass
  // for a wrong choice.
  EXPECT_NE(makers, forum);
  for (const Case& c : {Case{-1, "makers"}, Case{0, "makers"}, Case{1, "forum"}, Case{2, "makers"}, Case{10, "makers"}}) {
    SCOPED_TRACE(c.language);
    Visit([&c] {
      if (c.language >= 0) engine::PlayerPrefs::SetInt("Language", c.language);
    });
    Click("LobbyCanvas/BtnGroup/Btn_InfoWindow");
    engine::Audio::Recorder().Clear();
    Click("LobbyCanvas/InfoWindow/Btn_HelpSite");
    // An ASSERT, because the next line reads back(); asking for exactly one link also catches a
    // click that opens the site twice.
    ASSERT_EQ(engine::Links::opened().size(), 1u);
    EXPECT_EQ(engine::Links::opened().back(), std::string(c.site) == "forum" ? forum : makers);
    EXPECT_EQ(Plays("buttonDown"), 1);
    EXPECT_TRUE(Shown("LobbyCanvas/InfoWindow")) << "the window stays open behind the browser";
  }
  EXPECT_EQ(makers, engine::Settings::GetString(LobbyManager::kHelpSiteSetting));
  EXPECT_EQ(forum, engine::Settings::GetString(LobbyManager::kHelpForumSetting));
}

TEST_F(LobbyShell, TheExitConfirmQuitsThroughTheFrameLoop) {
  Visit();
  Key(engine::KeyCode::Escape);
  // A request left from earlier would satisfy the check by itself, so it is cleared just before
  // the click, and again at the end so that later tests do not start with a quit pending.
  engine::Application::ClearQuitRequest();
  Click("LobbyCanvas/ExitWindow/Btn_Yes");
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  engine::Application::ClearQuitRequest();
}

// The level climbs through steps that double: 4000 coins for the first, 8000 for the second, 16000
// for the third. 13500 pays the first two (12000) and leaves 1500 of 16000, hence level 2. A total
// that lands exactly on a step counts as reached, with an empty bar. Text that is no number and a
// negative total both read as 0.
TEST_F(LobbyShell, PlayerLevelFromTheLifetimeCoins) {
  struct Case {
    const char* stored;  // nullptr: unset
    int level;
    const char* exp;
    float fill;
  };
  const Case cases[] = {
      {nullptr, 0, "0 / 4000", 0.0f},
      {"0", 0, "0 / 4000", 0.0f},
      {"3999", 0, "3999 / 4000", 3999.0f / 4000.0f},
      {"4000", 1, "0 / 8000", 0.0f},
      {"13500", 2, "1500 / 16000", 1500.0f / 16000.0f},
      {"12000", 2, "0 / 16000", 0.0f},
      {"many", 0, "0 / 4000", 0.0f},
      {"-4000", 0, "0 / 4000", 0.0f},
      // Past 32 bits: 4000 x (2^31 - 1) coins reach level 31.
      {"8589934588000", 31, "0 / 8589934592000", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "unset");
    Visit([&] {
      if (c.stored) SecretPlayerPrefs::SetString(Key::AccrueTotalCoin, c.stored);
    });
    EXPECT_EQ(Lobby().playerLevel, c.level);
    EXPECT_EQ(Lobby().levelText->text, engine::FormatInt(c.level) + " LEVEL");
    EXPECT_EQ(Lobby().expText->text, c.exp);
    EXPECT_FLOAT_EQ(Lobby().expBar->fillAmount(), c.fill);
  }
}

TEST_F(LobbyShell, AFirstStartHasTheDefaultBalancesStoredAtOnce) {
  Visit();
  EXPECT_EQ(Lobby().rubyAmountText->text, "20");
  EXPECT_EQ(Lobby().creditAmountText->text, "3,000");
  EXPECT_EQ(Stored(Key::RubyAmount), "20");
  EXPECT_EQ(Stored(Key::CreditAmount), "3000");
  // A saved 0 rubies is a real balance and must not be taken for a missing one and topped up to
  // 20.
  Visit([] {
    SecretPlayerPrefs::SetString(Key::RubyAmount, "0");
    SecretPlayerPrefs::SetString(Key::CreditAmount, "1234567");
  });
  EXPECT_EQ(Lobby().rubyAmountText->text, "0");
  EXPECT_EQ(Lobby().creditAmountText->text, "1,234,567");
}

// The larger gains here are counted in five steps: four of a fifth, rounded down, and a last one
// that lands on the exact total. For 12 credits the step is 12 / 5 = 2, giving 3,002 to 3,008, and
// the last step adds 4. The three rubies go one at a time; without progress the whole amount comes
// at once and silently.
TEST_F(LobbyShell, CountUpsStepTheCounterThenStoreTheGain) {
  struct Case {
    const char* name;
    bool ruby;
    int amount;
    bool progress;
    std::vector<std::string> shown;  // the counter, step by step
    int coinSounds;
    int stored;
  };
  const Case cases[] = {
      {"three rubies, one at a time", true, 3, true, {"21", "22", "23"}, 3, 23},
      {"150 credits, a fifth four times", false, 150, true, {"3,030", "3,060", "3,090", "3,120", "3,150"}, 5, 3150},
      {"12 credits: +2 four times, then the exact total", false, 12, true, {"3,002", "3,004", "3,006", "3,008", "3,012"}, 5, 3012},
      {"2070 credits of an exchange", false, 2070, true, {"3,414", "3,828", "4,242", "4,656", "5,070"}, 5, 5070},
      {"800 credits at once", false, 800, false, {"3,800"}, 0, 3800},
      {"15 rubies", true, 15, true, {"23", "26", "29", "32", "35"}, 5, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Visit();
    const engine::Ref<engine::Text>& counter = c.ruby ? Lobby().rubyAmountText : Lobby().creditAmountText;
    const char* key = c.ruby ? Key::RubyAmount : Key::CreditAmount;
    const std::string before = Stored(key);
    std::vector<std::string> shown;
    // Keeps a text only when it differs from the last, so however many frames a step lasts, the
    // list holds it once.
    auto sample = [&] {
      if (shown.empty() || shown.back() != counter->text) shown.push_back(counter->text);
    };
    if (c.ruby) Lobby().SetRubyMoney(c.amount);
    else Lobby().SetCreditMoney(c.amount, c.progress);
    // Taken before any frame runs: the expected lists begin with the first step, not the old
    // balance, so the call itself must already have moved the counter.
    sample();
    if (c.progress) {
      EXPECT_EQ(Stored(key), before) << "nothing stored while counting";
    }
    for (int frame = 0; frame < 90; ++frame) {
      Frames(1);
      sample();
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Plays("coinSound"), c.coinSounds);
    EXPECT_EQ(Stored(key), engine::FormatInt(c.stored));
    EXPECT_EQ((c.ruby ? Lobby().secretRuby : Lobby().secretCredit).GetInt(), c.stored);
  }
}

// While 2070 credits are still counting, 500 are spent. The spend is taken from the saved 3000 at
// once, giving 2500; when the count ends, its gain is added to that balance, so 2500 + 2070 =
// 4570. Storing a total computed at the start would give 5070 and undo the spend.
TEST_F(LobbyShell, ASpendDuringACountUpIsKept) {
  Visit();
  Lobby().SetCreditMoney(2070, true);
  Frames(3);
  Lobby().SetCreditMoney(-500, false);
  EXPECT_EQ(Stored(Key::CreditAmount), "2500");
  Seconds(1.0f);
  EXPECT_EQ(Stored(Key::CreditAmount), "4570");
  EXPECT_EQ(Lobby().creditAmountText->text, "4,570");
}

TEST_F(LobbyShell, LeavingTheLobbyMidCountKeepsTheGain) {
  Visit();
  Lobby().SetRubyMoney(3);
  Lobby().SetCreditMoney(150, true);
  Frames(2);
  // Two frames in, both counts are still running. Loading the scene again ends this lobby, and
  // both gains must be paid out in full: 20 + 3 and 3000 + 150. The last check reads the lobby
  // that replaced it.
  Load(dv::kLobbyScene);
  EXPECT_EQ(Stored(Key::RubyAmount), "23");
  EXPECT_EQ(Stored(Key::CreditAmount), "3150");
  EXPECT_EQ(Lobby().secretRuby.GetInt(), 23);
}

TEST_F(LobbyShell, WithEffectsOffNothingSoundsAndEachSoundCutsItsSpeaker) {
  Visit();
  dv::LobbySoundMngr& sound = *Lobby().soundMngr;
  // Three sounds go to two speakers, so one clip has to be replaced; A ends with the error sound
  // and B with the upgrade sound.
  sound.ButtonDownSound();
  sound.UpgradeSound();
  sound.ErrorSound();
  // A and B each hold the sound played last on them.
  EXPECT_EQ(sound.speakerA->clip->name, "errorSound");
  EXPECT_EQ(sound.speakerB->clip->name, "upgradeSound");
  EXPECT_TRUE(sound.speakerA->isPlaying());
  engine::Audio::Recorder().Clear();
  sound.OnFXSound(false);
  // A count-up plays coin sounds as it goes; with effects off it must fall silent yet still pay in
  // full, 20 + 3.
  Lobby().SetRubyMoney(3);
  Seconds(0.5f);
  for (auto play : {&dv::LobbySoundMngr::ButtonDownSound, &dv::LobbySoundMngr::ErrorSound, &dv::LobbySoundMngr::UIFlickSound,
                    &dv::LobbySoundMngr::CoinSound, &dv::LobbySoundMngr::TurnHandleSound,
                    &dv::LobbySoundMngr::DropCapsuleSound, &dv::LobbySoundMngr::SnapSound,
                    &dv::LobbySoundMngr::UpgradeSound, &dv::LobbySoundMngr::StartMachineSound})
    (sound.*play)();
  EXPECT_TRUE(engine::Audio::Recorder().events.empty());
  EXPECT_EQ(Lobby().secretRuby.GetInt(), 23);
  // The music is its own switch.
  sound.OnBGM(false);
  sound.ShowAdBGMMute(true);
  EXPECT_FALSE(sound.speakerBGM->isPlaying());
  sound.OnBGM(true);
  EXPECT_TRUE(sound.speakerBGM->isPlaying());
}

TEST_F(LobbyShell, RubyRewardDrawsAndExchanges) {
  Visit();
  // The draw: 5, 15, 70 and 11 in 101; credits from 100 to 175.
  int rubies[4] = {};
  for (int i = 0; i < 20000; ++i) {
    const int amount = Lobby().RandomRubyAmount();
    if (amount >= 100) {
      EXPECT_LE(amount, 175);
      ++rubies[0];
    } else {
      // ASSERT and not EXPECT, since the amount is about to index the array and a value such as 4
      // would write past its end.
      ASSERT_GE(amount, 1);
      ASSERT_LE(amount, 3);
      ++rubies[amount];
    }
  }
  // With 20000 draws the standard deviation of each share is at most about 0.0033, so these
  // tolerances are over four deviations wide and a chance failure is very rare.
  EXPECT_NEAR(rubies[3] / 20000.0, 5 / 101.0, 0.01);
  EXPECT_NEAR(rubies[2] / 20000.0, 15 / 101.0, 0.015);
  EXPECT_NEAR(rubies[1] / 20000.0, 70 / 101.0, 0.015);
  EXPECT_NEAR(rubies[0] / 20000.0, 11 / 101.0, 0.01);

  // The reward reaches the counter a second after the pop-up.
  Lobby().ShowGetRubyWindow();
  EXPECT_TRUE(Lobby().onMessage);
  const int before = Lobby().secretRuby.GetInt() + Lobby().secretCredit.GetInt();
  Seconds(0.9f);
  EXPECT_EQ(Lobby().secretRuby.GetInt() + Lobby().secretCredit.GetInt(), before);
  Seconds(1.5f);
  EXPECT_GT(Lobby().secretRuby.GetInt() + Lobby().secretCredit.GetInt(), before);

  // The exchange: not enough, then 10 rubies for 2070 credits, shown on the confirmation.
  Visit([] { SecretPlayerPrefs::SetString(Key::RubyAmount, "49"); });
  Lobby().ConfirmBuyCredit(50);
  EXPECT_TRUE(Open(Lobby().windowList.sellRubyMessage));
  Lobby().ShowSellRubyMessage(false);
  Lobby().ConfirmBuyCredit(20);
  EXPECT_EQ(Lobby().GetChangeCredit(), 1000);
  Lobby().ShowBuyCreditMessage(false);
  Lobby().ConfirmBuyCredit(10);
  ASSERT_TRUE(Open(Lobby().windowList.buyCreditMessage));
  const engine::Transform& box = Lobby().windowList.buyCreditMessage->transform();
  EXPECT_EQ(box.Find("RubyText")->gameObject().GetComponent<engine::Text>()->text, "- 10");
  EXPECT_EQ(box.Find("CreditText")->gameObject().GetComponent<engine::Text>()->text, "+ 2,070");
  // Paying and receiving differ in time: the 10 rubies leave the saved balance at once (49 - 10 =
  // 39), while the 2070 credits are counted up and looked for a second later (3000 + 2070 = 5070).
  Click("LobbyCanvas/BuyCreditMessage/Btn_OK");
  EXPECT_EQ(Stored(Key::RubyAmount), "39");
  Seconds(1.0f);
  EXPECT_EQ(Stored(Key::CreditAmount), "5070");
  EXPECT_FALSE(Lobby().onMessage);
}

}  // namespace

namespace {
// The lobby uncovers itself as it comes on screen; the cleared cover stays switched
// on over every window, so it must let presses through to the buttons under it.
TEST_F(LobbyShell, TheClearedFadeCoverLetsPressesThrough) {
  Visit();
  // Gives the uncovering time to end, so the press below meets the cleared cover and not one still
  // fading.
  Seconds(1.5f);
  ASSERT_NE(Lobby().fadeInOut, nullptr);
  EXPECT_TRUE(Shown("FadeCanvas/FadeInOut/Cover"));
  Click("LobbyCanvas/BtnGroup/Btn_NewGame");
  EXPECT_TRUE(Shown("LobbyCanvas/NewGameWindow"));
}
}  // namespace
