// The recipe rules and the hand-craft, craft and factory windows, pressed with the mouse.
#include <gtest/gtest.h>

#include "game/inventory/crafting/BasicCraftSystem.h"
#include "game/inventory/crafting/ConfirmCraft.h"
#include "game/inventory/crafting/CraftSystem.h"
#include "game/inventory/crafting/FactorySystem.h"
#include "game/inventory/CraftingFixture.h"

namespace dvtest {
namespace {

// Each helper looks its window up again through the UI singleton instead of caching it, so a test
// can call it before and after a window opens or closes. The checker alone is found by tag, as a
// component on the object tagged "Inventory".
class RecipeWindows : public CraftingFixture {
 protected:
  static dv::BasicCraftSystem& Hand() { return *Ui().basicCraftSystem; }
  static dv::CraftSystem& Table() { return *Ui().craftSystem; }
  static dv::FactorySystem& Factory() { return *Ui().factorySystem; }
  static dv::ConfirmCraft& Check() { return *engine::OnTagged<dv::ConfirmCraft>("Inventory"); }
  static std::string PageNumber() { return Table().pageNumber->text; }
  static bool Darkened(const dv::RecipeSlot& slot) { return Shown(slot.blackImg); }
  // A recipe window has two stacked buttons, a live one and a greyed one. Checking both makes a
  // state where the two are shown together, or neither is, count as not craftable.
  static bool CanMake(const dv::RecipeWindow& window) { return Shown(window.makingButton) && !Shown(window.notMakingButton); }
  // Writes the row straight into the worn slot, so no bag slot is touched and no click is needed.
  // Slot 0 is the chest piece in these tests.
  static void Wear(int slot, int id) { Equipment().characterSlots[static_cast<size_t>(slot)]->ForceSetSlot(Row(id)); }
};

// The game is started once and the cases share it, so each round must first undo the one before.
// The slot's count, its darkening, its label and the separate checker are then compared for the
// same carried items, because they must agree on whether the product can be made.
TEST_F(RecipeWindows, CountsFollowTheCarriedItemsOnAFreshTallyPerSlot) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> slots;  // id and count, slot 7 on
    int worn;                                // the worn chest piece, -1 none
    int page, product, count;
  };
  // The count is the smallest whole number of recipes that the ingredients cover. A Wood Sword
  // takes 5 Wood, so 7 gives 1, 10 gives 2 and 4 gives 0. A silver chest piece takes 2 Leather, 5
  // Silver and one iron chest piece: 4 Leather and 10 Silver would do for 2, but a single worn
  // piece limits it to 1, and a second one in the bag raises it to 2.
  const Case cases[] = {
      {"7 Wood, Wood Sword", {{kWood, 7}}, -1, 1, kWoodSword, 1},
      {"10 Wood, Wood Sword", {{kWood, 10}}, -1, 1, kWoodSword, 2},
      {"4 Wood, Wood Sword", {{kWood, 4}}, -1, 1, kWoodSword, 0},
      {"two stacks count as their sum", {{kWood, 6}, {kStone, 1}, {kWood, 4}}, -1, 1, kWoodSword, 2},
      {"5 Leather 12 Iron, Iron Chestplate", {{kLeather, 5}, {kIron, 12}}, -1, 1, kIronChest, 2},
      {"a missing ingredient", {{kIron, 12}}, -1, 1, kIronChest, 0},
      {"a worn piece counts", {{kLeather, 4}, {kSilver, 10}}, kIronChest, 2, kSilverChest, 1},
      {"worn and bagged pieces", {{kLeather, 4}, {kSilver, 10}, {kIronChest, 1}}, kIronChest, 2, kSilverChest, 2},
  };
  NewGame();
  Ui().ShowCrafting();
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the bag and then the worn chest slot. A leftover stack or piece from the previous
    // case would add to this case's sum.
    for (int i = 0; i < dv::Inventory::kSlotCount; ++i) Bag().DeleteItem(i);
    Equipment().CallDeleteItem(0);
    for (size_t i = 0; i < c.slots.size(); ++i) Put(7 + static_cast<int>(i), Stack(c.slots[i].first, c.slots[i].second));
    if (c.worn >= 0) Wear(0, c.worn);
    // The page is set directly, without the arrows, and ResetShowPage then recounts its slots
    // against the items just placed.
    Table().curPageIndex = c.page;
    Table().ResetShowPage();
    const dv::RecipeSlot& slot = ProductSlot(Table(), c.product);
    EXPECT_EQ(slot.operateAmount, c.count);
    EXPECT_EQ(slot.operateCrafting, c.count > 0);
    EXPECT_EQ(Darkened(slot), c.count == 0);
    // The label is compared only for a positive count; at zero the darkening is what the test
    // relies on.
    if (c.count > 0) { EXPECT_EQ(slot.operAmountText->text, std::to_string(c.count)); }
    EXPECT_EQ(Check().ConfirmCrafting(c.product), c.count > 0);
  }
}

// The queries must answer "no" for items outside the recipe lists, and an index of -1 from the
// repair lookup must itself be refused when passed on to the repair check.
TEST_F(RecipeWindows, TheCheckerRefusesWhatHasNoRecipe) {
  NewGame();
  Put(7, Stack(kWood, 50));
  EXPECT_FALSE(Check().ConfirmCrafting(kWood)) << "no recipe makes Wood: passing would make it from nothing";
  EXPECT_TRUE(Check().ConfirmCrafting(kWoodSword));
  EXPECT_EQ(Check().RepairIndexCheck(kTorch), -1);
  EXPECT_FALSE(Check().RepairConfirmCrafting(-1));
  EXPECT_GE(Check().RepairIndexCheck(kIronSword), 0);
  // Taking the ingredients of an item without a recipe must be a no-op, so the 50 Wood stay.
  Check().DeletInventoryItem(kWood);
  EXPECT_EQ(Carried(kWood), 50);
}

// A torch takes 2 Wood and 2 Coal. With 5 Wood in two stacks and 4 Coal the count starts at 2, and
// two presses bring it to 0 with 1 Wood left over.
TEST_F(RecipeWindows, TheHandCraftPanelMakesUntilTheLastUnitAndKeepsTheSelection) {
  NewGame();
  Put(9, Stack(kWood, 3));
  Put(16, Stack(kWood, 2));
  Put(17, Stack(kCoal, 4));
  ClickNamed("Btn_Inventory");
  Seconds(0.5f);
  ASSERT_TRUE(Shown(Ui().UIWindow.basicCraft));
  // This is a reference to the live slot, so the later reads of operateAmount see the recount
  // after each press.
  const dv::RecipeSlot& torch = ProductSlot(Hand(), kTorch);
  EXPECT_EQ(torch.operateAmount, 2);
  EXPECT_FALSE(Shown(Hand().makingButton)) << "nothing selected yet";

  Click(torch.gameObject());
  EXPECT_TRUE(Hand().selectingItem);
  EXPECT_EQ(Hand().tooltipNameText->text, "Torch");
  EXPECT_EQ(Hand().tooltipText->text, "Wood 2, Coal 2");
  EXPECT_TRUE(Noted("SelectSlotSound"));
  ASSERT_TRUE(CanMake(Hand()));

  Click(Hand().makingButton);
  EXPECT_EQ(Carried(kTorch), 1);
  EXPECT_TRUE(Noted("ButtonDownSound"));
  // Ingredients are taken from the highest slot down: the 2 Wood in slot 16 pay for the first
  // torch and slot 9 keeps its 3. The second torch then takes 2 of those 3.
  EXPECT_EQ(Id(16), -1) << "the last slot's stack goes first";
  EXPECT_EQ(Count(9), 3);
  EXPECT_EQ(Carried(kCoal), 2);
  EXPECT_EQ(torch.operateAmount, 1);
  EXPECT_TRUE(Hand().selectingItem);
  ASSERT_TRUE(CanMake(Hand()));

  Click(Hand().makingButton);
  EXPECT_EQ(Carried(kTorch), 2);
  EXPECT_EQ(Count(9), 1);
  EXPECT_EQ(Carried(kCoal), 0);
  EXPECT_EQ(torch.operateAmount, 0);
  EXPECT_TRUE(Darkened(torch));
  EXPECT_TRUE(Hand().selectingItem) << "the product stays selected";
  EXPECT_FALSE(CanMake(Hand()));
  // Drops the sounds noted so far, so the error sound can only come from the greyed button.
  dv::feedback::ClearRecord();
  Click(Hand().notMakingButton);
  EXPECT_TRUE(Noted("ErrorSound"));
  EXPECT_EQ(Carried(kTorch), 2);
}

// The recipe would use up slots 20 and 21 entirely and so free two places, yet the product is
// still refused. Room is judged before the ingredients are taken, which is why both stacks must be
// intact afterwards. The make button stays live because it depends on ingredients, not on room.
TEST_F(RecipeWindows, AFullBagRefusesTheProductAndTakesNothing) {
  NewGame();
  FillWith(kStone);
  Put(20, Stack(kWood, 2));
  Put(21, Stack(kCoal, 2));
  ClickNamed("Btn_Inventory");
  Seconds(0.5f);
  Click(ProductSlot(Hand(), kTorch).gameObject());
  Click(Hand().makingButton);
  EXPECT_TRUE(Noted("ShowMessage 1"));
  EXPECT_EQ(Carried(kTorch), 0);
  EXPECT_EQ(Count(20), 2);
  EXPECT_EQ(Count(21), 2);
  EXPECT_TRUE(Hand().selectingItem);
}

// The button reflects the last count, not the present bag, so a press has to check the ingredients
// again. Here 1 Coal is left of the 2 needed: the press takes nothing, sounds the error and
// recounts the page, which greys the button.
TEST_F(RecipeWindows, AStaleCountMakesNothing) {
  NewGame();
  Put(0, Stack(kCoal, 2));
  Put(9, Stack(kWood, 2));
  ClickNamed("Btn_Inventory");
  Seconds(0.5f);
  Click(ProductSlot(Hand(), kTorch).gameObject());
  ASSERT_TRUE(CanMake(Hand()));
  // A unit used from the action bar tells no window.
  SlotAt(0).UseItem();
  ASSERT_TRUE(CanMake(Hand())) << "the window still shows the old count";
  Click(Hand().makingButton);
  EXPECT_TRUE(Noted("ErrorSound"));
  EXPECT_EQ(Carried(kTorch), 0);
  EXPECT_EQ(Carried(kWood), 2);
  EXPECT_EQ(Carried(kCoal), 1);
  EXPECT_FALSE(CanMake(Hand())) << "the page was recounted";
}

// Two iron chest pieces are available, one worn and one in slot 8, and the recipe needs one. Of 3
// Leather and 6 Silver it takes 2 and 5, leaving 1 of each.
TEST_F(RecipeWindows, TheCraftTableUsesTheWornChestPieceFirst) {
  NewGame();
  Wear(0, kIronChest);
  Put(8, Row(kIronChest));
  Put(9, Stack(kLeather, 3));
  Put(10, Stack(kSilver, 6));
  Ui().ShowCrafting();
  Frames(2);
  Click(Part(*Ui().UIWindow.craft, "Btn_PageRight"));
  Click(Part(*Ui().UIWindow.craft, "Btn_PageRight"));
  EXPECT_EQ(PageNumber(), "3");
  Click(ProductSlot(Table(), kSilverChest).gameObject());
  ASSERT_TRUE(CanMake(Table()));
  Click(Table().makingButton);
  EXPECT_EQ(Equipment().characterSlots[0]->item.itemID, -1) << "the worn piece went into the new one";
  EXPECT_EQ(Id(8), kIronChest) << "the bag's copy stays";
  EXPECT_EQ(Carried(kSilverChest), 1);
  EXPECT_EQ(Carried(kLeather), 1);
  EXPECT_EQ(Carried(kSilver), 1);
}

// The label is curPageIndex plus one, so stepping left from "1" lands on index 3 and shows "4",
// and stepping right from there returns to "1". The page index survives closing the window, but
// the selection does not.
TEST_F(RecipeWindows, PagesWrapAndTheOpenPageOutlivesClosing) {
  NewGame();
  Put(9, Stack(kWood, 20));
  ASSERT_NE(PlaceInFront(47), nullptr);
  PressAddAct();
  Seconds(0.5f);
  ASSERT_EQ(Ui().windowState, dv::UIMngr::WindowState::Craft);
  engine::GameObject& window = *Ui().UIWindow.craft;
  EXPECT_EQ(PageNumber(), "1");

  dv::feedback::ClearRecord();
  Click(Part(window, "Btn_PageLeft"));
  EXPECT_EQ(PageNumber(), "4");
  EXPECT_EQ(Table().curPageIndex, 3);
  EXPECT_TRUE(Noted("OpenWindowSound"));
  EXPECT_TRUE(Part(window, "Page3").activeSelf());
  EXPECT_FALSE(Part(window, "Page0").activeSelf());

  // The last three slots of the fourth page are empty.
  Click(ProductSlot(Table(), 119).gameObject());
  EXPECT_TRUE(Table().selectingItem);
  // Clicking a slot without a product acts as a deselect: the marker disappears and the make
  // button goes with it.
  Click(Part(window, "Page3/Slot10"));
  EXPECT_FALSE(Table().selectingItem);
  EXPECT_FALSE(Shown(Table().selectSlotImg));
  EXPECT_FALSE(CanMake(Table()));

  // The selection is made again because the click on the empty slot cleared it; otherwise the page
  // change would have nothing to clear.
  Click(ProductSlot(Table(), 119).gameObject());
  Click(Part(window, "Btn_PageRight"));
  EXPECT_EQ(PageNumber(), "1");
  EXPECT_FALSE(Table().selectingItem) << "a page change clears the selection";

  Click(Part(window, "Btn_PageRight"));
  Click(ProductSlot(Table(), kWoodSword).gameObject());
  ASSERT_TRUE(Table().selectingItem);
  // The same action button closes the window and, pressed again, reopens it. The reopened page is
  // counted afresh: 20 Wood at 5 a sword gives 4.
  PressAddAct();
  Seconds(0.5f);
  EXPECT_FALSE(Ui().UIWindow.craft->activeSelf());
  PressAddAct();
  Seconds(0.5f);
  EXPECT_EQ(PageNumber(), "2");
  EXPECT_TRUE(Part(window, "Page1").activeSelf());
  EXPECT_FALSE(Table().selectingItem);
  EXPECT_EQ(ProductSlot(Table(), kWoodSword).operateAmount, 4);
}

// With a single page both arrows lead back to index 0, and they do so without the page-turn sound.
// A wall takes 3 Wood, so 20 Wood gives a count of 6 and making one leaves 17.
TEST_F(RecipeWindows, TheFactoryHasOnePageAndSilentArrows) {
  NewGame();
  Put(9, Stack(kWood, 20));
  Ui().ShowFactory();
  Seconds(0.5f);
  engine::GameObject& window = *Ui().UIWindow.factory;
  EXPECT_EQ(ProductSlot(Factory(), kWall).operateAmount, 6);
  dv::feedback::ClearRecord();
  Click(Part(window, "Btn_PageRight"));
  Click(Part(window, "Btn_PageLeft"));
  EXPECT_EQ(Factory().curPageIndex, 0);
  EXPECT_EQ(Factory().pageNumber->text, "1");
  EXPECT_TRUE(Part(window, "Page0").activeSelf());
  EXPECT_FALSE(Noted("OpenWindowSound"));
  // The page has more slots than products; the unused ones at the end must hold the empty id -1.
  for (int slot = 8; slot < 12; ++slot) EXPECT_EQ(Factory().CurrentPage()->outputSlots[static_cast<size_t>(slot)]->item.itemID, -1);
  Click(ProductSlot(Factory(), kWall).gameObject());
  Click(Factory().makingButton);
  EXPECT_EQ(Carried(kWall), 1);
  EXPECT_EQ(Carried(kWood), 17);
}

// Unlike an item used from the action bar, a pickup notifies the open window. The count goes from
// 1 to 2 without a click, and the selection is dropped as part of that refresh.
TEST_F(RecipeWindows, APickupWhileOpenRecountsAndClearsTheSelection) {
  NewGame();
  Put(9, Stack(kWood, 5));
  Ui().ShowCrafting();
  Frames(2);
  Click(Part(*Ui().UIWindow.craft, "Btn_PageRight"));
  const dv::RecipeSlot& sword = ProductSlot(Table(), kWoodSword);
  Click(sword.gameObject());
  ASSERT_TRUE(Table().selectingItem);
  EXPECT_EQ(sword.operateAmount, 1);
  ASSERT_TRUE(Bag().AddDropItem(Stack(kWood, 5)));
  EXPECT_FALSE(Table().selectingItem);
  EXPECT_EQ(sword.operateAmount, 2);
}

}  // namespace
}  // namespace dvtest
