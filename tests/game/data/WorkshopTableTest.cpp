/*
 * Checks the workshop, bank and random box tables against lists written out by hand, then what
 * opening a box does to the inventory and the ground. The fixture builds a small scene in which
 * the tables are components found by tag; a test builds it, runs a frame and only then reads.
 * Table rows refer to items either by pointer into the item table or by id. Box weights are stored
 * as running sums, which the draw tests count through exhaustively, and the box opening test
 * follows the drawn units until each is in a slot or on the floor. The last test loads the scene
 * twice to show that the sums do not build up.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameMngr.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "support/Headless.h"

namespace dv {
namespace {

// The height of 7 is deliberately unlike the 0.5 at which drops must appear, so a drop that copied
// the whole pivot position would be noticed.
const engine::Vector3 kPivot{3.0f, 7.0f, -2.0f};

// Tests either call BuildScene directly or load scene 3, which runs the same function. The
// accessors look components up afresh on each call, so they remain usable after the world is reset
// or the scene reloaded.
class WorkshopTableTest : public dvtest::Headless {
 protected:
  // The game scene's share these tables need, in its set-up order: the item table
  // (with the random boxes on its object) before the tables and the inventory that
  // take rows from it.
  static void BuildScene() {
    engine::GameObject::Create("GameManager")->AddComponent<GameMngr>();
    auto* items = engine::GameObject::Create("ItemDatabase");
    items->SetTag("ItemDatabase");
    items->AddComponent<ItemDatabase>();
    items->AddComponent<RandomBoxDatabase>();
    auto* tables = engine::GameObject::Create("BlueprintDatabase");
    // The three tables share one object and one tag; On tells them apart by component type.
    tables->SetTag("BlueprintDatabase");
    tables->AddComponent<LaboratoryDatabase>();
    tables->AddComponent<PurifierDatabase>();
    tables->AddComponent<BankItemDatabase>();
    auto* inventory = engine::GameObject::Create("Inventory");
    inventory->SetTag("Inventory");
    inventory->AddComponent<Inventory>();
    auto* pivot = engine::GameObject::Create("BuildAreaPivot");
    pivot->SetTag("BuildAreaPivot");
    pivot->transform().SetPosition(kPivot);
    engine::GameObject::Create("DropItemMngr")->AddComponent<DropItemMngr>();
  }

  void SetUp() override {
    Headless::SetUp();
    // Registered after the base set-up; without it LoadScene(3) would have no builder from this
    // fixture to run.
    engine::SceneManager::Register(3, "Game", [] { BuildScene(); });
  }

  // Dereferences both lookups unchecked, so the scene must already be built and the tagged object
  // must carry a C.
  template <class C>
  static C& On(const char* tag) {
    return *engine::FindWithTag(tag)->GetComponent<C>();
  }
  static RandomBoxDatabase& Boxes() { return On<RandomBoxDatabase>("ItemDatabase"); }
  static ItemDatabase& Items() { return On<ItemDatabase>("ItemDatabase"); }

  // Counts units, not slots: a stack of 40 adds 40. Empty slots are left out whatever value they
  // hold.
  static int UnitsInInventory() {
    int units = 0;
    for (const SlotScript* slot : Inventory::instance->slotScripts)
      if (!slot->IsEmpty()) units += slot->item.itemValue;
    return units;
  }
};

TEST_F(WorkshopTableTest, LaboratoryAndPurifierOffersAsListed) {
  BuildScene();
  Frames(1);
  // The two vectors run in parallel: ingredients {13, 10} with amount {3, 20} means three of item
  // 13 and twenty of item 10.
  struct Offer {
    int product;
    int buyAmount;
    bool needBeard;
    std::vector<int> ingredients, amount;
  };
  const Offer offers[] = {
      {154, 1000, false, {41, 13, 14, 15}, {1, 1, 1, 1}},
      {78, 200, false, {13, 10}, {3, 20}},
      {79, 200, false, {14, 10}, {3, 20}},
      {80, 200, false, {15, 10}, {3, 20}},
      {82, 1000, true, {111, 13, 14, 15}, {1, 1, 1, 1}},
      {175, 1000, false, {29, 174, 13, 14, 15}, {1, 1, 1, 1, 1}},
  };
  const auto& lab = On<LaboratoryDatabase>("BlueprintDatabase");
  EXPECT_EQ(lab.database, &Items());
  // An ASSERT, because the loop indexes the table by the expected length and would otherwise run
  // past a shorter one.
  ASSERT_EQ(lab.blueprints.size(), std::size(offers));
  for (size_t i = 0; i < std::size(offers); ++i) {
    SCOPED_TRACE("offer " + std::to_string(i));
    const LaboratoryItem& row = lab.blueprints[i];
    ASSERT_NE(row.finalItem, nullptr);
    // Compares addresses: the row has to point at the entry in the item table itself, at the index
    // equal to the product's id. An equal copy would fail.
    EXPECT_EQ(row.finalItem, &Items().items[static_cast<size_t>(offers[i].product)]);
    EXPECT_EQ(row.buyAmount, offers[i].buyAmount);
    EXPECT_EQ(row.needBeard, offers[i].needBeard);
    EXPECT_EQ(row.ingredients, offers[i].ingredients);
    EXPECT_EQ(row.amount, offers[i].amount);
  }

  const auto& purifier = On<PurifierDatabase>("BlueprintDatabase");
  ASSERT_EQ(purifier.blueprints.size(), 2u);
  // Pairs of product and its single ingredient, of which one unit is used.
  const std::array<std::array<int, 2>, 2> products = {{{93, 91}, {96, 94}}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(purifier.blueprints[i].finalItem, &Items().items[static_cast<size_t>(products[i][0])]);
    EXPECT_EQ(purifier.blueprints[i].ingredients, std::vector<int>{products[i][1]});
    EXPECT_EQ(purifier.blueprints[i].amount, std::vector<int>{1});
  }
}

TEST_F(WorkshopTableTest, BankTradesAsListed) {
  BuildScene();
  Frames(1);
  struct Trade {
    int sell, buy, item, units;
  };
  // A buy price of -1 marks an item that can be sold but not bought. Only the last two rows have
  // it, which leaves 8 of the 10 for sale.
  const Trade trades[] = {{10, 30, 5, 5},   {10, 30, 6, 5},   {20, 60, 7, 5},   {20, 60, 8, 5},
                          {20, 60, 9, 2},   {20, 60, 10, 1},  {30, 90, 11, 1},  {40, 120, 12, 1},
                          {100, -1, 113, 1}, {1500, -1, 114, 1}};
  const auto& bank = On<BankItemDatabase>("BlueprintDatabase");
  ASSERT_EQ(bank.blueprints.size(), std::size(trades));
  int forSale = 0;
  for (size_t i = 0; i < std::size(trades); ++i) {
    SCOPED_TRACE("trade " + std::to_string(i));
    const BankItem& row = bank.blueprints[i];
    EXPECT_EQ(row.sellAmount, trades[i].sell);
    EXPECT_EQ(row.buyAmount, trades[i].buy);
    EXPECT_EQ(row.finalItemID, trades[i].item);
    EXPECT_EQ(row.amount, trades[i].units);
    if (row.buyAmount != -1) ++forSale;
    // The window takes the first row of an item id: each item has one.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(bank.blueprints[j].finalItemID, row.finalItemID);
  }
  EXPECT_EQ(forSale, 8);
}

TEST_F(WorkshopTableTest, BoxWeightsBecomeRunningSums) {
  BuildScene();
  Frames(1);
  struct Box {
    int itemID, draws, copies;
    std::vector<std::array<int, 2>> weights;
    int sum;
  };
  // Weights are listed as plain shares, while the table holds sums taken from the end. For box 117
  // the shares 30, 15, 5, 10, 5, 2 are stored as 67, 37, 22, 17, 7, 2.
  const Box boxes[] = {
      {116, 6, 5, {{5, 30}, {6, 30}, {7, 30}, {8, 30}, {9, 20}, {10, 10}, {11, 5}, {12, 3}, {13, 2}, {14, 2}, {15, 2}}, 164},
      {117, 1, 1, {{16, 30}, {17, 15}, {18, 5}, {20, 10}, {21, 5}, {22, 2}}, 67},
      {118, 1, 1, {{24, 30}, {25, 20}, {26, 5}, {30, 30}, {31, 20}, {32, 5}, {36, 30}, {37, 20}, {38, 5}, {44, 20}}, 185},
  };
  const auto& list = Boxes().randomBoxes;
  ASSERT_EQ(list.size(), std::size(boxes));
  EXPECT_EQ(Boxes().inventory, Inventory::instance);
  for (size_t b = 0; b < std::size(boxes); ++b) {
    SCOPED_TRACE("box " + std::to_string(boxes[b].itemID));
    const RandomBox& box = list[b];
    EXPECT_EQ(box.itemID, boxes[b].itemID);
    EXPECT_EQ(box.typeAmount, boxes[b].draws);
    EXPECT_EQ(box.giveAmount, boxes[b].copies);
    // totalPer is one above the sum, so it serves as the excluded end of the draws: box 117 has 68
    // and draws 1 to 67.
    EXPECT_EQ(box.totalPer, boxes[b].sum + 1);
    const auto& rows = box.dropItemsAndPer;
    ASSERT_EQ(rows.size(), boxes[b].weights.size());
    int weightSum = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      // Subtracting the following row's sum gives back the row's own weight. The last row has
      // nothing after it and already holds its weight.
      const int later = k + 1 < rows.size() ? rows[k + 1][1] : 0;
      EXPECT_EQ(rows[k][0], boxes[b].weights[k][0]);
      EXPECT_EQ(rows[k][1] - later, boxes[b].weights[k][1]) << "row " << k;
      weightSum += boxes[b].weights[k][1];
      EXPECT_LT(rows[k][0], ItemDatabase::kItemCount);
    }
    EXPECT_EQ(weightSum, boxes[b].sum);
    // The first row has gathered all the weights, so the highest draw still finds a row.
    EXPECT_EQ(rows.front()[1], boxes[b].sum);
  }
}

TEST_F(WorkshopTableTest, EveryDrawFallsToItsRowByWeight) {
  BuildScene();
  Frames(1);
  const auto& list = Boxes().randomBoxes;
  const RandomBox& chests = list[1];  // 117
  // The winner is the last row whose sum is not below the draw. With the tail sums 17, 7, 2, draws
  // 1 and 2 go to item 22, draws 3 to 7 to item 21, and 67 is reached only by the first row.
  EXPECT_EQ(chests.ItemForDraw(1), 22);
  EXPECT_EQ(chests.ItemForDraw(2), 22);
  for (int r = 3; r <= 7; ++r) EXPECT_EQ(chests.ItemForDraw(r), 21) << "r " << r;
  EXPECT_EQ(chests.ItemForDraw(67), 16);

  // Over every possible draw each row answers exactly its weight of them.
  for (const RandomBox& box : list) {
    SCOPED_TRACE("box " + std::to_string(box.itemID));
    // Counting by item id works as a count by row because no id appears twice within a box.
    std::map<int, int> answers;
    for (int r = 1; r < box.totalPer; ++r) ++answers[box.ItemForDraw(r)];
    const auto& rows = box.dropItemsAndPer;
    for (size_t k = 0; k < rows.size(); ++k) {
      const int weight = rows[k][1] - (k + 1 < rows.size() ? rows[k + 1][1] : 0);
      EXPECT_EQ(answers[rows[k][0]], weight) << "item " << rows[k][0];
    }
  }

  // The real draw stays within the box; a position that holds no box draws nothing.
  for (int i = 0; i < 500; ++i) {
    // The argument is a position in the list, not an item id: 2 means the third box, item 118.
    const int drawn = Boxes().RandomItemChoice(2);
    EXPECT_TRUE(drawn == 44 || (drawn >= 24 && drawn <= 38)) << drawn;
  }
  EXPECT_EQ(Boxes().RandomItemChoice(3), -1);
  EXPECT_EQ(Boxes().RandomItemChoice(-1), -1);
}

TEST_F(WorkshopTableTest, OpeningABoxGivesEveryItemToTheInventoryOrTheGround) {
  struct Case {
    const char* name;
    int box;
    int freeSlots;
    int given;
    int expectedDropped;  // -1: some, depending on the draw
  };
  // Box 116 makes six draws of five copies, hence 30 units. With one free slot the number dropped
  // depends on how often the kind that took the slot is drawn again, so it is left open as -1.
  const Case cases[] = {
      {"resources, empty inventory", 116, 28, 30, 0},
      {"resources, one free slot", 116, 1, 30, -1},
      {"resources, full inventory", 116, 0, 30, 30},
      {"armour, empty inventory", 117, 28, 1, 0},
      {"armour, full inventory", 117, 0, 1, 1},
      {"tools, empty inventory", 118, 28, 1, 0},
      {"not a box", 115, 28, 0, 0},
      {"a plain item", 5, 28, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's slots and drops; otherwise they would be counted in this one.
    engine::World::Get().Reset();
    BuildScene();
    Frames(1);
    // Iron chestplates do not stack, so each fills one slot for good.
    for (int i = 0; i < Inventory::kSlotCount - c.freeSlots; ++i) ASSERT_TRUE(Inventory::instance->AddItem(16));
    // Taken after the filling, since the chestplates count as units too and have to be subtracted
    // below.
    const int before = UnitsInInventory();

    Boxes().RandomBoxItemChoice(c.box);

    const auto drops = DropItemMngr::instance->ShownItems();
    const int dropped = static_cast<int>(drops.size());
    // No unit may vanish or be doubled: the inventory's gain plus the drops equals what the box
    // gives. Counting drops as units holds because the loop below requires each to carry exactly
    // one.
    EXPECT_EQ(UnitsInInventory() - before + dropped, c.given);
    if (c.expectedDropped >= 0) {
      EXPECT_EQ(dropped, c.expectedDropped);
    }
    for (const DroppedItem* d : drops) {
      // Drops take x and z from the pivot but lie at a height of 0.5.
      EXPECT_EQ(d->transform().position(), engine::Vector3(kPivot.x, 0.5f, kPivot.z));
      EXPECT_EQ(d->item.itemValue, 1);
    }
  }
}

TEST_F(WorkshopTableTest, InventoryTakesAUnitOnAStackBelowTheCapFirst) {
  BuildScene();
  Frames(1);
  Inventory& inventory = *Inventory::instance;
  // A copy, so changing itemValue leaves the item table's own row alone.
  Item wood = Items().items[5];
  wood.itemValue = 99;
  inventory.SlotItem(3) = wood;
  wood.itemValue = 40;
  inventory.SlotItem(10) = wood;
  // Slot 3 comes first but is full at 99, so the unit goes to slot 10 and makes 41, although slot
  // 0 is empty.
  ASSERT_TRUE(inventory.AddItem(5));
  EXPECT_EQ(inventory.SlotItem(10).itemValue, 41);
  EXPECT_EQ(inventory.SlotItem(3).itemValue, 99);

  // With both stacks at 99 the next unit opens a new stack in the first empty slot, which is slot
  // 0.
  inventory.SlotItem(10).itemValue = 99;
  ASSERT_TRUE(inventory.AddItem(5));
  EXPECT_EQ(inventory.SlotItem(0).itemID, 5);
  EXPECT_EQ(inventory.SlotItem(0).itemValue, 1);

  EXPECT_FALSE(inventory.AddItem(176));
  EXPECT_FALSE(inventory.AddItem(-1));
}

TEST_F(WorkshopTableTest, EverySceneSumsFreshWeights) {
  // Flattens each box into its id, its total and then id and sum of each row, so two scenes can be
  // compared with a single equality, order included.
  auto sums = [] {
    std::vector<std::vector<int>> all;
    for (const RandomBox& box : Boxes().randomBoxes) {
      std::vector<int> s{box.itemID, box.totalPer};
      for (const auto& row : box.dropItemsAndPer) s.insert(s.end(), {row[0], row[1]});
      all.push_back(s);
    }
    return all;
  };
  engine::SceneManager::LoadScene(3);
  Frames(1);
  // Held by value, because the second load replaces the components it was read from.
  const auto first = sums();
  ASSERT_EQ(first.size(), 3u);
  engine::SceneManager::LoadScene(3);
  Frames(1);
  EXPECT_EQ(sums(), first);
  // Fixed numbers beside the comparison: if both scenes were wrong in the same way, the equality
  // alone would pass. The totals are the weight sums 164, 67 and 185 plus one.
  EXPECT_EQ(Boxes().randomBoxes[0].totalPer, 165);
  EXPECT_EQ(Boxes().randomBoxes[1].totalPer, 68);
  EXPECT_EQ(Boxes().randomBoxes[2].totalPer, 186);
}

}  // namespace
}  // namespace dv
