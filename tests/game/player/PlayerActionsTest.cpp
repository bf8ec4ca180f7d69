/*
 * Checks what the player's actions do to the world and to the held item: blows, dismantling,
 * repairs, fertilising, felling a tree and scooping water. Most tests skip the search for a target
 * and the animation: they put an item in the hand, set the target, the player state and the button
 * flag, and call Action once. One test goes the whole way instead, with a real tree, a button
 * press and the attack clip's hit frame. Damage, wear and amounts are compared with values read
 * before the action.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "game/building/BuildItem.h"
#include "game/creatures/CreatureBase.h"
#include "game/player/PlayerAudioCtrl.h"
#include "game/player/PlayerFixture.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "game/world/WaterAndIce.h"

namespace {

using engine::Vector3;
using State = dv::PlayerCtrl::PlayerState;

class PlayerActions : public dvtest::PlayerFixture {
 protected:
  static constexpr float A = 10;  // the bare character's attack in these cases

  static int Swings() { return engine::Audio::Recorder().PlayCount("swing"); }
};

TEST_F(PlayerActions, ABlowDealsDamageAndWearsByTheHeldItemsOwnKind) {
  NewGameStanding();
  Player().attackP = A;
  enum Target { Creature, Tree, Rock, Wall, Door };
  struct Case {
    Target target;
    int item;  // -1 bare hands
    State state;
    float damage;  // hp lost by a creature, tree, rock or structure
    float wear;    // durability lost by the held item
    float meter;   // the dismantle meter lost
  };
  // Worked from A = 10: the wood sword takes 20 from a creature but 11 from a tree, where it is
  // the wrong tool. Hammers and bare hands take no hp from a structure and lower its dismantle
  // meter instead, while the sword takes hp and leaves the meter alone.
  const Case cases[] = {
      {Creature, -1, State::ActionSwing, A, 0, 0},
      {Creature, 24, State::ActionSwing, A + 10, 1, 0},   // wood sword, the right tool
      {Tree, 24, State::ActionSwing, A + 1, 1, 0},
      {Rock, 24, State::ActionSwing, A + 1, 1, 0},
      {Tree, 30, State::ActionSwing, A + 10, 1, 0},       // wood axe
      {Rock, 30, State::ActionSwing, A + 1, 1, 0},
      {Rock, 36, State::ActionSwing, A + 10, 1, 0},       // wood pickax
      {Tree, 36, State::ActionSwing, A + 1, 1, 0},
      {Rock, 154, State::ActionSwing, A + 240, 1, 0},     // the drill digs rock as a pickax does
      {Tree, 16, State::ActionSwing, A + 0.1f, 0, 0},     // a chestplate swung keeps its durability
      {Creature, 44, State::Repair, A, 1, 0},             // a wrench on a creature: no power
      {Wall, -1, State::ActionSwing, 0, 0, 10},
      {Door, -1, State::ActionSwing, 0, 0, 10},
      {Wall, 24, State::ActionSwing, A + 1, 1, 0},
      {Wall, 133, State::ActionSwing, 0, 1, 30},          // hammer: its speed as whole steps
      {Wall, 134, State::ActionSwing, 0, 1, 51},          // diamond hammer
      {Wall, 30, State::ActionSwing, 0, 0, 10},           // any other item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - cases));
    const dv::Item& held = Hold(c.item);
    // Copied before the blow, because `held` is a reference; the value afterwards is read from the
    // bag again.
    const float durability = held.curDur;
    engine::GameObject* target = nullptr;
    float* hp = nullptr;
    float* meter = nullptr;
    dv::BuildItem* structure = nullptr;
    if (c.target == Creature) {
      auto* creature = ThingWith<dv::CreatureBase>("Creature", dv::kCreatureLayer, {0, 0, -1});
      // More than the strongest blow in the table, the drill's 250, so no target is destroyed
      // before its loss is measured.
      creature->hp = 1000;
      target = &creature->gameObject();
      hp = &creature->hp;
    } else if (c.target == Tree || c.target == Rock) {
      auto* natural = ThingWith<dv::NaturalObject>(c.target == Tree ? "Vegetation" : "Rock", dv::kNaturalLayer, {0, 0, -1});
      natural->hp = 1000;
      target = &natural->gameObject();
      hp = &natural->hp;
    } else {
      structure = ThingWith<dv::BuildItem>("Structure", dv::kStructureLayer, {0, 0, -1});
      // The item row and the build type are set together, so that a door's data goes with a door's
      // behaviour.
      structure->item = DV().database->items.at(c.target == Door ? 54 : 60);
      structure->buildType = c.target == Door ? dv::BuildItem::BuildType::Door : dv::BuildItem::BuildType::Wall;
      structure->hp = 1000;
      target = &structure->gameObject();
      hp = &structure->hp;
      meter = &structure->keepHp;
    }
    const float hpBefore = *hp;
    // These three fields are all that Action needs here: what to hit, how, and the button held
    // down.
    Player().targetObj = target;
    Player().PS = c.state;
    Player().actBtnTouch = true;
    Player().Action();
    Player().actBtnTouch = false;
    EXPECT_NEAR(hpBefore - *hp, c.damage, 1e-4f);
    if (c.item >= 0) { EXPECT_FLOAT_EQ(durability - Bag().HeldItem().curDur, c.wear); }
    // The meter starts at 100, so what is missing from it is what the blow took.
    if (meter) { EXPECT_FLOAT_EQ(100 - *meter, c.meter); }
    if (c.target == Door) { EXPECT_NEAR(target->transform().eulerAngles().y, 90, 1e-3f) << "bare hands turn a door"; }
    if (c.target == Wall && c.item < 0) { EXPECT_NEAR(target->transform().eulerAngles().y, 0, 1e-3f); }
    // Put away so that it does not stand in the same spot as the next case's target.
    target->SetActive(false);
  }
}

TEST_F(PlayerActions, TheHammersDismantleInFourAndTwoBlowsBareHandsInTen) {
  NewGameStanding();
  struct Case {
    int item;
    int blows;
  };
  // Follows from a meter of 100: 30 a blow leaves 70, 40, 10 and is through on the fourth; 51
  // leaves 49 and is through on the second; 10 takes ten blows. Item 30 is an axe, which
  // dismantles no faster than bare hands.
  for (const Case& c : {Case{133, 4}, Case{134, 2}, Case{-1, 10}, Case{30, 10}}) {
    Hold(c.item);
    auto* wall = ThingWith<dv::BuildItem>("Structure", dv::kStructureLayer, {0, 0, -1});
    wall->item = DV().database->items.at(60);
    wall->hp = wall->item.hp;
    Player().targetObj = &wall->gameObject();
    Player().PS = State::ActionSwing;
    Player().actBtnTouch = true;
    int blows = 0;
    // The limit of 20 ends the loop if the wall does not come down; the count then fails the
    // check.
    while (wall->gameObject().activeSelf() && blows < 20) {
      Player().Action();
      ++blows;
    }
    Player().actBtnTouch = false;
    EXPECT_EQ(blows, c.blows) << "item " << c.item;
  }
}

TEST_F(PlayerActions, AWrenchRepairsAStructureWithOneSwingAndNothingElse) {
  NewGameStanding();
  const dv::Item& wrench = Hold(44);
  const float durability = wrench.curDur;
  auto* wall = ThingWith<dv::BuildItem>("Structure", dv::kStructureLayer, {0, 0, -1});
  wall->item = DV().database->items.at(60);
  wall->hp = wall->item.hp * 0.5f;
  Player().targetObj = &wall->gameObject();
  Player().PS = State::Repair;
  Player().actBtnTouch = true;
  engine::Audio::Recorder().Clear();
  Player().Action();
  // One swing gives back 15 % of the maximum: from half to 0.65. The dismantle meter has to stay
  // at 100, as a repair is not a blow.
  EXPECT_FLOAT_EQ(wall->hp, wall->item.hp * 0.65f);
  EXPECT_FLOAT_EQ(Bag().HeldItem().curDur, durability - 1);
  EXPECT_EQ(Swings(), 1);
  EXPECT_FLOAT_EQ(wall->keepHp, 100);
  Player().actBtnTouch = false;
}

TEST_F(PlayerActions, FarmingPooOnTheBaseFarmPlotFertilisesIt) {
  NewGameStanding();
  Hold(108, 3);
  auto* plot = ThingWith<dv::NaturalObject>("Vegetation", dv::kNaturalLayer, {0, 0, -1});
  // Carrying the base farm's ID is what makes this plain piece of vegetation a plot that can be
  // fertilised.
  plot->naturalID = dv::NaturalMngr::instance->baseFarmID;
  const float hp = plot->hp;
  Player().targetObj = &plot->gameObject();
  Player().PS = State::Farming;
  Player().actBtnTouch = true;
  Player().Action();
  Player().actBtnTouch = false;
  EXPECT_FALSE(plot->gameObject().activeSelf()) << "the next step's plot takes its place";
  // The plot is replaced, not struck down: its hp is untouched, and one of the three items is used
  // up.
  EXPECT_EQ(plot->hp, hp);
  EXPECT_EQ(Bag().HeldItem().itemValue, 2);
}

TEST_F(PlayerActions, NothingIsHitWithoutTheButtonOrWithoutTheTaggedComponent) {
  NewGameStanding();
  Hold(24);
  const float durability = Bag().HeldItem().curDur;
  auto* creature = ThingWith<dv::CreatureBase>("Creature", dv::kCreatureLayer, {0, 0, -1});
  Player().targetObj = &creature->gameObject();
  Player().PS = State::ActionSwing;
  Player().Action();  // the button is not held
  EXPECT_EQ(creature->hp, 100);
  // A "Creature" that carries no creature component is not hit, and nothing wears.
  Player().targetObj = Thing("Creature", dv::kCreatureLayer, {0, 0, -1});
  // This time the button is held, so the missing component is the only reason why nothing is hit.
  // The durability read at the start covers both halves of the test.
  Player().actBtnTouch = true;
  Player().Action();
  Player().actBtnTouch = false;
  EXPECT_EQ(Bag().HeldItem().curDur, durability);
}

TEST_F(PlayerActions, AHeldPressFellsATreeOnTheAttackClipsHitFrame) {
  NewGameStanding();
  Player().transform().SetPosition({0, 0.05f, 0});
  Face({0, 0, -1});
  // A real tree of the field's pool, tile and all.
  dv::NaturalObject* tree = dv::NaturalMngr::instance->CreateTreeObject(0, {0, 0, -1.2f}, false);
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->CompareTag("Vegetation"));
  // The target is not set by hand here; the player's own search has to find the tree, which stands
  // 1.2 units ahead.
  Step(10);  // a target pass
  tree->hp = Player().attackP * 3;
  ASSERT_EQ(Player().targetObj.Get(), &tree->gameObject());

  PressButton();
  EXPECT_TRUE(Player().actBtnTouch);
  EXPECT_EQ(Player().PS, State::ActionSwing);
  EXPECT_EQ(tree->hp, Player().attackP * 3) << "no hit before the clip's hit frame";
  // The attack clip loops; each pass hits once at its marked frame.
  const float pass = Player().attakAniState->length() / Player().attakAniState->speed;
  // 0.9 of a pass contains the first hit. With 2.2 more, 3.1 passes have gone by, which contain
  // the second and third hits but not yet a fourth.
  Seconds(pass * 0.9f, kStep);
  EXPECT_EQ(tree->hp, Player().attackP * 2);
  Seconds(pass * 2.2f, kStep);
  EXPECT_FALSE(tree->gameObject().activeSelf()) << "felled bare-handed in three blows";
  ReleaseButton();
  EXPECT_FALSE(Player().actBtnTouch);
  EXPECT_EQ(Player().PS, State::Idle);
}

}  // namespace

namespace {

TEST_F(PlayerActions, ABottleSwungOverWaterComesBackFullAndAMissedScoopIsSilent) {
  NewGameStanding();
  engine::GameObject* pool = engine::FindWithTag("WATER");
  ASSERT_NE(pool, nullptr);
  Hold(91, 2);
  Player().PS = State::ScoopUp;
  engine::Audio::Recorder().Clear();
  Player().ScoopUp();  // over dry ground: nothing, not even a swing
  EXPECT_EQ(Bag().HeldItem().itemValue, 2);
  EXPECT_EQ(engine::Audio::Recorder().PlayCount("swing"), 0);

  // The build pivot, a unit in front of the feet, over the pool.
  Face({0, 0, -1});
  const engine::Vector3 at = pool->transform().position();
  dv::WaterAndIce& water = *pool->GetComponent<dv::WaterAndIce>();
  const float amount = water.curAmount;
  // The player faces -z, so standing one unit further along +z puts the pivot right over the
  // pool's centre.
  Player().transform().SetPosition({at.x, 0.05f, at.z + 1});
  engine::Physics::SyncTransforms();
  Player().ScoopUp();
  EXPECT_EQ(Bag().HeldItem().itemValue, 1) << "one bottle taken";
  // A single count for both scoops shows that the one over dry ground made no splash either.
  EXPECT_EQ(Count("PutInWater"), 1);
  EXPECT_FLOAT_EQ(water.curAmount, amount - 1) << "a bottle holds 1";
  bool dirty = false;
  // The filled bottle is a different item, 92 instead of 91, so it cannot stay on the held stack;
  // the whole bag is searched, as its slot is not fixed.
  for (const dv::SlotScript* slot : Bag().slotScripts) dirty = dirty || slot->item.itemID == 92;
  EXPECT_TRUE(dirty) << "a dirty water bottle in the bag";
}

}  // namespace
