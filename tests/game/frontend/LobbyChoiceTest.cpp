// The character choice and the new-game window.
#include <functional>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/frontend/LevelSlot.h"
#include "game/frontend/LoadingScene.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::SecretPlayerPrefs;
using engine::PlayerPrefs;
namespace Key = dv::SecretPrefsKey;

// Drives the lobby's character choice and new-game window, then the loading scene that follows a
// start. Visit stores preferences before the lobby reads them, so locks, balances and scores are
// put in place there, and the tests then click or call the windows directly. OpenNewGame has to
// run before the level cards are examined, because their set-up happens at the first showing. What
// was chosen is checked twice, on the screen and in the preferences that the next scene reads.
class LobbyChoice : public dvtest::FrontendFixture {
 protected:
  static dv::ChoiceActorMngr& Actors() { return *Lobby().choiceActorMngr; }
  static dv::ChoiceLevelWindow& Levels() { return *Lobby().choiceLevelWindow; }
  // Opens the new-game window (its set-up runs at the first showing).
  static void OpenNewGame() {
    Lobby().ShowNewGameWindow();
    Frames(1);
  }
  // Cards are looked up by their level index, since their place in the row differs: Easy is level
  // 4 but stands first.
  static dv::LevelSlot& Card(int level) {
    for (dv::LevelSlot* card : Levels().levelSlots)
      if (card->index == level) return *card;
    throw std::runtime_error("no card");
  }
};

TEST_F(LobbyChoice, TheCharactersFormARingAndOnlyUnlockedOnesAreStored) {
  // In this store "1" means unlocked, despite the key's name. The "0" written for character 0 has
  // to be put right by the lobby itself.
  Visit([] { SecretPlayerPrefs::SetString(Key::ActorLocked + std::string("0"), "0"); });
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::ActorLocked + std::string("0"), ""), "1") << "character 0 is always unlocked";
  EXPECT_EQ(Actors().actorIndex, 0);
  EXPECT_EQ(Actors().actorObjs.size(), 7u);
  EXPECT_EQ(Actors().petObjs.size(), 49u);
  EXPECT_TRUE(Actors().actorObjs[0]->activeSelf());

  Click("LobbyCanvas/ActorUIGroup/Btn_Left");
  // Left from 0 wraps round to 6, the last of the seven; Right from 6 comes back to 0 further
  // down.
  EXPECT_EQ(Actors().actorIndex, 6);
  EXPECT_FALSE(Actors().actorObjs[0]->activeSelf());
  EXPECT_TRUE(Actors().actorObjs[6]->activeSelf());
  EXPECT_TRUE(Lobby().actorLocked);
  EXPECT_TRUE(Actors().lockedObj->activeSelf());
  EXPECT_EQ(Actors().levelText->text, "7 LEVEL");
  EXPECT_EQ(Actors().levelText->color, Lobby().errorTextColor);
  EXPECT_EQ(Actors().rubyAmountText->color, Lobby().errorTextColor) << "20 rubies do not pay 50";
  EXPECT_EQ(Actors().newGameBtn->color, Lobby().transColor);
  // Browsing moves actorIndex on the screen, but the stored index keeps the last unlocked
  // character.
  EXPECT_EQ(PlayerPrefs::GetInt("ActorIndex", -1), 0) << "a locked character is not stored";

  // Locked: the new-game window is refused with the error sound; so is unlocking below its level.
  engine::Audio::Recorder().Clear();
  Click("LobbyCanvas/BtnGroup/Btn_NewGame");
  EXPECT_FALSE(Shown("LobbyCanvas/NewGameWindow"));
  EXPECT_EQ(Plays("errorSound"), 1);
  Click("LobbyCanvas/ActorUIGroup/LockedPanel/Btn_Unlock");
  EXPECT_FALSE(Shown("LobbyCanvas/BuyActorWindow"));
  // The record is not cleared between the two refusals, so the count goes from 1 to 2.
  EXPECT_EQ(Plays("errorSound"), 2);

  Click("LobbyCanvas/ActorUIGroup/Btn_Right");
  EXPECT_EQ(Actors().actorIndex, 0);
  EXPECT_FALSE(Lobby().actorLocked);
  EXPECT_EQ(Actors().newGameBtn->color, engine::Color::white);
  EXPECT_EQ(Actors().customGameBtn.Get(), nullptr);
}

TEST_F(LobbyChoice, UnlockingTestsTheLevelThenTheRubies) {
  // Level 1 (4000 coins) reaches character 1; 49 rubies do not pay for it.
  Visit([] {
    SecretPlayerPrefs::SetString(Key::AccrueTotalCoin, "4000");
    SecretPlayerPrefs::SetString(Key::RubyAmount, "49");
  });
  Click("LobbyCanvas/ActorUIGroup/Btn_Right");
  ASSERT_EQ(Actors().actorIndex, 1);
  EXPECT_EQ(Actors().levelText->color, engine::Color::white);
  // The level is tested at this button and the rubies only at the OK of the window it opens, so 49
  // rubies still get this far.
  Click("LobbyCanvas/ActorUIGroup/LockedPanel/Btn_Unlock");
  ASSERT_TRUE(Shown("LobbyCanvas/BuyActorWindow"));
  Click("LobbyCanvas/BuyActorWindow/Btn_OK");
  EXPECT_FALSE(Shown("LobbyCanvas/BuyActorWindow"));
  EXPECT_TRUE(Shown("LobbyCanvas/SellRubyMessage"));
  // The refused purchase leaves the character locked in the store.
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::ActorLocked + std::string("1"), "0"), "0");
  Click("LobbyCanvas/SellRubyMessage/Btn_OK");

  // With 50 rubies the purchase goes through: stored, paid, chosen.
  Lobby().SetRubyMoney(1);
  Seconds(0.3f);
  Lobby().ShowBuyActorWindow(true);
  engine::Audio::Recorder().Clear();
  Click("LobbyCanvas/BuyActorWindow/Btn_OK");
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::ActorLocked + std::string("1"), "0"), "1");
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::RubyAmount, ""), "0");
  EXPECT_EQ(PlayerPrefs::GetInt("ActorIndex", -1), 1);
  EXPECT_FALSE(Lobby().actorLocked);
  EXPECT_EQ(Plays("upgradeSound"), 1);
  EXPECT_FALSE(Lobby().onMessage);
}

TEST_F(LobbyChoice, AStoredCharacterOutsideTheTableShowsTheFirst) {
  // The table holds indices 0 to 6, so 7 is the first one past its end and -1 the last before its
  // start.
  for (int stored : {-1, 7, 1000}) {
    SCOPED_TRACE(stored);
    Visit([stored] { PlayerPrefs::SetInt("ActorIndex", stored); });
    EXPECT_EQ(Actors().actorIndex, 0);
    EXPECT_TRUE(Actors().actorObjs[0]->activeSelf());
  }
}

TEST_F(LobbyChoice, TheStatsPanelWritesDrainMarks) {
  Visit([] { PlayerPrefs::SetInt("ShowActorInfo", 1); });
  EXPECT_TRUE(Actors().showInfo);
  EXPECT_TRUE(Lobby().expText->enabled());
  {
    // The coin counts lie on the level's dark panel, where they can be read.
    auto rectOf = [](const engine::Transform& t) { return static_cast<const engine::RectTransform&>(t).worldRect(); };
    const engine::Rect counts = rectOf(Lobby().expText->transform());
    const engine::Rect panel = rectOf(engine::Find("LevelGroup_Player")->transform());
    EXPECT_TRUE(counts.xMin() >= panel.xMin() && counts.xMax() <= panel.xMax() && counts.yMin() >= panel.yMin() &&
                counts.yMax() <= panel.yMax());
    // The stats panel lies clear of its toggle above it and of the lobby's buttons round it.
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
      // Two rectangles are apart if they are separated along either axis; edges that just touch
      // count as apart.
      return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
    };
    const engine::Rect stats = rectOf(Actors().infoUIGroup->transform());
    for (const char* button : {"LobbyCanvas/ActorUIGroup/Btn_Info", "LobbyCanvas/BtnGroup/Btn_InfoWindow",
                               "LobbyCanvas/BtnGroup/Btn_Manual", "LobbyCanvas/BtnGroup/Btn_Setting"}) {
      SCOPED_TRACE(button);
      ASSERT_NE(engine::Find(button), nullptr);
      EXPECT_TRUE(apart(stats, rectOf(engine::Find(button)->transform())));
    }
  }
  const auto& info = Actors().actorInfo;
  // Character 0 changes no drain, so a dash stands where the others show a percentage and an
  // arrow.
  EXPECT_EQ(info.heat->text, "150 ( - )");
  EXPECT_EQ(info.hp->text, "150");
  EXPECT_FALSE(info.addItemBox->activeSelf()) << "character 0 starts with no item";
  Click("LobbyCanvas/ActorUIGroup/Btn_Right");
  // Character 1 has a down arrow with its 15%; character 2, one more click to the right, has an up
  // arrow in another colour for heat.
  EXPECT_EQ(info.hunger->text, "150 ( 15% <color=#02f7f8>↓</color> )");
  EXPECT_TRUE(info.addItemBox->activeSelf());
  Click("LobbyCanvas/ActorUIGroup/Btn_Right");
  EXPECT_EQ(info.heat->text, "150 ( 20% <color=#da2900>↑</color> )") << "19.999998 shows as 20";
  Click("LobbyCanvas/ActorUIGroup/Btn_Info");
  EXPECT_FALSE(Actors().showInfo);
  EXPECT_FALSE(Lobby().expText->enabled());
  // The toggle is stored at once, so the next visit opens with the panel as it was left.
  EXPECT_EQ(PlayerPrefs::GetInt("ShowActorInfo", -1), 0);
}

TEST_F(LobbyChoice, LevelCardsLocksScoresAndStars) {
  Visit([] {
    // As with the characters, "1" opens the level. Levels 0 and 4 are open with nothing stored,
    // while 1 and 3 stay locked.
    SecretPlayerPrefs::SetString(Key::BGLocked + std::string("2"), "1");
    SecretPlayerPrefs::SetString(Key::LevelDay + std::string("2"), "12");
    SecretPlayerPrefs::SetString(Key::LevelTime + std::string("2"), "3725");
    SecretPlayerPrefs::SetString(Key::LevelTime + std::string("0"), "999999");
    SecretPlayerPrefs::SetString(Key::LevelTime + std::string("3"), "bad");
  });
  OpenNewGame();
  // The Easy card stands first in the row; the Forest is chosen.
  EXPECT_EQ(Levels().levelSlots.size(), 5u);
  EXPECT_EQ(Card(4).transform().parent()->children().front(), &Card(4).transform());
  EXPECT_EQ(Levels().levelIndex, 0);
  EXPECT_FLOAT_EQ(Levels().rectTransform->localPosition().x, 200.0f);
  struct Row {
    int level;
    bool locked;
    const char* day;
    const char* time;
    float stars;
  };
  // 999999 seconds are 277 hours, 46 minutes and 39 seconds, and the star bar stops at 1. For
  // level 2, 3725 seconds are 1 hour, 2 minutes and 5 seconds, which fill 3725 / 9000 or about
  // 0.41 of the bar.
  const Row rows[] = {
      {0, false, "0", "277 : 46 : 39", 1.0f},  // past the full bar
      {1, true, nullptr, nullptr, 0},
      {2, false, "12", "1 : 2 : 5", 3725.0f / (150 * 60)},
      {3, true, nullptr, nullptr, 0},
      {4, false, "0", "0 : 0 : 0", 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    dv::LevelSlot& card = Card(r.level);
    EXPECT_EQ(card.locked, r.locked);
    EXPECT_EQ(card.lockUIObj->activeSelf(), r.locked);
    EXPECT_EQ(card.starParentObj->activeSelf(), !r.locked);
    if (r.locked) {
      // Ribbon 2 marks a locked card, 0 the chosen one and 1 an open card that is not chosen.
      EXPECT_EQ(card.titleRibbon->sprite, Levels().titleRibbons[2]);
      continue;
    }
    EXPECT_EQ(card.dayText->text, r.day);
    EXPECT_EQ(card.timeText->text, r.time);
    EXPECT_FLOAT_EQ(card.starObj->fillAmount(), r.stars);
  }
  // A best time with no full-bar time set counts as a full bar.
  Card(4).maxTime = 0;
  // The best time is 0 here too, so a plain division would be 0 / 0, which is not a number.
  Card(4).ShowScore();
  EXPECT_FLOAT_EQ(Card(4).starObj->fillAmount(), 1.0f);

  // Level 3 is locked, so the call is ignored and the Forest stays chosen.
  Levels().ChoiceLevel(3);
  EXPECT_EQ(Levels().levelIndex, 0);
  Levels().ChoiceLevel(2);
  EXPECT_EQ(Levels().levelIndex, 2);
  EXPECT_EQ(Card(2).titleRibbon->sprite, Levels().titleRibbons[0]);
  EXPECT_EQ(Card(0).titleRibbon->sprite, Levels().titleRibbons[1]);
  EXPECT_TRUE(Card(2).selectBorder->activeSelf());
  EXPECT_FALSE(Card(0).selectBorder->activeSelf());
}

TEST_F(LobbyChoice, AStoredLevelOutsideTheFiveChoosesTheForest) {
  // The levels run from 0 to 4, so 5 is the first value past them.
  for (int stored : {-1, 5, 9}) {
    SCOPED_TRACE(stored);
    Visit([stored] { PlayerPrefs::SetInt("BGLevel", stored); });
    OpenNewGame();
    EXPECT_EQ(Levels().levelIndex, 0);
    EXPECT_TRUE(Card(0).selected);
  }
}

TEST_F(LobbyChoice, StartItemTotalsFollowTheBalance) {
  Visit([] { SecretPlayerPrefs::SetString(Key::CreditAmount, "900"); });
  OpenNewGame();
  dv::ChoiceLevelWindow& w = Levels();
  EXPECT_EQ(w.tempCreditText->text, "0");
  w.ChoiceItem(1);  // 500
  EXPECT_EQ(w.tempCreditText->text, "-500");
  EXPECT_EQ(w.tempCreditText->color, engine::Color::white);
  // The total is now 500 + 800 = 1300 against a balance of 900, which turns it to the error colour
  // but does not undo the choice.
  w.ChoiceItem(2);  // 800 more: short
  EXPECT_EQ(w.tempCreditText->text, "-1300");
  EXPECT_EQ(w.tempCreditText->color, Lobby().errorTextColor);
  EXPECT_EQ(Plays("errorSound"), 1);
  EXPECT_TRUE(w.addItemSlots[2]->selected) << "the item stays chosen";
  w.ConfirmGameStart();
  EXPECT_TRUE(Shown("LobbyCanvas/SellCreditMessage"));
  Lobby().ShowSellCreditMessage(false);
  // Credits arriving recolour the total at once.
  Lobby().SetCreditMoney(500, false);
  EXPECT_EQ(w.tempCreditText->color, engine::Color::white);
  // Choosing an item a second time takes it back: 1300 - 800 = 500.
  w.ChoiceItem(2);
  EXPECT_EQ(w.tempCreditText->text, "-500");
  // Reopening recounts.
  Lobby().ShowNewGameWindow();
  // The slot is unselected directly, not through ChoiceItem, so the total of 0 below has to come
  // from a new count at the showing.
  w.addItemSlots[1]->UnselectAction();
  Lobby().ShowNewGameWindow();
  EXPECT_EQ(w.tempCreditText->text, "0");
}

TEST_F(LobbyChoice, ASavedGameIsOverwrittenOnlyAfterTheWarning) {
  Visit();
  // Set after the visit and before the window first opens, because the cards take their save icon
  // from this list during set-up.
  dv::SaveDataMngr::instance->SaveDataList[0].saved = true;
  OpenNewGame();
  EXPECT_TRUE(Card(0).saveIcon->activeSelf());
  Levels().ChoiceItem(0);
  Levels().ChoiceItem(4);
  Click("LobbyCanvas/NewGameWindow/LevelGroup/Btn_Start");
  ASSERT_TRUE(Shown("LobbyCanvas/SaveRemoveMessage"));
  // The warning has two OK buttons, and only the one for a normal game may show here.
  EXPECT_TRUE(Lobby().OKBTN_DefaultGame->activeSelf());
  EXPECT_FALSE(Lobby().OKBTN_CustomGame->activeSelf());
  EXPECT_EQ(Active(), dv::kLobbyScene);
  // With the intro marked as seen, the start leads to the loading scene.
  PlayerPrefs::SetInt("IntroScene", 1);
  Click("LobbyCanvas/SaveRemoveMessage/OKBTN_DefaultGame");
  Seconds(0.5f);
  EXPECT_EQ(Active(), dv::kLoadingScene);
  // Items 0 and 4 were chosen. The others are expected as 0 and not as the default of -1, so the
  // start has to write all five keys and leave no choice from an earlier game.
  const int expected[] = {1, 0, 0, 0, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PlayerPrefs::GetInt("AddItem" + std::to_string(i), -1), expected[i]) << i;
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("BGLevel", -1), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ScrollPositionX", -1), 200.0f);
  // The balance after items 0 and 4 are paid for, which happens at the confirmed start.
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::CreditAmount, ""), "1700");
}

TEST_F(LobbyChoice, TheLoadingTipIsOneOfTheSevenRows) {
  std::set<int> seen;
  // The seeds are fixed, so the result is the same in every run. Comparing whole sets demands both
  // that each of the seven rows turns up and that no other row does.
  for (uint32_t seed = 1; seed <= 70; ++seed) {
    engine::FrameLoop::ResetAll();
    // Seeded just before the load, so that the scene's own draw starts from this seed.
    engine::Random::InitState(seed);
    Load(dv::kLoadingScene);
    const auto* loading = engine::World::Get().FindObjectOfType<dv::LoadingScene>();
    ASSERT_NE(loading, nullptr);
    seen.insert(loading->tipRow);
  }
  EXPECT_EQ(seen, (std::set<int>{66, 67, 68, 69, 70, 71, 215}));
}

TEST_F(LobbyChoice, TheLoadingSceneShowsItsTipAboutTwoSecondsThenLoadsTheLevel) {
  for (int level : {1, 4}) {
    SCOPED_TRACE(level);
    FreshMachine();
    PlayerPrefs::SetInt("BGLevel", level);
    Load(dv::kLoadingScene);
    const auto* loading = engine::World::Get().FindObjectOfType<dv::LoadingScene>();
    // Both texts fade in: the tip starts fully transparent and is opaque 0.4 seconds later.
    EXPECT_EQ(loading->tipText->color.a, 0.0f);
    Seconds(0.4f);
    EXPECT_EQ(loading->tipText->color.a, 1.0f);
    EXPECT_EQ(loading->loadingText->color.a, 1.0f);
    // 0.4 + 1.8 = 2.2 seconds in, the tip still stands; at 2.7 the level is loaded, so the change
    // falls between the two.
    Seconds(1.8f);
    EXPECT_EQ(Active(), dv::kLoadingScene);
    Seconds(0.5f);
    EXPECT_EQ(Active(), dv::LevelScene(level));
    EXPECT_TRUE(engine::SceneManager::IsLoaded(dv::kGameScene));
  }
}

}  // namespace
