// The interface manager: the window table, the add-action button, the counters,
// the bank's day, the anvil's cool-down, the key, the save; the window widgets.
#include <gtest/gtest.h>

#include "game/building/BuildMngr.h"
#include "game/building/HomeSystem.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/core/MapMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/interface/CoinIcon.h"
#include "game/interface/WindowOnOff.h"
#include "game/inventory/crafting/AnvilWindow.h"
#include "game/inventory/crafting/UpgradeWindow.h"
#include "game/inventory/InventoryFixture.h"
#include "game/world/BossTimer.h"
#include "game/world/CaveMngr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace dvtest {
namespace {

using W = dv::UIMngr::WindowState;

// Shared helpers for the interface tests. A window that is closing is still active until its
// animation ends, so Open and Closing ask the window's WindowOnOff as well as its active flag. The
// rectangle helpers compare what lies where on the screen.
class WindowFrame : public InventoryFixture {
 protected:
  // An empty reference counts as not open. The window must carry a WindowOnOff, because its result
  // is used without a check.
  static bool Open(const engine::Ref<engine::GameObject>& window) {
    const engine::GameObject* object = window.Get();
    return object && object->activeSelf() && !object->GetComponent<dv::WindowOnOff>()->closing();
  }
  // Unlike Open, this needs a live window, since the reference is used directly.
  static bool Closing(const engine::Ref<engine::GameObject>& window) {
    return window->activeSelf() && window->GetComponent<dv::WindowOnOff>()->closing();
  }
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: one from 0
  // to 10 and one from 10 to 20 lie clear of each other.
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  static engine::Rect RectOf(const engine::GameObject& object) {
    // The cast is unchecked, so this may only be given objects whose transform is a RectTransform.
    return static_cast<const engine::RectTransform&>(object.transform()).worldRect();
  }
  // What must stay in sight: the gauges with their danger marks and the armour warnings.
  static std::vector<const engine::GameObject*> KeptInSight() {
    const engine::GameObject& gauges = *engine::FindWithTag("StatebarGauge");
    std::vector<const engine::GameObject*> kept = {&gauges, Ui().durChestIcon.Get(), Ui().durShoesIcon.Get()};
    // The true also takes in inactive images, so danger marks that are not showing at the moment
    // keep their place free too.
    for (const engine::Image* image : gauges.GetComponentsInChildren<engine::Image>(true))
      if (image->gameObject().name() == "DangerIcon") kept.push_back(&image->gameObject());
    return kept;
  }
};

TEST_F(WindowFrame, WindowsOpenCloseAndReplaceEachOtherAsTheTableSays) {
  NewGame();
  dv::UIMngr& ui = Ui();
  const auto& w = ui.UIWindow;
  ui.ShowInventory();
  Frames(2);
  EXPECT_EQ(ui.windowState, W::Inventory);
  EXPECT_TRUE(Open(w.inventory) && Open(w.character) && Open(w.basicCraft));

  ui.ShowCrafting();
  EXPECT_EQ(ui.windowState, W::Craft);
  // Checked before a frame has run, so the character window cannot have gone through a closing
  // animation.
  EXPECT_FALSE(w.character->activeSelf()) << "closed at once for a window with the bag";
  EXPECT_FALSE(w.basicCraft->activeSelf());
  EXPECT_TRUE(Open(w.craft) && Open(w.inventory));
  Frames(2);

  ui.ShowBank();
  EXPECT_EQ(ui.windowState, W::Bank);
  // From craft to bank the old window animates out while the new one is already open. Half a
  // second is enough for the closing clip to end and hide it.
  EXPECT_TRUE(Closing(w.craft)) << "closed with its animation";
  EXPECT_TRUE(Open(w.bank));
  Seconds(0.5f);
  EXPECT_FALSE(w.craft->activeSelf()) << "the closing clip's event hid it";
  EXPECT_FALSE(w.inventory->activeSelf());

  // Asking for the window that is already open closes it and sets the state back to None.
  ui.ShowBank();
  EXPECT_EQ(ui.windowState, W::None);
  EXPECT_FALSE(ui.openedWindow);
  Seconds(0.5f);
  EXPECT_FALSE(w.bank->activeSelf());

  // These three windows have no state of their own: windowState stays None while openedWindow is
  // true. Code that asks whether something is open must therefore look at openedWindow.
  for (auto [show, window] : {std::pair{&dv::UIMngr::ShowUpgradeWindow, &w.upgradeBuild},
                               std::pair{&dv::UIMngr::ShowAnvilWindow, &w.anvil},
                               std::pair{&dv::UIMngr::ShowHomeWindow, &w.settingHome}}) {
    (ui.*show)();
    EXPECT_EQ(ui.windowState, W::None);
    EXPECT_TRUE(ui.openedWindow);
    EXPECT_TRUE(Open(*window));
    Frames(2);
  }
  ui.CloseAll(true);
  EXPECT_FALSE(ui.openedWindow);
  EXPECT_TRUE(Closing(w.settingHome));
  EXPECT_FALSE(ui.renewOpenedWindow);
}

// Each set of windows that opens together, on screens of the desktop's shapes: its
// windows lie clear of each other, of the gauges with their danger marks and of
// the armour warnings.
TEST_F(WindowFrame, OpenWindowsLeaveEachOtherAndTheGaugesInSight) {
  NewGame();
  dv::UIMngr& ui = Ui();
  const auto& w = ui.UIWindow;
  // Stands in for the building at the player. The add-action button is given this object together
  // with the id of each case.
  engine::GameObject* structure = engine::GameObject::Create("Structure");
  struct Case {
    const char* name;
    int structureId;  // the one the add-action button stands for, or -1
    void (dv::UIMngr::*show)();
    std::vector<const engine::Ref<engine::GameObject>*> windows;
  };
  const Case cases[] = {
      {"bag", -1, &dv::UIMngr::ShowInventory, {&w.inventory, &w.character, &w.basicCraft}},
      {"worktable", 47, &dv::UIMngr::ShowCrafting, {&w.craft, &w.inventory}},
      {"factory", 51, &dv::UIMngr::ShowFactory, {&w.factory, &w.inventory}},
      {"laboratory", 53, &dv::UIMngr::ShowLaboratory, {&w.laboratory, &w.inventory}},
      {"purifier", 49, &dv::UIMngr::ShowPurifier, {&w.purifier, &w.inventory}},
      {"chest", 48, &dv::UIMngr::ShowStorage, {&w.storage, &w.inventory}},
  };
  const std::vector<const engine::GameObject*> kept = KeptInSight();
  // Three fixed objects, the gauges and the two armour warnings, plus five danger marks. A renamed
  // mark would otherwise drop out of the checks unnoticed.
  ASSERT_EQ(kept.size(), 8u);
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
    engine::Screen::SetSize(width, height);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + " x " + std::to_string(height));
      // Set before the window is shown, because the chest window, for one, opens only with a
      // structure at hand. The bag needs none and has -1.
      if (c.structureId >= 0) ui.ShowButtonAddAct(c.structureId, structure);
      (ui.*c.show)();
      Seconds(1);  // the opening clips have run
      std::vector<engine::Rect> open;
      for (const auto* window : c.windows) {
        // Stops here if a window did not open, since the rectangle of a closed one would prove
        // nothing.
        ASSERT_TRUE(Open(*window)) << (*window)->name();
        open.push_back(RectOf(*window->Get()));
      }
      for (size_t i = 0; i < open.size(); ++i) {
        const std::string name = (*c.windows[i])->name();
        for (const engine::GameObject* sight : kept)
          EXPECT_FALSE(Overlap(open[i], RectOf(*sight))) << name << " over " << sight->name();
        // Starting at i + 1 compares each pair once and leaves out a window against itself.
        for (size_t j = i + 1; j < open.size(); ++j)
          EXPECT_FALSE(Overlap(open[i], open[j])) << name << " over " << (*c.windows[j])->name();
      }
      ui.CloseAll(true);
      // Lets the closing clips end, so that the next case does not begin with windows still on
      // their way out.
      Seconds(1);
    }
  }
}

// The cave's mark and the home button lie clear of the gauges with their danger
// marks, of the armour warnings and of each other.
TEST_F(WindowFrame, TheCaveMarkAndTheHomeButtonLieClearOfTheGauges) {
  NewGame();
  // The true includes inactive objects, so the managers are found whether or not they are active
  // at this point.
  const auto* caveMngr = engine::World::Get().FindObjectOfType<dv::CaveMngr>(true);
  const auto* homeSystem = engine::World::Get().FindObjectOfType<dv::HomeSystem>(true);
  ASSERT_TRUE(caveMngr && caveMngr->caveIconBack && homeSystem && homeSystem->homeButton);
  const engine::GameObject* cave = &caveMngr->caveIconBack->gameObject();
  const engine::GameObject* home = homeSystem->homeButton.Get();
  for (const engine::GameObject* shown : {cave, home}) {
    for (const engine::GameObject* sight : KeptInSight())
      EXPECT_FALSE(Overlap(RectOf(*shown), RectOf(*sight))) << shown->name() << " over " << sight->name();
  }
  // The loop above compares each of the two with the gauges and warnings only, so the pair needs
  // its own check.
  EXPECT_FALSE(Overlap(RectOf(*cave), RectOf(*home)));
}

TEST_F(WindowFrame, AWindowShownWhileItClosesStaysOpen) {
  NewGame();
  dv::UIMngr& ui = Ui();
  ui.ShowBank();
  Frames(2);
  ui.ShowBank();
  ASSERT_TRUE(Closing(ui.UIWindow.bank));
  // The third call comes while the closing clip still runs. The wait after it is as long as the
  // one that hides a closing bank elsewhere, so a leftover closing event would show up here.
  ui.ShowBank();
  Seconds(0.5f);
  EXPECT_TRUE(Open(ui.UIWindow.bank));
  EXPECT_EQ(ui.windowState, W::Bank);
}

TEST_F(WindowFrame, TheFirstShowingSetsNoOnAndEveryLaterOneDoes) {
  NewGame();
  engine::GameObject& bank = *Ui().UIWindow.bank;
  dv::WindowOnOff& animation = *bank.GetComponent<dv::WindowOnOff>();
  Ui().ShowBank();
  // Between ShowBank and the first frame the window is active but not yet set up, so firstSet is
  // still false.
  EXPECT_FALSE(animation.firstSet) << "set up only before its first frame";
  Frames(1);
  EXPECT_TRUE(animation.firstSet);
  // The first showing appears without the opening animation. The second one, further down, plays
  // it and starts from a scale below 1.
  EXPECT_FALSE(animation.animator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
  Ui().CloseAll(false);
  Ui().ShowBank();
  Frames(1);
  EXPECT_TRUE(animation.animator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
  EXPECT_LT(bank.transform().localScale().x, 1) << "the scale follows the opening";
}

TEST_F(WindowFrame, MovingClosesTheWindowAndPlayGoesOn) {
  NewGame();
  Ui().ShowInventory();
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale, 1);
  Ui().CloseAll(true);
  EXPECT_EQ(Ui().windowState, W::None);
  EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(WindowFrame, TheChestWindowFollowsTheChestAtThePlayer) {
  NewGame();
  dv::UIMngr& ui = Ui();
  ui.ShowStorage();
  EXPECT_FALSE(ui.openedWindow) << "no chest at the player, nothing to open";
  engine::GameObject* a = engine::GameObject::Create("ChestA");
  engine::GameObject* b = engine::GameObject::Create("ChestB");
  // From here the button stands for a structure with the chest's id 48, and ShowStorage has
  // something to open.
  ui.ShowButtonAddAct(48, a);
  ui.ShowStorage();
  EXPECT_EQ(ui.windowState, W::Storage);
  EXPECT_EQ(ui.storageSystem->curStorageObj.Get(), a);
  ui.ShowButtonAddAct(48, b);
  // With the window open, a different chest at the player switches its contents. Only a call for
  // the same chest, as the next one is, closes it.
  ui.ShowStorage();
  EXPECT_EQ(ui.windowState, W::Storage) << "switched, not closed";
  EXPECT_EQ(ui.storageSystem->curStorageObj.Get(), b);
  ui.ShowStorage();
  EXPECT_EQ(ui.windowState, W::None);
  ui.ShowStorage();
  // Closing is tied to the chest being shown: b is on display, so the call for a changes nothing
  // and the call for b closes the window.
  ui.CloseStorage(a);
  EXPECT_EQ(ui.windowState, W::Storage) << "another chest's removal";
  ui.CloseStorage(b);
  EXPECT_EQ(ui.windowState, W::None);
}

TEST_F(WindowFrame, TheAddActionButtonAndItsDoorButton) {
  NewGame();
  dv::UIMngr& ui = Ui();
  engine::GameObject* first = engine::GameObject::Create("S1");
  engine::GameObject* second = engine::GameObject::Create("S2");
  struct Case {
    int id;
    bool door;
  };
  // The ids sit on both sides of the limits: 54 and 59 have a door button while 53 and 60 do not,
  // and 141 and 143 have one while 140 and 144 do not.
  for (const Case c : {Case{54, true}, Case{59, true}, Case{141, true}, Case{143, true}, Case{53, false},
                       Case{60, false}, Case{140, false}, Case{144, false}}) {
    SCOPED_TRACE(c.id);
    ui.ShowButtonAddAct(c.id, first);
    EXPECT_EQ(ui.nearStructureID, c.id);
    EXPECT_EQ(ui.subAddActButton->activeSelf(), c.door);
  }
  ui.ShowButtonAddAct(144, second);
  EXPECT_EQ(ui.nearStructureGO.Get(), second) << "the same id on another object retargets";
  EXPECT_TRUE(ui.ReturnSameIDNearOBJ(144));
  EXPECT_TRUE(ui.ReturnSameNearOBJ(second));
  // Hiding forgets the object but keeps the id, so an id alone does not mean that a structure is
  // at hand.
  ui.HideButtonAddAct();
  EXPECT_FALSE(ui.addActButton->activeSelf());
  EXPECT_FALSE(ui.nearStructureGO.Get());
  EXPECT_EQ(ui.nearStructureID, 144) << "the id stays";

  // The range sphere: only for an item with a range, and only with a structure at hand.
  ui.ShowRangeSphere();
  EXPECT_FALSE(ui.rangeSphereObj->activeSelf());
  const float range = DV().database->items.at(46).itemRange;
  // The range comes from the item table. If it were 0, the sphere would rightly stay hidden and
  // the checks below would mean nothing.
  ASSERT_GT(range, 0);
  ui.ShowButtonAddAct(46, first);
  ui.ShowRangeSphere();
  EXPECT_TRUE(ui.rangeSphereObj->activeSelf());
  // The scale is a diameter, hence twice the range.
  EXPECT_FLOAT_EQ(ui.rangeSphereObj->transform().localScale().x, range * 2);
}

TEST_F(WindowFrame, SixCoinPickupsCreditEveryCoinOnce) {
  NewGame();
  dv::UIMngr& ui = Ui();
  const int before = Game().secretCoin.GetInt();
  // Pickups of 10 to 60 coins, 210 in all. There are five icons, so the sixth pickup takes back
  // the first one, whose 10 coins have to be credited before its amount is overwritten.
  for (int i = 1; i <= 6; ++i) ui.ShowCoinIcon(i * 10);
  EXPECT_EQ(Game().secretCoin.GetInt(), before + 10) << "the sixth reused the first icon and credited it";
  Seconds(2);
  EXPECT_EQ(Game().secretCoin.GetInt(), before + 210);

  // Money still flying when the game is left is credited first.
  ui.ShowCoinIcon(7);
  ui.ShowRubyIcon(2);
  // Read after the ruby icon was started, so the two flying rubies are not yet in the count.
  const int rubies = Game().secretRuby.GetInt();
  ui.CreditFlyingCoins();
  // The 210 from before plus the 7 still in flight make 217.
  EXPECT_EQ(Game().secretCoin.GetInt(), before + 217);
  EXPECT_EQ(Game().secretRuby.GetInt(), rubies + 2);
  Seconds(2);
  EXPECT_EQ(Game().secretCoin.GetInt(), before + 217) << "and not again on arrival";
}

TEST_F(WindowFrame, TheBankDayInANormalAndACustomGame) {
  NewGame();
  dv::UIMngr& ui = Ui();
  ASSERT_EQ(ui.bankLimitAmount, 15);
  // 14 steps stay below the limit of 15 and leave the state at 0. The 15th reaches the limit and
  // moves it to 2.
  for (int i = 0; i < 14; ++i) ui.UpdateBankLimitAmount();
  EXPECT_EQ(ui.bankLimitType, 0);
  ui.UpdateBankLimitAmount();
  EXPECT_EQ(ui.bankLimitType, 2);
  // Reopening sets the amount back to 0, moves to state 1 and uses up cfAble. The next 15 steps
  // therefore end in state 3 and not in 2.
  ui.CFOpenBank();
  EXPECT_EQ(ui.bankCurAmount, 0);
  EXPECT_EQ(ui.bankLimitType, 1);
  EXPECT_FALSE(ui.cfAble);
  for (int i = 0; i < 15; ++i) ui.UpdateBankLimitAmount();
  EXPECT_EQ(ui.bankLimitType, 3);
  // The morning only resets banks that are closed, so the flag is cleared by hand first. With it
  // set, the second MorningOpenBank leaves state 1 alone.
  dv::BuildMngr::instance->bankOpen = false;
  ui.MorningOpenBank();
  EXPECT_EQ(ui.bankLimitType, 0);
  EXPECT_TRUE(ui.cfAble);
  EXPECT_TRUE(dv::BuildMngr::instance->bankOpen);
  ui.bankLimitType = 1;
  ui.MorningOpenBank();
  EXPECT_EQ(ui.bankLimitType, 1) << "open banks keep their state";
  ui.UpdateBankLimitAmount();
  EXPECT_EQ(ui.bankLimitType, 0);

  // In a custom game the reopening does not use up cfAble, and the state comes back as 0 and not
  // as 1.
  Game().defaultGame = false;
  ui.CFOpenBank();
  EXPECT_EQ(ui.bankLimitType, 0);
  EXPECT_TRUE(ui.cfAble);
}

TEST_F(WindowFrame, TheSavedShareReadsBackAndBadValuesGetDefaults) {
  NewGame();
  dv::UIMngr& ui = Ui();
  ui.bankLimitType = 2;
  ui.bankCurAmount = 9;
  ui.ShowBossTimer(true);
  ui.bossTimer->curTime = 123;
  ASSERT_TRUE(ui.SaveAll());
  // A copy, so that the saves made by the later runs do not change what they are compared with.
  const dv::SaveData written = *Game().REFSaveData;
  EXPECT_EQ(written.bankLimitType, 2);
  EXPECT_FLOAT_EQ(written.timeRemaining, 123);

  struct Case {
    const char* name;
    int type;
    float time;
    int expectType;
    bool cfAble;
    float expectTime;
  };
  // States 1 and 3 load with cfAble false, state 2 with true. The unknown state 7 falls back to 0
  // with cfAble true, and a time that is not a number becomes 0.
  const Case cases[] = {
      {"as written", 2, 123, 2, true, 123},
      {"state 1", 1, 10, 1, false, 10},
      {"a state the bank does not have", 7, 10, 0, true, 10},
      {"a time that is not a number", 3, std::numeric_limits<float>::quiet_NaN(), 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    dv::SaveData& slot = Slot(0);
    slot = written;
    SavedSlot(slot, 2, 300);
    // The case's values go in after SavedSlot has prepared the slot, and before Handover and Play,
    // which bring the game up from it.
    slot.bankLimitType = c.type;
    slot.timeRemaining = c.time;
    slot.calledBoss = true;
    Handover(1, 0, 0);
    Play(0);
    EXPECT_EQ(Ui().bankLimitType, c.expectType);
    EXPECT_EQ(Ui().cfAble, c.cfAble);
    EXPECT_EQ(Ui().bankCurAmount, 9);
    // The timer may already have counted for a moment after loading, so about one second of
    // difference is allowed.
    EXPECT_NEAR(Ui().bossTimer->curTime, c.expectTime, 1.01f);
    EXPECT_TRUE(Ui().anvilFreeAble) << "the cool-down is not saved";
    ASSERT_TRUE(Ui().SaveAll());
    if (c.type == 2) {
      EXPECT_EQ(Game().REFSaveData->bankLimitType, written.bankLimitType);
      EXPECT_EQ(Game().REFSaveData->bankCurAmount, written.bankCurAmount);
    }
  }
}

TEST_F(WindowFrame, TheAnvilCoolDownCountsDownInGameSeconds) {
  NewGame();
  dv::UIMngr& ui = Ui();
  ui.ShowAnvilWindow();
  Frames(1);
  ui.CallAnvilCoolTime();
  EXPECT_FALSE(ui.anvilFreeAble);
  EXPECT_EQ(ui.anvilWindow->coolTimeText->text, "120");
  // The waits add up to 1.01, 119.01 and 120.03 s. At the second the cool-down is just short of
  // its 120 s, at the third just past it.
  Seconds(1.01f);
  EXPECT_EQ(ui.anvilWindow->coolTimeText->text, "119");
  Seconds(118);
  EXPECT_FALSE(ui.anvilFreeAble);
  Seconds(1.02f);
  EXPECT_EQ(ui.anvilWindow->coolTimeText->text, "0");
  EXPECT_TRUE(ui.anvilFreeAble);
  EXPECT_FALSE(ui.anvilWindow->coolTimeObj->activeSelf());
}

TEST_F(WindowFrame, TheKeyUnlocksTheNextLevelOnceAndReportsItsAchievementAlways) {
  NewGame();
  dv::UIMngr& ui = Ui();
  ASSERT_NE(ui.unlockLevelImage, nullptr);
  ASSERT_NE(DV().mapMngr, nullptr);
  EXPECT_EQ(ui.unlockLevelImage->sprite, DV().mapMngr->getLevelImage) << "the level's own picture";
  EXPECT_TRUE(ui.ShowGetKeyWindow());
  EXPECT_TRUE(ui.UIWindow.getKeyWindow->activeSelf());
  // The default 0 stands for locked, so a key that was never stored cannot pass as unlocked.
  EXPECT_EQ(dv::SecretPlayerPrefs::GetString("BGLocked1", "0"), "1");
  Seconds(2.5f);
  EXPECT_FALSE(ui.UIWindow.getKeyWindow->activeSelf());
  // The result tells whether this call unlocked the level: true the first time, false once a 1 is
  // stored.
  EXPECT_FALSE(ui.ShowGetKeyWindow());
  dv::SecretPlayerPrefs::SetString("BGLocked1", "x");
  EXPECT_TRUE(ui.ShowGetKeyWindow()) << "an unreadable value counts as locked";
}

TEST_F(WindowFrame, TheBossPetWindowShowsTheBossPetsPictureAndNothingForAnotherPet) {
  NewGame();
  dv::UIMngr& ui = Ui();
  ASSERT_EQ(ui.bossPetSprites.size(), 4u);
  // 44 and 49 lie directly beside the boss pets 45 to 48, and -1 is outside them as well.
  for (const int pet : {-1, 44, 49}) {
    Game().finalOpenPetID = pet;
    ui.ShowGetBossPetWindow();
    EXPECT_FALSE(ui.getBossPetWindow->activeSelf()) << "pet " << pet;
  }
  for (int k = 0; k < 4; ++k) {
    Game().finalOpenPetID = 45 + k;
    ui.ShowGetBossPetWindow();
    EXPECT_TRUE(ui.getBossPetWindow->activeSelf());
    EXPECT_TRUE(ui.getKeyEffect->activeSelf());
    // The picture's index is the pet's id minus 45, so pet 47 gets picture 2. The order of the
    // pictures must follow the ids.
    EXPECT_EQ(ui.bossPetImage->sprite, ui.bossPetSprites[static_cast<size_t>(k)]);
    // Closing has to hide the effect along with the window. It also gives the next pet a hidden
    // window to start from.
    ui.CloseGetBossPetWindow();
    EXPECT_FALSE(ui.getBossPetWindow->activeSelf());
    EXPECT_FALSE(ui.getKeyEffect->activeSelf());
  }
}

}  // namespace
}  // namespace dvtest
