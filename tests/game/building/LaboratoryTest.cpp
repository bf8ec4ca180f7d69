// The laboratory: its offers counted from the carried items, the coins and the
// beard, and made with the mouse.
#include <gtest/gtest.h>

#include <string>

#include "game/building/workshops/Laboratory.h"
#include "game/building/workshops/LaboratorySlot.h"
#include "game/inventory/CraftingFixture.h"

namespace dvtest {
namespace {

// Fixture for the laboratory window. The constants are item ids; tests fill bag slots with Put,
// open the window through a placed laboratory and click its offers. The window counts its offers
// when opened or on ResetShowPage, so a test that changes coins or beard afterwards has to ask for
// a new count.
class Lab : public CraftingFixture {
 protected:
  static constexpr int kDrill = 154, kSpeedTower = 78, kAltar = 82, kDiamondPickax = 41, kGreen = 13, kRed = 14,
                       kYellow = 15, kBoneExtract = 111;

  static dv::Laboratory& Window() { return *Ui().laboratory; }
  // Finds an offer by item id, passing over slots without an item. A missing offer throws, which
  // fails the test with the id instead of handing back a null.
  static dv::LaboratorySlot& Offer(int id) {
    for (dv::LaboratorySlot* slot : Window().outputSlots)
      if (slot->item && slot->item->itemID == id) return *slot;
    throw std::runtime_error("no offer of " + std::to_string(id));
  }
  static int Coins() { return Game().secretCoin.GetInt(); }
  // UpdateCoinAmount takes a change, not a total: going from 450 to 399 passes -51.
  static void SetCoins(int coins) { Game().UpdateCoinAmount(coins - Coins()); }
  static void OpenLab() {
    ASSERT_NE(PlaceInFront(53), nullptr);
    PressAddAct();
    // Gives the window time to open before it is checked.
    Seconds(0.2f);
    ASSERT_TRUE(Shown(Ui().UIWindow.laboratory));
  }
  // The making button is clicked only if the offer brought it up, so a dark offer leaves
  // everything as it was.
  static void Make(int id) {
    Click(Offer(id).gameObject());
    if (Shown(Window().makingButton)) Click(Window().makingButton);
  }
  static void PutStones(int first, int count) {
    Put(first, Stack(kGreen, count));
    Put(first + 1, Stack(kRed, count));
    Put(first + 2, Stack(kYellow, count));
  }
};

TEST_F(Lab, CountsAreTheLeastOfTheIngredientsAndTheCoins) {
  struct Case {
    const char* name;
    int coins;
    bool beard;
    int id, count;
    const char* shown;  // the count on show, nullptr when dark
  };
  // At 200 coins a tower, 450 pay for 2, 399 for 1 and 199 for none, whatever the bag holds. The
  // altar could be made 3 times from the three extracts and stones, yet its text stays at 1.
  const Case cases[] = {
      {"450 coins allow 2 though the stones allow 3", 450, false, kSpeedTower, 2, "2"},
      {"399 coins allow 1", 399, false, kSpeedTower, 1, "1"},
      {"199 coins allow none", 199, false, kSpeedTower, 0, nullptr},
      {"the altar shows 1 whatever it allows", 5000, true, kAltar, 3, "1"},
      {"no altar without the beard", 5000, false, kAltar, 0, nullptr},
  };
  NewGame();
  Put(7, Stack(kSilver, 60));
  Put(8, Stack(kGreen, 9));
  PutStones(9, 3);
  Put(12, Stack(kBoneExtract, 3));
  OpenLab();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCoins(c.coins);
    Game().growBeard = c.beard;
    // Recounts with the coins and beard just set; the bag stays the same for all cases.
    Window().ResetShowPage();
    const dv::LaboratorySlot& slot = Offer(c.id);
    EXPECT_EQ(slot.operateAmount, c.count);
    EXPECT_EQ(slot.operate, c.count > 0);
    EXPECT_EQ(Shown(slot.blackImg), c.shown == nullptr);
    EXPECT_EQ(Shown(slot.operAmountText), c.shown != nullptr);
    if (c.shown) { EXPECT_EQ(slot.operAmountText->text, c.shown); }
  }
  // A price of nothing sets no limit and ends.
  EXPECT_GT(Window().CalculationCoin(0), 1000);
  EXPECT_EQ(Window().CalculationCoin(-5), Window().CalculationCoin(0));
}

TEST_F(Lab, MakingTakesItsPriceAndIngredientsFromTheLastSlots) {
  NewGame();
  Put(4, Row(kDiamondPickax));
  // Two pickaxes, of which the drill needs one, show which slot is emptied first: 20 goes and 4
  // stays.
  Put(20, Row(kDiamondPickax));
  PutStones(21, 1);
  SetCoins(1000);
  OpenLab();
  ASSERT_EQ(Offer(kDrill).operateAmount, 1);
  Click(Offer(kDrill).gameObject());
  EXPECT_EQ(Window().tooltipNameText->text, Row(kDrill).itemDesc);
  EXPECT_EQ(Window().tooltipMoneyText->text, "1000");
  EXPECT_TRUE(Shown(Window().coinImg));
  Click(Window().makingButton);
  EXPECT_EQ(Carried(kDrill), 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Id(4), kDiamondPickax) << "the pickax of the last slot is taken";
  EXPECT_EQ(Id(20), -1);
  EXPECT_EQ(Carried(kGreen) + Carried(kRed) + Carried(kYellow), 0);
  // The coins are spent, so making has to recount all offers, not just the one made.
  for (const dv::LaboratorySlot* slot : Window().outputSlots) EXPECT_FALSE(slot->operate) << slot->item->itemID;
  EXPECT_FALSE(Shown(Window().makingButton));
  EXPECT_TRUE(Shown(Window().notMakingButton));
}

TEST_F(Lab, TheAltarShavesTheBeardAndWaitsForItToGrow) {
  NewGame();
  Put(8, Stack(kBoneExtract, 2));
  PutStones(9, 2);
  SetCoins(3000);
  Game().growBeard = true;
  OpenLab();
  Make(kAltar);
  EXPECT_EQ(Carried(kAltar), 1);
  EXPECT_FALSE(Game().growBeard);
  EXPECT_EQ(Coins(), 2000);
  // One extract, one stone of each colour and 2000 coins are left, enough for another altar, so
  // only the beard holds it back.
  EXPECT_FALSE(Offer(kAltar).operate) << "dark until the beard grows again";
  Game().UpdateBeard(true);
  Window().ResetShowPage();
  EXPECT_TRUE(Offer(kAltar).operate);
}

TEST_F(Lab, NothingIsTakenWithoutRoomOrWithAStaleCount) {
  NewGame();
  FillWith(kAxe);
  // The bag is filled first and the last two slots are then overwritten with exactly what one
  // tower takes, so no slot is free.
  Put(26, Stack(kSilver, 20));
  Put(27, Stack(kGreen, 3));
  SetCoins(200);
  OpenLab();
  Make(kSpeedTower);
  // Room is checked before anything is taken, so the refusal leaves coins and ingredients whole.
  EXPECT_TRUE(Noted("ShowMessage 1")) << "no room, though the ingredients would free a slot";
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(Carried(kSilver), 20);

  // Emptying one slot removes the first obstacle, so the next refusal can come only from the
  // coins.
  Put(0, dv::Item());
  Window().ResetShowPage();
  Click(Offer(kSpeedTower).gameObject());
  ASSERT_TRUE(Shown(Window().makingButton));
  // No recount follows, so the window still offers a tower for 200 coins. The click must check the
  // price again, take nothing and hide the button.
  SetCoins(150);  // spent since the window counted
  dv::feedback::ClearRecord();
  Click(Window().makingButton);
  EXPECT_TRUE(Noted("ErrorSound"));
  EXPECT_EQ(Coins(), 150) << "coins never go below 0";
  EXPECT_EQ(Carried(kSpeedTower), 0);
  EXPECT_EQ(Carried(kSilver), 20);
  EXPECT_FALSE(Shown(Window().makingButton));
}

}  // namespace
}  // namespace dvtest
