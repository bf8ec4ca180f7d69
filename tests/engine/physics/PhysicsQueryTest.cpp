/*
 * Checks rays, lists of hits and sphere overlaps against answers worked out by hand or by testing
 * one shape after another. The ray tests share a field that SetUp builds, though two of them reset
 * it to build their own; the overlap tests start without it. A query sees a moved transform after
 * Physics::SyncTransforms or a physics step, so a test that moves something runs one of the two
 * before it asks. Creation order is part of the contract: it settles equal distances and orders
 * the overlap results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "engine/random/Random.h"
#include "engine/time/FrameLoop.h"
#include "PhysicsTestScene.h"
#include "support/Headless.h"

using namespace engine;
using dvtest::AddBox;
using dvtest::AddGround;
using dvtest::AddSphere;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A small field: ground (layer 0, "DIRT", 100 x 100), a box standing on it at the
// origin (layer 11), a trigger sphere (layer 12), an upright capsule (layer 15) and
// a box turned 45 degrees (layer 11).
class PhysicsRaycastTest : public dvtest::Headless {
 protected:
  // The base SetUp runs first, before anything is placed. The last box is turned after its
  // collider exists, so the sync is needed for the first ray to meet it at 45 degrees. Heights the
  // tests use: the boxes and the trigger span 0.5 to 1.5, the capsule 0 to 2, the ground's top is
  // at 0.
  void SetUp() override {
    Headless::SetUp();
    AddGround();
    AddBox("Box", Vector3(0, 1, 0), Vector3(1), 11);
    AddSphere("Trigger", Vector3(5, 1, 0), 0.5f, 12, true);
    auto* capsule = dvtest::Place("Capsule", Vector3(10, 1, 0), 15)->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);
    auto* turned = AddBox("Turned", Vector3(20, 1, 0), Vector3(1), 11);
    turned->transform().SetEulerAngles(Vector3(0, 45, 0));
    Physics::SyncTransforms();
  }
};

TEST_F(PhysicsRaycastTest, NearestHitByMaskTriggerPolicyDistanceAndStartingInside) {
  const Vector3 down(0, -1, 0), east(1, 0, 0), up(0, 1, 0);
  struct Case {
    const char* name;
    Vector3 origin, direction;
    // The limit is inclusive: 3.5 reaches a surface 3.5 away, 3.0 does not.
    float maxDistance;
    uint32_t mask;
    TriggerPolicy triggers;
    const char* expected;  // nullptr: no hit
    // Distance and normal are not read when no hit is expected, so those rows hold placeholders.
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {
      {"onto the box top", {0, 5, 0}, down, Infinity, kAllLayers, TriggerPolicy::Collide, "Box", 3.5f, up},
      {"box layer masked out", {0, 5, 0}, down, Infinity, LayerMask(0, 12), TriggerPolicy::Collide, "Ground", 5, up},
      {"empty mask", {0, 5, 0}, down, Infinity, 0, TriggerPolicy::Collide, nullptr, 0, {}},
      {"trigger found by default", {5, 5, 0}, down, Infinity, kAllLayers, TriggerPolicy::Collide, "Trigger", 3.5f, up},
      {"trigger ignored", {5, 5, 0}, down, Infinity, kAllLayers, TriggerPolicy::Ignore, "Ground", 5, up},
      {"too short", {0, 5, 0}, down, 3.0f, kAllLayers, TriggerPolicy::Collide, nullptr, 0, {}},
      {"exactly long enough", {0, 5, 0}, down, 3.5f, kAllLayers, TriggerPolicy::Collide, "Box", 3.5f, up},
      {"starting inside the box", {0, 1, 0}, down, Infinity, kAllLayers, TriggerPolicy::Collide, "Ground", 1, up},
      {"starting inside the ground", {0, -1, 0}, up, Infinity, kAllLayers, TriggerPolicy::Collide, "Box", 1.5f, -up},
      {"sideways, nearest of three", {-5, 1, 0}, east, Infinity, kAllLayers, TriggerPolicy::Collide, "Box", 4.5f, -east},
      {"sideways past the box", {1, 1, 0}, east, Infinity, kAllLayers, TriggerPolicy::Collide, "Trigger", 3.5f, -east},
      {"onto the capsule", {10, 5, 0}, down, Infinity, kAllLayers, TriggerPolicy::Collide, "Capsule", 3, up},
      {"capsule side", {8, 1.2f, 0}, east, Infinity, kAllLayers, TriggerPolicy::Collide, "Capsule", 1.5f, -east},
      {"turned box face", {15, 1, 0.1f}, east, Infinity, kAllLayers, TriggerPolicy::Collide, "Turned", 4.3929f,
       Vector3(-0.7071f, 0, 0.7071f)},
      {"ground side from outside", {-60, -1, 0}, east, Infinity, kAllLayers, TriggerPolicy::Collide, "Ground", 10,
       -east},
      {"off the field", {80, 5, 0}, down, Infinity, kAllLayers, TriggerPolicy::Collide, nullptr, 0, {}},
      {"zero direction", {0, 5, 0}, Vector3(0), Infinity, kAllLayers, TriggerPolicy::Collide, nullptr, 0, {}},
      {"unnormalised direction", {0, 5, 0}, down * 7.0f, Infinity, kAllLayers, TriggerPolicy::Collide, "Box", 3.5f,
       up},
  };
  for (const Case& c : cases) {
    const auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      // The streamed text is evaluated only when the expectation fails, that is when there is a
      // hit, so reading through the optional is valid here.
      EXPECT_FALSE(hit) << c.name << " hit " << hit->gameObject().name();
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->gameObject().name(), c.expected) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
    ExpectNear(hit->normal, c.normal, c.name);
    // The point is worked out again from the normalised direction. For the direction seven times
    // too long this shows that the distance is in world units and not in multiples of the vector
    // passed in.
    ExpectNear(hit->point, c.origin + Normalized(c.direction) * c.distance, c.name);
  }
}

TEST_F(PhysicsRaycastTest, HitCarriesObjectAndTag) {
  // A spot with nothing above the ground. From y = 5 the ground is 5 away, within the reach of 6.
  const auto hit = Physics::Raycast(Vector3(30, 5, 30), Vector3(0, -1, 0), 6.0f, LayerMask(0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag(), "DIRT");
  // Addresses are compared, so the hit has to name the very object that owns the collider and not
  // merely one with equal data.
  EXPECT_EQ(&hit->gameObject(), &hit->collider->gameObject());
  EXPECT_EQ(&hit->transform(), &hit->collider->transform());
}

// Along y = 1 the surfaces lie 4.5, 9.5, 14.5 and about 24.3 from the origin, all within 30; the
// ground never appears because the ray runs above it.
TEST_F(PhysicsRaycastTest, RaycastAllListsEveryHitNearestFirst) {
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject().name());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(Physics::RaycastAll(Vector3(-5, 1, 0), Vector3(1, 0, 0), 30.0f)),
            (Names{"Box", "Trigger", "Capsule", "Turned"}));
  EXPECT_EQ(names(Physics::RaycastAll(Vector3(-5, 1, 0), Vector3(1, 0, 0), 30.0f, kAllLayers, TriggerPolicy::Ignore)),
            (Names{"Box", "Capsule", "Turned"}));
  EXPECT_EQ(names(Physics::RaycastAll(Vector3(0, 5, 0), Vector3(0, -1, 0))), (Names{"Box", "Ground"}));
  // Two colliders in the same place: equal distances come in creation order.
  AddBox("Twin1", Vector3(40, 1, 0), Vector3(1));
  AddBox("Twin2", Vector3(40, 1, 0), Vector3(1));
  // The reach of 4 ends at y = 1, past both tops at 3.5 but short of the ground at 5.
  EXPECT_EQ(names(Physics::RaycastAll(Vector3(40, 5, 0), Vector3(0, -1, 0), 4.0f)), (Names{"Twin1", "Twin2"}));
  // The single ray has to settle the tie as the list does, in favour of the older collider.
  EXPECT_EQ(Physics::Raycast(Vector3(40, 5, 0), Vector3(0, -1, 0))->gameObject().name(), "Twin1");
}

TEST_F(PhysicsRaycastTest, QueriesFollowMovesResizingAndSwitchingOff) {
  auto* box = World::Get().FindObjectOfType<BoxCollider>();
  // The field holds two box colliders; the numbers below are right only for the one at the origin.
  ASSERT_EQ(box->gameObject().name(), "Box");
  const Vector3 origin(0, 5, 0), down(0, -1, 0);

  box->SetSize(Vector3(1, 3, 1));  // reshaping takes effect at once
  // Centre 1 plus half of 3 puts the top at 2.5, and no sync is called in between.
  EXPECT_NEAR(Physics::Raycast(origin, down)->distance, 2.5f, 1e-4f);

  box->transform().SetPosition(Vector3(0, 2, 0));
  Physics::SyncTransforms();
  // The centre is now at 2, so the top is at 3.5 and the ray is 1.5 long.
  EXPECT_NEAR(Physics::Raycast(origin, down)->distance, 1.5f, 1e-4f);

  box->transform().SetPosition(Vector3(30, 1, 30));  // picked up by the next physics step
  Frames(1, 0.02f);
  EXPECT_EQ(Physics::Raycast(origin, down)->gameObject().name(), "Ground");
  EXPECT_EQ(Physics::Raycast(Vector3(30, 5, 30), down)->gameObject().name(), "Box");

  box->SetEnabled(false);
  EXPECT_EQ(Physics::Raycast(Vector3(30, 5, 30), down)->gameObject().name(), "Ground");
  // Switched on again first, so that the next answer depends on the hidden object alone and not on
  // the disabled collider.
  box->SetEnabled(true);
  box->gameObject().SetActive(false);
  EXPECT_EQ(Physics::Raycast(Vector3(30, 5, 30), down)->gameObject().name(), "Ground");
}

// A collider follows whatever transform above it moves, also after it has been
// given a new parent, and stops following the parent it has left.
TEST_F(PhysicsRaycastTest, QueriesFollowParentsGivenAfterTheColliderIsListed) {
  const Vector3 down(0, -1, 0);
  auto* grand = dvtest::Place("Grand", Vector3(0));
  auto* holder = dvtest::Place("Holder", Vector3(0));
  // Two levels, so that a move of the topmost transform has to pass through the middle one to
  // reach the crate.
  holder->transform().SetParent(&grand->transform());
  auto* crate = AddBox("Crate", Vector3(50, 1, 50), Vector3(1));
  Physics::SyncTransforms();
  // Names what lies at (x, z). The reach of 6 from y = 5 takes in the ground, so a place the crate
  // has left answers "Ground".
  auto hitAt = [&](float x, float z) {
    const auto hit = Physics::Raycast(Vector3(x, 5, z), down, 6.0f);
    return hit ? hit->gameObject().name() : std::string("nothing");
  };
  ASSERT_EQ(hitAt(50, 50), "Crate");

  // Both parents still stand at the origin, so being given one does not move the crate; the shift
  // from 50 to 40 comes from the grandparent alone.
  crate->transform().SetParent(&holder->transform());
  grand->transform().SetPosition(Vector3(-10, 0, 0));
  Physics::SyncTransforms();
  EXPECT_EQ(hitAt(40, 50), "Crate") << "moved with the grandparent it was given";
  EXPECT_EQ(hitAt(50, 50), "Ground");

  holder->transform().SetLocalPosition(Vector3(0, 0, -10));
  // This time no sync is called: the step itself has to pick up a move made two levels below the
  // top of the tree and one above the collider.
  Frames(1, 0.02f);
  EXPECT_EQ(hitAt(40, 40), "Crate") << "moved with its parent at the physics step";

  // Leaving the parent keeps the crate's place in the world, (40, 1, 40). If it were still
  // followed, the grandparent's return to the origin would carry it to x = 50.
  crate->transform().SetParent(nullptr);
  grand->transform().SetPosition(Vector3(0));
  Physics::SyncTransforms();
  EXPECT_EQ(hitAt(40, 40), "Crate") << "the parent it left moves without it";

  // A moved object destroyed before the step leaves nothing behind for the step.
  holder->transform().SetParent(&crate->transform());
  // Moves the holder too, as it now hangs below the crate; it is then destroyed while that move
  // still waits for the step.
  crate->transform().SetPosition(Vector3(30, 1, 30));
  Destroy(holder);
  Frames(1, 0.02f);
  EXPECT_EQ(hitAt(30, 30), "Crate");
}

// The world build casts a ray down at every tile: dirt is free, anything else
// filled, nothing at all means no tile.
TEST_F(PhysicsRaycastTest, DownwardRaysSortTilesAsTheWorldBuildDoes) {
  FrameLoop::ResetAll();
  AddGround(9.0f, 11);  // tiles -4..4
  // Spans 0.75 to 3.25 both ways and so covers the tile centres 1, 2 and 3, nine in all. Its top
  // at 0.5 is above the ground, which makes it the first hit there.
  AddBox("Water", Vector3(2, -1, 2), Vector3(2.5f, 3, 2.5f), 12)->gameObject().SetTag("WATER");
  AddBox("Rock", Vector3(-3, 0.5f, -3), Vector3(0.8f), 20);  // not on the mask
  std::map<char, int> counts;
  for (int x = -6; x <= 6; ++x)
    for (int z = -6; z <= 6; ++z) {
      // The rays go out two tiles beyond the ground on each side. There they meet nothing and give
      // the third kind.
      const auto hit = Physics::Raycast(Vector3(x, 5, z), Vector3(0, -1, 0), 6.0f, LayerMask(10, 11, 12, 15, 22));
      const char kind = !hit ? 'n' : (hit->tag() == "DIRT" ? 'f' : 'x');
      ++counts[kind];
      if (x == 2 && z == 2) {
        EXPECT_EQ(kind, 'x');
      }
      if (x == -3 && z == -3) {
        EXPECT_EQ(kind, 'f') << "the rock's layer is not cast against";
      }
    }
  // The ground has 9 x 9 = 81 tiles: 9 lie under water, which leaves 72 free, and the other 169 -
  // 81 = 88 rays miss. The rock takes nothing away from the free ones.
  EXPECT_EQ(counts['f'], 81 - 9);
  EXPECT_EQ(counts['x'], 9);
  EXPECT_EQ(counts['n'], 13 * 13 - 81);
}

// The grid must never lose a collider: compare with testing every shape.
TEST_F(PhysicsRaycastTest, GridAnswersMatchTestingEveryCollider) {
  FrameLoop::ResetAll();
  // Kept in creation order, because the overlap lists at the end are compared element by element
  // and have to come in that order.
  std::vector<Collider*> all;
  all.push_back(AddGround(300.0f));
  // A hundred each of spheres, boxes, lying capsules and long turned walls, spread over all 32
  // layers, so that small shapes and ones reaching across many cells are mixed.
  for (int i = 0; i < 400; ++i) {
    const Vector3 p(Random::Range(-60.0f, 60.0f), Random::Range(0.0f, 3.0f), Random::Range(-60.0f, 60.0f));
    switch (i % 4) {
      case 0:
        all.push_back(AddSphere("S", p, Random::Range(0.2f, 2.0f), i % 32, i % 7 == 0));
        break;
      case 1:
        all.push_back(AddBox("B", p, Vector3(Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f), 1.0f), i % 32));
        break;
      case 2: {
        auto* c = dvtest::Place("C", p, i % 32)->AddComponent<CapsuleCollider>();
        c->SetDirection(CapsuleCollider::Axis::Z);
        c->SetHeight(Random::Range(0.5f, 9.0f));
        all.push_back(c);
        break;
      }
      default: {
        // Long walls span many cells.
        auto* b = AddBox("W", p, Vector3(Random::Range(5.0f, 40.0f), 2.0f, 0.5f), i % 32);
        b->transform().SetEulerAngles(Vector3(0, Random::Range(0.0f, 180.0f), 0));
        all.push_back(b);
      }
    }
  }
  // The walls were turned after their colliders were made; without the sync the shapes read below
  // could be out of date.
  Physics::SyncTransforms();
  auto& scene = detail::PhysicsScene::Get();
  for (int i = 0; i < 300; ++i) {
    const Vector3 o(Random::Range(-80.0f, 80.0f), Random::Range(-1.0f, 6.0f), Random::Range(-80.0f, 80.0f));
    // Flattening y makes most rays run sideways through many cells instead of leaving the field
    // after a few.
    const Vector3 d = Normalized(Random::onUnitSphere() * Vector3(1, 0.3f, 1));
    if (glm::length(d) < 0.5f) continue;
    // Every third ray has no limit and every second one sees all layers, so bounded and endless
    // rays both meet full and random masks.
    const float reach = i % 3 == 0 ? Infinity : Random::Range(1.0f, 90.0f);
    const uint32_t mask = i % 2 == 0 ? kAllLayers : Random::NextBits();
    float best = reach;
    Collider* expected = nullptr;
    int expectedCount = 0;
    // The reference answer: each shape on the mask is tested with no grid in between. Triggers
    // need no filter, as the queries below use the default policy, which includes them.
    for (Collider* c : all) {
      float t;
      Vector3 n;
      if (!((mask >> c->gameObject().layer()) & 1u)) continue;
      // Given the full reach and not the best distance so far, since every hit has to be counted
      // for the comparison with RaycastAll.
      if (!detail::RayShape(*scene.ShapeOf(*c), o, d, reach, t, n)) continue;
      ++expectedCount;
      // The first hit is taken whatever its distance: best starts at the reach, so a surface
      // exactly that far away would fail the comparison alone.
      if (!expected || t < best) {
        best = t;
        expected = c;
      }
    }
    const auto hit = Physics::Raycast(o, d, reach, mask);
    ASSERT_EQ(hit.has_value(), expected != nullptr) << "ray " << i;
    if (hit) {
      // Only the distance is compared, not the collider, as two shapes may be hit at the same
      // distance.
      EXPECT_NEAR(hit->distance, best, 1e-4f) << "ray " << i;
    }
    // A wall that spans several cells must still be listed once; a repeat or a loss would change
    // the count.
    EXPECT_EQ(static_cast<int>(Physics::RaycastAll(o, d, reach, mask).size()), expectedCount) << "ray " << i;

    const Vector3 centre = o;
    const float radius = Random::Range(0.5f, 12.0f);
    // Same method for the sphere: a collider belongs if its distance to the centre is at most the
    // radius, and the order has to match as well as the members.
    std::vector<Collider*> near;
    for (Collider* c : all)
      if (((mask >> c->gameObject().layer()) & 1u) && detail::DistanceTo(*scene.ShapeOf(*c), centre) <= radius)
        near.push_back(c);
    EXPECT_EQ(Physics::OverlapSphere(centre, radius, mask), near) << "sphere " << i;
  }
}

class PhysicsOverlapTest : public dvtest::Headless {};

// Gaps from the origin to the surfaces: Far 1.4, Wall 1, Near 0.3, Masked and Trigger 0.5, Out
// 2.5. Far was made first and so leads the list although others are closer.
TEST_F(PhysicsOverlapTest, FindsByExtentInCreationOrder) {
  AddSphere("Far", Vector3(1.9f, 0, 0), 0.5f);          // surface 1.4 away
  AddBox("Wall", Vector3(0, 0, 6), Vector3(10, 2, 10));  // centre 6 away, face 1 away
  AddSphere("Near", Vector3(0.5f, 0, 0), 0.2f);
  AddSphere("Out", Vector3(0, 0, -3), 0.5f);             // surface 2.5 away
  AddSphere("Masked", Vector3(0, 1, 0), 0.5f, 9);
  AddSphere("Trigger", Vector3(-1, 0, 0), 0.5f, 0, true);
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    return out;
  };
  using Names = std::vector<std::string>;
  struct Case {
    float radius;
    uint32_t mask;
    TriggerPolicy triggers;
    Names expected;
  };
  // A radius of 1 still finds the wall, whose face is exactly 1 away, so the limit is inclusive;
  // 0.35 leaves only Near. The last row reaches Out at 2.5 but drops Masked, which is not on layer
  // 0.
  const Case cases[] = {
      {2.0f, kAllLayers, TriggerPolicy::Collide, {"Far", "Wall", "Near", "Masked", "Trigger"}},
      {2.0f, ~LayerMask(9), TriggerPolicy::Collide, {"Far", "Wall", "Near", "Trigger"}},
      {2.0f, kAllLayers, TriggerPolicy::Ignore, {"Far", "Wall", "Near", "Masked"}},
      {1.0f, kAllLayers, TriggerPolicy::Collide, {"Wall", "Near", "Masked", "Trigger"}},
      {0.35f, kAllLayers, TriggerPolicy::Collide, {"Near"}},
      {3.0f, LayerMask(0), TriggerPolicy::Collide, {"Far", "Wall", "Near", "Out", "Trigger"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0), c.radius, c.mask, c.triggers)), c.expected) << c.radius;
}

// Hiding an object takes its collider out of the queries; showing it again must not put it behind
// colliders made later, or results would depend on how often an object was reused.
TEST_F(PhysicsOverlapTest, PooledObjectKeepsItsPlaceInTheOrder) {
  auto* a = AddSphere("A", Vector3(1, 0, 0), 0.5f);
  AddSphere("B", Vector3(-1, 0, 0), 0.5f);
  a->gameObject().SetActive(false);
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 2.0f).size(), 1u);
  a->gameObject().SetActive(true);
  const auto found = Physics::OverlapSphere(Vector3(0), 2.0f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], a) << "shown again, the older collider still comes first";
}

TEST_F(PhysicsOverlapTest, BrokenArgumentsFindNothing) {
  // It sits right on the query centre and below the ray's origin, so each call here would find it
  // if its arguments were valid.
  AddSphere("A", Vector3(0), 0.5f);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(0), -1.0f).empty());
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(0), std::nanf("")).empty());
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(std::nanf(""), 0, 0), 1.0f).empty());
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), std::nanf("")));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(std::nanf(""), -1, 0)));
  // An object moved to a broken position leaves the queries instead of breaking them.
  auto* b = AddSphere("B", Vector3(3, 0, 0), 0.5f);
  b->transform().SetPosition(Vector3(std::nanf(""), 0, 0));
  Physics::SyncTransforms();
  // The radius of 100 would take in both spheres at their first places; only the one that was not
  // moved is left.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 100.0f).size(), 1u);
}

}  // namespace
