/*
 * Checks how a search pass picks the player's target by layer, distance, angle and held item. The
 * player stands at the origin facing minus z, things are placed around it, and most tests run the
 * pass by hand and read the choice from targetObj. The same pass also calls drops, warms the
 * player and switches the add-action button, so running it has effects beyond the choice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/building/BuildItem.h"
#include "game/building/WarmObject.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerFixture.h"
#include "game/player/controls/FieldOfView.h"
#include "game/world/NaturalObject.h"

namespace {

using engine::Vector3;

// A drop answering the target search's call.
class Called : public engine::Behaviour {
 public:
  int calls = 0;
  void Awake() override {
    // The message is matched by name, so this string has to equal the one the search sends;
    // otherwise the count stays 0.
    OnMessage("CallMovingEatItem", [this] { ++calls; });
  }
};

class FieldOfViewTest : public dvtest::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    NewGameStanding();
    Player().transform().SetPosition({0, 0.05f, 0});
    Face({0, 0, -1});
    // Runs a pass from the new place and facing, so a target chosen where the game started does
    // not linger.
    View().FindVisibleTargets();
  }
  static dv::FieldOfView& View() { return *Player().GetComponent<dv::FieldOfView>(); }
  // Not a plain getter: it runs a full pass first, so an extra call also repeats the calls to
  // drops.
  static engine::GameObject* Target() {
    View().FindVisibleTargets();
    return Player().targetObj.Get();
  }
  static engine::GameObject* Wall(Vector3 at, int layer = dv::kStructureLayer, int id = 60) {
    auto* wall = ThingWith<dv::BuildItem>("Structure", layer, at);
    wall->item = DV().database->items.at(static_cast<size_t>(id));
    return &wall->gameObject();
  }
  // Measures from the player's front: 0 degrees gives (0, 0, -distance), and 30 degrees at 1.5
  // gives about (0.75, 0, -1.3). The distance stays the same at every angle.
  static Vector3 AtAngle(float degrees, float distance) {
    const float a = engine::Deg2Rad * degrees;
    return {std::sin(a) * distance, 0, -std::cos(a) * distance};
  }
};

TEST_F(FieldOfViewTest, TheNearestInTheConeIsTheTargetAndTheFirstOfATie) {
  EXPECT_EQ(Target(), nullptr);
  // Stays active to the end. At distance 1 it is nearer than the other rocks, so each later choice
  // also shows that the cone is applied.
  engine::GameObject* behind = Thing("Rock", dv::kNaturalLayer, {0, 0, 1});
  EXPECT_EQ(Target(), nullptr) << "behind the player";
  engine::GameObject* far = Thing("Rock", dv::kNaturalLayer, {0, 0, -2});
  engine::GameObject* left = Thing("Rock", dv::kNaturalLayer, AtAngle(-30, 1.5f));
  engine::GameObject* right = Thing("Rock", dv::kNaturalLayer, AtAngle(30, 1.5f));
  EXPECT_EQ(Target(), left) << "of two at the same distance the first found";
  right->SetActive(false);
  left->SetActive(false);
  EXPECT_EQ(Target(), far);
  far->SetActive(false);
  // The half angle (60 of 120) is the edge: only what lies strictly inside counts.
  engine::GameObject* inside = Thing("Rock", dv::kNaturalLayer, AtAngle(59, 1.5f));
  EXPECT_EQ(Target(), inside);
  inside->SetActive(false);
  Thing("Rock", dv::kNaturalLayer, AtAngle(61, 1.5f));
  EXPECT_EQ(Target(), nullptr);
  (void)behind;
}

TEST_F(FieldOfViewTest, NothingAtAHundredOrMoreIsATarget) {
  // Widened past 100 so that the radius is not what rejects the rock at exactly 100.
  View().viewRadius = 150;
  ClearAround(160);
  Thing("Rock", dv::kNaturalLayer, {0, 0, -100});
  EXPECT_EQ(Target(), nullptr);
  engine::GameObject* near = Thing("Rock", dv::kNaturalLayer, {0, 0, -99.5f});
  EXPECT_EQ(Target(), near);
}

TEST_F(FieldOfViewTest, TheHeldKindSkipsBlockingStructuresOrCreatures) {
  engine::GameObject* wall = Wall({0, 0, -1});
  engine::GameObject* creature = &ThingWith<dv::CreatureBase>("Creature", dv::kCreatureLayer, {0, 0, -2})->gameObject();
  EXPECT_EQ(Target(), wall) << "bare hands";
  // The creature at 2 is farther than the wall at 1, so it can win only because the wall is
  // skipped.
  Hold(24);  // a weapon passes over a blocking structure
  EXPECT_EQ(Target(), creature);
  wall->SetLayer(dv::kFloorStructureLayer);
  EXPECT_EQ(Target(), wall) << "a structure that does not block stays a target";
  wall->SetLayer(dv::kStructureLayer);
  Hold(44);  // a wrench passes over creatures
  // Now the creature is the nearer one, at 0.5 against 1, so choosing the wall shows the skip and
  // not the distance.
  creature->transform().SetPosition({0, 0.05f, -0.5f});
  EXPECT_EQ(Target(), wall);
}

TEST_F(FieldOfViewTest, DropsAreCalledFromAnySideAndWarmObjectsWarmFromAnySide) {
  auto* drop = ThingWith<Called>("Untagged", dv::kDropItemLayer, {0, 0, 1});
  auto* coin = ThingWith<Called>("Untagged", dv::kDropCoinLayer, {0, 0, -0.5f});
  auto* fire = ThingWith<dv::WarmObject>("Structure", dv::kWarmObjectLayer, {0, 0, 1.5f});
  fire->warmPower = 3;
  // Read back after a single pass: 10 plus the fire's 3 gives 13.
  Player().heat = 10;
  EXPECT_EQ(Target(), nullptr) << "a drop in front is never the target";
  EXPECT_EQ(drop->calls, 1);
  EXPECT_EQ(coin->calls, 1);
  EXPECT_FLOAT_EQ(Player().heat, 13) << "warmed from behind";
  const int calls = drop->calls;
  Target();
  EXPECT_EQ(drop->calls, calls + 1) << "called at every pass";
  // The coin at 0.5 is still nearer in front, but drops are passed over and the fire is taken.
  fire->transform().SetPosition({0, 0.05f, -1.5f});
  EXPECT_EQ(Target(), &fire->gameObject()) << "a warm object in the cone can be the target";
}

TEST_F(FieldOfViewTest, AStructureShowsTheAddActionButtonAndACreatureLeavesItAsItWas) {
  dv::UIMngr& ui = *dv::UIMngr::instance;
  engine::GameObject* bank = Wall({0, 0, -1}, dv::kStructureLayer, 52);
  EXPECT_EQ(Target(), bank);
  EXPECT_TRUE(ui.addActButton->activeSelf());
  EXPECT_EQ(ui.nearStructureID, 52);
  EXPECT_EQ(ui.nearStructureGO.Get(), bank);
  bank->SetActive(false);
  engine::GameObject* creature = &ThingWith<dv::CreatureBase>("Creature", dv::kCreatureLayer, {0, 0, -1})->gameObject();
  EXPECT_EQ(Target(), creature);
  EXPECT_TRUE(ui.addActButton->activeSelf());
  creature->SetActive(false);
  // Something that is neither structure nor creature hides the button. The id stays at 52, so only
  // the button's active state tells whether a structure is at hand.
  Thing("Vegetation", dv::kNaturalLayer, {0, 0, -1});
  Target();
  EXPECT_FALSE(ui.addActButton->activeSelf());
  EXPECT_EQ(ui.nearStructureID, 52) << "hiding keeps the id";
}

TEST_F(FieldOfViewTest, TheSignFollowsACreatureAndThePassesStopWhileThePlayerIsDead) {
  auto* creature = ThingWith<dv::CreatureBase>("Creature", dv::kCreatureLayer, {0, 0, -1});
  // No pass is run by hand in this test; the steps have to bring one about.
  Step(7);
  engine::GameObject* sign = View().targetSign.Get();
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->activeSelf());
  creature->transform().SetPosition({0.3f, 0.05f, -1.4f});
  Step(2);
  EXPECT_NEAR(glm::distance(sign->transform().position(), creature->transform().position()), 0.0f, 1e-4f);

  // Death has to come before the creature is hidden, or a pass in between could drop the target.
  Player().Hurt(1e6f, false);
  creature->gameObject().SetActive(false);
  // Far more steps than the 7 that sufficed for a pass above, so an unchanged target means the
  // passes have stopped.
  Step(20);
  EXPECT_EQ(Player().targetObj.Get(), &creature->gameObject()) << "the last choice stays while dead";
}

}  // namespace
