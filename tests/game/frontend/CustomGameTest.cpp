// The custom-game window as a player meets it: the map and the fifteen rows, the
// sliders, the last setting, and starting or continuing a custom game for credits
// or by advertisement.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/CustomModeSettingMngr.h"
#include "game/frontend/CustomSlot.h"
#include "game/frontend/LoadLevelWindow.h"
#include "game/frontend/LevelSlot.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/services/OvaroAdsScript.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::CustomModeSettingMngr;
using dv::CustomSaveData;
using dv::CustomType;
using dv::SecretPlayerPrefs;
using engine::PlayerPrefs;
namespace Key = dv::SecretPrefsKey;

// Drives the custom-game window by mouse clicks, slider values and direct calls, then reads what
// it left in its working setting, the stored preferences, the event log and the sound recorder. A
// test normally begins with Open, which visits the lobby on a fresh machine, so repeated cases in
// one test do not inherit each other's store. Saves, locks and advertisement outcomes must be
// written in the callback given to Open, because the lobby reads them while it loads. Where a
// start is tested, its proof is the LoadLevel preference: -1 means nothing started, 2 a new game
// and 3 a continued one.
class CustomGame : public dvtest::FrontendFixture {
 protected:
  static constexpr const char* kRoot = "LobbyCanvas/CustomGameWindow/CustomMode";
  static std::string Path(const std::string& part) { return std::string(kRoot) + "/" + part; }
  static std::string Row(int row, const char* part) {
    return Path("CustomSlots/CustomSlot_" + std::to_string(row) + "/" + part);
  }
  // The callback runs after the wipe and before the scene loads. A failed assertion in here
  // returns from Open only, so the calling test would still run on.
  void Open(const std::function<void()>& prepare = {}) {
    Visit(prepare);
    Click("LobbyCanvas/BtnGroup/Btn_CustomGame");
    ASSERT_TRUE(Shown(kRoot));
  }
  // Looked up on each call, because every Open loads the lobby again and a reference kept from
  // before would belong to the earlier window.
  static CustomModeSettingMngr& Window() { return *Lobby().customModeMngr; }
  // The number in a row's object name is also its index in the list. The checked at() turns a
  // wrong row into an exception instead of a stray read.
  static dv::CustomSlot& SlotAt(int row) { return *Window().CustomSlotList.at(static_cast<size_t>(row)); }
  static std::string ValueText(int row) { return SlotAt(row).valueText->text; }
  // The run holders have to exist before the instance is dereferenced, and this is also called
  // from the callback of Open, when no lobby has been loaded yet.
  static dv::SaveData& CustomSave() {
    dv::EnsureRunHolders();
    return dv::SaveDataMngr::instance->customSaveData;
  }
  // Writes only the fields the window and the start depend on in these tests. The 61 seconds are
  // chosen to fill two places of the time text: one minute and one second.
  static void SaveCustomGame(int map) {
    dv::SaveData& save = CustomSave();
    save.saved = true;
    save.modeType = 1;
    save.levelIndex = map;
    save.dayCount = 3;
    save.totalCoin = 40;
    save.time = 61;
  }
  // With the default of zero seconds the outcome arrives within the few frames a test steps. A
  // positive time keeps the advertisement open, so that a test can act while it is showing.
  static void Ads(const char* outcome, double showSeconds = 0) {
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, engine::OrderedJson::array({2}));
    engine::Settings::Override(engine::LocalRewardedVideo::kOutcomeSetting, outcome);
    engine::Settings::Override(engine::LocalRewardedVideo::kShowSecondsSetting, showSeconds);
  }
  static const std::vector<std::string>& Events() { return engine::LocalAnalytics::Get().events(); }
  // The stored balance: a start leaves the lobby within the click.
  static std::string Credit() { return SecretPlayerPrefs::GetString(Key::CreditAmount, "?"); }
};

// Rows with five steps are walked through a whole cycle to the right and then down past zero to
// the left, with the stored field, the bar and the shown word or icon compared along the way.
TEST_F(CustomGame, EveryRowStepsAndWrapsAsItsKindShows) {
  Open();
  CustomModeSettingMngr& w = Window();
  // Each list is indexed by the stored step, so its order matters. Default stands at index 2 in
  // the first two lists but at index 3 in the last, where None takes index 0.
  const std::vector<std::string> length = {w.str_VeryShort, w.str_Short, w.str_Default, w.str_Long, w.str_VeryLong};
  const std::vector<std::string> amount = {w.str_Less, w.str_Little, w.str_Default, w.str_More, w.str_Lots};
  const std::vector<std::string> noneAmount = {w.str_None, w.str_Less, w.str_Little, w.str_Default, w.str_More};
  struct Case {
    int row;
    CustomType kind;
    // A pointer to member lets one loop read a different field of the setting for each row.
    int CustomSaveData::*field;
  };
  // Rows 8 to 10 are sliders and row 13 is yes or no, so they are missing here and get their own
  // checks after the loop.
  const Case cases[] = {
      {0, CustomType::Arrow_Length, &CustomSaveData::dayTime},
      {1, CustomType::Arrow_Length, &CustomSaveData::nightTime},
      {2, CustomType::Arrow_Amount, &CustomSaveData::naturalPer},
      {3, CustomType::Arrow_Amount, &CustomSaveData::rockPer},
      {4, CustomType::Arrow_Amount, &CustomSaveData::meteorAmount},
      {5, CustomType::Arrow_NoneAmount, &CustomSaveData::whiteAntsPer},
      {6, CustomType::Arrow_Length, &CustomSaveData::rainingTime},
      {7, CustomType::Arrow_Length, &CustomSaveData::rainNextTime},
      {11, CustomType::Arrow_Amount, &CustomSaveData::animalAmount},
      {12, CustomType::Select, &CustomSaveData::zombieDifficulty},
      {14, CustomType::Arrow_Amount, &CustomSaveData::caveMobAmount},
  };
  EXPECT_EQ(ValueText(5), w.str_Default) << "the white ants' default 3 reads Default";
  const CustomSaveData defaults = CustomSaveData::DefaultSetting();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    dv::CustomSlot& slot = SlotAt(c.row);
    ASSERT_EQ(slot.customType, c.kind);
    int expected = defaults.*c.field;
    // Captures by reference, so each call compares with the value expected has at that moment.
    auto check = [&] {
      EXPECT_EQ(w.customData.*c.field, expected);
      // The expected fill comes from the same function the window may use, so this alone would not
      // notice a wrong scale. The two fixed end values after the loop pin it down.
      EXPECT_FLOAT_EQ(slot.bar->fillAmount(), dv::CustomSlot::BarFill(c.kind, expected));
      const size_t s = static_cast<size_t>(expected);
      if (c.kind == CustomType::Select) {
        // The Select row shows its step as a picture, so the sprite is compared in place of a
        // word.
        EXPECT_EQ(slot.valueIcon->sprite, w.zombieSpriteList[s]);
      } else {
        const auto& words = c.kind == CustomType::Arrow_Length ? length
                            : c.kind == CustomType::Arrow_Amount ? amount
                                                                 : noneAmount;
        EXPECT_EQ(ValueText(c.row), words[s]);
      }
    };
    check();
    // Five steps to the right visit all five values and come back to the start: from 2 the row
    // goes 3, 4, 0, 1, 2.
    for (int k = 0; k < 5; ++k) {
      Click(Row(c.row, "Btn_Right"));
      expected = expected == 4 ? 0 : expected + 1;
      check();
    }
    // Brings the row down to 0, from where one more step to the left must wrap to 4.
    while (expected != 0) {
      Click(Row(c.row, "Btn_Left"));
      --expected;
    }
    Click(Row(c.row, "Btn_Left"));
    expected = 4;
    check();
  }
  EXPECT_FLOAT_EQ(dv::CustomSlot::BarFill(CustomType::Arrow_Length, 4), 1.0f);
  EXPECT_FLOAT_EQ(dv::CustomSlot::BarFill(CustomType::Arrow_NoneAmount, 0), 0.0f);

  // Yes or no, and the sliders' rows, which take no arrows.
  EXPECT_EQ(ValueText(13), "YES");
  // With only two values either arrow flips the row: right turns YES into NO, and left turns it
  // back.
  Click(Row(13, "Btn_Right"));
  EXPECT_FALSE(w.customData.zombiePowerUP);
  EXPECT_EQ(ValueText(13), "NO");
  EXPECT_FLOAT_EQ(SlotAt(13).bar->fillAmount(), 0.0f);
  Click(Row(13, "Btn_Left"));
  EXPECT_EQ(ValueText(13), "YES");
  const CustomSaveData before = w.customData;
  // Calls the handler directly for the slider rows. Comparing the whole setting as JSON would show
  // a change in any serialized field, not just in the three sliders' own.
  for (int row = 8; row <= 10; ++row) w.ArrowClick(row, true);
  EXPECT_EQ(engine::ToJson(w.customData), engine::ToJson(before));

  // The map wraps between 3 and 0.
  Click(Path("Btn_MapLeft"));
  // The default map is 0, so one step to the left lands on 3 and the next step to the right
  // returns to 0.
  EXPECT_EQ(w.customData.mapIndex, 3);
  EXPECT_EQ(w.mapBlockImage->sprite, w.mapBlockSpriteList[3]);
  Click(Path("Btn_MapRight"));
  EXPECT_EQ(w.customData.mapIndex, 0);
}

TEST_F(CustomGame, ManyObjectsAnimalsOrCaveCreaturesShowTheWarning) {
  Open();
  CustomModeSettingMngr& w = Window();
  EXPECT_FALSE(w.warningText->enabled());
  // Each row starts at step 2, so three clicks give 3, 4 and 0. Ending on 0 switches the warning
  // off again, which lets the next row prove that it can raise the warning alone.
  for (const int row : {2, 11, 14}) {
    SCOPED_TRACE(row);
    Click(Row(row, "Btn_Right"));
    EXPECT_FALSE(w.warningText->enabled()) << "step 3";
    EXPECT_EQ(SlotAt(row).valueText->color, engine::Color::white);
    Click(Row(row, "Btn_Right"));
    EXPECT_TRUE(w.warningText->enabled()) << "step 4";
    EXPECT_EQ(SlotAt(row).valueText->color, w.warningColor);
    Click(Row(row, "Btn_Right"));
    EXPECT_FALSE(w.warningText->enabled()) << "wrapped to 0";
    EXPECT_EQ(SlotAt(row).valueText->color, engine::Color::white);
  }
  // Row 3 was not clicked, so its text must have kept the plain colour while the others changed
  // theirs.
  EXPECT_EQ(SlotAt(3).valueText->color, engine::Color::white);
}

TEST_F(CustomGame, SlidersShowTwoHundredTimesAndStoreTwoDecimals) {
  Open();
  // The recorder was cleared before the click that opened the window, so a sound made while the
  // sliders were being filled would be counted here.
  EXPECT_EQ(Plays("snapSound"), 0) << "the set-up's own slider values are ignored";
  CustomModeSettingMngr& w = Window();
  for (int row = 8; row <= 10; ++row) EXPECT_EQ(ValueText(row), "100");
  // The text is the value times 200 in whole numbers: 0.456 gives 91.2 and reads 91. Row 9 is set
  // to the 0.5 it already has, which is why three calls make two sounds.
  SlotAt(8).slider->SetValue(0.456f);
  SlotAt(9).slider->SetValue(0.5f);
  SlotAt(10).slider->SetValue(0.125f);
  EXPECT_EQ(ValueText(8), "91");
  EXPECT_EQ(ValueText(9), "100");
  // The working setting keeps the full value. Rounding to two decimals shows up only in what a
  // start stores, checked further down.
  EXPECT_FLOAT_EQ(w.customData.deductHeat, 0.456f);
  EXPECT_EQ(Plays("snapSound"), 2) << "one value was already there";
  // These comparisons are exact, so the expected value is built as a whole number times 0.01f; a
  // literal such as 0.46f could differ in the last bit. Here 45.6 hundredths become 46.
  EXPECT_EQ(CustomModeSettingMngr::TwoDecimals(0.456f), 46 * 0.01f);
  EXPECT_EQ(CustomModeSettingMngr::TwoDecimals(0.5f), 0.5f);
  // 0.125 is exact in binary, so this really is the tie of 12.5 hundredths and not a value
  // slightly beside it.
  EXPECT_EQ(CustomModeSettingMngr::TwoDecimals(0.125f), 12 * 0.01f) << "a half goes to the even one";
  // Starting a game is what writes the last setting, so the stored values can be read only after
  // this click.
  Click(Path("Btn_NewCredit"));
  const auto stored = engine::FromJson<CustomSaveData>(SecretPlayerPrefs::GetString(Key::LastCustomSetting, "null"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->deductHeat, 46 * 0.01f);
  EXPECT_EQ(stored->deductHunger, 0.5f);
  EXPECT_EQ(stored->deductWater, 12 * 0.01f);
}

// The custom window accepts exactly "1" as open, while a level card accepts other non-zero numbers
// too. The stored "2" is the case where the two disagree.
TEST_F(CustomGame, MapsOneToThreeOpenOnlyOnAStoredOne) {
  struct Case {
    const char* stored;
    bool open;
  };
  for (const Case c : {Case{"1", true}, Case{"2", false}, Case{"0", false}, Case{"x", false}}) {
    SCOPED_TRACE(c.stored);
    // The key ends in the map's index, and one click to the right from map 0 selects that map.
    Open([&c] { SecretPlayerPrefs::SetString(std::string(Key::BGLocked) + "1", c.stored); });
    Click(Path("Btn_MapRight"));
    CustomModeSettingMngr& w = Window();
    EXPECT_EQ(w.openedSelectMap, c.open);
    EXPECT_EQ(Shown(Path("MapBlock/LockArea")), !c.open);
    EXPECT_EQ(w.startBtnImage->color, c.open ? engine::Color::white : Lobby().transColor);
    // The level cards count any non-zero lock value as open.
    auto* card = Object("LobbyCanvas/NewGameWindow/LevelGroup/LevelSlots/LevelCard_Desert")->GetComponent<dv::LevelSlot>();
    // The new-game window has not been opened here, so the card is set up by hand and pointed at
    // the same map before its lock is read.
    card->FirstRun();
    card->index = 1;
    card->SetLevelUI();
    EXPECT_EQ(card->locked, std::string(c.stored) == "0" || std::string(c.stored) == "x");
    if (!c.open) {
      // Drops the sounds of opening and of choosing the map, leaving one error for each of the two
      // refused buttons.
      engine::Audio::Recorder().Clear();
      Click(Path("Btn_NewCredit"));
      Click(Path("Btn_NewAd"));
      EXPECT_EQ(Plays("errorSound"), 2);
      EXPECT_EQ(Lobby().secretCredit.GetInt(), 3000) << "refused though the credits would do";
      EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), -1);
    }
  }
}

TEST_F(CustomGame, ANewGameForCreditsStoresTheSettingAndHandsOver) {
  Open();
  Click(Row(0, "Btn_Right"));
  // Going to map 1 and back must leave map 0 selected and startable, whatever the lock of the map
  // in between.
  Click(Path("Btn_MapRight"));
  Click(Path("Btn_MapLeft"));
  // Earlier clicks may have logged events of their own, and the list is compared as a whole below.
  engine::LocalAnalytics::Get().ClearEvents();
  Click(Path("Btn_NewCredit"));
  Seconds(0.5f);  // the fader covers the lobby before the loading scene
  // A new game costs 200 of the 3000 credits a fresh machine has.
  EXPECT_EQ(Credit(), "2800");
  EXPECT_EQ(Events(), std::vector<std::string>{"UseCredit_CustomGame_New"});
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 2);
  // The map travels in its own preference. The fallback of -1 tells a written 0 from a key that
  // was not written at all.
  EXPECT_EQ(PlayerPrefs::GetInt("BGLevel", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(dv::LoadLevelWindow::kUseCurHatPetKey, -1), -1) << "a new game keeps the hat flag";
  EXPECT_EQ(PlayerPrefs::GetInt(dv::LoadLevelWindow::kCoolTimeKey, -1), -1) << "no cool-down";
  const auto stored = engine::FromJson<CustomSaveData>(SecretPlayerPrefs::GetString(Key::LastCustomSetting, "null"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->dayTime, 3);
  EXPECT_EQ(Active(), dv::kLoadingScene);

  // The next visit shows that setting again.
  Load(dv::kLobbyScene);
  Seconds(1.3f);
  Click("LobbyCanvas/BtnGroup/Btn_CustomGame");
  EXPECT_EQ(Window().customData.dayTime, 3);
}

// With a saved game present, either start button only opens the question. Its OK button matches
// the way of paying, and nothing is started or charged until that is clicked.
TEST_F(CustomGame, ASavedCustomGameAsksBeforeItIsOverwritten) {
  for (const bool byAd : {false, true}) {
    SCOPED_TRACE(byAd ? "by advertisement" : "for credits");
    Open([] {
      SaveCustomGame(2);
      Ads("rewarded");
    });
    Click(Path(byAd ? "Btn_NewAd" : "Btn_NewCredit"));
    ASSERT_TRUE(Shown("LobbyCanvas/SaveRemoveMessage"));
    EXPECT_EQ(Shown("LobbyCanvas/SaveRemoveMessage/OKBTN_CustomGame"), !byAd);
    EXPECT_EQ(Shown("LobbyCanvas/SaveRemoveMessage/OKBTN_CustomGameAd"), byAd);
    EXPECT_FALSE(Shown("LobbyCanvas/SaveRemoveMessage/OKBTN_DefaultGame"));
    EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), -1);
    Click(byAd ? "LobbyCanvas/SaveRemoveMessage/OKBTN_CustomGameAd" : "LobbyCanvas/SaveRemoveMessage/OKBTN_CustomGame");
    // Long enough for the zero-second advertisement to report its reward in the second pass.
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 2);
    EXPECT_EQ(Credit(), byAd ? "3000" : "2800");
  }
}

// A reward starts the game, a failure shows the text with one error sound, and skipping returns to
// the window silently. None of the three touches the credits.
TEST_F(CustomGame, AnAdvertisementStartsFailsOrIsSkipped) {
  struct Case {
    const char* outcome;
    bool started;
    bool failText;
  };
  for (const Case c : {Case{"rewarded", true, false}, Case{"failed", false, true}, Case{"skipped", false, false}}) {
    SCOPED_TRACE(c.outcome);
    Open([&c] { Ads(c.outcome); });
    engine::Audio::Recorder().Clear();
    Click(Path("Btn_NewAd"));
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), c.started ? 2 : -1);
    EXPECT_EQ(Credit(), "3000");
    // A successful start leaves the lobby, so the window's own state is examined only when it
    // stays open.
    if (!c.started) {
      EXPECT_FALSE(Shown(Path("BlackScreen")));
      EXPECT_EQ(Window().failAdText->enabled(), c.failText);
      EXPECT_EQ(Plays("errorSound"), c.failText ? 1 : 0);
    }
  }
}

TEST_F(CustomGame, ACreditStartWhileTheAdvertisementIsOpenIsRefused) {
  Open([] { Ads("rewarded", 1.0); });
  Click(Path("Btn_NewAd"));
  ASSERT_TRUE(dv::OvaroAdsScript::instance->cfPlay);
  EXPECT_TRUE(Shown(Path("BlackScreen"))) << "the window's dimmer while it is asked for";
  // Called directly instead of clicked, so the refusal has to come from these methods and not from
  // the dimmer lying over the buttons.
  Window().Confirm_CustomNewGame();
  Window().CustomNewGame();
  Window().Confirm_CustomLoad();
  EXPECT_EQ(Lobby().secretCredit.GetInt(), 3000) << "no second start, no second charge";
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), -1);
  // Outlasts the one-second advertisement. Its reward must then start the new game it was asked
  // for, giving 2 and not the 3 of a continued game, with the credits still whole.
  Seconds(1.2f);
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 2);
  EXPECT_EQ(Credit(), "3000");
}

TEST_F(CustomGame, TheCustomSaveContinuesForCreditsOrAnAdvertisement) {
  // Nothing to continue: the buttons are greyed and refuse.
  Open();
  EXPECT_FALSE(Shown(Path("ContinueInfoGroup")));
  EXPECT_EQ(Window().loadBtnImage->color, Lobby().transColor);
  engine::Audio::Recorder().Clear();
  Click(Path("Btn_LoadCredit"));
  Click(Path("Btn_LoadAd"));
  EXPECT_EQ(Plays("errorSound"), 2);

  for (const bool byAd : {false, true}) {
    SCOPED_TRACE(byAd ? "by advertisement" : "for credits");
    // Map 3 is saved so that the picture and the BGLevel preference can be told from the default
    // map 0.
    Open([] {
      SaveCustomGame(3);
      CustomSave().actorIndex = 42;
      Ads("rewarded");
    });
    ASSERT_TRUE(Shown(Path("ContinueInfoGroup")));
    // The 61 saved seconds read as hours, minutes and seconds without leading zeros.
    EXPECT_EQ(Window().saveText_Time->text, "0 : 1 : 1");
    EXPECT_EQ(Window().saveImage_Map->sprite, Window().mapBlockSpriteList[3]);
    // Ticking this box makes the continue store 1 for the hat flag, a key that a new game leaves
    // unwritten.
    Click(Path("Check_UseCurHatPet"));
    engine::LocalAnalytics::Get().ClearEvents();
    Click(Path(byAd ? "Btn_LoadAd" : "Btn_LoadCredit"));
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("BGLevel", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(dv::LoadLevelWindow::kUseCurHatPetKey, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(dv::LoadLevelWindow::kCoolTimeKey, -1), -1) << "no cool-down";
    // Continuing costs 50 credits, 3000 to 2850, against 200 for a new game.
    EXPECT_EQ(Credit(), byAd ? "3000" : "2850");
    EXPECT_EQ(Events(), std::vector<std::string>{byAd ? "Ads_CustomGameLoad" : "UseCredit_CustomGame_Load"});
  }
}

// Unreadable text falls back to the whole default setting, whereas readable text with values out
// of range is kept and each value is brought to its nearest limit.
TEST_F(CustomGame, TheLastSettingReadsBackAndABadOneGivesTheDefaults) {
  CustomSaveData chosen = CustomSaveData::DefaultSetting();
  chosen.mapIndex = 2;
  chosen.rockPer = 4;
  chosen.deductWater = 0.25f;
  chosen.zombiePowerUP = false;
  const std::string json = engine::ToJson(chosen);
  EXPECT_EQ(engine::ToJson(*engine::FromJson<CustomSaveData>(json)), json) << "a round trip";

  struct Case {
    const char* name;
    std::string stored;
    std::string shown;  // as JSON
  };
  CustomSaveData clamped = CustomSaveData::DefaultSetting();
  // The limits met by the last case: map 9 becomes 3, day time 7 becomes 4 and night time -3
  // becomes 0.
  clamped.mapIndex = 3;
  clamped.dayTime = 4;
  clamped.nightTime = 0;
  const Case cases[] = {
      {"none stored", "", engine::ToJson(CustomSaveData::DefaultSetting())},
      {"the chosen one", json, json},
      {"not JSON", "{mapIndex:", engine::ToJson(CustomSaveData::DefaultSetting())},
      {"JSON of another kind", "[1,2,3]", engine::ToJson(CustomSaveData::DefaultSetting())},
      {"out of range", engine::ToJson([] {
         CustomSaveData d = CustomSaveData::DefaultSetting();
         d.mapIndex = 9;
         d.dayTime = 7;
         d.nightTime = -3;
         return d;
       }()),
       engine::ToJson(clamped)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open([&c] {
      // The first case must leave the key missing, which is a different state from a key holding
      // an empty text.
      if (!c.stored.empty()) SecretPlayerPrefs::SetString(Key::LastCustomSetting, c.stored);
    });
    EXPECT_EQ(engine::ToJson(Window().customData), c.shown);
    // Moves the window to the defaults first, so that the last-setting button has a visible change
    // to make when the stored text is readable.
    Click(Path("Btn_Reset"));
    EXPECT_EQ(engine::ToJson(Window().customData), engine::ToJson(CustomSaveData::DefaultSetting()));
    engine::Audio::Recorder().Clear();
    Click(Path("Btn_LastSetting"));
    // Works because every readable case here differs from the defaults. A new case that stores the
    // defaults themselves would be taken for an unreadable one.
    const bool readable = c.shown != engine::ToJson(CustomSaveData::DefaultSetting());
    EXPECT_EQ(Plays("errorSound"), readable ? 0 : 1);
    EXPECT_EQ(engine::ToJson(Window().customData), c.shown);
  }
}

TEST_F(CustomGame, ACustomGameSetAndStartedPlaysWithItsSetting) {
  Open();
  Click(Row(12, "Btn_Left"));  // zombies: 3 -> 2
  Click(Row(12, "Btn_Left"));
  Click(Row(12, "Btn_Left"));  // none
  Click(Row(13, "Btn_Right"));  // no power-up
  SlotAt(8).slider->SetValue(0.456f);
  // A copy, since the window goes away with the lobby and the values are needed once the game is
  // running.
  const CustomSaveData chosen = Window().customData;
  Click(Path("Btn_NewCredit"));
  // Steps up to eight seconds of frames through the fade and the loading scene, stopping as soon
  // as the game exists.
  for (int i = 0; i < 60 * 8 && !dv::GameMngr::instance; ++i) Frames(1);
  ASSERT_NE(dv::GameMngr::instance, nullptr);
  Frames(2);
  const dv::BalanceMngr& balance = *dv::GameMngr::instance->DV->balanceMngr;
  // Difficulty 0 must reach the running game as no zombies at all: the flag is off and the list of
  // amounts is empty.
  EXPECT_FALSE(balance.appearZombie);
  EXPECT_FALSE(balance.zombiePowerUp);
  EXPECT_TRUE(balance.zombieAmount.empty());
  // The run's save carries the setting too, with the heat value already rounded from 0.456 to 46
  // hundredths.
  const CustomSaveData& kept = dv::SaveDataMngr::instance->customSaveData.customSetting;
  EXPECT_EQ(kept.zombieDifficulty, 0);
  EXPECT_EQ(kept.deductHeat, 46 * 0.01f);
  EXPECT_EQ(kept.deductHunger, chosen.deductHunger);
  EXPECT_EQ(kept.mapIndex, 0);
}

}  // namespace

namespace {

// Needs only the plain lobby visit, because each pass opens a window by its own button.
class LobbyWindowsByKey : public dvtest::FrontendFixture {};

TEST_F(LobbyWindowsByKey, TheBackKeyClosesTheContinueAndCustomWindows) {
  for (const char* button : {"Btn_Continue", "Btn_CustomGame"}) {
    SCOPED_TRACE(button);
    Visit();
    Click(std::string("LobbyCanvas/BtnGroup/") + button);
    // Proves that the click opened something; otherwise the None after the key press would hold
    // even if the key did nothing.
    ASSERT_NE(Lobby().lobbyState, dv::LobbyState::None);
    // This is the fixture's key press. The namespace alias of the same name is found only in front
    // of a double colon.
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(Lobby().lobbyState, dv::LobbyState::None);
    EXPECT_FALSE(Shown("LobbyCanvas/LoadGameWindow"));
    EXPECT_FALSE(Shown("LobbyCanvas/CustomGameWindow"));
    EXPECT_FALSE(Shown("LobbyCanvas/BlackScreen"));
  }
}

}  // namespace
