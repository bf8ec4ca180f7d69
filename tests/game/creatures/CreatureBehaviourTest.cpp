/*
 * Drives single creatures through whole seconds of play and checks how they fight, flee, chase,
 * pick targets, take damage and hide with their chunk. Each test starts with NewGame(), then takes
 * its references, places the creature at a known offset and steps time before reading the public
 * state of both sides. Where a fight has to last, the player's hp is raised far beyond what the
 * blows can take, so that no death cuts the test short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class CreatureBehaviour : public CreatureFixture {
 protected:
  // Height is left out, so a slope between the two does not count: (0, 5, 0) and (3, 0, 4) are 5
  // apart here.
  static float FlatDistance(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
  static Vector3 PlayerAt() { return DV().playerTr->position(); }
};

// Hears the clip events that reach a creature's model.
class HitEar : public engine::Behaviour {
 public:
  // Frame numbers are appended as time goes on, so the list stays sorted, which std::includes
  // relies on; two events in one frame would leave two equal entries.
  std::vector<int> frames;
  void Awake() override {
    OnMessage("AttackOn", [this] { frames.push_back(engine::Time::frameCount); });
  }
};

TEST_F(CreatureBehaviour, AZombiesBlowsLandOnlyOnTheAttackClipsEvent) {
  NewGame(3);
  // Leaves room for many blows and still keeps the sum exact enough: near 100000 a float moves in
  // steps of 1/128, about 0.008, which fits within the 0.01 that the last check allows.
  Player().hp = 100000;
  dv::MonsterCtrl& zombie = Zombie(17);
  ShowAt(zombie, PlayerAt() + Vector3(1, 0, 0));
  auto* ear = zombie.transform().Find("Model")->gameObject().AddComponent<HitEar>();
  std::vector<int> hurtFrames;
  float last = Player().hp;
  for (int i = 0; i < 60 * 8; ++i) {
    // One frame at a time, because a blow is dated by the frame in which the drop is first seen.
    // Comparing with the previous frame's hp, not the starting one, keeps a blow from being
    // counted again later.
    Frames(1);
    if (Player().hp < last) hurtFrames.push_back(engine::Time::frameCount);
    last = Player().hp;
  }
  // Every blow that landed came on a hit event (the player may still have been
  // getting up for the first ones).
  ASSERT_GE(hurtFrames.size(), 3u);
  // The check runs one way: events without damage are fine, damage without an event is not. With
  // events at frames 10, 40 and 70, hurts at 40 and 70 pass, while a hurt at 41 fails.
  EXPECT_TRUE(std::includes(ear->frames.begin(), ear->frames.end(), hurtFrames.begin(), hurtFrames.end()));
  EXPECT_EQ(zombie.creatureState, State::Attack);
  // Each blow takes the zombie's attack power.
  EXPECT_NEAR(100000 - Player().hp, zombie.atkPower * static_cast<float>(hurtFrames.size()), 1e-2f);
}

TEST_F(CreatureBehaviour, AnAttackAnimatesOffScreenAndTheHitGivesTheCullingBack) {
  NewGame(3);
  Player().hp = 100000;
  dv::MonsterCtrl& zombie = Zombie(17);
  ShowAt(zombie, PlayerAt() + Vector3(5, 0, 0));
  ASSERT_NE(zombie.animation, nullptr);
  // The starting value matters: if the culling were AlwaysAnimate from the outset, seeing it
  // during the attack would prove no switch.
  EXPECT_EQ(zombie.animation->cullingType, engine::AnimationCullingType::BasedOnRenderers);
  bool alwaysWhileAttacking = false;
  // Looks after every frame and stops at the first match, since the setting lasts only for part of
  // an attack; a single look at the end could fall after it was given back.
  for (int i = 0; i < 60 * 6 && !alwaysWhileAttacking; ++i) {
    Frames(1);
    alwaysWhileAttacking = zombie.creatureState == State::Attack &&
                           zombie.animation->cullingType == engine::AnimationCullingType::AlwaysAnimate;
  }
  EXPECT_TRUE(alwaysWhileAttacking);
}

TEST_F(CreatureBehaviour, AZombieBreaksTheWallBetweenItAndThePlayer) {
  NewGame(3);
  Player().noDamage = true;
  const Vector3 p = PlayerAt();
  dv::BuildItem& wall = Wall(p + Vector3(2, 0, 0), 60, {1, 2, 3});
  Frames(2);
  dv::MonsterCtrl& zombie = Zombie(18);
  // Player, wall and zombie stand at 0, 2 and 4 along x, so the straight way to the player leads
  // through the wall.
  ShowAt(zombie, p + Vector3(4, 0, 0));
  PlaySeconds(20);
  // A broken wall is switched off, and its hp can still be read through the reference. The zombie
  // must also let go of it, or it would keep a target that is no longer there.
  EXPECT_FALSE(wall.gameObject().activeSelf());
  EXPECT_LE(wall.hp, 0.0f);
  EXPECT_FALSE(zombie.nearBuildTr);
}

TEST_F(CreatureBehaviour, AFleeingAnimalRunsFromThePlayerAndNeverStrikes) {
  NewGame(0);
  dv::AnimalCtrl& chicken = Animal(0);
  // The test rests on this creature's row; if the row stops being a fleeing one, the test ends
  // here instead of failing further down for an unclear reason.
  ASSERT_TRUE(chicken.runAway);
  ShowAt(chicken, PlayerAt() + Vector3(2, 0, 0));
  PlaySeconds(1);
  const float hp = Player().hp;
  EXPECT_TRUE(chicken.HurtFromPlayer(5));
  // The chase flag is set for a fleeing animal as well, so it does not by itself mean that the
  // animal comes closer.
  EXPECT_TRUE(chicken.beginTracing);
  PlaySeconds(4);
  // It was put down 2 units away, so passing 3 takes a real gain in distance.
  EXPECT_GT(FlatDistance(chicken.transform().position(), PlayerAt()), 3.0f);
  EXPECT_NE(chicken.creatureState, State::Attack);
  EXPECT_FLOAT_EQ(Player().hp, hp);
}

TEST_F(CreatureBehaviour, AnAnimalThatFightsBackStrikesThePlayerAndTurnsHomeAtTheLeash) {
  NewGame(0);
  dv::AnimalCtrl& pig = Animal(3);
  ASSERT_FALSE(pig.runAway);
  Player().hp = 100000;
  ShowAt(pig, PlayerAt() + Vector3(3, 0, 0));
  PlaySeconds(1);
  EXPECT_TRUE(pig.Hurt(1));
  PlaySeconds(6);
  EXPECT_LT(Player().hp, 100000.0f);
  // Where the chase began is too far behind: it gives up and runs back.
  pig.curWaypointTr->SetPosition(pig.transform().position() + Vector3(0, 0, pig.creature.limitWaypointDist + 2));
  // The waypoint now lies 2 units beyond limitWaypointDist, so the leash is broken without the pig
  // having to be led that far.
  PlaySeconds(1.5f);
  EXPECT_TRUE(pig.goBack);
  EXPECT_FALSE(pig.beginTracing);
  // The way home has no state of its own: it is Patrol with goBack set, and the agent moves at
  // runSpeed during it.
  EXPECT_EQ(pig.creatureState, State::Patrol);
  PlaySeconds(1.5f);
  EXPECT_FLOAT_EQ(pig.agent->speed(), pig.runSpeed);
}

TEST_F(CreatureBehaviour, APeacefulAnimalStrikesTheStructureItSawRatherThanThePlayer) {
  NewGame(0);
  Player().hp = 100000;
  const Vector3 p = PlayerAt();
  // The wall is 2 units from the player and the pig 3.5 on the same line, so the wall is the
  // nearer of the two, 1.5 from the pig. Its large hp keeps it standing for the whole test.
  dv::BuildItem& wall = Wall(p + Vector3(0, 0, 2), 100000);
  dv::AnimalCtrl& pig = Animal(3);
  ShowAt(pig, p + Vector3(0, 0, 3.5f));
  PlaySeconds(1.5f);
  EXPECT_EQ(pig.nearBuildTr.Get(), &wall.transform());
  EXPECT_FALSE(pig.beginTracing);  // it never starts a chase of its own
  // The hit is what provokes the pig. As it already has a structure in nearBuildTr, its blows go
  // there and the player's hp stays exactly the same.
  pig.Hurt(1);
  PlaySeconds(6);
  EXPECT_LT(wall.hp, 100000.0f);
  EXPECT_FLOAT_EQ(Player().hp, 100000.0f);
}

TEST_F(CreatureBehaviour, TheNearestCandidateWinsAndOfEqualOnesTheFirstReturned) {
  NewGame(0);
  const Vector3 p = PlayerAt() + Vector3(10, 0, 10);
  dv::BuildItem& first = Wall(p + Vector3(2, 0, 0));
  dv::BuildItem& second = Wall(p + Vector3(-2, 0, 0));
  dv::BuildItem& far = Wall(p + Vector3(0, 0, 2.5f));
  Frames(2);
  dv::AnimalCtrl& wolf = Animal(11);
  wolf.transform().SetPosition(p);
  // SearchNearTarget() is called directly here, so the test prepares the fields it works on: no
  // target yet, and a best distance far above the radius of 4.
  wolf.tempDist = 1000;
  wolf.tempTargetObj = nullptr;
  wolf.targetsInViewRadius = engine::Physics::OverlapSphere(p, 4, wolf.targetMask);
  ASSERT_GE(wolf.targetsInViewRadius.size(), 3u);
  wolf.SearchNearTarget();
  // Two walls are 2 units away and the third 2.5. The order in which OverlapSphere returns the
  // equal two is not assumed but looked up. A search that replaced its pick on an equal distance
  // would end with the later wall and fail.
  engine::GameObject* firstMet = nullptr;
  for (engine::Collider* c : wolf.targetsInViewRadius)
    if (&c->gameObject() == &first.gameObject() || &c->gameObject() == &second.gameObject()) {
      firstMet = &c->gameObject();
      break;
    }
  EXPECT_EQ(wolf.tempTargetObj.Get(), firstMet);
  EXPECT_NE(wolf.tempTargetObj.Get(), &far.gameObject());
}

TEST_F(CreatureBehaviour, DamageKillsAtExactlyTheRemainingHpAndTheDeadTakeNoHit) {
  NewGame(0);
  Player().noDamage = true;
  dv::AnimalCtrl& pig = Animal(3);
  ShowAt(pig, PlayerAt() + Vector3(3, 0, 0));
  PlaySeconds(0.5f);
  const float hp = pig.hp;
  // Leaves exactly 1 hp, so the next hit of 1 lands on the boundary: with 20 hp, 19 leaves 1 and
  // then 1 leaves 0, which already counts as death.
  EXPECT_TRUE(pig.Hurt(hp - 1));
  ClearCoins();
  // The killing hit: Hurt answers false, the player's hit still true.
  EXPECT_TRUE(pig.HurtFromPlayer(1));
  EXPECT_FLOAT_EQ(pig.hp, 0.0f);
  EXPECT_FALSE(pig.isLive);
  EXPECT_EQ(DroppedCoins().size(), 1u);
  // On a dead animal Hurt() answers false but HurtFromPlayer() still true, so the latter's result
  // says nothing about whether damage was done. The coin count staying at 1 shows that a body does
  // not pay twice.
  EXPECT_FALSE(pig.Hurt(10));
  EXPECT_TRUE(pig.HurtFromPlayer(10));
  EXPECT_EQ(DroppedCoins().size(), 1u);
  EXPECT_FALSE(pig.thisCollider->enabled());

  // After a death without drops hp stays above 0: a late hit still kills nothing.
  dv::AnimalCtrl& deer = Animal(37);
  ShowAt(deer, PlayerAt() + Vector3(-3, 0, 0));
  PlaySeconds(0.5f);
  deer.ForceDeath();
  EXPECT_GT(deer.hp, 0.0f);
  // The damage is more than the hp left, so only the isLive state can be what turns this hit away.
  EXPECT_FALSE(deer.Hurt(deer.hp + 1));
  EXPECT_EQ(DroppedCoins().size(), 1u);
}

TEST_F(CreatureBehaviour, DebuffsKeepTheFirstStrengthRestartTheirCountAndEndWithAHiding) {
  NewGame(0);
  Player().noDamage = true;
  dv::AnimalCtrl& wolf = Animal(11);
  ShowAt(wolf, PlayerAt() + Vector3(8, 0, 8));
  PlaySeconds(0.5f);
  const float power = wolf.creature.atkPower, walk = wolf.creature.walkSpeed;
  // Traced in seconds: the first call at 0 would end at 2, the second at 1.5 moves the end to 3.5.
  // The effect is therefore still on at 3 and gone at 4.
  wolf.AttackPowerDown(0.5f, 2);
  EXPECT_FLOAT_EQ(wolf.atkPower, power * 0.5f);
  PlaySeconds(1.5f);
  wolf.AttackPowerDown(0.9f, 2);  // a stronger call only restarts the count
  EXPECT_FLOAT_EQ(wolf.atkPower, power * 0.5f);
  PlaySeconds(1.5f);
  EXPECT_TRUE(wolf.atkPowerDown);
  PlaySeconds(1);
  EXPECT_FALSE(wolf.atkPowerDown);
  EXPECT_FLOAT_EQ(wolf.atkPower, power);

  // Despite its name this debuff slows walking too, which is what the test measures.
  wolf.AttackSpeedDown(0.5f, 5);
  EXPECT_FLOAT_EQ(wolf.walkSpeed, walk * 0.5f);
  wolf.gameObject().SetActive(false);
  wolf.AttackSpeedDown(0.5f, 5);  // a hidden creature takes none
  wolf.gameObject().SetActive(true);
  // Checked after the creature is shown again: neither the debuff from before the hiding nor the
  // one refused during it may carry over.
  EXPECT_FALSE(wolf.atkSpeedDown);
  EXPECT_FLOAT_EQ(wolf.walkSpeed, walk);
}

TEST_F(CreatureBehaviour, AnAnimalComingToRestInAHiddenChunkHidesAndStaysLive) {
  NewGame(0);
  dv::AnimalCtrl& deer = Animal(38);
  const Vector3 at = FreeTileNearPlayer();
  ShowAt(deer, at);
  PlaySeconds(0.5f);
  const Vector3 goal = at + Vector3(3, 0, 0);
  ASSERT_TRUE(TileFree(goal));
  // The index is used below as a size_t, where a -1 would turn into a huge position, hence the
  // check that it is not negative.
  const int chunk = Chunks().IndexOfChunk(Chunks().ChunkOf(goal));
  ASSERT_GE(chunk, 0);
  // Its chunk goes out of sight while it walks: arriving, it hides, still live.
  Chunks().allOptiTiles[static_cast<size_t>(chunk)].visible = false;
  deer.curWaypointTr->SetPosition(goal);
  deer.creatureState = State::Patrol;
  PlaySeconds(8);
  // Hidden but live is not the same as dead: the deer stays listed under the goal's chunk, and
  // that is how showing this chunk finds it again.
  EXPECT_FALSE(Shown(&deer));
  EXPECT_TRUE(deer.isLive);
  EXPECT_EQ(deer.optiTileListIndex, chunk);
  // The chunk coming into sight shows it again, resting.
  Chunks().allOptiTiles[static_cast<size_t>(chunk)].visible = true;
  NPC().ShowOptimizeTileNPC(true, chunk);
  EXPECT_TRUE(Shown(&deer));
  EXPECT_EQ(deer.creatureState, State::Idle);
}

TEST_F(CreatureBehaviour, AChunkHiddenWhileItsAnimalChasesLeavesThatAnimalShown) {
  NewGame(0);
  Player().hp = 100000;
  dv::AnimalCtrl& wolf = Animal(11);
  ShowAt(wolf, PlayerAt() + Vector3(2, 0, 0));
  PlaySeconds(2.5f);
  // The wolf starts this chase unprovoked. Without it the next call would test an ordinary hiding,
  // so the test stops here if the chase has not begun.
  ASSERT_TRUE(wolf.beginTracing);
  NPC().ShowOptimizeTileNPC(false, wolf.optiTileListIndex);
  EXPECT_TRUE(Shown(&wolf));
}

}  // namespace
}  // namespace dvtest
