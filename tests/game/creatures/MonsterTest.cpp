/*
 * Checks single zombies and animals: attacks, the thrower's hand bone, catching up with the
 * player, the choice of structures, drops, and the events in the clip tables. Most tests take a
 * creature from its pool by ID, place it near the player with ShowAt, run time and read its public
 * state. Damage to the player is switched off except where that damage is measured. Drop tests
 * clear the ground right before the trigger, so the count that follows belongs to it alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "game/creatures/CreatureAudioCtrl.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class Monsters : public CreatureFixture {
 protected:
  static Vector3 PlayerAt() { return DV().playerTr->position(); }
};

TEST_F(Monsters, TheBlastZombieHitsAroundItAndDiesWithoutDrops) {
  NewGame(3);
  // The loss is measured here, so noDamage would spoil the test; a large health keeps the player
  // alive instead.
  Player().hp = 100000;
  const Vector3 p = PlayerAt();
  dv::BuildItem& wall = Wall(p + Vector3(0, 0, -2), 100000);
  Frames(2);
  dv::MonsterCtrl& blast = Zombie(21);
  ShowAt(blast, p + Vector3(1.5f, 0, 0));
  ClearCoins();
  PlaySeconds(0.5f);
  blast.Attack();
  // The hits fall a frame apart, one for each thing struck.
  PlaySeconds(2);
  // The attack itself costs the zombie its life; nothing else has struck it.
  EXPECT_FALSE(blast.isLive);
  EXPECT_EQ(blast.creatureState, State::Death);
  EXPECT_FLOAT_EQ(Player().hp, 100000 - blast.atkPower);
  // A structure takes six times what the player takes. With an attack power of 50 the player would
  // keep 99950 and the wall 99700.
  EXPECT_FLOAT_EQ(wall.hp, 100000 - blast.atkPower * 6);
  EXPECT_TRUE(DroppedCoins().empty());
}

TEST_F(Monsters, TheThrowerThrowsFromItsRightHand) {
  NewGame(3);
  Player().noDamage = true;
  dv::MonsterCtrl& thrower = Zombie(20);
  ShowAt(thrower, PlayerAt() + Vector3(6, 0, 0));
  PlaySeconds(0.5f);
  EXPECT_EQ(thrower.atkEffectID, 37);
  ASSERT_NE(thrower.handPosition, nullptr);
  EXPECT_EQ(thrower.handPosition->gameObject().name(), "Bip01 R Hand");
  // The stored hand must be the very transform that the path finds from the root. If a bone were
  // renamed, Find would return null, as it does for the other zombie below.
  EXPECT_EQ(thrower.transform().Find(dv::MonsterCtrl::kHandPath), thrower.handPosition);
  // Above the ground and beside the body, where an arm would hold it.
  const Vector3 hand = thrower.handPosition->position() - thrower.transform().position();
  // Loose bounds in place of an exact pose, because the clip moves the arm. A hand at (0.3, 1.2,
  // 0) from the root would pass both.
  EXPECT_GT(hand.y, 0.5f);
  EXPECT_GT(glm::length(glm::vec2(hand.x, hand.z)), 0.2f);
  // The other zombies carry no such bones.
  dv::MonsterCtrl& dust = Zombie(19);
  EXPECT_EQ(dust.atkEffectID, 12);
  EXPECT_EQ(dust.transform().Find(dv::MonsterCtrl::kHandPath), nullptr);
}

TEST_F(Monsters, AMonsterFarBehindIsBroughtNearThePlayer) {
  NewGame(3);
  Player().noDamage = true;
  dv::MonsterCtrl& zombie = Zombie(17);
  const Vector3 far = PlayerAt() + Vector3(45, 0, 0);
  ShowAt(zombie, far);
  zombie.firstBuildObj = nullptr;
  // Getting from 45 to below 25 in this time on foot would take a speed above 8, so passing shows
  // that the zombie was moved rather than that it walked.
  PlaySeconds(2.5f);
  const Vector3 d = zombie.transform().position() - PlayerAt();
  EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 25.0f);
}

TEST_F(Monsters, AStructureColliderWithoutItsStructureIsNoGoal) {
  NewGame(3);
  Player().noDamage = true;
  // Has the tag, the layer and a collider like a structure, but no structure script. It stands 1
  // from the zombie, so distance cannot be why it is passed over.
  engine::GameObject* fake = engine::GameObject::Create("Fence");
  fake->SetTag("Structure");
  fake->SetLayer(23);
  fake->transform().SetPosition(PlayerAt() + Vector3(3, 0, 0));
  fake->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
  Frames(2);
  dv::MonsterCtrl& zombie = Zombie(18);
  ShowAt(zombie, PlayerAt() + Vector3(4, 0, 0));
  PlaySeconds(3);
  EXPECT_FALSE(zombie.nearBuildTr);
}

TEST_F(Monsters, AKilledZombieDropsItsRowItemsOnTheirChanceAndItsCoins) {
  NewGame(3);
  Player().noDamage = true;
  // At 7 in 101 for three items, 40 kills give about 40 * 3 * 7 / 101 = 8 drops. The bound of 40
  // at the end leaves ample room for chance.
  int dropped = 0, kills = 0;
  for (int round = 0; round < 40; ++round) {
    dv::MonsterCtrl& zombie = Zombie(19);
    ShowAt(zombie, PlayerAt() + Vector3(8, 0, 0));
    Drops().OffAllDropItem();
    ClearCoins();
    // Damage equal to the remaining health already kills, so reaching exactly 0 counts as death.
    EXPECT_FALSE(zombie.Hurt(zombie.hp));
    ++kills;
    const std::vector<int> coins = DroppedCoins();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_GE(coins[0], zombie.creature.score);
    // The coins are worth the score plus 0 to 5: a score of 10 would give 10 to 15.
    EXPECT_LT(coins[0], zombie.creature.score + 6);
    dropped += static_cast<int>(Drops().ShownItems().size());
    zombie.gameObject().SetActive(false);
  }
  // Three row items on a chance of 7 in 101 each: far fewer than one a kill.
  EXPECT_LT(dropped, kills);
}

TEST_F(Monsters, EveryCreatureClipTableCarriesTheHitAndPainEvents) {
  for (const char* table : {"creatures/Animal", "creatures/Chicken", "creatures/Zombie", "creatures/ZB_Boomber"}) {
    SCOPED_TRACE(table);
    const auto clips = engine::AnimationAssets::LoadClips(table);
    ASSERT_TRUE(clips);
    // The audio controller names the pairs it needs, and the tables are searched for them by name.
    // A new required pair is therefore checked here without touching the test.
    for (const auto& required : dv::CreatureAudioCtrl::kRequiredEvents) {
      const auto clip = std::find_if(clips->begin(), clips->end(), [&](const auto& c) { return c->name == required.clip; });
      // Must be an ASSERT, since the iterator is dereferenced next. The event check can be an
      // EXPECT, so that one run reports several gaps.
      ASSERT_NE(clip, clips->end()) << required.clip;
      EXPECT_TRUE(std::any_of((*clip)->events.begin(), (*clip)->events.end(),
                              [&](const auto& e) { return e.functionName == required.event; }))
          << required.event;
    }
  }
}

TEST_F(Monsters, OnlyAnimalsDropSeedsAboutThreeInTen) {
  NewGame(0);
  Player().noDamage = true;
  dv::AnimalCtrl& chicken = Animal(0);
  ShowAt(chicken, PlayerAt() + Vector3(6, 0, 6));
  dv::MonsterCtrl& zombie = Zombie(17);
  ShowAt(zombie, PlayerAt() + Vector3(-8, 0, -8));
  // Each drop is read and cleared at once, so the pool stays small.
  auto seeds = [] {
    const std::vector<int> ids = DroppedIds();
    Drops().OffAllDropItem();
    return std::count(ids.begin(), ids.end(), 126);
  };
  // Throws away whatever was dropped before the counting starts.
  seeds();
  zombie.transform().Find("Model")->gameObject().SendMessage("SeedDrop");
  EXPECT_EQ(seeds(), 0);
  long got = 0;
  // Three in ten of 300 is 90. The bounds of 60 and 120 lie almost four standard deviations away,
  // so chance alone will rarely break them.
  for (int i = 0; i < 300; ++i) {
    chicken.transform().Find("Model")->gameObject().SendMessage("SeedDrop");
    got += seeds();
  }
  EXPECT_GT(got, 60);
  EXPECT_LT(got, 120);
}

}  // namespace
}  // namespace dvtest
