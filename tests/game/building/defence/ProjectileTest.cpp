/*
 * Checks whom a projectile hurts, how it flies and when it disappears. The hit rule is tested
 * without flight: a pooled bullet is set up by hand and its contact handler is called directly.
 * The other tests launch through Effects().SetActiveBullet, find the shot with ShownOf under the
 * same pool number and let ticks carry it to its end. The order is launch, take hold of the shot,
 * tick, then read hit points, since a finished shot is hidden and ShownOf no longer lists it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/building/defence/Bullet_Guide.h"
#include "game/building/defence/Bullet_Throw.h"
#include "game/building/defence/Tesla_Electric.h"
#include "game/world/NaturalObject.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;
using Kind = dv::ProjectileBase::BulletType;

class Projectiles : public DefenceFixture {
 protected:
  // Stands in for a tower's muzzle: a bare object whose position and rotation are all the launch
  // is given. A yaw of 90 turns its forward to +x, the side on which the tests with an aimed
  // muzzle put their creature.
  static engine::Transform& Node(const Vector3& at, const Vector3& euler = Vector3(0.0f)) {
    engine::GameObject* go = engine::GameObject::Create("Node");
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles(euler);
    return go->transform();
  }
};

// Who takes what when a projectile of each kind touches each thing, aimed at it
// or at something else or at nothing.
TEST_F(Projectiles, TheHitRuleByKindContactAndTarget) {
  // With noDamage left on, the case where an enemy shot costs the player 10 could not show its
  // loss.
  Player().noDamage = false;
  dv::CreatureBase& creature = Dummy(PlayerAt() + Vector3(4, 0, 4));
  dv::CreatureBase& other = Dummy(PlayerAt() + Vector3(-4, 0, 4));
  dv::BuildItem& wall = Build(60, 3, -3);
  dv::NaturalObject* tree = nullptr;
  // Takes the first vegetation object that is shown and has a NaturalObject on itself or a parent;
  // hidden ones are skipped. The assertion after the loop ends the test before a null tree could
  // be dereferenced.
  for (engine::GameObject* go : engine::FindGameObjectsWithTag("Vegetation"))
    if (auto* natural = go->GetComponentInParent<dv::NaturalObject>(); natural && go->activeInHierarchy()) {
      tree = natural;
      break;
    }
  ASSERT_NE(tree, nullptr);
  engine::Collider& treeBody = *tree->gameObject().GetComponentInChildren<engine::Collider>();
  // Plenty of hit points, so the largest loss in the table, 50, leaves the tree standing for the
  // cases after it.
  tree->hp = 10000;

  enum class Thing { None, Creature, Other, Player, Structure, Tree };
  // Thing::None would fall to the default and give the tree's collider, so it must not be passed
  // here: the lambda for the aim handles None itself, and no case has None as its contact.
  auto body = [&](Thing t) -> engine::Collider& {
    switch (t) {
      case Thing::Creature: return *creature.GetComponent<engine::Collider>();
      case Thing::Other: return *other.GetComponent<engine::Collider>();
      case Thing::Player: return *Player().GetComponent<engine::Collider>();
      case Thing::Structure: return *wall.GetComponent<engine::Collider>();
      default: return treeBody;
    }
  };
  auto of = [&](Thing t) -> engine::Transform* { return t == Thing::None ? nullptr : &body(t).transform(); };
  auto hp = [&](Thing t) -> float {
    switch (t) {
      case Thing::Creature: return creature.hp;
      case Thing::Other: return other.hp;
      case Thing::Player: return Player().hp;
      case Thing::Structure: return wall.hp;
      case Thing::Tree: return tree->hp;
      default: return 0;
    }
  };
  struct Case {
    const char* what;
    Kind kind;
    Thing aim, contact;
    float loss;  // of the thing touched, from a power of 10
    bool hides;
    bool attackable = true;
  };
  // The loss follows from the power of 10 given to SetValue: an enemy shot takes 10 from the
  // player, 10 x 2.5 = 25 from a structure and 10 x 5 = 50 from a tree. A new row needs a contact
  // other than None, and a loss of 0 does not imply that the bullet stays: the boss marker hides
  // without hurting.
  const Case cases[] = {
      {"a dart hits the first creature", Kind::Player, Thing::None, Thing::Creature, 10, true},
      {"a dart passes a tree", Kind::Player, Thing::None, Thing::Tree, 0, false},
      {"a dart passes a structure", Kind::Player, Thing::None, Thing::Structure, 0, false},
      {"a dart passes the player", Kind::Player, Thing::None, Thing::Player, 0, false},
      {"a tower shot hits its creature", Kind::AttackTower, Thing::Creature, Thing::Creature, 10, true},
      {"a tower shot passes another creature", Kind::AttackTower, Thing::Creature, Thing::Other, 0, false},
      {"a tower shot without a target passes all", Kind::AttackTower, Thing::None, Thing::Creature, 0, false},
      {"the boss marker hits for nothing", Kind::AttackTower, Thing::Creature, Thing::Creature, 0, true, false},
      {"an enemy shot hits the player", Kind::Enemy, Thing::Player, Thing::Player, 10, true},
      {"an enemy shot at a structure passes the player", Kind::Enemy, Thing::Structure, Thing::Player, 0, false},
      {"an enemy shot hits a structure 2.5 times", Kind::Enemy, Thing::Structure, Thing::Structure, 25, true},
      {"an enemy shot hits a tree 5 times", Kind::Enemy, Thing::Tree, Thing::Tree, 50, true},
      {"an enemy shot never hurts a creature", Kind::Enemy, Thing::Creature, Thing::Creature, 0, false},
      {"an enemy shot without a target passes all", Kind::Enemy, Thing::None, Thing::Player, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the pool's first bullet, so each one must set kind, attackable and target
    // afresh; anything left out would carry over from the case before.
    engine::GameObject* go = Pool(0).objectPool[0].Get();
    auto* bullet = go->GetComponent<dv::Bullet_Guide>();
    // No tick runs in this loop, so the bullet neither flies nor meets anything by itself. The one
    // contact is the call to OnTriggerEnter below.
    go->transform().SetPosition(PlayerAt() + Vector3(0, 30, 0));
    go->SetActive(true);
    bullet->bulletType = c.kind;
    bullet->attackable = c.attackable;
    bullet->SetValue(of(c.aim), 10);
    const float before = hp(c.contact);
    bullet->OnTriggerEnter(body(c.contact));
    EXPECT_FLOAT_EQ(before - hp(c.contact), c.loss);
    EXPECT_EQ(!go->activeSelf(), c.hides);
    // Checked only for a shot that had an aim; without one the target is null from the start and
    // the check would show nothing.
    if (c.hides && c.aim != Thing::None) { EXPECT_FALSE(bullet->target) << "the target is let go after its hit"; }
    // A bullet that passed its contact is still shown here, so it is put away by hand before the
    // next case takes it again.
    go->SetActive(false);
  }
}

TEST_F(Projectiles, AGrownTowerShotStillFliesAtItsCreature) {
  dv::CreatureBase& creature = Dummy(PlayerAt() + Vector3(5, 0, 0));
  engine::Transform& muzzle = Node(PlayerAt() + Vector3(0, 1.5f, 0), {0, 90, 0});
  ASSERT_EQ(Pool(0).objectPool.size(), 2u);
  // Three shots in one frame, before any can return to the pool of two, force it to grow. Each
  // carries 7, so the creature must lose 21; a loss of 14 would mean that the new bullet flew
  // without its target.
  for (int i = 0; i < 3; ++i) Effects().SetActiveBullet(0, muzzle, creature.transform(), 7);
  ASSERT_EQ(Pool(0).objectPool.size(), 3u) << "the third was made for the shot, shown before its target came";
  const float before = creature.hp;
  TickSeconds(1);
  EXPECT_FLOAT_EQ(creature.hp, before - 21);
  EXPECT_TRUE(ShownOf(0).empty());
}

TEST_F(Projectiles, AHomingTowerShotWhoseCreatureDiesVanishesAtTheNextFrameTrailCleared) {
  dv::CreatureBase& creature = Dummy(PlayerAt() + Vector3(9, 0, 0));
  engine::Transform& muzzle = Node(PlayerAt() + Vector3(0, 1.5f, 0), {0, 90, 0});
  Effects().SetActiveBullet(1, muzzle, creature.transform(), 7);
  engine::GameObject* shot = ShownOf(1).at(0);
  auto* bullet = shot->GetComponent<dv::Bullet_Guide>();
  ASSERT_NE(bullet->trail, nullptr);
  Tick(2);
  ASSERT_TRUE(shot->activeSelf());
  // Reset in mid-flight, so that finding it set afterwards proves that hiding the shot cleared the
  // trail, and not its launch.
  bullet->trail->clearRequested = false;
  creature.isLive = false;
  Tick();
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(bullet->trail->clearRequested);
  EXPECT_FALSE(bullet->creatureBase) << "let go when hidden";
}

TEST_F(Projectiles, AStraightShotVanishesWithoutDamageWhenItsTargetHides) {
  dv::CreatureBase& creature = Dummy(PlayerAt() + Vector3(9, 0, 0));
  engine::Transform& muzzle = Node(PlayerAt() + Vector3(0, 0.5f, 0), {0, 90, 0});
  Effects().SetActiveBullet(3, muzzle, creature.transform(), 7);
  engine::GameObject* shot = ShownOf(3).at(0);
  Tick(2);
  creature.gameObject().SetActive(false);
  Tick();
  EXPECT_FALSE(shot->activeSelf());
  creature.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(creature.hp, 100000);
}

TEST_F(Projectiles, AThrownShurikenPassesStructuresAndStopsAtTheFirstCreature) {
  const Vector3 row = Tile(0, 3);
  Build(60, 2, 3);
  dv::CreatureBase& first = Dummy(row + Vector3(5, 0, 0));
  dv::CreatureBase& second = Dummy(row + Vector3(7, 0, 0));
  // This launch takes a point, a yaw and a power, but no target. The yaw of 90 sends it along +x,
  // past the wall and on to the creatures at 5 and 7.
  Effects().SetActiveBullet(57, row + Vector3(0, 0.5f, 0), 90.0f, 12);
  TickSeconds(1);
  EXPECT_FLOAT_EQ(first.hp, 100000 - 12);
  EXPECT_FLOAT_EQ(second.hp, 100000);
  EXPECT_TRUE(ShownOf(57).empty());
}

TEST_F(Projectiles, AShellFollowsItsArcAndLandsBelowItsLandingHeight) {
  struct Case {
    const char* what;
    Vector3 from, to;
    float ty, dat;  // NaN: not checked
    float peak;
  };
  // The expected values fit a fall of 8 per second squared and a peak at height 3. From height 1
  // the climb of 2 needs a speed of sqrt(2 x 8 x 2) = sqrt(32) and lasts sqrt(32) / 8 s; the fall
  // of 3 adds sqrt(48) / 8 s. A start at height 4 is above the peak, so it begins with speed 0 and
  // falls for sqrt(2 x 4 / 8) = 1 s.
  const Case cases[] = {
      {"from height 1 to the ground 6 away", {0, 1, 0}, {6, 0, 0}, std::sqrt(32.0f),
       (std::sqrt(32.0f) + std::sqrt(48.0f)) / 8, 3},
      {"from above the peak it drops from rest", {0, 4, 0}, {3, 0, 0}, 0, 1, 4},
      {"to a point above the peak it comes down from its peak", {0, 1, 0}, {3, 5, 0}, std::sqrt(32.0f),
       std::sqrt(32.0f) / 8, 3},
      {"at its own point above the peak", {0, 4, 0}, {0, 5, 0}, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector3 base = PlayerAt() + Vector3(0, 0, 5);
    engine::Transform& muzzle = Node(base + c.from);
    Effects().SetActiveBullet(46, muzzle, base + c.to, 10);
    engine::GameObject* go = ShownOf(46).at(0);
    const auto& shell = *go->GetComponent<dv::Bullet_Throw>();
    EXPECT_NEAR(shell.ty, c.ty, 1e-4f);
    if (!std::isnan(c.dat)) { EXPECT_NEAR(shell.dat, c.dat, 1e-4f); }
    // The last case has a flight time of 0 and no distance to cover, where dividing one by the
    // other would give NaN.
    EXPECT_TRUE(std::isfinite(shell.tx) && std::isfinite(shell.tz));
    float peak = -1e9f;
    Vector3 last(0.0f);
    // The bound of 200 ticks ends the loop should a shell never land. The height is sampled before
    // each tick, so the launch height counts towards the peak.
    for (int i = 0; i < 200 && go->activeSelf(); ++i) {
      peak = std::max(peak, go->transform().position().y);
      Tick();
    }
    EXPECT_FALSE(go->activeSelf()) << "it landed";
    last = go->transform().position();
    // Heights are compared as world values, here and for the peak, so the test relies on the
    // player standing at height 0.
    EXPECT_LT(last.y, 0.2f);
    EXPECT_TRUE(std::isfinite(last.x) && std::isfinite(last.y) && std::isfinite(last.z));
    EXPECT_NEAR(peak, c.peak, 0.05f);
  }
}

TEST_F(Projectiles, LightningDrawsThreeTimesAndStrikesOnlyACreatureStillShown) {
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden at 0.1 s" : "shown throughout");
    dv::CreatureBase& creature = Dummy(PlayerAt() + Vector3(3, 0, 3));
    engine::Transform& muzzle = Node(PlayerAt() + Vector3(0, 2, 0));
    Effects().SetActiveBullet(45, muzzle, creature.transform(), 70);
    engine::GameObject* beam = ShownOf(45).at(0);
    const auto& lightning = *beam->GetComponent<dv::Tesla_Electric>();
    const engine::LineRenderer& line = *lightning.lineRenderer;
    // The first beam was made for the shot: its first drawing came before its
    // target and drew nothing; the second, 0.06 s on, draws.
    TickSeconds(0.1f);
    EXPECT_EQ(line.positionCount(), 5);
    EXPECT_EQ(line.positions[4], creature.transform().position());
    EXPECT_EQ(line.positions[0], muzzle.position());
    for (float width : {line.startWidth, line.endWidth}) {
      EXPECT_GE(width, 1.0f);
      EXPECT_LE(width, 2.0f);
    }
    // The middle point may stray up to 0.3 per axis from the straight line's middle, while the two
    // ends sit exactly on muzzle and creature.
    const Vector3 mid = (line.positions[0] + line.positions[4]) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(line.positions[2][axis] - mid[axis]), 0.3f + 1e-4f);
    EXPECT_TRUE(beam->activeSelf());
    if (hidden) creature.gameObject().SetActive(false);
    // This brings the time to 0.25 s. The strike has to fall after 0.1 s, or the creature hidden
    // at that moment would already have lost its 70.
    TickSeconds(0.15f);
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_FLOAT_EQ(creature.hp, hidden ? 100000 : 100000 - 70);
  }
}

}  // namespace
}  // namespace dvtest
