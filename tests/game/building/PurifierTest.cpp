// The water purifier: pouring dirty water through its window, the purifying over
// game time, the products its clean water makes, its removal and a continued game.
#include <gtest/gtest.h>

#include <string>

#include "game/building/workshops/Purifier.h"
#include "game/building/workshops/PurifierDropEvent.h"
#include "game/building/workshops/PurifierSlot.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/inventory/CraftingFixture.h"

namespace dvtest {
namespace {

// Each accessor looks its object up anew on every call, so none holds a pointer across the new
// games that some tests start in a loop.
class PurifierWindow : public CraftingFixture {
 protected:
  // A container has one id for each state: empty, dirty and clean. Pouring in changes the id of a
  // stack and leaves its count, while making a product turns one empty container into one clean
  // one.
  static constexpr int kPurifier = 49, kBottle = 91, kDirtyBottle = 92, kCleanBottle = 93, kBucket = 94,
                       kDirtyBucket = 95, kCleanBucket = 96;

  static dv::PurifierSystem& Window() { return *Ui().purifierSystem; }
  static dv::PurifierDropEvent& DropArea() {
    return *Part(*Ui().UIWindow.purifier, "DropArea").GetComponent<dv::PurifierDropEvent>();
  }
  static dv::PurifierSlot& Product(int id) {
    // Slots without an item are passed over. A missing product throws, because the function
    // returns a reference and has no empty value to give.
    for (dv::PurifierSlot* slot : Window().outputSlots)
      if (slot->item && slot->item->itemID == id) return *slot;
    throw std::runtime_error("no product " + std::to_string(id));
  }
  static dv::Purifier& Placed() {
    dv::BuildItem* placed = PlaceInFront(kPurifier);
    // Throws where a test would use ASSERT, since gtest's ASSERT macros only work in functions
    // that return void.
    if (!placed) throw std::runtime_error("no purifier placed");
    return *placed->GetComponent<dv::Purifier>();
  }
  static void Open() {
    PressAddAct();
    Seconds(0.1f);
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(Shown(Ui().UIWindow.purifier));
  }
  static bool Steaming(const dv::Purifier& purifier) { return purifier.steamObj && purifier.steamObj->activeSelf(); }
};

TEST_F(PurifierWindow, DirtyWaterPoursInAndTheContainersComeBackToTheirSlot) {
  NewGame();
  dv::Purifier& purifier = Placed();
  Open();
  struct Case {
    const char* name;
    int id, count, units, back;
  };
  // The purifier is shared by the cases, so units is a running total: 3 bottles give 3, 2 buckets
  // of 2 units each make it 3 + 4 = 7, and the refused wood leaves it at 7.
  const Case cases[] = {
      {"three dirty bottles", kDirtyBottle, 3, 3, kBottle},
      {"two dirty buckets", kDirtyBucket, 2, 7, kBucket},
      {"anything else is refused", kWood, 5, 7, kWood},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(9, Stack(c.id, c.count));
    Drag(SlotAt(9), &DropArea());
    EXPECT_EQ(purifier.dirtyWater, c.units);
    EXPECT_EQ(Id(9), c.back);
    EXPECT_EQ(Count(9), c.count);
    EXPECT_FALSE(Bag().draggingItem);
    EXPECT_EQ(Window().dirtyWaterText->text, std::to_string(c.units));
  }
  // Looked for once after the loop, so it shows that the message came up during the cases, not
  // which of them raised it.
  EXPECT_TRUE(Noted("ShowMessage 5"));
  EXPECT_TRUE(purifier.purifying);

  // With no purifier bound nothing is poured, and the water stays in hand's slot.
  Window().EmptyCurPurifier();
  Put(9, Stack(kDirtyBottle, 2));
  // The purifier itself still stands with its 7 units. Only the window has let go of it, so the
  // drop has no target to fill.
  Drag(SlotAt(9), &DropArea());
  EXPECT_EQ(purifier.dirtyWater, 7);
  EXPECT_EQ(Id(9), kDirtyBottle);
  EXPECT_EQ(Count(9), 2);
}

TEST_F(PurifierWindow, AUnitEveryTenSecondsUpToTenAndTheBarFollows) {
  NewGame();
  dv::Purifier& purifier = Placed();
  Put(7, Stack(kBottle, 2));
  // Twelve units are two more than the clean side can hold, so the run must stop by itself with
  // some dirty water left.
  purifier.CheckPurifier(12);
  EXPECT_TRUE(Steaming(purifier));
  // With the opening that makes about 4.2 s of the 10 s unit, so the bar, which shows what is left
  // of the unit, stands near 1 - 0.42 = 0.58.
  Seconds(4);
  Open();
  // The press and its frames add a fifth of a second.
  EXPECT_NEAR(Window().dirtyWaterBar->fillAmount(), 0.6f, 0.025f) << "4 s into the first unit";
  Ui().ShowPurifier();
  // With the 4.2 s already gone this comes to about 101 s, just past the 100 s that ten units
  // need. The twelve dirty units are then down to 2.
  Seconds(97, 0.05f);
  EXPECT_EQ(purifier.cleanWater, 10);
  EXPECT_EQ(purifier.dirtyWater, 2);
  EXPECT_FALSE(purifier.purifying);
  EXPECT_FALSE(Steaming(purifier));
  Open();
  EXPECT_FLOAT_EQ(Window().dirtyWaterBar->fillAmount(), 1) << "full: the next unit waits";
  EXPECT_EQ(Window().cleanWaterText->text, "10");
  EXPECT_EQ(Window().cleanMaxText->text, "/10");
  // There is water for ten bottles, so here the empty bottles set the limit.
  EXPECT_EQ(Product(kCleanBottle).operateAmount, 2) << "two bottles carried";
  // The product has to be picked first; the button then makes one of it, for one bottle and one
  // clean unit.
  Click(Product(kCleanBottle).gameObject());
  Click(Window().makingButton);
  EXPECT_EQ(Carried(kCleanBottle), 1);
  EXPECT_EQ(Carried(kBottle), 1);
  EXPECT_EQ(purifier.cleanWater, 9);
  EXPECT_TRUE(purifier.purifying) << "room again: the waiting water goes on";
  EXPECT_TRUE(Steaming(purifier));
  // Ten seconds bring the clean water back to 10. The other eleven would be enough for a second
  // unit, so the one still dirty shows that the full side stops the work.
  Seconds(21, 0.05f);
  EXPECT_EQ(purifier.cleanWater, 10);
  EXPECT_EQ(purifier.dirtyWater, 1);
}

TEST_F(PurifierWindow, ProductsAreCountedFromTheCleanWaterAndTheContainers) {
  struct Case {
    const char* name;
    int clean, buckets, bottles, bucketCount, bottleCount;
  };
  // A bucket takes 2 units and a bottle 1, and each product is counted as if it had all the water:
  // 3 clean units allow 3 / 2 = 1 bucket and, separately, 3 bottles.
  const Case cases[] = {
      {"3 clean, 2 buckets, 5 bottles", 3, 2, 5, 1, 3},
      {"10 clean and no bottle", 10, 1, 0, 1, 0},
      {"no clean water", 0, 2, 5, 0, 0},
  };
  NewGame();
  dv::Purifier& purifier = Placed();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    purifier.cleanWater = c.clean;
    Put(7, c.buckets ? Stack(kBucket, c.buckets) : dv::Item());
    Put(8, c.bottles ? Stack(kBottle, c.bottles) : dv::Item());
    // The water is written straight into the purifier, so the page must be worked out again before
    // its counts are read.
    Window().ResetShowPage();
    EXPECT_EQ(Product(kCleanBucket).operateAmount, c.bucketCount);
    EXPECT_EQ(Product(kCleanBottle).operateAmount, c.bottleCount);
    EXPECT_EQ(Shown(Product(kCleanBottle).blackImg), c.bottleCount == 0);
  }
  // A count gone stale takes no water the purifier does not hold.
  purifier.cleanWater = 2;
  Put(7, Stack(kBucket, 1));
  Window().ResetShowPage();
  Click(Product(kCleanBucket).gameObject());
  ASSERT_TRUE(Shown(Window().makingButton));
  // The page is left as it was drawn, still offering a bucket for 2 units. Making must therefore
  // look at the water itself, and a refusal must keep the empty bucket too.
  purifier.cleanWater = 1;
  Click(Window().makingButton);
  EXPECT_EQ(purifier.cleanWater, 1);
  EXPECT_EQ(Carried(kCleanBucket), 0);
  EXPECT_EQ(Carried(kBucket), 1);
}

TEST_F(PurifierWindow, RemovalBurstsTheWaterItHeldAndClosesItsWindow) {
  struct Case {
    const char* name;
    int dirty, clean;
    bool burst;
  };
  // Water of either kind is enough for a burst; only a purifier with none goes quietly.
  for (const Case c : {Case{"one clean unit", 0, 1, true}, Case{"empty", 0, 0, false}, Case{"dirty only", 3, 0, true}}) {
    SCOPED_TRACE(c.name);
    NewGame();
    dv::Purifier& purifier = Placed();
    purifier.ForceSetValue(c.dirty, c.clean);
    Open();
    // Cleared after the opening, so that the notes read below can only come from the removal. The
    // empty case needs this most, as it expects no note.
    dv::feedback::ClearRecord();
    ASSERT_TRUE(Builder().OffBuildObject(purifier.GetComponent<dv::BuildItem>()->buildIndex));
    Seconds(0.5f);
    EXPECT_EQ(Noted("SetActiveObject 18"), c.burst);
    EXPECT_EQ(Noted("Play3DSound waterBurst"), c.burst);
    EXPECT_FALSE(Shown(Ui().UIWindow.purifier));
    EXPECT_FALSE(Window().curPurifier);
    EXPECT_FALSE(purifier.inUse);
    EXPECT_FALSE(Steaming(purifier));
    // Taken again from the pool it starts empty.
    Builder().OnBuildObject(Row(kPurifier), purifier.transform().position());
    // The old reference being active again shows that the builder reused this very object, so the
    // water left in it would have come back too.
    EXPECT_TRUE(purifier.gameObject().activeSelf());
    EXPECT_EQ(purifier.dirtyWater + purifier.cleanWater, 0);
    EXPECT_FALSE(purifier.purifying);
  }
  // The scene ends with a purifier in use: its removal finds the window gone.
  dv::Purifier& open = Placed();
  open.ForceSetValue(2, 1);
  Open();
  // No expectation follows: the check is that the change of run gets through while the window is
  // still bound to a purifier.
  NewRun();
}

TEST_F(PurifierWindow, AContinuedPurifierStartsAWholeUnit) {
  struct Case {
    int dirty, clean;
    bool purifying;
  };
  // A full clean side keeps the dirty water waiting, room for more starts the purifying on load,
  // and negative saved amounts are read as 0.
  for (const Case c : {Case{5, 10, false}, Case{5, 2, true}, Case{-4, -3, false}}) {
    SCOPED_TRACE(std::to_string(c.dirty) + " dirty, " + std::to_string(c.clean) + " clean");
    FreshMachine();
    dv::SaveData& slot = SavedSlot(Slot(0), 2, 100);
    // The last two values of the saved structure are its dirty and clean water. They must be in
    // the slot before the game is continued from it.
    slot.buildObjs.emplace_back(kPurifier, engine::Vector3(3, 0, 3), 600.0f, c.dirty, c.clean);
    Handover(1, 0);
    Play(0);
    const dv::Purifier& purifier = *Builder().ScriptAt(0)->GetComponent<dv::Purifier>();
    EXPECT_EQ(purifier.purifying, c.purifying);
    EXPECT_EQ(purifier.dirtyWater, std::max(c.dirty, 0));
    EXPECT_EQ(purifier.cleanWater, std::max(c.clean, 0));
    if (!c.purifying && c.dirty > 0) {
      // A waiting purifier has no unit under way, so its count stands at a whole unit.
      EXPECT_FLOAT_EQ(purifier.purifyCount, 1) << "the window will show the dirty bar full";
    }
  }
}

}  // namespace
}  // namespace dvtest
