/*
 * Tests bodies that fall, get pushed and hit things, a mover that walks, and what a reset leaves
 * of the physics, on small scenes built in code. A test places objects, runs frames through the
 * Headless fixture and reads positions, velocities and grounded flags back; the expected numbers
 * follow from the shapes' sizes and the step length. The world and the physics are global, so a
 * test that runs a table of cases, or one scene twice, calls FrameLoop::ResetAll before it builds
 * each scene. The mover is driven directly with Move, or by a Walker that calls SimpleMove every
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/FrameLoop.h"
#include "PhysicsTestScene.h"
#include "support/Headless.h"

using namespace engine;
using dvtest::AddBox;
using dvtest::AddGround;
using dvtest::AddSphere;

namespace {

class PhysicsRigidbodyTest : public dvtest::Headless {
 protected:
  // Each frame lasts exactly one fixed step, so n frames give n physics steps; the velocities and
  // distances worked out below count on that.
  static void Steps(int n) { Frames(n, Time::fixedDeltaTime); }
};

TEST_F(PhysicsRigidbodyTest, FallsAndComesToRestOnGroundAndBoxes) {
  struct Case {
    const char* name;
    std::function<void()> scenery;
    std::function<Collider*(GameObject&)> shape;
    Vector3 start;
    // Height of the body's centre at rest: top of the support plus half the shape's height. The
    // capsule, 1.2 high on a box whose top is at 1, rests at 1 + 0.6 = 1.6.
    float restY;
  };
  auto sphere = [](GameObject& go) {
    auto* s = go.AddComponent<SphereCollider>();
    s->SetRadius(0.25f);
    return s;
  };
  const Case cases[] = {
      {"sphere on the ground", [] {}, sphere, {0, 3, 0}, 0.25f},
      {"sphere on a box", [] { AddBox("Crate", Vector3(0, 0.5f, 0), Vector3(1)); }, sphere, {0.2f, 3, 0}, 1.25f},
      {"sphere on a turned box",
       [] { AddBox("Crate", Vector3(0, 0.5f, 0), Vector3(1))->transform().SetEulerAngles(Vector3(0, 30, 0)); },
       sphere, {0, 3, 0}, 1.25f},
      {"sphere on a trigger falls through it",
       [] { AddBox("Fire", Vector3(0, 0.5f, 0), Vector3(1), 0, true); }, sphere, {0, 3, 0}, 0.25f},
      {"box on the ground",
       [] {},
       [](GameObject& go) {
         auto* b = go.AddComponent<BoxCollider>();
         b->SetSize(Vector3(0.5f));
         return b;
       },
       {0, 2, 0}, 0.25f},
      {"capsule on a box",
       [] { AddBox("Crate", Vector3(0, 0.5f, 0), Vector3(2, 1, 2)); },
       [](GameObject& go) {
         auto* c = go.AddComponent<CapsuleCollider>();
         c->SetRadius(0.3f);
         c->SetHeight(1.2f);
         return c;
       },
       {0, 4, 0}, 1.6f},
  };
  for (const Case& c : cases) {
    // The fixture is set up once for the whole test, so the previous case's scenery and body have
    // to be cleared here or they would stand in this one.
    FrameLoop::ResetAll();
    AddGround();
    c.scenery();
    auto* go = dvtest::Place("Body", c.start);
    c.shape(*go);
    auto* body = go->AddComponent<Rigidbody>();
    // The longest drop is 2.75 units, about 0.75 s under gravity, which leaves over two seconds to
    // settle.
    Seconds(3.0f);
    EXPECT_NEAR(go->transform().position().y, c.restY, 2e-3f) << c.name;
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f) << c.name;
    EXPECT_TRUE(body->isGrounded()) << c.name;
    // At rest it writes nothing, so triggers and queries see no movement.
    const uint64_t version = go->transform().version();
    Steps(10);
    EXPECT_EQ(go->transform().version(), version) << c.name;
  }
}

// A drop is pushed once by a random acceleration for one step, jumps and settles.
TEST_F(PhysicsRigidbodyTest, DropsThrownUpByARandomPushSettleTheSameWayEveryRun) {
  // Builds the scene from nothing, plays it through and returns where the drops came to rest, so
  // that two calls can be compared.
  auto run = [&] {
    FrameLoop::ResetAll();
    // Must come before the loop below: it fixes the sixty numbers drawn there, three for each
    // drop, so both runs push alike.
    Random::InitState(12345);
    AddGround();
    AddBox("Crate", Vector3(5, 0.5f, 1.5f), Vector3(1));
    std::vector<Rigidbody*> drops;
    for (int i = 0; i < 20; ++i) {
      // Drops stand 0.5 apart with a radius of 0.2, so neighbours start with a gap of 0.1 between
      // them.
      auto* go = dvtest::Place("Drop", Vector3(0.5f * i, 0.5f, 0), 21);
      go->AddComponent<SphereCollider>()->SetRadius(0.2f);
      auto* body = go->AddComponent<Rigidbody>();
      // Three declarators draw in the order x, y, z. Drawn inside the Vector3 call, the order of
      // the arguments would be up to the compiler.
      const float x = Random::Range(-40.0f, 40.0f), y = Random::Range(150.0f, 300.0f), z = Random::Range(-40.0f, 40.0f);
      // Acting for one step of 0.02 s, 150 to 300 upward becomes a speed of 3 to 6. That lifts a
      // drop by roughly 0.4 to 1.8 from its start at 0.5, which is where the bounds 0.9 and 3 on
      // the peak come from.
      body->AddForce(Vector3(x, y, z), ForceMode::Acceleration);
      drops.push_back(body);
    }
    // Both extremes are taken over every drop after every frame, so a drop that sinks for a moment
    // and comes back up is caught too.
    float peak = 0, lowest = 10;
    for (int frame = 0; frame < 240; ++frame) {
      Frames(1);
      for (auto* d : drops) {
        peak = std::max(peak, d->transform().position().y);
        lowest = std::min(lowest, d->transform().position().y);
      }
    }
    EXPECT_GT(peak, 0.9f) << "the push throws them up";
    EXPECT_LT(peak, 3.0f);
    EXPECT_GE(lowest, 0.2f - 1e-3f) << "nothing sinks into the ground";
    std::vector<Vector3> rest;
    for (auto* d : drops) {
      EXPECT_NEAR(glm::length(d->velocity()), 0.0f, 1e-4f);
      EXPECT_LE(d->transform().position().y, 2.0f) << "settled low enough to be made a trigger";
      rest.push_back(d->transform().position());
    }
    return rest;
  };
  // Compared without a tolerance: the two runs have to agree to the last bit, in every drop and in
  // the same order.
  EXPECT_EQ(run(), run());
}

// Force and Impulse are divided by the mass, the other two are not; Force and Acceleration are
// also multiplied by the step. So 10 gives 10 / 2 x 0.02 = 0.1, 10 x 0.02 = 0.2, 10 / 2 = 5 and
// 10.
TEST_F(PhysicsRigidbodyTest, ForceModes) {
  struct Case {
    ForceMode mode;
    // atOnce is read before any step has run: the two lasting modes wait for the step, the two
    // sudden ones show in the velocity straight away.
    float atOnce, afterStep;  // velocity along x
  };
  // Mass 2, a push of 10, a step of 0.02 s.
  const Case cases[] = {
      {ForceMode::Force, 0.0f, 0.1f},
      {ForceMode::Acceleration, 0.0f, 0.2f},
      {ForceMode::Impulse, 5.0f, 5.0f},
      {ForceMode::VelocityChange, 10.0f, 10.0f},
  };
  for (const Case& c : cases) {
    FrameLoop::ResetAll();
    auto* go = dvtest::Place("Body", Vector3(0, 5, 0));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    body->SetUseGravity(false);
    body->AddForce(Vector3(10, 0, 0), c.mode);
    EXPECT_NEAR(body->velocity().x, c.atOnce, 1e-5f) << static_cast<int>(c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
    // The step updates the velocity first and moves with the new value: Force covers 0.1 x 0.02 =
    // 0.002 in its first step, where the old velocity would give 0.
    EXPECT_NEAR(go->transform().position().x, c.afterStep * 0.02f, 1e-5f) << static_cast<int>(c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f) << "a force acts for one step only";
  }
}

TEST_F(PhysicsRigidbodyTest, KinematicDragAndHiding) {
  auto* go = dvtest::Place("Body", Vector3(0, 5, 0));
  auto* body = go->AddComponent<Rigidbody>();
  Steps(10);
  // Ten steps are 0.2 s of falling, a speed of nearly 2, so there is real motion for the kinematic
  // switch to stop.
  EXPECT_LT(body->velocity().y, -1.0f);
  body->SetIsKinematic(true);
  const Vector3 held = go->transform().position();
  // VelocityChange acts at once on an ordinary body, so this would show in the velocity if a
  // kinematic body took pushes.
  body->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
  Steps(10);
  EXPECT_EQ(go->transform().position(), held);
  EXPECT_EQ(body->velocity(), Vector3(0));

  // Gravity goes off as well, so that drag alone changes the speed measured next.
  body->SetIsKinematic(false);
  body->SetUseGravity(false);
  body->SetDrag(5.0f);
  body->SetVelocity(Vector3(10, 0, 0));
  Steps(50);  // one second: (1 - 5 x 0.02)^50 of the speed is left
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(0.9f, 50.0f), 1e-3f);

  // A pooled body comes back at rest.
  body->SetVelocity(Vector3(3, 0, 0));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(body->velocity(), Vector3(0));
}

// The wall's near face is at x = 2.9, so a sphere of radius 0.2 has to stop with its centre at
// 2.7. Steps of 1.2 would put it at 2.4 and then at 3.6, clear of the far face at 3.1; checking
// for overlap only at the end of a step would miss the wall.
TEST_F(PhysicsRigidbodyTest, FastBodyStopsAtAThinWall) {
  AddBox("Wall", Vector3(3, 1, 0), Vector3(0.2f, 4, 4));
  auto* go = dvtest::Place("Shot", Vector3(0, 1, 0));
  go->AddComponent<SphereCollider>()->SetRadius(0.2f);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(60, 0, 0));  // 1.2 units per step, six times the radius
  Steps(20);
  EXPECT_NEAR(go->transform().position().x, 2.7f, 1e-3f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f);
}

// Walks with SimpleMove every frame, as the player's routine does.
class Walker : public Behaviour {
 public:
  Vector3 speed{0.0f};
  bool grounded = false;
  // Needs a CharacterMover on the same object, since the result of GetComponent is used unchecked.
  // The flag holds the answer of the latest frame only.
  void Update() override { grounded = GetComponent<CharacterMover>()->SimpleMove(speed); }
};

class PhysicsMoverTest : public dvtest::Headless {
 protected:
  // The mover keeps its default shape, and the expected numbers rest on it: it touches a wall 0.5
  // from its centre, its position is at its feet, and its top is 2 above them.
  CharacterMover* MakeMover(const Vector3& at) {
    return dvtest::Place("Player", at, 0, "Player")->AddComponent<CharacterMover>();
  }
};

TEST_F(PhysicsMoverTest, SlidesAlongAWall) {
  AddGround();
  AddBox("Wall", Vector3(1.5f, 1, 0), Vector3(1, 2, 40));  // its face at x = 1
  auto* mover = MakeMover(Vector3(0));
  // Flags are gathered over all the moves, because the first few end before the mover reaches the
  // wall.
  CollisionFlags seen = CollisionFlags::None;
  for (int i = 0; i < 40; ++i) {
    seen = seen | mover->Move(Vector3(0.1f, 0, 0.1f));
    // The motion has no downward part, yet the ground has to be found beneath the mover after each
    // move, also while it slides.
    ASSERT_TRUE(mover->isGrounded()) << "step " << i;
  }
  const Vector3 p = mover->transform().position();
  // Forty moves ask for 4 along x and 4 along z. The face at x = 1 holds the centre at 0.5, while
  // z gets its full 4.
  EXPECT_NEAR(p.x, 0.5f, 1e-3f);
  EXPECT_NEAR(p.z, 4.0f, 1e-3f) << "the move along the wall is kept";
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
}

TEST_F(PhysicsMoverTest, StaysOnTheGround) {
  struct Case {
    const char* name;
    std::function<void()> scenery;
    Vector3 start, walk;  // walk: total motion, taken in steps of 0.1
    Vector3 end;
    bool grounded;
    // Used for x and y; z keeps the tight bound in every case. The ledge case widens it to 0.25,
    // so any height from 0.5 to 1 passes.
    float tolerance = 2e-3f;
  };
  const Case cases[] = {
      {"flat ground", [] {}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, true},
      {"up a low step",
       [] { AddBox("Step", Vector3(3, 0.1f, 0), Vector3(2, 0.2f, 4)); }, {0, 0, 0}, {3, 0, 0}, {3, 0.2f, 0}, true},
      {"down a low step",
       [] { AddBox("Step", Vector3(3, 0.1f, 0), Vector3(2, 0.2f, 4)); }, {3, 0.2f, 0}, {3, 0, 0}, {6, 0, 0}, true},
      {"onto ice a little higher",
       [] { AddBox("Ice", Vector3(3, -0.45f, 0), Vector3(2, 1.1f, 4)); }, {0, 0, 0}, {3, 0, 0}, {3, 0.1f, 0}, true},
      {"blocked by a tall crate",
       [] { AddBox("Crate", Vector3(3, 0.5f, 0), Vector3(2, 1, 4)); }, {0, 0, 0}, {3, 0, 0}, {1.5f, 0, 0}, true},
      {"off a high ledge",
       [] { AddBox("Ledge", Vector3(0, 0.5f, 0), Vector3(2, 1, 2)); }, {0, 1, 0}, {3, 0, 0}, {3, 0.75f, 0}, false,
       0.25f},  // it rounds the edge a little before it loses the ledge
      {"standing still", [] {}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    FrameLoop::ResetAll();
    AddGround();
    c.scenery();
    auto* mover = MakeMover(c.start);
    // Rounding keeps 3 / 0.1f at 30 even if the division lands just below it. Standing still gives
    // 0, which the max lifts to 1: that avoids dividing by zero and still makes one Move, so the
    // grounded flag is tested.
    const int steps = std::max(1, static_cast<int>(std::round(glm::length(c.walk) / 0.1f)));
    for (int i = 0; i < steps; ++i) mover->Move(c.walk / static_cast<float>(steps));
    const Vector3 p = mover->transform().position();
    EXPECT_NEAR(p.x, c.end.x, c.tolerance) << c.name;
    EXPECT_NEAR(p.y, c.end.y, c.tolerance) << c.name;
    EXPECT_NEAR(p.z, c.end.z, 2e-3f) << c.name;
    EXPECT_EQ(mover->isGrounded(), c.grounded) << c.name;
  }
}

TEST_F(PhysicsMoverTest, SimpleMoveFallsUnderGravityThenWalks) {
  AddGround();
  auto* mover = MakeMover(Vector3(0, 3, 0));
  auto* walker = mover->gameObject().AddComponent<Walker>();
  // A fall of 3 takes about 0.78 s: after 0.3 s the mover is still in the air, after 1.3 s in all
  // it has landed.
  Seconds(0.3f);
  EXPECT_FALSE(walker->grounded);
  EXPECT_LT(mover->transform().position().y, 3.0f);
  Seconds(1.0f);
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(mover->transform().position().y, 0.0f, 1e-4f);
  walker->speed = Vector3(3, 5, 0);  // the height of the speed is ignored
  Seconds(1.0f);
  // The allowance of 0.06 is the way covered in 0.02 s at speed 3.
  EXPECT_NEAR(mover->transform().position().x, 3.0f, 0.06f);
  EXPECT_NEAR(mover->transform().position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(walker->grounded);
}

TEST_F(PhysicsMoverTest, HiddenMoverDoesNotMoveAndTeleportsAreKept) {
  AddGround();
  auto* mover = MakeMover(Vector3(0));
  mover->gameObject().SetActive(false);
  EXPECT_EQ(mover->Move(Vector3(1, 0, 0)), CollisionFlags::None);
  EXPECT_EQ(mover->transform().position(), Vector3(0));
  mover->gameObject().SetActive(true);
  // Placed by hand (a teleport), it moves on from there.
  mover->transform().SetPosition(Vector3(10, 0.05f, 10));
  // Starts 0.05 above the ground and asks for 0.1 down, so the ground cuts the fall at y = 0 while
  // x still gets its 0.1. Moving on from a remembered place would end near x = 0.1 instead of
  // 10.1.
  mover->Move(Vector3(0.1f, -0.1f, 0));
  EXPECT_NEAR(mover->transform().position().x, 10.1f, 1e-4f);
  EXPECT_NEAR(mover->transform().position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(mover->isGrounded());
}

// The mover counts as something solid for bodies: the sphere comes down on its top at 2 and rests
// with its centre at 2 + 0.25.
TEST_F(PhysicsMoverTest, BodiesRestOnTheMover) {
  AddGround();
  MakeMover(Vector3(0));
  auto* go = dvtest::Place("Drop", Vector3(0, 4, 0));
  go->AddComponent<SphereCollider>()->SetRadius(0.25f);
  go->AddComponent<Rigidbody>();
  Seconds(2.0f);
  EXPECT_NEAR(go->transform().position().y, 2.25f, 2e-3f);
}

class PhysicsSystemTest : public dvtest::Headless {};

// Changes the colliders, the ignored layer pairs and the gravity, then checks that a reset puts
// all three back and that a new scene simulates normally.
TEST_F(PhysicsSystemTest, ResetLeavesThePhysicsEmptyAndWorking) {
  AddGround();
  AddSphere("A", Vector3(0, 1, 0), 0.5f, 3, true);
  dvtest::Place("Body", Vector3(0, 5, 0))->AddComponent<Rigidbody>();
  Physics::IgnoreLayerCollision(3, 4);
  Physics::SetGravity(Vector3(0, -1, 0));
  Frames(5);
  // The ground and the trigger sphere; the body has no shape and adds nothing to the count.
  EXPECT_EQ(Physics::colliderCount(), 2u);

  FrameLoop::ResetAll();
  EXPECT_EQ(Physics::colliderCount(), 0u);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0)));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));

  // Bodies must still fall and land after the reset: the sphere drops from 1 to its radius, 0.5.
  AddGround();
  auto* go = dvtest::Place("Body", Vector3(0, 1, 0));
  go->AddComponent<SphereCollider>()->SetRadius(0.5f);
  go->AddComponent<Rigidbody>();
  Seconds(1.0f);
  EXPECT_NEAR(go->transform().position().y, 0.5f, 2e-3f);
}

TEST_F(PhysicsSystemTest, LayerArgumentsOutOfRangeAreRefused) {
  Physics::IgnoreLayerCollision(-1, 40);
  EXPECT_TRUE(LoggedContaining("layers are 0-31"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 40));
  // Bits 0 and 31 are set, 32 and -1 add nothing. Shifting a 32-bit value by either of those is
  // undefined in C++, so they have to be dropped before the shift.
  EXPECT_EQ(LayerMask(0, 31, 32, -1), 0x80000001u);
}

}  // namespace
