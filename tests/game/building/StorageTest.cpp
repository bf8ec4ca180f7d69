// The storage chest: its window opened at the add-action button, its 14 slots
// moved with the inventory's own drag, and what removing or switching chests does
// to an item in hand.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "game/building/workshops/Storage.h"
#include "game/building/workshops/StorageSlot.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/inventory/CharacterSlot.h"
#include "game/inventory/CraftingFixture.h"

namespace dvtest {
namespace {

using dv::Item;

// The items live in the Storage component of each chest, while the window's slots show whichever
// chest is bound at the moment. The tests therefore read both sides: InChest for the data and
// ChestSlot for what the player sees and drags.
class Chest : public CraftingFixture {
 protected:
  static constexpr int kChest = 48;

  static dv::StorageSystem& Window() { return *DV().storageSystem; }
  static dv::StorageSlot& ChestSlot(int i) { return *Window().SlotAt(i); }
  static Item& InChest(dv::BuildItem& chest, int i) {
    // Returns the stored item itself, so tests can fill a chest directly through it. An index
    // outside the chest throws.
    return chest.GetComponent<dv::Storage>()->Items.at(static_cast<size_t>(i));
  }
  // A chest in front of the player, opened with the add-action button.
  static dv::BuildItem& OpenChest() {
    dv::BuildItem* chest = PlaceInFront(kChest);
    if (!chest) throw std::runtime_error("no chest placed");
    PressAddAct();
    Seconds(0.2f);
    // An open window is not enough: it must also be bound to the chest just placed, or the later
    // checks would read another one.
    if (!Shown(Ui().UIWindow.storage) || Window().curStorageObj.Get() != &chest->gameObject())
      throw std::runtime_error("the chest window did not open on the chest");
    return *chest;
  }
  // The mouse drags from the middle of one element to the middle of another.
  static void MouseDrag(const engine::GameObject& from, const engine::GameObject& onto) {
    const auto middle = [](const engine::GameObject& element) {
      // The cast is to a reference, so an element without a RectTransform throws instead of giving
      // a wrong point.
      const engine::Rect r = dynamic_cast<const engine::RectTransform&>(element.transform()).worldRect();
      return engine::Vector2(r.x + r.width / 2, r.y + r.height / 2);
    };
    engine::InputScript script;
    script.MouseMove(middle(from)).MouseDown().MouseMove(middle(onto), 6).MouseUp().Wait(1);
    engine::InputSource::Play(script);
    // Runs as many frames as the script lasts, so the drag is over when the helper returns.
    Frames(script.frameCount());
  }
};

TEST_F(Chest, TheWindowOpensOnTheChestAndTakesMouseDrags) {
  NewGame();
  dv::BuildItem& chest = OpenChest();
  for (int i = 0; i < dv::Storage::kSlotCount; ++i) EXPECT_EQ(InChest(chest, i).itemID, -1) << i;
  EXPECT_TRUE(Shown(Bag().mainInventory)) << "the bag opens beside it";
  Put(10, Stack(kWood, 80));
  // This test goes through real mouse input; the others call the slots' drag handlers themselves.
  MouseDrag(SlotAt(10).gameObject(), ChestSlot(4).gameObject());
  EXPECT_EQ(InChest(chest, 4).itemID, kWood);
  EXPECT_EQ(InChest(chest, 4).itemValue, 80);
  EXPECT_EQ(Id(10), -1);
  EXPECT_TRUE(Shown(ChestSlot(4).itemImage));
  EXPECT_EQ(ChestSlot(4).itemAmount->text, "80");
  MouseDrag(ChestSlot(4).gameObject(), SlotAt(12).gameObject());
  EXPECT_EQ(Id(12), kWood);
  EXPECT_EQ(Count(12), 80);
  EXPECT_EQ(InChest(chest, 4).itemID, -1);
  // The bag and the chest window each keep a dragging flag, and a drag between them must leave
  // both down.
  EXPECT_FALSE(Bag().draggingItem);
  EXPECT_FALSE(Window().draggingItem);
}

TEST_F(Chest, DropsMergeExchangeMoveOrReturn) {
  enum class At { Bag, Chest, Armour, Nowhere };
  struct Case {
    const char* name;
    At from, onto;
    Item source, target;
    int sourceId, sourceCount, targetId, targetCount;
  };
  NewGame();
  dv::BuildItem& chest = OpenChest();
  // The worn-piece case drops onto an equipment slot, so the equipment's object has to be active.
  Equipment().gameObject().SetActive(true);
  // A stack holds at most 99: 80 + 50 = 130 fills the target to 99 and leaves 31 at the source.
  // Different items change places, and an emptied slot reads id -1 and count 0.
  const Case cases[] = {
      {"80 wood from the bag onto 50 in the chest", At::Bag, At::Chest, Stack(kWood, 80), Stack(kWood, 50), kWood, 31,
       kWood, 99},
      {"an axe from the bag onto stones", At::Bag, At::Chest, Row(kAxe), Stack(kStone, 4), kStone, 4, kAxe, 1},
      {"stones from the bag onto an empty chest slot", At::Bag, At::Chest, Stack(kStone, 7), Item(), -1, 0, kStone, 7},
      {"60 wood within the chest onto 70", At::Chest, At::Chest, Stack(kWood, 60), Stack(kWood, 70), kWood, 31, kWood,
       99},
      {"an axe within the chest onto stones", At::Chest, At::Chest, Row(kAxe), Stack(kStone, 4), kStone, 4, kAxe, 1},
      {"wood within the chest onto an empty slot", At::Chest, At::Chest, Stack(kWood, 9), Item(), -1, 0, kWood, 9},
      {"a chest item onto an empty bag slot", At::Chest, At::Bag, Stack(kWood, 9), Item(), -1, 0, kWood, 9},
      {"a chest item dropped on no slot returns", At::Chest, At::Nowhere, Stack(kWood, 9), Item(), kWood, 9, -1, 0},
      {"a chest piece onto the worn one is ignored", At::Chest, At::Armour, Row(kIronChest), Row(kGoldChest),
       kIronChest, 1, kGoldChest, 1},
  };
  dv::CharacterSlot& worn = *Equipment().SlotAt(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reference to the live slot, so that setting the case up, checking it and clearing it all
    // work on the real data.
    Item& source = c.from == At::Bag ? SlotAt(10).item : InChest(chest, 2);
    // Stays null for a drop on no slot, and the target's checks are then left out.
    Item* target = c.onto == At::Bag ? &SlotAt(12).item
                   : c.onto == At::Chest ? &InChest(chest, 5)
                   : c.onto == At::Armour ? &worn.item
                                          : nullptr;
    source = c.source;
    if (target) *target = c.target;
    engine::PointerEventData event;
    if (c.from == At::Bag) {
      Drag(SlotAt(10), &ChestSlot(5));
    } else {
      dv::StorageSlot& from = ChestSlot(2);
      // The order matters: the target's drop comes before the source's end of drag. The end then
      // puts back whatever no slot has taken, which is how the dropped-on-nothing and worn-piece
      // cases get their item back.
      from.OnDrag(event);
      if (c.onto == At::Chest) ChestSlot(5).OnDrop(event);
      if (c.onto == At::Bag) SlotAt(12).OnDrop(event);
      if (c.onto == At::Armour) worn.OnDrop(event);
      from.OnEndDrag(event);
    }
    EXPECT_EQ(source.itemID, c.sourceId);
    EXPECT_EQ(source.itemValue, c.sourceCount);
    if (target) {
      EXPECT_EQ(target->itemID, c.targetId);
      EXPECT_EQ(target->itemValue, c.targetCount);
    }
    EXPECT_FALSE(Bag().draggingItem);
    EXPECT_FALSE(Window().draggingItem);
    // The bag's temporary item is checked for chest drags as well; an item left in it would be a
    // second copy.
    EXPECT_EQ(Bag().draggedTempItem.itemID, -1) << "nothing is left in hand";
    // The next case may use other slots, so both are emptied, the worn one included.
    source = Item();
    if (target) *target = Item();
  }
}

TEST_F(Chest, AStructureStackMergesAtTheAverageOfItsHitPoints) {
  NewGame();
  dv::BuildItem& chest = OpenChest();
  Item walls = Stack(kWall, 3);
  // Hit points are kept per structure, not per stack, so a merge has to weigh them by count: (3 x
  // 100 + 1 x 200) / 4 = 125.
  walls.curHp = 100;
  Item more = Stack(kWall, 1);
  more.curHp = 200;
  InChest(chest, 0) = walls;
  Put(10, more);
  Drag(SlotAt(10), &ChestSlot(0));
  EXPECT_EQ(InChest(chest, 0).itemValue, 4);
  EXPECT_FLOAT_EQ(InChest(chest, 0).curHp, 125);
  EXPECT_EQ(Id(10), -1);
}

TEST_F(Chest, AnItemInHandSurvivesClosingSwitchingAndRemovingItsChest) {
  NewGame();
  dv::BuildItem& first = OpenChest();
  engine::PointerEventData event;
  InChest(first, 2) = Stack(kStone, 9);

  // Closing the window with a chest item in hand puts it back.
  ChestSlot(2).OnDrag(event);
  // Makes sure the item really is in hand, or the closing below would prove nothing.
  ASSERT_TRUE(Window().draggingItem);
  Ui().ShowStorage();
  Seconds(1);
  EXPECT_FALSE(Shown(Ui().UIWindow.storage));
  EXPECT_EQ(InChest(first, 2).itemValue, 9);
  EXPECT_FALSE(Window().draggingItem);

  // Switching to another chest sends it back to the chest it came from.
  Ui().ShowStorage();
  Seconds(0.2f);
  ChestSlot(2).OnDrag(event);
  engine::GameObject* second = engine::GameObject::Create("Storage");
  auto* other = second->AddComponent<dv::Storage>();
  // The wood lies at the same index as the stones in hand, so a return that used only the index
  // would land on it.
  other->Items[2] = Stack(kWood, 5);
  Window().RenewalCurStorage(second);
  // The end of the drag arrives after the switch and must find nothing left to put down.
  ChestSlot(2).OnEndDrag(event);
  EXPECT_EQ(InChest(first, 2).itemValue, 9);
  EXPECT_EQ(other->Items[2].itemID, kWood) << "the next chest's slot is not overwritten";
  EXPECT_EQ(other->Items[2].itemValue, 5);

  // Removing the chest mid-drag spills the item with the rest of its contents.
  Window().RenewalCurStorage(&first.gameObject());
  // The axe stays in the chest while the stones are in hand, so the spill has to gather from both
  // places.
  InChest(first, 7) = Row(kAxe);
  ChestSlot(2).OnDrag(event);
  // Copied before the removal, as it is needed afterwards for the distance of the drops and for
  // building again.
  const engine::Vector3 at = first.transform().position();
  ASSERT_TRUE(Builder().OffBuildObject(first.buildIndex));
  ChestSlot(2).OnEndDrag(event);
  Seconds(1);
  int stones = 0, axes = 0;
  for (const dv::DroppedItem* drop : Drops().ShownItems()) {
    if (drop->item.itemID != kStone && drop->item.itemID != kAxe) continue;
    // Stones are added up by amount, so it does not matter how many drops they are split into; 9
    // also rules out a doubled stack.
    if (drop->item.itemID == kStone) stones += drop->item.itemValue;
    if (drop->item.itemID == kAxe) ++axes;
    // Multiplying by (1, 0, 1) takes the height out, so a drop lying lower or higher than the
    // chest is measured along the ground only.
    EXPECT_LT(glm::distance(drop->transform().position() * engine::Vector3(1, 0, 1), at * engine::Vector3(1, 0, 1)), 3.0f);
  }
  EXPECT_EQ(stones, 9);
  EXPECT_EQ(axes, 1);
  EXPECT_FALSE(Shown(Ui().UIWindow.storage)) << "the window showed that chest";
  EXPECT_FALSE(Bag().draggingItem);

  // The pooled chest comes back empty.
  Builder().OnBuildObject(Row(kChest), at);
  // The old reference being active shows that the same object was reused, so the empty slots below
  // are the result of clearing it.
  EXPECT_TRUE(first.gameObject().activeSelf());
  for (int i = 0; i < dv::Storage::kSlotCount; ++i) EXPECT_EQ(InChest(first, i).itemID, -1) << i;
}

TEST_F(Chest, OpeningAChestWithAWornPieceInHandReturnsItFirst) {
  NewGame();
  Ui().ShowInventory();
  Seconds(0.2f);
  dv::CharacterSlot& worn = *Equipment().SlotAt(0);
  worn.ForceSetSlot(Row(kIronChest));
  engine::PointerEventData event;
  worn.OnDrag(event);
  ASSERT_TRUE(Equipment().draggingItem);
  // The chest is bound directly while the piece is in hand, with no end of drag sent, so the
  // binding itself has to return it.
  Window().RenewalCurStorage(&PlaceInFront(kChest)->gameObject());
  EXPECT_EQ(worn.item.itemID, kIronChest);
  EXPECT_FALSE(Bag().draggingItem);
}

}  // namespace
}  // namespace dvtest
