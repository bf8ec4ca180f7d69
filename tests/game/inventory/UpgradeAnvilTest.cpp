// The structure upgrade window and the anvil's repair window, pressed with the mouse.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "engine/time/Time.h"
#include "game/inventory/crafting/AnvilWindow.h"
#include "game/inventory/crafting/UpgradeWindow.h"
#include "game/services/OvaroAdsScript.h"
#include "game/inventory/CraftingFixture.h"
#include "support/LocalAds.h"

namespace dvtest {
namespace {

// Helpers for placing a structure, opening its upgrade window and finding what stands on a tile
// afterwards. An upgrade switches the old object off and puts another in its place, so a test must
// look the new one up by position.
class Upgrades : public CraftingFixture {
 protected:
  static dv::UpgradeWindow& Window() { return *Ui().upgradeWindow; }
  static bool CanUpgrade() { return Shown(Window().makingButton) && !Shown(Window().notMakingButton); }
  // The standing structure on `tile`, or none.
  static dv::BuildItem* StandingAt(const engine::Vector3& tile) {
    // The pool also holds references without an object and structures that are switched off, so
    // both are skipped. Comparing positions exactly works because the upgraded structure takes
    // over the old one's position.
    for (const auto& entry : Builder().buildScriptPool)
      if (dv::BuildItem* built = entry.Get();
          built && built->gameObject().activeSelf() && built->transform().position() == tile)
        return built;
    return nullptr;
  }
  // Returns the placed structure only if it is the one the UI considers near and its window really
  // opened; otherwise null, which the callers assert on. The near check comes first because the
  // action button works on the near structure, and another one nearby would open the wrong window.
  static dv::BuildItem* OpenAt(int id) {
    dv::BuildItem* placed = PlaceInFront(id);
    if (!placed || Ui().nearStructureGO.Get() != &placed->gameObject()) return nullptr;
    PressAddAct();
    Seconds(0.5f);
    return Shown(Ui().UIWindow.upgradeBuild) ? placed : nullptr;
  }
};

// The amounts are exact for two steps. The first takes 3 Wood and 4 of the 7 Stone, the second the
// remaining 3 Stone and 6 Iron, so the third tier is reached with an empty bag and a greyed
// button.
TEST_F(Upgrades, AWallClimbsItsChainTakingEachRecipeAndGivingNothingBack) {
  NewGame();
  Put(9, Stack(kWood, 3));
  Put(10, Stack(kStone, 7));
  Put(11, Stack(kIron, 6));
  dv::BuildItem* wall = OpenAt(kWall);
  ASSERT_NE(wall, nullptr);
  // Copied before the click, since the tile is what identifies the new wall once the old object is
  // switched off.
  const engine::Vector3 tile = wall->transform().position();
  EXPECT_EQ(Window().beforeText->text, "Wood Wall");
  EXPECT_EQ(Window().afterText->text, "Stone Wall");
  EXPECT_EQ(Window().toolTip->text, "Wood 3, Stone 4");
  EXPECT_FALSE(Shown(Window().blackImage));
  ASSERT_TRUE(CanUpgrade());

  Drops().OffAllDropItem();  // what the field's creatures let fall plays no part
  Click(Window().makingButton);
  EXPECT_FALSE(wall->gameObject().activeSelf());
  dv::BuildItem* stone = StandingAt(tile);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->item.itemID, 61);
  EXPECT_FLOAT_EQ(stone->hp, stone->item.hp) << "the next tier stands at full hit points";
  EXPECT_EQ(Carried(kWood), 0);
  EXPECT_EQ(Carried(kStone), 3);
  EXPECT_EQ(Carried(kWall), 0);
  EXPECT_TRUE(Drops().ShownItems().empty()) << "nothing of the old wall comes back";
  EXPECT_TRUE(Noted("UpgradeSound"));
  EXPECT_TRUE(Noted("SetActiveObject 33"));
  EXPECT_TRUE(Noted("ShowMessage 6"));
  // The near structure must move on to the new wall. The window describes it at once, and the
  // second press upgrades it without reopening anything.
  EXPECT_EQ(Ui().nearStructureGO.Get(), &stone->gameObject());
  EXPECT_EQ(Window().beforeText->text, "Stone Wall");
  EXPECT_EQ(Window().afterText->text, "Iron Wall");
  ASSERT_TRUE(CanUpgrade());

  Click(Window().makingButton);
  dv::BuildItem* iron = StandingAt(tile);
  ASSERT_NE(iron, nullptr);
  EXPECT_EQ(iron->item.itemID, 62);
  EXPECT_EQ(Carried(kStone), 0);
  EXPECT_EQ(Carried(kIron), 0);
  EXPECT_EQ(Window().beforeText->text, "Iron Wall");
  EXPECT_FALSE(CanUpgrade()) << "the ingredients ran out";
  EXPECT_TRUE(Shown(Window().blackImage));
}

// The old structure's power counts as given back, so only the difference has to fit. With 4 units
// free a step of 5 is refused and nothing is taken; with exactly 5 free it passes, so the limit
// itself is allowed.
TEST_F(Upgrades, TheBudgetTakesOnlyThePowerDifference) {
  NewGame();
  Put(9, Stack(kWood, 6));
  Put(10, Stack(kStone, 10));
  Put(11, Stack(kBone, 2));
  dv::BuildItem* tower = OpenAt(66);
  ASSERT_NE(tower, nullptr);
  ASSERT_TRUE(CanUpgrade());
  // Four units free: the Stone Attack Tower needs five more than the wooden one.
  Builder().maxElec = Builder().curElec + 4;
  Click(Window().makingButton);
  EXPECT_TRUE(Noted("ShowMessage 25"));
  // The refusal is also shown on the power readout, whose animator plays its "Boing" state.
  EXPECT_TRUE(Builder().elecTextAni->GetCurrentAnimatorStateInfo(0).IsName("Boing"));
  EXPECT_TRUE(tower->gameObject().activeSelf());
  EXPECT_EQ(Carried(kStone), 10);

  Builder().maxElec += 1;
  // Read after the refusal and before the accepted press, so the rise of 5 belongs to that one
  // upgrade.
  const float used = Builder().curElec;
  Click(Window().makingButton);
  EXPECT_FALSE(tower->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Builder().curElec, used + 5);
  EXPECT_EQ(Carried(kStone), 0);
}

// A power tower stage adds to the maximum instead of drawing from the budget, so a budget with
// nothing free must not block it. Afterwards the maximum has lost the old stage's itemPower and
// gained the new one's.
TEST_F(Upgrades, APowerTowerStagePassesAFullBudget) {
  NewGame();
  Put(9, Stack(kIron, 8));
  Put(10, Stack(kStone, 8));
  dv::BuildItem* stage = OpenAt(120);
  ASSERT_NE(stage, nullptr);
  Builder().curElec = Builder().maxElec;
  const float max = Builder().maxElec;
  Click(Window().makingButton);
  EXPECT_FALSE(stage->gameObject().activeSelf());
  EXPECT_FALSE(Noted("ShowMessage 25"));
  EXPECT_FLOAT_EQ(Builder().maxElec, max - Row(120).itemPower + Row(121).itemPower);
}

// The new door must take its rotation from the standing one, not from a default. The turn is
// applied directly to the placed object, and the small tolerance allows for rounding when the
// angle is read back.
TEST_F(Upgrades, ADoorKeepsItsTurn) {
  NewGame();
  Put(9, Stack(kWood, 3));
  Put(10, Stack(kStone, 4));
  dv::BuildItem* door = OpenAt(54);
  ASSERT_NE(door, nullptr);
  door->transform().SetEulerAngles({0, 90, 0});
  const engine::Vector3 tile = door->transform().position();
  Click(Window().makingButton);
  dv::BuildItem* stone = StandingAt(tile);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->item.itemID, 55);
  EXPECT_NEAR(stone->transform().eulerAngles().y, 90, 0.01);
}

// A structure with no next tier still opens the window, but with the lock picture, a fixed text
// and no ingredient list. The greyed button still answers a click with the error sound and leaves
// the structure alone.
TEST_F(Upgrades, TheTopTierShowsTheLock) {
  NewGame();
  dv::BuildItem* door = OpenAt(143);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(Window().afterImage->sprite, Window().lockImage);
  EXPECT_EQ(Window().afterText->text, "To Be Updated...");
  EXPECT_FALSE(Shown(Window().toolTip));
  EXPECT_TRUE(Shown(Window().blackImage));
  EXPECT_FALSE(CanUpgrade());
  dv::feedback::ClearRecord();
  Click(Window().notMakingButton);
  EXPECT_TRUE(Noted("ErrorSound"));
  EXPECT_TRUE(door->gameObject().activeSelf());
}

// The window is opened while the upgrade is possible and the world is then changed behind its
// back. The press must check both the structure and the ingredients again before it takes
// anything.
TEST_F(Upgrades, AStaleWindowUpgradesNothing) {
  struct Case {
    const char* name;
    bool removeStructure;
  };
  for (const Case c : {Case{"the structure is gone", true}, Case{"the ingredients are gone", false}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a new machine and a new game, since the first one removes its wall and both
    // leave items in the bag.
    FreshMachine();
    NewGame();
    Put(9, Stack(kWood, 3));
    Put(10, Stack(kStone, 4));
    dv::BuildItem* wall = OpenAt(kWall);
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(CanUpgrade());
    // Read while the wall still stands; the first case switches it off right after.
    const engine::Vector3 tile = wall->transform().position();
    if (c.removeStructure)
      Builder().OffBuildObject(wall->buildIndex);
    else
      Bag().DeleteItem(10);
    dv::feedback::ClearRecord();
    Click(Window().makingButton);
    EXPECT_TRUE(Noted("ErrorSound"));
    EXPECT_FALSE(Noted("UpgradeSound"));
    EXPECT_EQ(Carried(kWood), 3);
    // Without the structure nothing may appear on the tile, and without the Stone the original
    // wall must remain. In both cases the 3 Wood are untouched.
    EXPECT_EQ(StandingAt(tile) ? StandingAt(tile)->item.itemID : -1, c.removeStructure ? -1 : kWall);
  }
}

// By default an advertisement is rewarded and takes no time, so a free repair completes within a
// few frames. Tests that need a playing, skipped or failed video set their own outcome.
class Anvil : public CraftingFixture {
 protected:
  void SetUp() override {
    CraftingFixture::SetUp();
    AdOutcome("rewarded");
    AdSeconds(0);
  }
  static dv::AnvilWindow& Window() { return *Ui().anvilWindow; }
  // An action counts as offered only when its live button is shown and its grey twin is hidden,
  // the same rule for the paid and the free repair.
  static bool Offered(const engine::Ref<engine::GameObject>& live, const engine::Ref<engine::GameObject>& grey) {
    return Shown(live) && !Shown(grey);
  }
  static bool CanRepair() { return Offered(Window().makingButton, Window().notMakingButton); }
  static bool CanFree() { return Offered(Window().freeButton, Window().notFreeButton); }
  // Builds an item with the given share of its full durability left, so 0.25 of an item's
  // durability should read "25.0 %".
  static dv::Item Worn(int id, float share) {
    dv::Item item = Row(id);
    item.curDur = item.durability * share;
    return item;
  }
  // Returns void because the fatal assertions need it. A failure in here ends only this helper,
  // not the calling test.
  static void OpenAnvil() {
    ASSERT_NE(PlaceInFront(119), nullptr);
    PressAddAct();
    Seconds(0.5f);
    ASSERT_TRUE(Shown(Ui().UIWindow.anvil));
  }
  // Picks action slot `slot` with the mouse.
  static void Hold(int slot) { Click(SlotAt(slot).gameObject()); }
};

// No case has iron in the bag, so the paid repair is never offered, while the free one needs only
// a damaged item. The warning colour is strict: 37.5 % has it, exactly 40 % does not. A torch has
// no durability and hides the bar, the percentage and the recipe, yet keeps its picture and name.
TEST_F(Anvil, TheHeldItemShowsItsDurabilityAndWhatCanBeDone) {
  struct Case {
    const char* name;
    dv::Item item;
    const char* percent;  // nullptr: no durability shown
    bool few, repair, free;
  };
  NewGame();
  const Case cases[] = {
      {"full", Worn(kIronSword, 1), "100.0 %", false, false, false},
      {"a quarter", Worn(kIronSword, 0.25f), "25.0 %", true, false, true},
      {"three eighths", Worn(kIronSword, 0.375f), "37.5 %", true, false, true},
      {"at the warning share", Worn(kIronSword, 0.4f), "40.0 %", false, false, true},
      {"a torch", Row(kTorch), nullptr, false, false, false},
      {"an empty slot", dv::Item(), nullptr, false, false, false},
  };
  // The six cases fill action slots 0 to 5, so the loop index below is also the slot to pick.
  // Picking another slot is what makes the open window redraw.
  for (int i = 0; i < 6; ++i) Put(i, cases[i].item);
  OpenAnvil();
  for (int i = 0; i < 6; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Hold(i);
    ASSERT_EQ(Bag().selectActSlotIndex, i);
    const bool empty = c.item.itemID < 0;
    EXPECT_EQ(Shown(Window().itemImage), !empty);
    EXPECT_EQ(Shown(Window().itemText), !empty);
    if (!empty) { EXPECT_EQ(Window().itemText->text, c.item.itemDesc); }
    EXPECT_EQ(Shown(Window().durPer), c.percent != nullptr);
    EXPECT_EQ(Shown(Window().durBar), c.percent != nullptr);
    EXPECT_EQ(Shown(Window().toolTip), c.percent != nullptr);
    if (c.percent) {
      EXPECT_EQ(Window().durPer->text, c.percent);
      EXPECT_EQ(Window().toolTip->text, "Iron 6");
      EXPECT_EQ(Window().durBar->color, c.few ? Bag().fewDurColor : Bag().muchDurColor);
    }
    EXPECT_EQ(CanRepair(), c.repair);
    EXPECT_EQ(CanFree(), c.free);
  }
}

// The sword's repair takes 6 Iron, so 7 leaves 1. At full durability neither repair is offered any
// more, and that holds for the free one although its offer has not been used.
TEST_F(Anvil, TheRepairTakesItsRecipe) {
  NewGame();
  Put(0, Worn(kIronSword, 0.25f));
  Put(9, Stack(kIron, 7));
  OpenAnvil();
  ASSERT_TRUE(CanRepair());
  Click(Window().makingButton);
  EXPECT_FLOAT_EQ(SlotAt(0).item.curDur, SlotAt(0).item.durability);
  EXPECT_EQ(Carried(kIron), 1);
  EXPECT_TRUE(Noted("PlayForceSound anvil"));
  EXPECT_TRUE(Noted("SetActiveObject 30"));
  EXPECT_EQ(Window().durPer->text, "100.0 %");
  EXPECT_FALSE(CanRepair());
  EXPECT_FALSE(CanFree());
}

// One Iron is removed after the window has offered the repair, leaving 5 of the 6 needed. The
// press checks again, refuses, keeps the iron and the sword as they were, and greys the button.
TEST_F(Anvil, ARepairWhoseIngredientsLeftIsRefused) {
  NewGame();
  Put(0, Worn(kIronSword, 0.25f));
  Put(9, Stack(kIron, 6));
  OpenAnvil();
  ASSERT_TRUE(CanRepair());
  Bag().DeleteItems(kIron, 1);
  dv::feedback::ClearRecord();
  Click(Window().makingButton);
  EXPECT_TRUE(Noted("ErrorSound"));
  EXPECT_FLOAT_EQ(SlotAt(0).item.curDur, SlotAt(0).item.durability * 0.25f);
  EXPECT_EQ(Carried(kIron), 5);
  EXPECT_FALSE(CanRepair());
}

// The outcomes differ in two things: whether the sword is repaired and whether the button is still
// live right after. A failed video leaves the offer unused but the button grey until the next
// redraw.
TEST_F(Anvil, TheFreeRepairStopsTimeForItsAdvertisement) {
  struct Case {
    const char* outcome;
    bool repaired, offerShown;
  };
  // A skipped video only starts time again: the offer stays on screen.
  for (const Case c : {Case{"rewarded", true, false}, Case{"failed", false, false}, Case{"skipped", false, true}}) {
    SCOPED_TRACE(c.outcome);
    FreshMachine();
    AdOutcome(c.outcome);
    // A video lasting two seconds leaves a span in which the stopped time and the second click can
    // be observed. The three seconds run later outlast it, and it ends although game time stands
    // still.
    AdSeconds(2);
    // A failure: no network has a video to show.
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting,
                               std::string(c.outcome) == "failed" ? engine::OrderedJson::array()
                                                                  : engine::OrderedJson{0, 1, 2, 3});
    NewGame();
    Put(0, Worn(kIronSword, 0.25f));
    OpenAnvil();
    ASSERT_FALSE(CanRepair()) << "no iron";
    ASSERT_TRUE(CanFree());
    Click(Window().freeButton);
    // With no video to show nothing starts playing, so the checks on a running advertisement apply
    // to the other two outcomes only.
    if (std::string(c.outcome) != "failed") {
      ASSERT_TRUE(dv::OvaroAdsScript::instance->cfPlay);
      EXPECT_EQ(engine::Time::timeScale, 0);
      const uint64_t request = dv::OvaroAdsScript::instance->openRequest();
      Click(Window().freeButton);
      EXPECT_EQ(dv::OvaroAdsScript::instance->openRequest(), request) << "a second request while one plays is ignored";
    }
    Seconds(3);
    EXPECT_FALSE(dv::OvaroAdsScript::instance->cfPlay);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(SlotAt(0).item.curDur == SlotAt(0).item.durability, c.repaired);
    EXPECT_EQ(Ui().anvilFreeAble, !c.repaired) << "only a watched advertisement uses the offer up";
    EXPECT_EQ(CanFree(), c.offerShown);
    if (std::string(c.outcome) == "failed") { EXPECT_TRUE(Noted("ShowMessage 26")); }
    if (!c.repaired) {
      // Picking the same slot again redraws the window. As the offer was not used up and the sword
      // is still damaged, the button must be live again.
      Hold(0);
      EXPECT_TRUE(CanFree()) << "the next refresh offers it again";
    }
  }
}

// The free repair starts a 120 second cool-down. It is followed through 60 seconds with the window
// open, 30 more with it closed, and past its end with it open again.
TEST_F(Anvil, TheCoolDownCountsGameSecondsAndShowsWhenReopened) {
  NewGame();
  Put(0, Worn(kIronSword, 0.25f));
  OpenAnvil();
  Click(Window().freeButton);
  // A few frames are enough here, because the fixture's advertisement takes no time.
  Frames(3);
  ASSERT_FALSE(Ui().anvilFreeAble);
  EXPECT_TRUE(Shown(Window().coolTimeObj));
  EXPECT_EQ(Window().coolTimeText->text, "120");
  // The repair filled the sword up, and a full item is never offered a repair. It is worn down
  // again so that a missing offer can only be due to the cool-down.
  SlotAt(0).item.curDur = 30;
  Hold(0);
  EXPECT_TRUE(CanRepair() == false && CanFree() == false) << "no offer during the cool-down";

  PlaySeconds(60);
  EXPECT_NEAR(Ui().anvilTimeCount, 60, 1);
  // The label drops the fraction, so it is compared with the truncated count and not with a fixed
  // number.
  EXPECT_EQ(Window().coolTimeText->text, std::to_string(static_cast<int>(Ui().anvilTimeCount)));
  // Closed and opened again as the add-action button does it.
  Ui().ShowAnvilWindow();
  PlaySeconds(30);
  EXPECT_FALSE(Shown(Ui().UIWindow.anvil));
  Ui().ShowAnvilWindow();
  Seconds(0.25f);
  ASSERT_TRUE(Shown(Ui().UIWindow.anvil));
  EXPECT_TRUE(Shown(Window().coolTimeObj));
  // 120 minus 60 and 30 leaves about 30: the count went on while the window was closed. The
  // tolerance covers the quarter second spent reopening it.
  EXPECT_NEAR(Ui().anvilTimeCount, 30, 1);
  EXPECT_EQ(Window().coolTimeText->text, std::to_string(static_cast<int>(Ui().anvilTimeCount)));
  EXPECT_NEAR(Window().coolTimeBar->fillAmount(), Ui().anvilTimeCount / 120, 1e-4);

  // About 30 seconds are left, so 32 run past the end. The window must then redraw by itself,
  // without a slot being picked.
  PlaySeconds(32);
  EXPECT_TRUE(Ui().anvilFreeAble);
  EXPECT_FALSE(Shown(Window().coolTimeObj));
  EXPECT_TRUE(CanFree()) << "the end of the cool-down redraws the window";
}

}  // namespace
}  // namespace dvtest
