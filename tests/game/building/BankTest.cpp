// The bank: its trades and ruby exchange pressed with the mouse, the day's limit
// with its states, the reopening by advertisement, the morning and a continued
// game, and every placed bank's sign following them.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "engine/time/Time.h"
#include "game/building/workshops/Bank.h"
#include "game/building/workshops/BankChildPage.h"
#include "game/building/workshops/BankSlot.h"
#include "game/building/workshops/BankSystem.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/services/OvaroAdsScript.h"
#include "game/inventory/CraftingFixture.h"
#include "support/LocalAds.h"

namespace dvtest {
namespace {

// Page 0 lists what the player can sell and page 1 what the player can buy. The helpers that
// return a value or reference throw on a failed setup, because the ASSERT macros work only in
// functions returning void.
class BankWindow : public CraftingFixture {
 protected:
  static constexpr int kBank = 52, kGold = 11, kDiamond = 12, kDuck = 113, kKey = 114;

  static dv::BankSystem& Bank() { return *Ui().bankSystem; }
  static dv::BankSlot& Offer(int page, int id) {
    for (dv::BankSlot* slot : Bank().bankChildPage.at(static_cast<size_t>(page))->outputSlots)
      if (slot->itemID == id) return *slot;
    throw std::runtime_error("no offer of " + std::to_string(id) + " on page " + std::to_string(page));
  }
  // The same search as Offer but without the throw, for checking that an offer has gone.
  static bool OnPage(int page, int id) {
    for (const dv::BankSlot* slot : Bank().bankChildPage.at(static_cast<size_t>(page))->outputSlots)
      if (slot->itemID == id) return true;
    return false;
  }
  static int Coins() { return Game().secretCoin.GetInt(); }
  // UpdateCoinAmount takes a difference, so going from 1730 to 120 passes -1610.
  static void SetCoins(int coins) { Game().UpdateCoinAmount(coins - Coins()); }
  static bool SignShown(const dv::BuildItem& bank) {
    return bank.GetComponent<dv::Bank>()->OpenBankObj->activeSelf();
  }
  // A bank in front of the player, its window opened with the add-action button.
  static dv::BuildItem& OpenBank() {
    dv::BuildItem* bank = PlaceInFront(kBank);
    if (!bank) throw std::runtime_error("no bank placed");
    PressAddAct();
    Seconds(0.5f);
    if (!Shown(Ui().UIWindow.bank)) throw std::runtime_error("the bank window did not open");
    return *bank;
  }
  // Sell and Buy click the offer whether or not it is marked operable, so they also exercise
  // refusals.
  static void Sell(int id) { Click(Offer(0, id).gameObject()); }
  static void Buy(int id) { Click(Offer(1, id).gameObject()); }
  static std::string LimitText() { return Bank().limitAmountText->text; }
  // The advertisement machine answers with `outcome`.
  void Ads(const char* outcome) {
    AdOutcome(outcome);
    AdSeconds(1);
    // "failed" also leaves the list of ready advertisements empty. Tests wait three seconds after
    // the click, which outlasts the one-second advertisement.
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting,
                               std::string(outcome) == "failed" ? engine::OrderedJson::array()
                                                                : engine::OrderedJson{0, 1, 2, 3});
  }
};

TEST_F(BankWindow, TradesPayAndTakeAsTheirRowsSay) {
  NewGame();
  Put(3, Stack(kWood, 7));
  Put(20, Stack(kWood, 5));
  Put(11, Row(kKey));
  Put(12, Row(kDuck));
  SetCoins(120);
  OpenBank();
  EXPECT_EQ(LimitText(), "0 / 15");
  EXPECT_TRUE(Offer(0, kWood).operate);
  EXPECT_FALSE(Offer(0, kGold).operate) << "an item not carried";

  // Wood sells in lots of five for 10 coins: slot 20 is emptied, slot 3 keeps its seven, and 120
  // becomes 130.
  Sell(kWood);
  EXPECT_EQ(Id(20), -1) << "the last slot first";
  EXPECT_EQ(Count(3), 7);
  EXPECT_EQ(Coins(), 130);
  EXPECT_EQ(LimitText(), "1 / 15");
  Sell(kKey);
  Sell(kDuck);
  // The key and the duck bring 1600 together, on top of 130.
  EXPECT_EQ(Coins(), 1730);
  EXPECT_FALSE(OnPage(1, kKey));
  EXPECT_FALSE(OnPage(1, kDuck));

  // Leaves four wood, one short of a lot, without refreshing the page. The offer still looks
  // operable, so the refusal has to come from the sale's own test.
  Bag().DeleteItems(kWood, 3);
  ASSERT_TRUE(Offer(0, kWood).operate) << "the page still shows the wood of before";
  dv::feedback::ClearRecord();
  Sell(kWood);
  EXPECT_TRUE(Noted("ErrorSound")) << "a sale tests the carried items again";
  EXPECT_EQ(Coins(), 1730);
  EXPECT_EQ(Carried(kWood), 4);
  EXPECT_FALSE(Offer(0, kWood).operate);

  Click(Bank().buyTab->gameObject());
  SetCoins(120);
  // The coins were changed outside the window, so the page is refreshed before its offers are
  // read.
  Bank().ResetShowPage();
  ASSERT_TRUE(Offer(1, kDiamond).operate) << "exactly the price";
  Buy(kDiamond);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Carried(kDiamond), 1);
  EXPECT_FALSE(Offer(1, kWood).operate);
  // Three sales and this purchase; the refused sale was not counted.
  EXPECT_EQ(LimitText(), "4 / 15");
}

TEST_F(BankWindow, APurchaseWithoutRoomForItAllTakesNothing) {
  NewGame();
  FillWith(kAxe);
  // Every other slot holds an axe, and 97 and five make 102, more than this slot takes. A purchase
  // that filled the slot as far as it could before failing would show in the count.
  Put(5, Stack(kWood, 97));
  SetCoins(500);
  OpenBank();
  Click(Bank().buyTab->gameObject());
  dv::feedback::ClearRecord();
  Buy(kWood);
  EXPECT_TRUE(Noted("ShowMessage 1"));
  EXPECT_TRUE(Noted("ErrorSound"));
  EXPECT_EQ(Count(5), 97) << "no unit of the five placed";
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(LimitText(), "0 / 15") << "no trade counted";
}

TEST_F(BankWindow, TheDaysLimitClosesEveryBankUntilAReopeningOrTheMorning) {
  struct Step {
    const char* name;
    std::function<void()> act;
    int type, count;
    bool signs, cover, adButton, again;
  };
  FreshMachine();
  Ads("rewarded");
  NewGame();
  // The steps and the check after them make 32 accepted sales of five, 160 of the 198 wood, so no
  // sale fails for want of goods.
  Put(10, Stack(kWood, 99));
  Put(11, Stack(kWood, 99));
  dv::BuildItem& bank = OpenBank();
  // Never opened itself, this second bank shows that the signs follow the shared state and not the
  // window in use.
  dv::BuildItem* other = PlaceInFront(kBank);
  ASSERT_NE(other, nullptr);
  const auto sell = [](int times) {
    return [times] {
      for (int i = 0; i < times; ++i) Sell(kWood);
    };
  };
  // The steps run in order on one game, each starting from the state the last one left. The limit
  // type goes from 0 (open) to 2 (closed, advertisement offered), then to 1 (reopened once), then
  // to 3 (closed until the morning), and the morning brings back 0. Reaching 15 therefore closes
  // differently depending on whether the day's reopening has been used.
  const Step steps[] = {
      {"14 trades", sell(14), 0, 14, true, false, false, false},
      {"the 15th closes", sell(1), 2, 15, false, true, true, true},
      {"a trade at the limit is refused", sell(1), 2, 15, false, true, true, true},
      {"a watched advertisement reopens", [] { Click(Bank().cfButton); Seconds(3); }, 1, 0, true, false, false, false},
      {"15 more close until the morning", sell(15), 3, 15, false, true, false, false},
      {"the morning opens", [] { Game().Morning(); Seconds(0.5f); }, 0, 0, true, false, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(Ui().bankLimitType, s.type);
    EXPECT_EQ(Ui().bankCurAmount, s.count);
    EXPECT_EQ(LimitText(), std::to_string(s.count) + " / 15");
    // Types 2 and 3 are the closed ones, and they alone turn the count red.
    EXPECT_EQ(Bank().limitAmountText->color, s.type > 1 ? engine::Color::red : Bank().limitAmountColor);
    EXPECT_EQ(SignShown(bank), s.signs);
    EXPECT_EQ(SignShown(*other), s.signs);
    EXPECT_EQ(Builder().bankOpen, s.signs);
    EXPECT_EQ(Shown(Bank().closedUIObj), s.cover);
    if (s.cover) {
      EXPECT_EQ(Shown(Bank().cfButton), s.adButton);
      EXPECT_EQ(Shown(Ui().textList.bankAgain), s.again);
      EXPECT_EQ(Shown(Ui().textList.bankTomorrow), !s.again);
    }
  }
  EXPECT_EQ(engine::Time::timeScale, 1);
  // A bank placed while the banks are closed shows no sign.
  Sell(kWood);
  // Puts the count one short of the limit, so that a single sale closes the banks.
  Ui().bankCurAmount = 14;
  Sell(kWood);
  ASSERT_EQ(Ui().bankLimitType, 2);
  // Taking the bank away and placing the same item again reuses its pooled object. That is why the
  // old pointer is first checked to be active and then asked for its sign.
  ASSERT_TRUE(Builder().OffBuildObject(other->buildIndex));
  Builder().OnBuildObject(Row(kBank), other->transform().position());
  EXPECT_TRUE(other->gameObject().activeSelf());
  EXPECT_FALSE(SignShown(*other));
}

TEST_F(BankWindow, AFailedAdvertisementClosesUntilTheMorning) {
  FreshMachine();
  Ads("failed");
  NewGame();
  Put(10, Stack(kWood, 99));
  OpenBank();
  Ui().bankCurAmount = 14;
  Sell(kWood);
  // Type 2 is the state that offers the advertisement, so the click below needs it.
  ASSERT_EQ(Ui().bankLimitType, 2);
  Click(Bank().cfButton);
  Seconds(3);
  EXPECT_TRUE(Noted("ShowMessage 26"));
  // The failure uses up the day's one chance: the type goes from 2 straight to 3, and cfAble turns
  // false so that the button is gone.
  EXPECT_EQ(Ui().bankLimitType, 3);
  EXPECT_FALSE(Ui().cfAble);
  EXPECT_FALSE(Shown(Bank().cfButton));
  EXPECT_TRUE(Shown(Ui().textList.bankTomorrow));
  EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(BankWindow, ACustomGameTradesFiftyADayReopensAtWillAndHasNoExchange) {
  FreshMachine();
  Ads("rewarded");
  NewGame();
  Game().defaultGame = false;
  Ui().bankLimitAmount = 50;
  Put(10, Stack(kWood, 99));
  SetCoins(5000);
  OpenBank();
  // The 49th trade must leave the bank open, which an ordinary game's limit of 15 would not.
  Ui().bankCurAmount = 48;
  Sell(kWood);
  EXPECT_EQ(Ui().bankLimitType, 0);
  EXPECT_EQ(LimitText(), "49 / 50");
  // A second round is needed to tell this from an ordinary game. There the reopened type is 1 and
  // the next closing gives 3, while here it returns to 0 and closes with 2 again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Ui().bankCurAmount = 49;
    Sell(kWood);
    ASSERT_EQ(Ui().bankLimitType, 2);
    Click(Bank().cfButton);
    Seconds(3);
    EXPECT_EQ(Ui().bankLimitType, 0) << "every advertisement reopens";
    EXPECT_TRUE(Ui().cfAble);
    EXPECT_EQ(Ui().bankCurAmount, 0);
  }
  Click(Bank().buyTab->gameObject());
  EXPECT_FALSE(Shown(Bank().changeRubyButton));
  const int rubies = Game().secretRuby.GetInt();
  const int coins = Coins();
  // The button is hidden, so the function is called directly to show that it refuses by itself.
  Bank().ChangeRuby();
  EXPECT_EQ(Game().secretRuby.GetInt(), rubies);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(BankWindow, TheExchangeCreditsAndStoresTheRubyBeforeItsSaveAndCountsAsATrade) {
  NewGame();
  SetCoins(2500);
  OpenBank();
  Click(Bank().buyTab->gameObject());
  ASSERT_TRUE(Shown(Bank().changeRubyButton));
  EXPECT_EQ(Bank().divideCoinforRuby, 1200) << "the Forest's rate";
  EXPECT_EQ(Bank().changeRuby_CoinAmount->text, "1200");
  const int rubies = Game().secretRuby.GetInt();
  // Cleared first, so that finding it true after the click proves that the exchange saved the
  // game.
  Game().REFSaveData->saved = false;
  Click(Bank().changeRubyButton);
  EXPECT_EQ(Coins(), 1300);
  EXPECT_EQ(Game().secretRuby.GetInt(), rubies + 1);
  // Read from the preferences and not from the running game, since a save made before the new ruby
  // was stored would lose it.
  EXPECT_EQ(dv::SecretPlayerPrefs::GetString(dv::SecretPrefsKey::RubyAmount, ""), std::to_string(rubies + 1))
      << "the stored rubies include the new one";
  EXPECT_TRUE(Game().REFSaveData->saved) << "the exchange saves the game";
  EXPECT_EQ(LimitText(), "1 / 15");
  Click(Bank().changeRubyButton);
  // The second exchange takes 1200 from 1300, and the 100 left cannot pay for a third.
  EXPECT_EQ(Coins(), 100);
  // Passes when the button is hidden or when it is shown with the dark image over it; only a
  // bright button fails.
  EXPECT_FALSE(Shown(Bank().changeRubyButton) && !Shown(Bank().changeRuby_BlackImg)) << "darkened below the rate";
  dv::feedback::ClearRecord();
  // 1500 is above the rate of 1200, so the day's limit is the only ground left for refusing.
  SetCoins(1500);
  Ui().bankCurAmount = 15;
  Ui().bankLimitType = 2;
  Bank().ResetChangeRubyButton();
  Bank().ChangeRuby();
  EXPECT_TRUE(Noted("ErrorSound")) << "refused at the day's limit";
  EXPECT_EQ(Coins(), 1500);
  EXPECT_EQ(Ui().bankCurAmount, 15);
}

TEST_F(BankWindow, AContinuedGameRestoresTheDaysStateAndTheSigns) {
  struct Case {
    int type;
    bool cfAble, open;
  };
  // Types 0 and 1 are open, and 2 and 3 closed. An advertisement is still to be had in 0 and 2,
  // before the day's one reopening is used.
  for (const Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, true, false}, Case{3, false, false}}) {
    SCOPED_TRACE(c.type);
    // Clears what the case before left, so the bank's state can come only from the slot filled
    // below.
    FreshMachine();
    dv::SaveData& slot = SavedSlot(Slot(0), 2, 100);
    slot.bankLimitType = c.type;
    slot.bankCurAmount = c.type < 2 ? 7 : 15;
    // The only object in the slot, so it is the one found at index 0 after loading.
    slot.buildObjs.emplace_back(kBank, engine::Vector3(3, 0, 3), 700.0f);
    Handover(1, 0);
    Play(0);
    Seconds(1);
    EXPECT_EQ(Ui().bankLimitType, c.type);
    EXPECT_EQ(Ui().bankCurAmount, c.type < 2 ? 7 : 15);
    EXPECT_EQ(Ui().cfAble, c.cfAble);
    EXPECT_EQ(Builder().bankOpen, c.open);
    ASSERT_NE(Builder().ScriptAt(0), nullptr);
    EXPECT_EQ(SignShown(*Builder().ScriptAt(0)), c.open);
  }
}

}  // namespace
}  // namespace dvtest
