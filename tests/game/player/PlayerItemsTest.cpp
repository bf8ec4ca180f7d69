/*
 * Puts items in the player's hand and checks what using them does to the gauges, the bag, the
 * ground and the player's place. Hold fills the held slot and redraws the action button; a test
 * then works the button or calls the player's method directly, and reads the outcome from the
 * slots, the dropped items or the feedback record. Fishing also needs the player over a pool, and
 * a fixed random seed where the draw matters. Uses that last several frames are stepped through in
 * kStep frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "engine/random/Random.h"
#include "game/building/HomeSystem.h"
#include "game/core/GameMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/interface/UIMngr.h"
#include "game/player/FishingFloat.h"
#include "game/player/PlayerFixture.h"
#include "game/world/WaterAndIce.h"

namespace {

using engine::Vector3;
using State = dv::PlayerCtrl::PlayerState;

class PlayerItems : public dvtest::PlayerFixture {
 protected:
  static int InBag(int id) {
    int n = 0;
    for (const dv::SlotScript* slot : Bag().slotScripts)
      if (slot->item.itemID == id) n += slot->item.itemValue;
    return n;
  }
  // Matches the start of a line because the recorded call goes on with an angle. The space after
  // the number keeps 5 from matching 57.
  static int Bullets(int effect) {
    int n = 0;
    for (const std::string& line : dv::feedback::Recorded())
      if (line.starts_with("SetActiveBullet " + std::to_string(effect) + " ")) ++n;
    return n;
  }
  // Stands the player so that its build pivot is over the scene's first pool.
  static dv::WaterAndIce& OverPool() {
    engine::GameObject* pool = engine::FindWithTag("WATER");
    EXPECT_NE(pool, nullptr);
    Face({0, 0, -1});
    const Vector3 at = pool->transform().position();
    // One unit on the +z side of the pool, with the front turned to -z, so the water lies ahead of
    // the player. The sync lets physics queries see the new place before the next frame.
    Player().transform().SetPosition({at.x, 0.05f, at.z + 1});
    engine::Physics::SyncTransforms();
    return *pool->GetComponent<dv::WaterAndIce>();
  }
};

TEST_F(PlayerItems, EatingTakesThePowerTheJuiceAndTheHurtOfTheItem) {
  NewGameStanding();
  struct Case {
    int item;
    bool waterFull;
    float hunger, water, poo, hp;  // the gains (hp: the loss)
  };
  // The raw fish gives 25 hunger and 25 * 0.2 = 5 toilet. The apple's juice adds 3 water and 3 *
  // 0.2 = 0.6 toilet, both left out when water is full. A hunger of 0 in a row means that the
  // item's power is not checked against a number.
  const Case cases[] = {
      {85, true, 25, 0, 0, 10},       // raw fish: bad food
      {87, true, 0, 0, 0, 0},         // an apple with water full: no water
      {87, false, 0, 3, 0.6f, 0},     // with water below it: 3 water and its fifth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    Full();
    Player().hunger = 10;
    if (!c.waterFull) Player().water = 10;
    const dv::Item item = DV().database->items.at(static_cast<size_t>(c.item));
    const float water = Player().water, hp = Player().hp;
    Player().EatFood(item);
    EXPECT_FLOAT_EQ(Player().hunger, 10 + item.itemPower);
    if (c.hunger > 0) { EXPECT_FLOAT_EQ(item.itemPower, c.hunger); }
    EXPECT_FLOAT_EQ(Player().water, water + c.water);
    EXPECT_FLOAT_EQ(Player().poo, item.itemPower * 0.2f + c.poo) << "a fifth of the power and of the juice";
    EXPECT_FLOAT_EQ(Player().hp, hp - c.hp);
    if (c.hp > 0) { EXPECT_TRUE(Player().takePoison) << "bad food slows the player"; }
  }
}

TEST_F(PlayerItems, ThrowsTakeWhatTheyThrowAndShurikensGoOutAFractionApart) {
  NewGameStanding();
  Face({1, 0, 0});
  struct Case {
    int item, count;
    int taken;
    int effect;
  };
  // Item 163 goes out one after another, up to three: 5 held, 3 taken. Item 164 goes out three
  // together, or singly when fewer are held: 2 held, 1 taken.
  const Case cases[] = {{163, 2, 2, 57}, {163, 5, 3, 57}, {164, 3, 3, 58}, {164, 2, 1, 58}};
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " x" + std::to_string(c.count));
    Hold(c.item, c.count);
    dv::feedback::ClearRecord();
    Player().PS = State::VainSwing;
    Player().actBtnTouch = true;
    Button().CallUseItemFunction();
    EXPECT_EQ(Bag().HeldItem().itemID == c.item ? Bag().HeldItem().itemValue : 0, c.count - c.taken);
    if (c.item == 163) {
      EXPECT_EQ(Bullets(c.effect), 1) << "the first at once";
      // Three shurikens need two gaps: 0.15 * 2 = 0.3 s, and a frame to pass the last.
      Seconds(0.15f * (c.taken - 1) + kStep, kStep);
    }
    EXPECT_EQ(Bullets(c.effect), c.taken);
    Seconds(1, kStep);
    EXPECT_EQ(Bullets(c.effect), c.taken);
  }
  Hold(87, 4);
  EXPECT_EQ(Player().FireBullet(), 0) << "nothing else is thrown";
  // The triple's fan: the facing and 15 degrees to each side.
  Hold(164, 3);
  dv::feedback::ClearRecord();
  Player().FireBullet();
  // The transform's forward points opposite to the player's front, hence the 180. Rounded, because
  // the record is matched as text with whole degrees: a y angle of 270 gives 90, and the fan 90,
  // 75 and 105.
  const int h = static_cast<int>(std::lround(Player().transform().eulerAngles().y)) - 180;
  for (int spread : {0, -15, 15}) EXPECT_EQ(Count("SetActiveBullet 58 " + std::to_string(h + spread)), 1) << spread;
}

TEST_F(PlayerItems, TheToiletEmptiesTheGaugeInFifthsAndGivesAPooItemPerTwenty) {
  NewGameStanding();
  engine::GameObject* toilet = Thing("Structure", 23, {2, 0, 0});
  // Attached with its local pose kept, the child lies at the toilet's own position, where the
  // player must end up seated.
  engine::GameObject::Create("Seat")->transform().SetParent(&toilet->transform(), false);
  engine::GameObject* creature = Thing("Creature", 0, {0, 0, 1});
  dv::UIMngr::instance->nearStructureGO = toilet;
  struct Case {
    float poo;
    int items;
  };
  // One item for each whole twenty: 19 gives none, 40 two, and 99.5 four, with nothing for the
  // remaining 19.5.
  for (const Case c : {Case{19, 0}, Case{40, 2}, Case{99.5f, 4}}) {
    SCOPED_TRACE("poo " + std::to_string(c.poo));
    Full();
    Player().poo = c.poo;
    Player().targetObj = creature;  // the target is no toilet
    const int before = InBag(108);
    dv::feedback::ClearRecord();
    Player().GoToRestroom();
    Player().GoToRestroom();  // inside already: nothing
    EXPECT_EQ(Count("FlushToilet"), 1);
    EXPECT_TRUE(Player().dontMove);
    EXPECT_LT(glm::distance(Player().transform().position(), toilet->transform().position()), 0.01f) << "seated on the toilet";
    const float step = Player().poo_Max * 0.2f;
    EXPECT_FLOAT_EQ(Player().poo, std::max(0.0f, c.poo - step)) << "the first step at once";
    // The first step falls at 0 s and the others 0.5 s apart. With a maximum of 100 the step is
    // 20: 99.5 needs ceil(4.975) = 5 steps, so it is empty after 0.5 * 4 = 2 s.
    const float emptyAt = 0.5f * (std::ceil(c.poo / step) - 1);
    Seconds(emptyAt + kStep, kStep);
    EXPECT_EQ(Player().poo, 0);
    EXPECT_EQ(InBag(108), before + c.items);
    EXPECT_TRUE(Player().pooEffectObj);
    Seconds(2.0f, kStep);
    EXPECT_FALSE(Player().pooEffectObj) << "the effect ends 2 s after the gauge";
    // What is left of the 3 s inside: 1 s for a gauge of 19, and just a frame for 99.5, whose
    // effect outlasts the 3 s.
    Seconds(std::max(0.0f, 3.0f - emptyAt - 2.0f) + kStep, kStep);
    EXPECT_FALSE(Player().dontMove) << "out after 3 s";
    EXPECT_GT(glm::distance(Player().transform().position(), toilet->transform().position()), 0.5f);
    EXPECT_GE(Count("SHowDangerIcon 4 hide"), 1);
  }
  // Without a toilet beside the player, nothing.
  dv::UIMngr::instance->nearStructureGO = {};
  dv::feedback::ClearRecord();
  Player().GoToRestroom();
  EXPECT_EQ(Count("FlushToilet"), 0);
}

TEST_F(PlayerItems, TheHomeStoneGoesHomeFromTheFieldAndTheCaveAndNotWithoutAHome) {
  NewGameStanding();
  dv::HomeSystem& home = *DV().homeSystem;
  home.homeOBJ = {};
  EXPECT_FALSE(Player().GoHome());
  Hold(112, 1);
  Player().actBtnTouch = true;
  Button().CallUseItemFunction();
  EXPECT_EQ(Bag().HeldItem().itemValue, 1) << "kept without a home";
  EXPECT_EQ(Count("ShowMessage 7"), 1);

  engine::GameObject* tent = Thing("Structure", 23, {-6, 0, 4});
  home.homeOBJ = tent;
  const Vector3 tentAt = tent->transform().position();
  for (const dv::GameMngr::Zone zone : {dv::GameMngr::Zone::Field, dv::GameMngr::Zone::Cave}) {
    Game().curZone = zone;
    // 20 units away, so that standing within 1.6 of the home proves the move; done anew for each
    // zone.
    Player().transform().SetPosition({tentAt.x + 20, 0.05f, tentAt.z});
    ASSERT_TRUE(Player().GoHome());
    EXPECT_LT(glm::distance(Player().transform().position(), tentAt), 1.6f) << "beside the home";
    EXPECT_EQ(Game().curZone, dv::GameMngr::Zone::Field);
  }
}

TEST_F(PlayerItems, AMonsterEggHatchesItsBossPetOnceAndFallsBackWhenItCannot) {
  const auto eggsOnGround = [] {
    int n = 0;
    for (const dv::DroppedItem* drop : dv::DropItemMngr::instance->ShownItems())
      if (drop->item.itemID == 160) n += drop->item.itemValue;
    return n;
  };
  const auto useEgg = [] {
    PressButton();
    Seconds(1.5f, kStep);  // held for the item's whole use
    ReleaseButton();
  };
  NewGameStanding();
  // Marks the pet as not yet won, so the first egg hatches; the second egg then meets the 1 that
  // the first one set.
  Game().petIsOpen[47] = 0;
  Hold(160, 2);
  useEgg();
  EXPECT_EQ(Bag().HeldItem().itemValue, 1) << "one egg used";
  EXPECT_EQ(Game().petIsOpen[47], 1) << "its pet is won";
  EXPECT_TRUE(dv::UIMngr::instance->getBossPetWindow->activeSelf());
  EXPECT_EQ(eggsOnGround(), 0);
  EXPECT_EQ(Count("GrassDeath"), 0);
  Game().ChangePet();
  EXPECT_EQ(Game().petIndex, 47);

  // The pet is owned now: the next egg is used and falls to the ground.
  useEgg();
  EXPECT_EQ(Bag().HeldItem().itemValue, 0);
  EXPECT_EQ(eggsOnGround(), 1);
  EXPECT_EQ(Count("GrassDeath"), 1);
}

TEST_F(PlayerItems, TheRemarkSaysTheFirstThatHoldsAndTipsComeWhileTheirCountLasts) {
  NewGameStanding();
  Full();
  Player().hp = 25;
  Player().poo = Player().poo_Max * 0.9f;
  Player().noDamage = true;
  dv::feedback::ClearRecord();
  Seconds(71, kStep);
  EXPECT_GE(Count("OnSpeechBubble 1"), 1);
  EXPECT_EQ(Count("OnSpeechBubble 5"), 0);

  // Cold: the remark, and the cough's effect turned as the player is.
  Full();
  Player().heat = Player().heat_Max * 0.2f;
  dv::feedback::ClearRecord();
  Seconds(71, kStep);
  EXPECT_GE(Count("OnSpeechBubble 2"), 1);
  EXPECT_EQ(Count("SetActiveRotateObject 21"), Count("OnSpeechBubble 2"));
  EXPECT_EQ(Count("SetActiveObject 21"), 0);

  Player().howToPlayMentAmount = 0;
  // An invulnerable player's Hurt has no effect, so the flag must be off for the blows to bring
  // tips. Zero damage lets them be repeated without killing.
  Player().noDamage = false;
  dv::feedback::ClearRecord();
  for (int i = 0; i < 40; ++i) Player().Hurt(0, true);
  EXPECT_EQ(Count("OnSpeechBubble 19") + Count("OnSpeechBubble 20"), 0) << "no tips left";
  Player().howToPlayMentAmount = 100;
  for (int i = 0; i < 200; ++i) Player().Hurt(0, true);
  // Each tip takes one from the count of 100, so what is missing is the number said: 200 * 35 /
  // 101 is about 69, well inside the bounds.
  const int tips = 100 - Player().howToPlayMentAmount;
  EXPECT_GT(tips, 40);
  EXPECT_LT(tips, 100) << "about 35 in 101";
}

TEST_F(PlayerItems, TheFloatBobsSlowlyWhileItWaitsAndDeeplyInABite) {
  NewGameStanding();
  engine::Random::SetSeed(25);
  OverPool();
  Hold(42, 1);
  ASSERT_TRUE(Player().StartFishing());
  engine::GameObject* bobber = Player().floatObj.Get();
  ASSERT_NE(bobber, nullptr);
  const auto* bob = bobber->GetComponent<dv::FishingFloat>();
  ASSERT_NE(bob, nullptr);
  const engine::Transform* body = bobber->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  // The body's highest and lowest over one pass of the clip that plays.
  auto swing = [&](float seconds) {
    // The start values are crossed over, so the first sample replaces both.
    float high = -1, low = 1;
    for (float t = 0; t < seconds; t += kStep) {
      Step();
      high = std::max(high, body->localPosition().y);
      low = std::min(low, body->localPosition().y);
    }
    return std::pair{high, low};
  };
  const auto [slowHigh, slowLow] = swing(1.7f);
  EXPECT_NEAR(slowHigh, bob->slowDepth, 0.01f);
  EXPECT_NEAR(slowLow, -bob->slowDepth, 0.01f);
  while (!Player().fishingChance) Step();
  // 0.5 s fits inside the 1.5 s of a bite. It gives about 15 samples, which can miss the peak, so
  // the tolerance is wider than for the slow clip.
  const auto [fastHigh, fastLow] = swing(0.5f);
  EXPECT_NEAR(fastHigh, bob->fastDepth, 0.02f);
  EXPECT_NEAR(fastLow, -bob->fastDepth, 0.02f);
  Player().CheckFishing();
  EXPECT_FALSE(bobber->activeSelf());
}

TEST_F(PlayerItems, ARodBitesFiveToFifteenSecondsOnAndOnlyABiteCatches) {
  NewGameStanding();
  engine::Random::SetSeed(25);
  dv::WaterAndIce& pool = OverPool();
  dv::Item& rod = Hold(42, 1);
  const int durability = rod.curDur;
  ASSERT_TRUE(Player().StartFishing());
  EXPECT_TRUE(Player().fishing);
  EXPECT_FALSE(Player().StartFishing()) << "the float is out already";
  float t = 0;
  // The bound of 20 s makes a rod that gets no bite fail below instead of looping for ever.
  while (!Player().fishingChance && t < 20) {
    Step();
    t += kStep;
  }
  EXPECT_GE(t, 5);
  EXPECT_LE(t, 15 + kStep);
  Seconds(1.5f + kStep, kStep);
  EXPECT_FALSE(Player().fishingChance) << "a bite lasts 1.5 s";
  Player().CheckFishing();  // between bites
  EXPECT_FALSE(Player().fishing);
  // Reeling in between bites ends the fishing but costs no durability; during a bite, below, it
  // costs 1.
  EXPECT_EQ(Bag().HeldItem().curDur, durability);

  ASSERT_TRUE(Player().StartFishing());
  while (!Player().fishingChance) Step();
  dv::feedback::ClearRecord();
  Player().CheckFishing();
  EXPECT_EQ(Bag().HeldItem().curDur, durability - 1);
  EXPECT_EQ(Count("PutInWater"), 1);
  EXPECT_FALSE(Player().fishing);

  // Empty and frozen pools are no water.
  pool.empty = true;
  EXPECT_FALSE(Player().StartFishing());
  EXPECT_FALSE(Player().StartBareHandFishing());
  pool.empty = false;
  pool.SetToIce();
  engine::Physics::SyncTransforms();
  EXPECT_FALSE(Player().StartFishing());
  pool.SetToWater();
}

TEST_F(PlayerItems, TheCatchTablesSplitTheDrawAtTheirBounds) {
  NewGameStanding();
  // The seed whose first draw from 1 to 100 is `a`.
  auto seedFor = [](int a) {
    // Tries seeds from 0 up until one fits, so `a` must lie in 1 to 100 or the search finds
    // nothing. The fitting draw is spent by then, and the caller has to set the returned seed
    // again.
    for (uint32_t seed = 0;; ++seed) {
      engine::Random::SetSeed(seed);
      if (engine::Random::Range(1, 101) == a) return seed;
    }
  };
  struct Case {
    int rod, draw, caught;
  };
  // The draws stand on both sides of a bound: with rod 43, 23 still gives item 89 and 24 gives 85;
  // with rod 42 that change lies between 46 and 47.
  const Case cases[] = {{43, 3, 98}, {43, 4, 113}, {43, 23, 89}, {43, 24, 85},
                        {42, 1, 98}, {42, 2, 113},  {42, 46, 89},               {42, 47, 85}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rod " + std::to_string(c.rod) + " draw " + std::to_string(c.draw));
    Hold(c.rod, 1);
    engine::Random::SetSeed(seedFor(c.draw));
    EXPECT_EQ(Player().RandomFishing(), c.caught);
  }
  for (const auto& [draw, caught] : {std::pair{1, 98}, {2, 113}, {5, 89}, {56, 85}}) {
    engine::Random::SetSeed(seedFor(draw));
    EXPECT_EQ(Player().RandomBareHandFishing(), caught) << draw;
  }
}

}  // namespace
