// The bag's rules: stacking, the tally, taking away, durability, the start and
// the save; then the player's hands on the slots.
#include <gtest/gtest.h>

#include "game/building/workshops/Storage.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/core/save/SaveData.h"
#include "game/inventory/InventoryFixture.h"

namespace dvtest {
namespace {

using dv::Item;

// Checks the bag's rules by writing items straight into slots, calling the inventory and reading
// the slots, the equipment and the ground back. A stack holds at most 99 units; what does not fit
// is refused, returned, dropped or lost, depending on the way it came. The later cases move items
// through the slots' own drag and drop handlers, where the item passes through a hand shared by
// the bag, the chest window and the armour slots. Each case starts from a fresh or a loaded game,
// and table cases reset the slots they use in every round.
class InventoryRules : public InventoryFixture {};

// The search for a stack comes before the search for a free slot. With 99 in slot 3 and 40 in slot
// 10 the unit goes to slot 10, although slot 0 is free.
TEST_F(InventoryRules, AUnitGoesOnTheFirstStackBelowTheCapElseTheFirstFreeSlot) {
  NewGame();
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> stacks;  // slot, count of wood
    int expectSlot, expectCount;
  };
  const Case cases[] = {
      {"a stack below the cap takes it", {{3, 99}, {10, 40}}, 10, 41},
      {"every stack full: the first free slot, the action bar first", {{3, 99}, {10, 99}}, 0, 1},
      {"no stack at all", {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the stacks of the round before would still take the unit.
    for (int i = 0; i < dv::Inventory::kSlotCount; ++i) Bag().DeleteItem(i);
    for (auto [slot, count] : c.stacks) Put(slot, Stack(kWood, count));
    ASSERT_TRUE(Bag().AddItem(kWood));
    EXPECT_EQ(Id(c.expectSlot), kWood);
    EXPECT_EQ(Count(c.expectSlot), c.expectCount);
  }
  // Ids start at 0, so the item count is the first id past the table.
  EXPECT_FALSE(Bag().AddItem(dv::ItemDatabase::kItemCount)) << "no such item";
}

// Hit points belong to the stack as a whole, so joining weighs them by units: (3 x 800 + 1 x 400)
// / 4 = 700.
TEST_F(InventoryRules, AStructureStackAveragesItsHitPoints) {
  NewGame();
  Item walls = Stack(kWall, 3);
  walls.curHp = 800;
  Put(4, walls);
  Item wall = Row(kWall);
  wall.curHp = 400;
  ASSERT_TRUE(Bag().AddDropItem(wall));
  EXPECT_EQ(Count(4), 4);
  EXPECT_FLOAT_EQ(SlotAt(4).item.curHp, 700);
}

// Of the 60 stones, 9 fill slot 2 from 90 and 4 fill slot 8 from 95. The other 47 go to the free
// slot or, in a full bag, to the ground as one stack.
TEST_F(InventoryRules, APickedUpStackOfSixtyStonesFillsTheStacksAndTheRestFindsAPlaceOrTheGround) {
  NewGame();
  struct Case {
    const char* name;
    bool freeSlot;
  };
  for (const Case c : {Case{"a free slot", true}, Case{"a full bag", false}}) {
    SCOPED_TRACE(c.name);
    FillWith(kIronChest);
    Drops().OffAllDropItem();
    Put(2, Stack(kStone, 90));
    Put(8, Stack(kStone, 95));
    if (c.freeSlot) Bag().DeleteItem(12);
    ASSERT_TRUE(Bag().AddDropItem(Stack(kStone, 60))) << "a stack of two or more is always taken";
    EXPECT_EQ(Count(2), 99);
    EXPECT_EQ(Count(8), 99);
    const auto ground = Drops().ShownItems();
    if (c.freeSlot) {
      EXPECT_EQ(Id(12), kStone);
      EXPECT_EQ(Count(12), 47);
      EXPECT_TRUE(ground.empty());
    } else {
      ASSERT_EQ(ground.size(), 1u);
      EXPECT_EQ(ground[0]->item.itemID, kStone);
      EXPECT_EQ(ground[0]->item.itemValue, 47);
    }
  }
  // A single unit that finds no room is refused and stays where it was.
  FillWith(kIronChest);
  // A refusal returns false and leaves the item to the caller, unlike the stack above, whose rest
  // the bag puts down itself.
  EXPECT_FALSE(Bag().AddDropItem(Row(kAxe)));
}

TEST_F(InventoryRules, BuyingSeveralUnitsPlacesAllOfThemOrNone) {
  NewGame();
  FillWith(kIronChest);
  Put(5, Stack(kWood, 95));
  // The room is judged for the whole amount before anything is placed. Filling the 4 units first
  // and then failing would leave goods in the bag after a refused purchase.
  EXPECT_FALSE(Bag().AddItems(kWood, 6)) << "only 4 fit";
  EXPECT_EQ(Count(5), 95) << "nothing placed that the bank would hand out unpaid";
  EXPECT_TRUE(Bag().AddItems(kWood, 4));
  EXPECT_EQ(Count(5), 99);
  Bag().DeleteItem(20);
  // Slot 5 is full at 99 by now, so all 30 go to the slot just freed.
  EXPECT_TRUE(Bag().AddItems(kWood, 30));
  EXPECT_EQ(Count(20), 30);
}

TEST_F(InventoryRules, TakingAwayByIdStartsAtTheLastSlotAndTheTallyCountsWornPieces) {
  NewGame();
  Put(2, Stack(kWood, 4));
  Put(20, Stack(kWood, 8));
  // The 8 units in slot 20 go first and slot 2 gives the missing 2, which leaves 2 there.
  Bag().DeleteItems(kWood, 10);
  EXPECT_EQ(Id(20), -1);
  EXPECT_EQ(Count(2), 2);
  EXPECT_TRUE(Bag().emptyInven);

  Equipment().characterSlots[1]->ForceSetSlot(Row(kIronShoes));
  Equipment().characterSlots[0]->ForceSetSlot(Row(kIronChest));
  Put(9, Row(kIronChest));
  // The tally does not follow the slots by itself here; it is rebuilt on this call. Its two lists
  // run in parallel, worn pieces first: the iron chest counts 2, one worn and one in slot 9, then
  // the shoes, then the 2 wood left from above.
  Bag().ResetInvenItemList();
  EXPECT_EQ(Bag().invenItems, (std::vector<int>{kIronChest, kIronShoes, kWood}));
  EXPECT_EQ(Bag().invenItemCount, (std::vector<int>{2, 1, 2}));
}

TEST_F(InventoryRules, UsingAndWearingTheHeldItem) {
  NewGame();
  Put(0, Stack(kWood, 1));
  Bag().CallUseItem(0);
  EXPECT_EQ(Id(0), -1) << "the last unit empties the slot";
  Put(0, Row(kAxe));
  Bag().CallUseItem(0);
  EXPECT_EQ(Id(0), kAxe) << "a single tool is not used up";

  Item axe = Row(kAxe);
  axe.curDur = 2;
  Put(0, axe);
  // Durability is taken from the item in the selected action slot, so the selection must point at
  // the axe first.
  Bag().selectActSlotIndex = 0;
  Bag().DurabilityDown();
  EXPECT_FLOAT_EQ(SlotAt(0).item.curDur, 1);
  Bag().DurabilityDown();
  EXPECT_EQ(Id(0), -1) << "broken at 0";
  EXPECT_TRUE(Bag().emptyInven);

  // The local axe still has its 2 points, since the slot held a copy, so there is wear to restore.
  Put(0, axe);
  Bag().DurabilityRestore();
  EXPECT_FLOAT_EQ(SlotAt(0).item.curDur, SlotAt(0).item.durability);
}

TEST_F(InventoryRules, APieceOfFoodOnTheCampfireLeavesTheSlotAndIsNotCopied) {
  NewGame();
  Bag().selectActSlotIndex = 1;
  Put(1, Stack(83, 3));
  Drops().OffAllDropItem();
  Bag().DropItemOnCampfire();
  EXPECT_EQ(Count(1), 2);
  Put(1, Stack(83, 1));
  Bag().DropItemOnCampfire();
  EXPECT_EQ(Id(1), -1) << "the last unit goes to the fire, the slot empties";
  Put(1, Row(kAxe));
  Bag().DropItemOnCampfire();
  EXPECT_EQ(Id(1), -1) << "a single item is on the ground, not also in the hand";
  // Three calls put three objects on the ground: one unit from each of the two food stacks, and
  // the axe.
  EXPECT_EQ(Drops().ShownItems().size(), 3u);
}

TEST_F(InventoryRules, TheSavedShareReadsBackAsItWasWritten) {
  NewGame();
  Item wall = Stack(kWall, 5);
  wall.curHp = 640;
  Put(0, wall);
  Item axe = Row(kAxe);
  axe.curDur = 17;
  Put(9, axe);
  Put(27, Stack(kWood, 99));
  // The three slots set above must come first, so that the fill works around them and their hit
  // points and durability reach the save.
  Bag().AddAllItem();  // the developer's fill: the other slots take stacks of many kinds
  ASSERT_GT(Id(1), -1);
  Item chest = Row(kGoldChest);
  chest.curDur = 12;
  Equipment().characterSlots[0]->ForceSetSlot(chest);
  dv::SaveData& record = *Game().REFSaveData;
  Bag().SaveAll();
  ASSERT_EQ(record.invenItems.size(), 28u);
  // The armour lists hold the chest and then the shoes, with -1 in both for an empty place.
  EXPECT_EQ(record.armorID, (std::vector<int>{kGoldChest, -1}));
  EXPECT_EQ(record.armorDur, (std::vector<float>{12, -1}));
  // A copy is kept because the next run saves into a record of its own, and the two are compared
  // at the end.
  const dv::SaveData written = record;

  // A continued game reads it back: the same slots and the same armour, written again.
  const float bare = Player().hp_Innate;
  NewRun();
  dv::SaveData& slot = Slot(0);
  slot = written;
  SavedSlot(slot, 3, 500);
  // The value lies between the bare maximum and the 200 more that the gold chest gives. Loading
  // the hp before the armour counts would cut it to the bare maximum.
  slot.hp = bare + 150;  // only the worn chestplate allows it
  Handover(1, 0, 0);
  Play(0);
  EXPECT_EQ(Id(0), kWall);
  EXPECT_FLOAT_EQ(SlotAt(0).item.curHp, 640);
  EXPECT_FLOAT_EQ(SlotAt(9).item.curDur, 17);
  EXPECT_EQ(Equipment().characterSlots[0]->item.itemID, kGoldChest);
  EXPECT_FLOAT_EQ(Player().hp_Max, Player().hp_Innate + 200);
  EXPECT_FLOAT_EQ(Player().hp, Player().hp_Innate + 150) << "the saved hp above the bare maximum is kept";
  // Saving the loaded game again must give the same rows, so a value lost or changed on the way in
  // or out shows up here.
  Bag().SaveAll();
  EXPECT_EQ(Game().REFSaveData->invenItems.size(), written.invenItems.size());
  for (size_t i = 0; i < written.invenItems.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Game().REFSaveData->invenItems[i].itemID, written.invenItems[i].itemID);
    EXPECT_EQ(Game().REFSaveData->invenItems[i].value, written.invenItems[i].value);
    EXPECT_FLOAT_EQ(Game().REFSaveData->invenItems[i].curHp, written.invenItems[i].curHp);
    EXPECT_FLOAT_EQ(Game().REFSaveData->invenItems[i].curDur, written.invenItems[i].curDur);
  }
  EXPECT_EQ(Game().REFSaveData->armorID, written.armorID);
  EXPECT_EQ(Game().REFSaveData->armorDur, written.armorDur);
}

// The game is started from the record and not with NewGame, which would empty the slots that are
// to be checked.
TEST_F(InventoryRules, DamagedSavedRowsLeaveTheirSlotsEmpty) {
  Handover(1, 0, 0);
  dv::SaveData& slot = SavedSlot(Slot(0), 2, 300);
  slot.invenItems = {dv::ItemData(5, 7, 0, 0), dv::ItemData(900, 3, 0, 0), dv::ItemData(6, 0, 0, 0),
                     dv::ItemData(-7, 2, 0, 0), dv::ItemData(7, 500, 0, 0)};
  // The lists are shorter than the two armour slots, so loading must cope with missing entries as
  // well as with a piece of the wrong kind.
  slot.armorID = {kIronShoes};  // boots in the chest slot, and no second entry
  slot.armorDur = {};
  Play(0);
  EXPECT_EQ(Id(0), 5);
  EXPECT_EQ(Id(1), -1) << "an id the table lacks";
  EXPECT_EQ(Id(2), -1) << "no count";
  EXPECT_EQ(Id(3), -1);
  // The fifth row still lands in slot 4: bad rows leave gaps, and the good ones after them do not
  // move up.
  EXPECT_EQ(Count(4), 99) << "a count past the cap is the cap";
  EXPECT_EQ(Equipment().characterSlots[0]->item.itemID, -1);
  EXPECT_EQ(Equipment().characterSlots[1]->item.itemID, -1);
}

// The same new game, but here the slots are worked through their pointer handlers, the selection
// and the window's own commands.
class SlotHands : public InventoryFixture {};

// Of 60 wood dropped on 70, 29 fill the target to 99 and 31 go back to the source. A different
// kind changes places, and an empty target takes everything.
TEST_F(SlotHands, DraggingMergesExchangesOrReturns) {
  NewGame();
  struct Case {
    const char* name;
    Item from, onto;
    int fromId, fromCount, ontoId, ontoCount;
  };
  const Case cases[] = {
      {"60 wood onto 70", Stack(kWood, 60), Stack(kWood, 70), kWood, 31, kWood, 99},
      {"60 wood onto 30", Stack(kWood, 60), Stack(kWood, 30), -1, 0, kWood, 90},
      {"onto another kind: exchanged", Stack(kWood, 5), Row(kAxe), kAxe, 1, kWood, 5},
      {"onto an empty slot: moved", Stack(kWood, 5), Item(), -1, 0, kWood, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(8, c.from);
    Put(15, c.onto);
    DragSlot(8, 15);
    EXPECT_EQ(Id(8), c.fromId);
    EXPECT_EQ(Count(8), c.fromCount);
    EXPECT_EQ(Id(15), c.ontoId);
    EXPECT_EQ(Count(15), c.ontoCount);
    // Whatever the outcome, the hand must be free, or the next drag would start with an item
    // already in it.
    EXPECT_FALSE(Bag().draggingItem);
  }
  Put(8, Stack(kStone, 12));
  // With no target OnDrop is not called, so the end of drag alone has to bring the stack back. The
  // cast gives the template a slot type, which a plain nullptr lacks.
  Drag(SlotAt(8), static_cast<dv::SlotScript*>(nullptr));
  EXPECT_EQ(Count(8), 12) << "dropped on no slot, it returns";
}

TEST_F(SlotHands, AChestItemDroppedOnABagSlotMergesExchangesOrMoves) {
  NewGame();
  engine::GameObject* chestObject = engine::GameObject::Create("Storage");
  auto* chest = chestObject->AddComponent<dv::Storage>();
  auto* window = Bag().GetComponent<dv::StorageSystem>();
  ASSERT_NE(window, nullptr);
  // The window works on its current chest, so this one must be made current before any of its
  // slots is dragged.
  window->RenewalCurStorage(chestObject);
  // What a chest slot's drag does: its item goes into the hand, the slot empties.
  const auto takeFromChest = [&](int slot) {
    window->draggingItem = true;
    window->succeedMove = false;
    window->indexOfDraggedItem = slot;
    Bag().ShowDraggedItem(chest->Items[static_cast<size_t>(slot)], -1);
    chest->Items[static_cast<size_t>(slot)] = Item();
  };
  // The hand and the chest are listed apart because a merge leaves its rest, such as 31 of 60
  // wood, in the hand and not in the chest slot.
  struct Case {
    const char* name;
    Item fromChest, onto;
    int handId, handCount, chestId, ontoId, ontoCount;
    bool chestDragEnds, placed;
  };
  const Case cases[] = {
      {"60 wood onto 70: the rest stays in hand", Stack(kWood, 60), Stack(kWood, 70), kWood, 31, -1, kWood, 99, false,
       false},
      {"60 wood onto 30", Stack(kWood, 60), Stack(kWood, 30), -1, 0, -1, kWood, 90, false, false},
      {"onto an axe: the axe goes to the chest slot", Stack(kWood, 5), Row(kAxe), -1, 0, kAxe, kWood, 5, true, false},
      {"onto an empty slot: moved", Stack(kStone, 7), Item(), -1, 0, -1, kStone, 7, true, true},
  };
  engine::PointerEventData event;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chest->Items[3] = c.fromChest;
    Put(15, c.onto);
    takeFromChest(3);
    SlotAt(15).OnDrop(event);
    EXPECT_EQ(Id(15), c.ontoId);
    EXPECT_EQ(Count(15), c.ontoCount);
    EXPECT_EQ(Bag().draggedTempItem.itemID, c.handId);
    if (c.handId >= 0) { EXPECT_EQ(Bag().draggedTempItem.itemValue, c.handCount); }
    EXPECT_EQ(chest->Items[3].itemID, c.chestId);
    EXPECT_FALSE(Bag().draggingItem);
    EXPECT_EQ(window->draggingItem, !c.chestDragEnds) << "a merge leaves the end of drag to the chest";
    // The success flag is set only for the move onto an empty slot; the merges and the exchange
    // leave it false.
    EXPECT_EQ(window->succeedMove, c.placed);
    EXPECT_EQ(Bag().selectInvenSlotIndex, 15) << "the target is selected";
    EXPECT_EQ(Id(8), -1) << "no inventory slot takes part";
    // No end of drag is sent here, so after a merge the chest's drag is still open and the rest
    // still in hand. Both are cleared for the next round.
    window->draggingItem = false;
    Bag().draggedTempItem = Item();
  }
  // Onto an action-bar slot the chest item becomes the held item.
  chest->Items[0] = Row(kAxe);
  Put(2, Item());
  // Slot 0 is selected first, so that the selection found on slot 2 can come only from the drop.
  Bag().SelectActionSlot(0);
  takeFromChest(0);
  SlotAt(2).OnDrop(event);
  EXPECT_EQ(Bag().selectActSlotIndex, 2);
  EXPECT_EQ(Bag().HeldItem().itemID, kAxe);
}

TEST_F(SlotHands, ArrowsWrapAndSplittingHalvesIntoTheFirstFreeSlot) {
  NewGame();
  Bag().SelectActionSlot(0);
  Bag().LeftArrowClick();
  // The action bar is slots 0 to 6, so one step left of 0 is 6.
  EXPECT_EQ(Bag().selectActSlotIndex, 6);
  Bag().RightArrowClick();
  EXPECT_EQ(Bag().selectActSlotIndex, 0);

  Put(10, Stack(kWood, 7));
  Bag().SelectInvenSlot(10);
  Bag().CallHalfItem();
  // An odd stack keeps the larger part: 7 becomes 4 here and 3 in the new slot.
  EXPECT_EQ(Count(10), 4);
  EXPECT_EQ(Id(0), kWood);
  EXPECT_EQ(Count(0), 3) << "the first free slot may be in the action bar";
}

// The backup slot holds one item or stack. The same kind merges up to 99 and the excess is lost,
// while another kind pushes the old one out.
TEST_F(SlotHands, DeletingFillsTheBackupSlotAndRevivingBringsItBack) {
  NewGame();
  struct Case {
    const char* name;
    Item backup, deleted;
    int id, count;
    float curHp;
  };
  Item walls20 = Stack(kWall, 20), walls90 = Stack(kWall, 90);
  walls20.curHp = 1000;
  walls90.curHp = 800;
  const Case cases[] = {
      {"60 wood onto 50 wood: 99, the rest is gone", Stack(kWood, 50), Stack(kWood, 60), kWood, 99, Row(kWood).curHp},
      {"an axe replaces the wood", Stack(kWood, 50), Row(kAxe), kAxe, 1, Row(kAxe).curHp},
      {"walls average over the units kept", walls20, walls90, kWall, 99, (1000.0f * 20 + 800.0f * 79) / 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bag().backupItem = c.backup;
    Put(12, c.deleted);
    Bag().SelectInvenSlot(12);
    Bag().DeleteItem();
    EXPECT_EQ(Id(12), -1);
    ASSERT_TRUE(Bag().backupItem.has_value());
    EXPECT_EQ(Bag().backupItem->itemID, c.id);
    EXPECT_EQ(Bag().backupItem->itemValue, c.count);
    EXPECT_NEAR(Bag().backupItem->curHp, c.curHp, 0.01f);
  }
  // Reviving into a full bag drops it in front of the player.
  FillWith(kIronChest);
  Drops().OffAllDropItem();
  // The backup still holds the 99 walls of the last case. They fall as one stack and the backup is
  // emptied, so they cannot be revived twice.
  Bag().ReviveBackupSlot();
  EXPECT_FALSE(Bag().backupItem.has_value());
  ASSERT_EQ(Drops().ShownItems().size(), 1u);
  EXPECT_EQ(Drops().ShownItems()[0]->item.itemValue, 99);
}

TEST_F(SlotHands, ArmourIsPutOnTakenOffAndExchangedByDragging) {
  NewGame();
  dv::PlayerCtrl& player = Player();
  const float bare = player.hp_Innate;
  dv::CharacterSlot& chest = *Equipment().characterSlots[0];
  dv::CharacterSlot& shoes = *Equipment().characterSlots[1];

  Put(9, Row(kIronChest));
  Drag(SlotAt(9), &chest);
  EXPECT_EQ(chest.item.itemID, kIronChest);
  EXPECT_EQ(Id(9), -1);
  EXPECT_FLOAT_EQ(player.hp_Max, bare + 50);

  // The exchange must take the old bonus off before the new one counts: the maximum is 200 above
  // bare, not 250.
  Put(10, Row(kGoldChest));
  Drag(SlotAt(10), &chest);
  EXPECT_EQ(chest.item.itemID, kGoldChest);
  EXPECT_EQ(Id(10), kIronChest) << "the worn one goes where the new one came from";
  EXPECT_FLOAT_EQ(player.hp_Max, bare + 200);

  Put(11, Row(kDiaShoes));
  Drag(SlotAt(11), &chest);
  // The chest slot refuses the boots and they return to slot 11, ready for the right slot.
  EXPECT_EQ(Id(11), kDiaShoes) << "boots do not go on the chest";
  Drag(SlotAt(11), &shoes);
  EXPECT_FLOAT_EQ(Equipment().GetShoesSpeed(), 3);
  EXPECT_FLOAT_EQ(player.speed, player.speed_Innate + 3);

  Put(12, Row(kWood));
  Drag(chest, &SlotAt(12));
  EXPECT_EQ(chest.item.itemID, kGoldChest) << "onto another kind of item it returns";
  // Full health with the armour on is above the bare maximum, so taking the piece off has
  // something to clamp.
  player.hp = player.hp_Max;
  Drag(chest, &SlotAt(13));
  EXPECT_EQ(Id(13), kGoldChest) << "taken off onto an empty slot";
  EXPECT_FLOAT_EQ(player.hp_Max, bare);
  EXPECT_FLOAT_EQ(player.hp, bare) << "clamped to the bare maximum";
  // A piece of armour in hand is known to both the equipment window and the bag, so both flags
  // must be down.
  EXPECT_FALSE(Equipment().draggingItem);
  EXPECT_FALSE(Bag().draggingItem);
}

TEST_F(SlotHands, ArmourWearsUnderHurtWarnsBelowFourTenthsAndBreaks) {
  NewGame();
  dv::CharacterSlot& chest = *Equipment().characterSlots[0];
  Item piece = Row(kIronChest);  // durability 10
  piece.curDur = 5;
  chest.ForceSetSlot(piece);
  // The second argument decides whether the hit wears the armour; here it takes one point, 5 to 4.
  Player().Hurt(1, true);
  EXPECT_FLOAT_EQ(chest.item.curDur, 4);
  EXPECT_FALSE(Ui().durChestIcon->activeSelf()) << "4 of 10 is not below 0.4";
  Player().Hurt(1, false);
  EXPECT_FLOAT_EQ(chest.item.curDur, 4) << "a hurt without wear";
  Player().Hurt(1, true);
  // The second wearing hit leaves 3 of 10, which is below 0.4, so the warning shows.
  EXPECT_TRUE(Ui().durChestIcon->activeSelf());
  chest.item.curDur = 1;
  Player().Hurt(1, true);
  // The last point empties the slot, and both the hp bonus and the warning go with the piece.
  EXPECT_EQ(chest.item.itemID, -1) << "broken";
  EXPECT_FLOAT_EQ(Player().hp_Max, Player().hp_Innate);
  EXPECT_FALSE(Ui().durChestIcon->activeSelf());
}

TEST_F(SlotHands, ClosingTheInventoryWindowPutsAPieceInHandBack) {
  NewGame();
  Ui().ShowInventory();
  Frames(1);
  dv::CharacterSlot& chest = *Equipment().characterSlots[0];
  chest.ForceSetSlot(Row(kIronChest));
  engine::PointerEventData event;
  // The drag is begun and not ended, so closing the window is the only thing that can bring the
  // piece back.
  chest.OnDrag(event);
  ASSERT_TRUE(Bag().draggingItem);
  Ui().CloseAll(true);
  EXPECT_EQ(chest.item.itemID, kIronChest);
  EXPECT_FALSE(Bag().draggingItem);

  Put(3, Stack(kWood, 9));
  // CloseAll has shut the window, so it is opened again for the same check on a bag slot.
  Ui().ShowInventory();
  SlotAt(3).OnDrag(event);
  Ui().CloseAll(true);
  EXPECT_EQ(Count(3), 9) << "an item in hand returns to its slot too";
}

// Slots 0 and 6 are the ends of the action bar and slot 7 is the first one past it, so both
// borders of what falls are covered.
TEST_F(SlotHands, AtDeathTheActionBarFallsToTheGround) {
  NewGame();
  Put(0, Stack(kWood, 12));
  Put(6, Row(kAxe));
  Put(7, Row(kStone));
  Drops().OffAllDropItem();
  Player().Hurt(1e6f, false);
  EXPECT_EQ(Id(0), -1);
  EXPECT_EQ(Id(6), -1);
  EXPECT_EQ(Id(7), kStone) << "the bag keeps its items";
  // A stack falls as one object with its count kept: two slots give two drops, the 12 wood first.
  ASSERT_EQ(Drops().ShownItems().size(), 2u);
  EXPECT_EQ(Drops().ShownItems()[0]->item.itemValue, 12);
}

}  // namespace
}  // namespace dvtest
