/*
 * Shows a meteor, a nuclear missile and a tornado from the effect pools and follows them in frames
 * of 1/32 s. Each test sets walls or creatures at measured distances, notes their hit points,
 * plays the effect and compares, so reach, moment and damage are all checked. Pooled effects are
 * used again, and a value set on one stays for its next showing. The fixture shields the player,
 * so tests about harm to the player lift that first.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/defence/Meteor.h"
#include "game/building/defence/NuclearMissile.h"
#include "game/building/defence/Tornado.h"
#include "game/world/NaturalObject.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class AreaEffects : public DefenceFixture {
 protected:
  // The pool takes a transform and not a position, so a bare object is made to carry the place.
  static engine::GameObject* ShowEffect(int id, const Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create("At");
    go->transform().SetPosition(at);
    return Effects().SetActiveReturnObject(id, go->transform());
  }
};

TEST_F(AreaEffects, AMeteorStrikesAStructureItReachesOnceFor60At1Point75Seconds) {
  // The two walls bracket the meteor's reach: a side 2.5 away is struck and one 3.5 away is not.
  const Vector3 strike = Tile(0, 4);
  dv::BuildItem& near = Build(60, 3, 4);   // its side 2.5 from the strike point
  dv::BuildItem& far = Build(60, -4, 4);   // its side 3.5 away
  // A second collider on the near wall: still one strike.
  engine::GameObject* roof = engine::GameObject::Create("Roof");
  roof->SetTag("Structure");
  roof->transform().SetParent(&near.transform(), false);
  roof->AddComponent<engine::BoxCollider>()->SetSize({1, 0.2f, 1});
  Tick();
  const float nearHp = near.hp, farHp = far.hp;
  Tick();  // the fall's first step goes by the last frame's time
  Effects().SetActiveObject(dv::Meteor::kEffectID, strike + Vector3(0.5f, 0, 0));
  // Rounds to 54 frames, or 1.69 s. The 3 frames after it make 57, or 1.78 s, so the strike at
  // 1.75 s falls between the two checks.
  TickSeconds(1.7f);
  EXPECT_FLOAT_EQ(near.hp, nearHp) << "still falling";
  TickSeconds(0.1f);
  EXPECT_FLOAT_EQ(near.hp, nearHp - 60);
  EXPECT_FLOAT_EQ(far.hp, farHp);
  TickSeconds(1);
  EXPECT_FLOAT_EQ(near.hp, nearHp - 60) << "once";
  EXPECT_TRUE(ShownOf(dv::Meteor::kEffectID).empty()) << "put away at -3";
}

TEST_F(AreaEffects, TheMissileStrikesEachCreatureAndRockInTenOneAFrameAndSparesThePlayer) {
  dv::NaturalObject* rock = nullptr;
  for (engine::GameObject* go : engine::FindGameObjectsWithTag("Rock"))
    if (auto* natural = go->GetComponentInParent<dv::NaturalObject>(); natural && go->activeInHierarchy()) {
      rock = natural;
      break;
    }
  ASSERT_NE(rock, nullptr);
  const Vector3 launch = rock->transform().position() + Vector3(4, 0, 0);
  Player().transform().SetPosition(launch);
  // Without this the player's unchanged hit points would say nothing about the missile.
  Player().noDamage = false;
  const float playerHp = Player().hp;
  rock->hp = 5000;
  std::vector<dv::CreatureBase*> crowd;
  // The ten stand from -6 to 5.7 along x and 3 off in z, so the furthest is about 6.7 away, well
  // within ten.
  for (int i = 0; i < 10; ++i)
    crowd.push_back(&Dummy(launch + Vector3(-6.0f + static_cast<float>(i) * 1.3f, 0, 3)));
  // With its body radius of 0.4 its near edge is still 10.2 away, just out of reach.
  dv::CreatureBase& outside = Dummy(launch + Vector3(0, 0, 10.6f));
  Tick(2);
  engine::GameObject* missile = ShowEffect(dv::NuclearMissile::kEffectID, launch);
  ASSERT_NE(missile, nullptr);
  EXPECT_FLOAT_EQ(missile->GetComponent<dv::NuclearMissile>()->power, 1000) << "the item's power";
  auto struck = [&] {
    int n = 0;
    for (const dv::CreatureBase* c : crowd) n += c->hp < 100000 ? 1 : 0;
    return n;
  };
  // Rounds to 22 frames, or 0.69 s: about 6.2 of the 7 units have been fallen.
  TickSeconds(0.7f);
  EXPECT_EQ(struck(), 0) << "7 units at 9 a second";
  int last = 0;
  // The limit of 40 frames ends the loop even if the missile never hides.
  for (int frame = 0; frame < 40 && missile->activeSelf(); ++frame) {
    Tick();
    EXPECT_LE(struck() - last, 1) << "one a wait";
    last = struck();
  }
  EXPECT_EQ(struck(), 10);
  for (const dv::CreatureBase* c : crowd) EXPECT_FLOAT_EQ(c->hp, 100000 - 1000);
  EXPECT_FLOAT_EQ(outside.hp, 100000);
  EXPECT_TRUE(rock->hp < 5000 || !rock->isLive) << "the rock is hurt as by a bomb";
  EXPECT_FLOAT_EQ(Player().hp, playerHp);
  EXPECT_FALSE(missile->activeSelf()) << "it hides after its blast";
}

TEST_F(AreaEffects, AMissileThatCannotReachItsStrikeHeightIsPutAwayAtMinusThree) {
  const Vector3 launch = PlayerAt();
  engine::GameObject* missile = ShowEffect(dv::NuclearMissile::kEffectID, launch);
  TickSeconds(2);
  ASSERT_FALSE(missile->activeSelf());
  auto& fall = *missile->GetComponent<dv::NuclearMissile>();
  // Below the height of -3 at which the missile is put away, so the fall ends before the strike
  // can come.
  fall.fireY = -5;
  dv::CreatureBase& creature = Dummy(launch + Vector3(2, 0, 0));
  Tick();
  EXPECT_EQ(ShowEffect(dv::NuclearMissile::kEffectID, launch), missile) << "the pooled one again";
  // 9 of the 10 units down to -3 are done, so it must still be shown.
  TickSeconds(1);
  EXPECT_TRUE(missile->activeSelf());
  TickSeconds(0.25f);  // 10 units at 9 a second: past -3
  EXPECT_FALSE(missile->activeSelf());
  // The creature stands only 2 away, so its full hit points show that no blast took place.
  EXPECT_FLOAT_EQ(creature.hp, 100000);
}

TEST_F(AreaEffects, ATornadoStrikesThePlayerAndStructuresAfterEachUnitAndGoesAfterTwenty) {
  Player().noDamage = false;
  const Vector3 start = PlayerAt() + Vector3(-3, 0, 0);
  dv::BuildItem& wall = Build(60, 4, 0);
  const float wallHp = wall.hp;
  // Shown turned, as the dragon's wing shows it.
  engine::GameObject* point = engine::GameObject::Create("TornadoPoint");
  point->transform().SetPosition(start);
  // The turn sends the tornado along x, through the player 3 units on and then to the wall.
  point->transform().SetEulerAngles({0, 90, 0});
  Effects().SetActiveRotateObject(dv::Tornado::kEffectID, point->transform());
  ASSERT_EQ(ShownOf(dv::Tornado::kEffectID).size(), 1u);
  engine::GameObject* tornado = ShownOf(dv::Tornado::kEffectID)[0];
  auto& wind = *tornado->GetComponent<dv::Tornado>();
  EXPECT_GE(wind.curSpeed, 2.0f);
  EXPECT_LE(wind.curSpeed, 2.6f);
  // The speed differs from showing to showing, so it is fixed here: one unit at 2 a second takes
  // 16 frames, which gives the spacing of 17 below.
  wind.curSpeed = 2;
  std::vector<int> hits;
  float hp = Player().hp;
  // Twenty units at this speed take 10 s, so 11 s of frames leave a margin.
  for (int frame = 0; frame < 32 * 11 && tornado->activeSelf(); ++frame) {
    Tick();
    if (Player().hp < hp) hits.push_back(Frame());
    hp = Player().hp;
  }
  ASSERT_GE(hits.size(), 2u);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i] - hits[i - 1], 17) << "a unit and a frame's overshoot";
  EXPECT_FLOAT_EQ(Player().hp, 100 - 20 * static_cast<float>(hits.size()));
  EXPECT_LT(wall.hp, wallHp);
  // Whole multiples of 60 only, so no blow is partial.
  EXPECT_EQ(static_cast<int>(wallHp - wall.hp) % 60, 0);
  EXPECT_FALSE(tornado->activeSelf());
  EXPECT_NEAR(wind.distance, 20, 0.1f);
}

}  // namespace
}  // namespace dvtest
