// The ground drops: the pools, the push, settling, the flight to the player and
// the pickup, the coins and rubies, the side zones and the campfire.
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/inventory/drops/DroppedCoin.h"
#include "game/inventory/InventoryFixture.h"

namespace dvtest {
namespace {

using dv::Item;
using engine::Vector3;

// Drives the drop manager directly in a running game and reads its pools back. A drop shows a
// pooled object, waits, and then settles, flies to a near player or is left lying when the bag
// refuses it. Coins and rubies share one type and are credited some time after they are taken. The
// cases begin with NewGame and hide the drops already lying about before they count items, because
// a leftover would shift both the pool lengths and ShownItems. Time is advanced in seconds or
// frames to land on either side of a threshold.
class GroundDrops : public InventoryFixture {
 protected:
  // Hidden piles stay in the pool, so its length is not the number on the ground; each activeSelf
  // adds 0 or 1.
  static int ShownCoins() {
    int shown = 0;
    for (const dv::DroppedCoin* pile : Drops().dropCoinScriptPool) shown += pile->gameObject().activeSelf();
    return shown;
  }
  // A point on the field beside the player, clear of the pivot.
  static Vector3 BesidePlayer(float dx) {
    const Vector3 at = DV().playerTr->position();
    return {at.x + dx, at.y, at.z};
  }
};

TEST_F(GroundDrops, PoolsGrowByOneAndTheFirstHiddenObjectIsReused) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  ASSERT_EQ(drops.poolLength, 20);
  ASSERT_EQ(drops.coinPoolLength, 10);
  EXPECT_EQ(drops.rubyPoolLength, 0);
  // All 20 objects must be free here, or the pool would grow before the 21st drop.
  drops.OffAllDropItem();
  for (int i = 0; i < 20; ++i) drops.DropItem(kWood, Vector3(0, 5, 0));
  EXPECT_EQ(drops.poolLength, 20) << "nothing made while a free one exists";
  drops.DropItem(kWood, Vector3(0, 5, 0));
  EXPECT_EQ(drops.poolLength, 21);
  // An object's index is its place in the pool, so the 21st carries 20.
  EXPECT_EQ(drops.dropItemScriptPool.back()->index, 20);
  drops.DropItem(kWood, Vector3(0, 5, 0));
  EXPECT_EQ(drops.poolLength, 22);

  // Number 15 is hidden before number 3, which shows that reuse goes by place in the pool and not
  // by which was hidden first.
  drops.dropItemPool[15]->SetActive(false);
  drops.dropItemPool[3]->SetActive(false);
  drops.DropItem(kStone, Vector3(0, 5, 0));
  EXPECT_EQ(drops.dropItemScriptPool[3]->item.itemID, kStone) << "the first hidden one";
  EXPECT_FALSE(drops.dropItemPool[15]->activeSelf());

  // The ruby pool starts at 0, so three rubies make three objects of 1 each, not one object worth
  // 3.
  drops.DropRubys(3, Vector3(2, 1, 2));
  EXPECT_EQ(drops.rubyPoolLength, 3);
  for (const dv::DroppedCoin* ruby : drops.dropRubyScriptPool) {
    EXPECT_FALSE(ruby->coin);
    EXPECT_EQ(ruby->amount, 1);
  }
}

TEST_F(GroundDrops, ACoinPileLiesAtItsPointWithItsBonusAndTheMonsterRollIsSevenIn101) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  const Vector3 p{10, 0.3f, -4};
  for (int i = 0; i < 40; ++i) {
    drops.DropCoin(40, p);
    // The first ten drops use the ten piles made at the start, in order. Later rounds check no
    // pile; they only push the pool on to 40.
    const dv::DroppedCoin* pile = drops.dropCoinScriptPool[static_cast<size_t>(std::min(i, 9))];
    if (i < 10) {
      EXPECT_EQ(pile->transform().position(), p);
      // The bonus on 40 coins is 0 to 5, so the amount is not fixed and other cases must read it
      // from the pile.
      EXPECT_GE(pile->amount, 40);
      EXPECT_LE(pile->amount, 45);
      EXPECT_TRUE(pile->dropped) << "a pile may be taken at once";
    }
  }
  EXPECT_EQ(drops.coinPoolLength, 40);
  // The 40 piles from above are hidden by hand so that ShownCoins counts the new ten alone.
  for (dv::DroppedCoin* pile : drops.dropCoinScriptPool) pile->gameObject().SetActive(false);
  drops.DropCoinsRandomArea(10, 40, Vector3(50, 7, 50), 2.5f);
  EXPECT_EQ(ShownCoins(), 10);
  for (const dv::DroppedCoin* pile : drops.dropCoinScriptPool) {
    if (!pile->gameObject().activeSelf()) continue;
    const Vector3 at = pile->transform().position();
    // The centre is given at height 7, yet the piles lie at 0: only x and z are spread around it.
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_LE(std::abs(at.x - 50), 2.5f);
    EXPECT_LE(std::abs(at.z - 50), 2.5f);
  }

  // The roll: each id draws on its own, 7 chances in 101; 300 draws give about 21.
  drops.OffAllDropItem();
  // The seed makes the draws repeatable. With a spread of about 4.4 around 21, the accepted 9 to
  // 39 still leaves room for another sequence of draws.
  engine::Random::SetSeed(7);
  for (int i = 0; i < 100; ++i) drops.RandomDropItem({kWood, kStone, kStone}, Vector3(0, 9, 0));
  const size_t dropped = drops.ShownItems().size();
  EXPECT_GT(dropped, 8u);
  EXPECT_LT(dropped, 40u);
}

TEST_F(GroundDrops, AnItemSettlesAfterItsWaitAndKeepsTestingWhileHigh) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  drops.OffAllDropItem();
  // At 20 units the player does not draw the item in, so the settling can be watched undisturbed.
  drops.DropItem(kWood, BesidePlayer(20));
  dv::DroppedItem& low = *const_cast<dv::DroppedItem*>(drops.ShownItems().front());
  EXPECT_FALSE(low.dropped);
  EXPECT_FALSE(low.rigidbody->isKinematic());
  // 1.1 s and then 0.2 s more bracket the wait of 1.2 s from both sides.
  Seconds(1.1f);
  EXPECT_FALSE(low.dropped) << "not before 1.2 s";
  Seconds(0.2f);
  EXPECT_TRUE(low.dropped);
  Seconds(3);
  EXPECT_TRUE(low.rigidbody->isKinematic()) << "at rest on the ground";
  EXPECT_TRUE(low.sphereCollider->isTrigger());

  // Held up high (as on a roof), it may be taken but keeps its physics.
  drops.DropItem(kStone, BesidePlayer(25) + Vector3(0, 5, 0));
  // The wood from above is still shown, so the stone is looked up by its id and not by its
  // position in the list.
  dv::DroppedItem* high = nullptr;
  for (const dv::DroppedItem* d : drops.ShownItems())
    if (d->item.itemID == kStone) high = const_cast<dv::DroppedItem*>(d);
  ASSERT_NE(high, nullptr);
  // Without gravity and speed the stone hangs at its height through the wait, so the first test
  // finds it high.
  high->rigidbody->SetUseGravity(false);
  high->rigidbody->SetVelocity(Vector3(0));
  Seconds(1.3f);
  high->rigidbody->SetVelocity(Vector3(0));
  EXPECT_TRUE(high->dropped);
  EXPECT_FALSE(high->rigidbody->isKinematic());
  high->transform().SetPosition(BesidePlayer(25) + Vector3(0, 1, 0));
  // Kinematic is now set by the test itself and proves nothing any more, which is why the trigger
  // flag is what gets checked. The 0.6 s covers one full interval of the retest.
  high->rigidbody->SetIsKinematic(true);  // held where it is while the next test comes
  Seconds(0.6f);
  EXPECT_TRUE(high->sphereCollider->isTrigger()) << "the retest every 0.5 s found it low";
}

TEST_F(GroundDrops, DropsNearThePlayerFlyInAndAreTakenOrRefused) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  drops.OffAllDropItem();
  const int coinsBefore = Game().secretCoin.GetInt();
  drops.DropItem(Stack(kWood, 12), BesidePlayer(1.5f));
  drops.DropCoin(40, BesidePlayer(-1.5f));
  // The pile's random bonus is part of the credit, so its amount is read before the pile is taken.
  const int pile = drops.dropCoinScriptPool.front()->amount;
  Seconds(4);
  EXPECT_EQ(Id(0), kWood);
  EXPECT_EQ(Count(0), 12) << "the very stack, its count and all";
  EXPECT_TRUE(drops.ShownItems().empty());
  Seconds(2);
  EXPECT_EQ(Game().secretCoin.GetInt(), coinsBefore + pile) << "credited when the coin icon arrives";

  // A full bag: a single item ignores the call; with a stack at 98, two fly and the second is refused.
  FillWith(kIronChest);
  Put(3, Stack(kStone, 98));
  // The bag is full of chests apart from the one unit of room in slot 3, and the flag is set to
  // agree with that.
  Bag().emptyInven = false;
  drops.DropItem(kAxe, BesidePlayer(1));
  drops.DropItem(kStone, BesidePlayer(1));
  drops.DropItem(kStone, BesidePlayer(-1));
  Seconds(4);
  EXPECT_EQ(Count(3), 99);
  std::vector<int> left;
  for (const dv::DroppedItem* d : drops.ShownItems()) left.push_back(d->item.itemID);
  // One stone made slot 3 full at 99. The other stone and the axe, which has no stack to join, are
  // still on the ground.
  EXPECT_EQ(left, (std::vector<int>{kAxe, kStone}));
}

TEST_F(GroundDrops, AFlightFollowsThePlayerAtTheSpeedItStartedWith) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  drops.OffAllDropItem();
  Player().speed = 4;
  drops.DropItem(kWood, BesidePlayer(1.8f));
  dv::DroppedItem& drop = *const_cast<dv::DroppedItem*>(drops.ShownItems().front());
  Seconds(1.25f);
  // The loop stops on the first frame of flight, so the speed and the distance are read near its
  // start. The limit of 30 frames keeps a drop that does not start from hanging the test.
  for (int i = 0; i < 30 && !drop.moving; ++i) Frames(1);
  ASSERT_TRUE(drop.moving);
  EXPECT_FLOAT_EQ(drop.speed, 6) << "the player's speed and 2";
  // If the flight read the player's speed again it would now go at 102 instead of 6, and the
  // distance below would give it away.
  Player().speed = 100;
  const float before = glm::distance(drop.transform().position(), DV().playerTr->position());
  Frames(6);
  const float after = glm::distance(drop.transform().position(), DV().playerTr->position());
  // Six frames are a tenth of a second, so the gap to the standing player shrinks by 0.6.
  EXPECT_NEAR(before - after, 6.0f * 6 / 60, 0.05f) << "under way at 6 units a second";
}

TEST_F(GroundDrops, LeavingASideZoneClearsItsDropsAndCreditsItsRubies) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  drops.OffAllDropItem();
  // One ruby lies at x 250, inside the side zone, and one at 150, outside it. Only the first may
  // be hidden and credited.
  drops.DropRuby(Vector3(250, 5, 0));
  drops.DropRuby(Vector3(150, 5, 0));
  drops.DropItem(kWood, Vector3(250, 5, 0));
  drops.DropCoin(10, Vector3(250, 0, 0));
  const int rubies = Game().secretRuby.GetInt();
  drops.OffZoneDropItems();
  drops.OffZoneDropRubys();
  EXPECT_TRUE(drops.ShownItems().empty());
  EXPECT_EQ(ShownCoins(), 0);
  EXPECT_FALSE(drops.dropRubyScriptPool[0]->gameObject().activeSelf());
  EXPECT_TRUE(drops.dropRubyScriptPool[1]->gameObject().activeSelf());
  // The credit arrives with a delay, and it must be 1 and not 2.
  Seconds(2);
  EXPECT_EQ(Game().secretRuby.GetInt(), rubies + 1);
}

TEST_F(GroundDrops, CookingTurnsRawFoodAndHatchesEggs) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  struct Case {
    int raw;
    bool grill;
    int cooked;  // -1: lies unchanged
  };
  // The same raw food can give two results: 83 becomes 84 on a campfire and 156 on a grill.
  // Finished food such as 84 or 157 is left as it is.
  const Case cases[] = {{83, false, 84}, {83, true, 156}, {85, true, 86},  {103, false, 135},
                        {136, true, 157}, {136, false, 137}, {84, false, -1}, {157, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.raw) + (c.grill ? " on a grill" : " on a campfire"));
    drops.OffAllDropItem();
    drops.DropItem(c.raw, Vector3(40, 0.5f, 40));
    dv::DroppedItem& food = *const_cast<dv::DroppedItem*>(drops.ShownItems().front());
    EXPECT_EQ(food.CookingItem(c.grill), c.cooked >= 0);
    std::vector<int> ground;
    for (const dv::DroppedItem* d : drops.ShownItems()) ground.push_back(d->item.itemID);
    // Exactly one item may lie there, so the cooked one replaces the raw one instead of joining
    // it.
    EXPECT_EQ(ground, std::vector<int>{c.cooked >= 0 ? c.cooked : c.raw});
  }

  // A monster egg in a custom game: the haze every 4th call, the hatching at the 31st.
  Game().defaultGame = false;
  drops.OffAllDropItem();
  // The hatching drops coin piles too, so old piles are hidden before they are counted.
  for (dv::DroppedCoin* pile : drops.dropCoinScriptPool) pile->gameObject().SetActive(false);
  drops.DropItem(158, Vector3(40, 0.5f, 40));
  dv::DroppedItem& egg = *const_cast<dv::DroppedItem*>(drops.ShownItems().front());
  // Each call reports that the egg is cooking, but 30 calls leave it as the single item on the
  // ground.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(egg.CookingItem(true));
  EXPECT_TRUE(egg.gameObject().activeSelf());
  EXPECT_EQ(drops.ShownItems().size(), 1u);
  egg.CookingItem(true);
  EXPECT_FALSE(egg.gameObject().activeSelf());
  int sunny = 0, steak = 0;
  for (const dv::DroppedItem* d : drops.ShownItems()) {
    sunny += d->item.itemID == 157;
    steak += d->item.itemID == 156;
  }
  // The hatch leaves 11 to 16 of item 157, one of 156 and ten coin piles.
  EXPECT_GE(sunny, 11);
  EXPECT_LE(sunny, 16);
  EXPECT_EQ(steak, 1);
  EXPECT_EQ(ShownCoins(), 10);

  // In a normal game an egg whose pet is still locked lies there for ever.
  Game().defaultGame = true;
  Game().petIsOpen.assign(60, 0);
  drops.OffAllDropItem();
  drops.DropItem(159, Vector3(40, 0.5f, 40));
  dv::DroppedItem& locked = *const_cast<dv::DroppedItem*>(drops.ShownItems().front());
  // Forty calls are more than the 31 that hatched the other egg, yet the counter stays at 0: a
  // locked pet stops the count itself.
  for (int i = 0; i < 40; ++i) locked.CookingItem(false);
  EXPECT_TRUE(locked.gameObject().activeSelf());
  EXPECT_EQ(locked._bossEggCount, 0);
}

TEST_F(GroundDrops, AStructureLiesSmallAndTurnedWhateverTheObjectCarriedBefore) {
  NewGame();
  dv::DropItemMngr& drops = Drops();
  drops.OffAllDropItem();
  drops.DropItem(kWood, Vector3(40, 0.5f, 40));
  dv::DroppedItem& drop = *drops.dropItemScriptPool.front();
  // Hiding the object makes it the first free one, so the wall is shown by the very object that
  // carried the wood.
  drop.gameObject().SetActive(false);
  drops.DropItem(kWall, Vector3(40, 0.5f, 40));
  EXPECT_EQ(drop.item.itemID, kWall);
  EXPECT_NEAR(drop.transform().localScale().x, 0.6f, 1e-5f);
  const Vector3 euler = drop.transform().localEulerAngles();
  EXPECT_NEAR(euler.y, 90, 0.01f);
  // The way back matters as well: wood after a wall must return to full size, or the pooled object
  // would keep the 0.6.
  drop.gameObject().SetActive(false);
  drops.DropItem(kWood, Vector3(40, 0.5f, 40));
  EXPECT_NEAR(drop.transform().localScale().x, 1, 1e-5f);
}

}  // namespace
}  // namespace dvtest
