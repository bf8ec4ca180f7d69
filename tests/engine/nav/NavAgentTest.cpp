// Agents walking the grid: arriving and halting short by their stopping
// distance, partial paths, re-planning when obstacles change, warping, stopping
// and resuming, and game time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/time/Time.h"
#include "support/Headless.h"

using namespace engine;
using dvtest::FlatDistance;
using dvtest::MakeField;
using dvtest::PlaceAgent;
using dvtest::PlaceStructure;

namespace {

// Fixture for the agent tests: a fresh field for each test, and the grid at the origin kept at
// hand so that `Walk` can check the agent's footing. A fatal failure in `SetUp` keeps the test
// body from running, so the tests use `grid` without a null check of their own.
class NavAgentTest : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    MakeField();
    grid = Navigation::Get().GridAt(Vector3(0.0f));
    ASSERT_NE(grid, nullptr);
  }

  // Steps frames for `seconds` of game time; every frame the agent must stand
  // on a walkable cell.
  void Walk(NavAgent* agent, float seconds, const std::string& what) {
    // Frames are a sixtieth of a second at time scale 1, so 0.5 seconds is 30 frames. Rounding
    // rather than truncating keeps a product that lands just under a whole number from losing a
    // frame.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const Vector3 p = agent->transform().position();
      if (!grid->IsWalkable(p)) {
        // One failure is enough: the return keeps an agent stuck on a blocked cell from reporting
        // again for each frame left. The failure is not fatal, so the caller still runs its own
        // checks.
        ADD_FAILURE() << what << ": stands on a blocked cell at (" << p.x << ", " << p.z << ")";
        return;
      }
    }
  }

  // Not owned here. `FrameLoop::ResetAll` drops the grids, so a test that resets in mid-run must
  // look this up again before the next `Walk`.
  NavGrid* grid = nullptr;
};

}  // namespace

TEST_F(NavAgentTest, ReachesItsDestinationAndHaltsWithinTheStoppingDistance) {
  struct Case {
    const char* name;
    // Runs before the agent is placed, so the obstacles already stand when its first path is
    // planned.
    std::function<void()> scene;
    Vector3 start, destination;
    float stopping;
    NavPathStatus status;
    float endDistance;  // from the destination, straight, once halted
  };
  // Eleven tiles from z = -5 to 5 cover z from -5.5 to 5.5 at x = 0, right across the straight
  // line between the start and the destination.
  auto wall = [] {
    for (int z = -5; z <= 5; ++z) PlaceStructure(0, static_cast<float>(z), "Wall");
  };
  // A partial path ends at the obstacle's face and the stopping distance counts back from there.
  // The structure at x = 6 has its face at 5.5; stopping 0.3 short gives x = 5.2, which is 0.8
  // from the destination. The ring round (8, 8) has its outer face at x = 5.5, so with no stopping
  // distance the agent ends 2.5 from the centre.
  const Case cases[] = {
      {"open ground, on the spot", [] {}, {-10, 0, 0}, {10, 0, 0}, 0.0f, NavPathStatus::Complete, 0.0f},
      {"open ground, two short", [] {}, {-10, 0, 0}, {10, 0, 0}, 2.0f, NavPathStatus::Complete, 2.0f},
      {"a slant, one short", [] {}, {-8, 0, -8}, {6, 0, 9}, 1.0f, NavPathStatus::Complete, 1.0f},
      {"round a wall", wall, {-5, 0, 0}, {5, 0, 0}, 0.5f, NavPathStatus::Complete, 0.5f},
      {"into a structure: halts at its face", [] { PlaceStructure(6, 0); }, {-6, 0, 0}, {6, 0, 0}, 0.3f,
       NavPathStatus::Partial, 0.8f},
      {"into a walled yard: halts outside", [] { dvtest::PlaceRing(8, 8, 2); }, {-8, 0, 8}, {8, 0, 8}, 0.0f,
       NavPathStatus::Partial, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.scene();
    NavAgent* agent = PlaceAgent(c.start, 3.5f, c.stopping);
    ASSERT_TRUE(agent->SetDestination(c.destination));
    // Twelve seconds at 3.5 a second is 42 units, well beyond the longest route here, the slant of
    // about 22, so the agent has halted by the time it is measured.
    Walk(agent, 12.0f, c.name);
    const Vector3 end = agent->transform().position();
    EXPECT_EQ(agent->pathStatus(), c.status);
    EXPECT_TRUE(agent->hasPath()) << "the path is kept after arriving";
    EXPECT_NEAR(FlatDistance(end, c.destination), c.endDistance, 0.02f);
    // What remains is measured along the path to the path's own end, not to the destination. At
    // the structure's face it is 0.3 while the destination is still 0.8 away, so both checks
    // compare with `stopping` and not with `endDistance`.
    EXPECT_LE(agent->remainingDistance(), c.stopping + 1e-3f);
    EXPECT_GE(agent->remainingDistance(), c.stopping - 0.02f);
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
    EXPECT_EQ(end.y, 0.0f);
    Walk(agent, 1.0f, c.name);
    EXPECT_EQ(agent->transform().position(), end) << "a halted agent stays halted";
    // Clears the case's obstacles and agent so that the next one starts on an empty field. The
    // order matters: the reset removes the old grid, the new field brings another, and `grid` must
    // then point at that one.
    FrameLoop::ResetAll();
    MakeField();
    grid = Navigation::Get().GridAt(Vector3(0.0f));
  }
}

TEST_F(NavAgentTest, APathIsPendingUntilTheNextFrame) {
  NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0));
  // Before any destination is set, nothing remains to walk and the destination reads as the
  // agent's own position.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_EQ(agent->destination(), Vector3(-10, 0, 0));

  ASSERT_TRUE(agent->SetDestination(Vector3(10, 0, 0)));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  // While the search is still waiting the length is unknown and reads as infinite. A caller that
  // tests for a small remaining distance therefore does not take a waiting agent for one that has
  // arrived.
  EXPECT_EQ(agent->remainingDistance(), Infinity);
  EXPECT_EQ(agent->destination(), Vector3(10, 0, 0));

  // A path asked for at once leaves the agent's own alone.
  NavPath path;
  EXPECT_TRUE(agent->CalculatePath(Vector3(0, 0, 10), path));
  EXPECT_EQ(path.status(), NavPathStatus::Complete);
  EXPECT_TRUE(agent->pathPending());

  Frames(1);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  // The whole path is 20 long and one frame at 3.5 a second covers about 0.058, so about 19.94
  // should be left.
  EXPECT_GT(agent->remainingDistance(), 19.9f);
  EXPECT_LT(agent->remainingDistance(), 20.0f) << "it set off in the same frame";
  EXPECT_GT(agent->velocity().x, 0.0f);
}

TEST_F(NavAgentTest, Warp) {
  PlaceStructure(4, 4);
  struct Case {
    const char* name;
    Vector3 to;
    bool warped;
    // Read for the accepted warps alone. A refused one is compared with where the agent stood just
    // before, since it has already walked a frame away from x = -10.
    Vector3 at;  // where the agent then stands
  };
  // The structure at (4, 4) covers 3.5 to 4.5 both ways. From (4, 3.8) the face at z = 3.5 is 0.3
  // away and the nearest side in x is 0.5 away, so the agent lands at (4, 3.5). The first case
  // asks for a height of 1 and must still end on the ground.
  const Case cases[] = {
      {"onto open ground", {3.3f, 1.0f, -2.2f}, true, {3.3f, 0.0f, -2.2f}},
      {"onto a structure: its nearest free point", {4.0f, 0.0f, 3.8f}, true, {4.0f, 0.0f, 3.5f}},
      {"off every grid: stays", {100, 0, 0}, false, {-10, 0, 0}},
      {"not a number: stays", {std::nanf(""), 0, 0}, false, {-10, 0, 0}},
  };
  for (const Case& c : cases) {
    NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0), 3.5f, 0.0f, c.name);
    ASSERT_TRUE(agent->SetDestination(Vector3(10, 0, 0)));
    // This frame plans the path, so that there is one for the warp to drop or to keep.
    Frames(1);
    const Vector3 before = agent->transform().position();
    EXPECT_EQ(agent->Warp(c.to), c.warped) << c.name;
    const Vector3 p = agent->transform().position();
    if (c.warped) {
      EXPECT_NEAR(p.x, c.at.x, 2e-3f) << c.name;
      EXPECT_NEAR(p.z, c.at.z, 2e-3f) << c.name;
      EXPECT_EQ(p.y, 0.0f) << c.name;
      EXPECT_FALSE(agent->hasPath()) << c.name << ": a warp drops the path";
      Frames(30);
      EXPECT_EQ(agent->transform().position(), p) << c.name << ": and the agent waits for a new destination";
    } else {
      EXPECT_EQ(p, before) << c.name;
      EXPECT_TRUE(agent->hasPath()) << c.name << ": a refused warp changes nothing";
    }
    // The agent is removed and a frame run before the next case puts its own on the same spot.
    Destroy(&agent->gameObject());
    Frames(1);
  }
  // A stopped agent can be warped, and stays stopped.
  NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0));
  agent->SetIsStopped(true);
  EXPECT_TRUE(agent->Warp(Vector3(1, 0, 1)));
  EXPECT_EQ(agent->transform().position(), Vector3(1, 0, 1));
  EXPECT_TRUE(agent->isStopped());
}

TEST_F(NavAgentTest, StopsWhereItIsAndResumesItsPath) {
  NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0));
  agent->SetDestination(Vector3(10, 0, 0));
  Walk(agent, 1.0f, "setting off");
  agent->SetIsStopped(true);
  const Vector3 stoppedAt = agent->transform().position();
  // After a second at 3.5 the agent is near x = -6.5 with about 16.5 left. The new destination at
  // (10, 2) is about 16.6 from there, which is why the later check allows a difference of 0.2.
  const float left = agent->remainingDistance();
  EXPECT_GT(stoppedAt.x, -8.0f);
  EXPECT_EQ(agent->velocity(), Vector3(0.0f));

  // A new destination is planned while stopped, but the agent does not move.
  agent->SetDestination(Vector3(10, 0, 2));
  Walk(agent, 2.0f, "stopped");
  EXPECT_EQ(agent->transform().position(), stoppedAt);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_NEAR(agent->remainingDistance(), left, 0.2f);

  agent->SetIsStopped(false);
  // Eight seconds cover up to 28 units, more than the 16.6 left, and no new call to
  // `SetDestination` is made: the path planned while stopped is the one it follows.
  Walk(agent, 8.0f, "resumed");
  EXPECT_NEAR(FlatDistance(agent->transform().position(), Vector3(10, 0, 2)), 0.0f, 1e-3f);

  // Resetting the path halts it and forgets the destination.
  agent->SetDestination(Vector3(-10, 0, 0));
  Walk(agent, 1.0f, "going back");
  agent->ResetPath();
  const Vector3 resetAt = agent->transform().position();
  Walk(agent, 1.0f, "reset");
  EXPECT_EQ(agent->transform().position(), resetAt);
  EXPECT_FALSE(agent->hasPath());
  // With the path reset the destination reads as the agent's own position again, as it did before
  // one was first set.
  EXPECT_EQ(agent->destination(), resetAt);
}

TEST_F(NavAgentTest, MovesInGameTimeAndHaltsAtTimeScaleZero) {
  NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0));
  agent->SetDestination(Vector3(10, 0, 0));
  Walk(agent, 1.0f, "setting off");
  const Vector3 at = agent->transform().position();

  // The frames go on running here but no game time passes in them, so 120 of them must leave the
  // position exactly as it was.
  Time::timeScale = 0.0f;
  Frames(120);
  EXPECT_EQ(agent->transform().position(), at);

  // At half speed the same frames cover about half the ground.
  Time::timeScale = 0.5f;
  Frames(60);
  const float halfDistance = agent->transform().position().x - at.x;
  // The scale is put back before the second measurement, so that both stretches span 60 frames and
  // differ in time scale alone: 0.5 x 3.5 = 1.75 against 3.5. The walk to the end also counts its
  // frames on a scale of 1.
  Time::timeScale = 1.0f;
  const Vector3 mid = agent->transform().position();
  Frames(60);
  const float fullDistance = agent->transform().position().x - mid.x;
  EXPECT_NEAR(halfDistance, 1.75f, 0.01f);
  EXPECT_NEAR(fullDistance, 3.5f, 0.01f);

  Walk(agent, 6.0f, "to the end");
  EXPECT_NEAR(agent->transform().position().x, 10.0f, 1e-3f);
}

TEST_F(NavAgentTest, AcceleratesAndBrakes) {
  NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0), 4.0f);
  agent->SetAcceleration(4.0f);
  agent->SetDestination(Vector3(10, 0, 0));
  Frames(30);  // half a second at 4 per second per second
  // The speed grows by 4 a second, so 30 frames give 4 x 0.5 = 2. After 60 more it would be 6, but
  // the agent's top speed of 4 holds it.
  EXPECT_NEAR(agent->velocity().x, 2.0f, 0.1f);
  Frames(60);
  EXPECT_NEAR(agent->velocity().x, 4.0f, 1e-3f);
  // Within braking reach of the end it slows: v^2 = 2 a d.
  for (int guard = 0; guard < 600 && agent->remainingDistance() > 0.5f; ++guard) Frames(1);
  // With 0.5 left the formula gives the square root of 2 x 4 x 0.5, which is 2; the bound leaves a
  // little room for whole frames. The loop before this gives up after 600 frames, so an agent that
  // never comes near fails here instead of hanging the test.
  EXPECT_LT(agent->velocity().x, 2.2f);
  // From a speed of 2, braking at 4 takes half a second, so two seconds are plenty to come to
  // rest.
  Frames(120);
  EXPECT_NEAR(agent->transform().position().x, 10.0f, 1e-3f);
  EXPECT_EQ(agent->velocity(), Vector3(0.0f));
}

TEST_F(NavAgentTest, ReplansRoundAnObstaclePlacedInItsWay) {
  NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0));
  agent->SetDestination(Vector3(10, 0, 0));
  Walk(agent, 1.0f, "setting off");
  // The wall rises while the agent is under way near x = -6.5. The destination is not set again,
  // so the new route has to come from the change to the grid, and `Walk` would report a step into
  // the wall.
  for (int z = -4; z <= 4; ++z) PlaceStructure(0, static_cast<float>(z), "Wall");
  Walk(agent, 10.0f, "round the new wall");
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  EXPECT_NEAR(FlatDistance(agent->transform().position(), Vector3(10, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(NavAgentTest, OpeningAShutYardTurnsAPartialPathIntoAWayIn) {
  // The edge of a 5 by 5 square of tiles, less the one in the middle of the west side: 15 walls,
  // with the door filling the sixteenth place.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dz = -2; dz <= 2; ++dz)
      if ((std::abs(dx) == 2 || std::abs(dz) == 2) && !(dx == -2 && dz == 0))
        PlaceStructure(static_cast<float>(dx), static_cast<float>(dz), "Wall");
  NavObstacle* door = PlaceStructure(-2, 0, "Door");
  NavAgent* agent = PlaceAgent(Vector3(-10, 0, 0), 3.5f, 0.5f);
  agent->SetDestination(Vector3(0.0f));
  Walk(agent, 5.0f, "to the closed door");
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
  // The door's outer face is at x = -2.5 and the agent halts 0.5 short of it, 3 from the origin.
  // Once the door is open the same stopping distance counts from the origin itself.
  EXPECT_NEAR(FlatDistance(agent->transform().position(), Vector3(0.0f)), 3.0f, 0.02f);

  // By now the agent has halted at the end of its partial path. Freeing the door's cells must
  // still make it plan again, without a new destination.
  door->SetEnabled(false);  // the door opens, or is broken
  Walk(agent, 3.0f, "through the door");
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  EXPECT_NEAR(FlatDistance(agent->transform().position(), Vector3(0.0f)), 0.5f, 0.02f);
}

TEST_F(NavAgentTest, TakesNoDestinationWhenOffHiddenOrOffTheGrid) {
  NavAgent* off = PlaceAgent(Vector3(0.0f), 3.5f, 0.0f, "Off");
  off->SetEnabled(false);
  NavAgent* hidden = PlaceAgent(Vector3(0.0f), 3.5f, 0.0f, "Hidden");
  hidden->gameObject().SetActive(false);
  // It stands beyond the field's edge with no grid under it, so there is nowhere for a path to
  // start.
  NavAgent* astray = PlaceAgent(Vector3(100, 0, 0), 3.5f, 0.0f, "Astray");
  NavAgent* fine = PlaceAgent(Vector3(0.0f), 3.5f, 0.0f, "Fine");
  EXPECT_FALSE(off->SetDestination(Vector3(5, 0, 0)));
  EXPECT_FALSE(hidden->SetDestination(Vector3(5, 0, 0)));
  EXPECT_FALSE(astray->SetDestination(Vector3(5, 0, 0)));
  EXPECT_FALSE(astray->isOnGrid());
  // A refused destination leaves the agent usable: the same one accepts a proper destination
  // further down.
  EXPECT_FALSE(fine->SetDestination(Vector3(std::nanf(""), 0, 0)));
  EXPECT_FALSE(off->pathPending());

  // Switching an agent off mid-way drops its path; on again it waits.
  ASSERT_TRUE(fine->SetDestination(Vector3(10, 0, 0)));
  Walk(fine, 0.5f, "setting off");
  fine->SetEnabled(false);
  const Vector3 at = fine->transform().position();
  EXPECT_FALSE(fine->hasPath());
  fine->SetEnabled(true);
  // Half a second of frames shows that the destination is not taken up again when the agent is
  // switched back on.
  Frames(30);
  EXPECT_EQ(fine->transform().position(), at);
  EXPECT_EQ(fine->velocity(), Vector3(0.0f));
}

TEST_F(NavAgentTest, TurnsTowardWhereItGoesAtItsAngularSpeed) {
  NavAgent* turning = PlaceAgent(Vector3(-10, 0, 3), 3.5f, 0.0f, "Turning");
  NavAgent* fixed = PlaceAgent(Vector3(-10, 0, -3), 3.5f, 0.0f, "Fixed");
  fixed->SetUpdateRotation(false);
  // The two agents walk parallel lanes, at z = 3 and z = -3, with only the rotation setting
  // between them.
  turning->SetDestination(Vector3(10, 0, 3));  // east, a quarter turn from its facing (+z)
  fixed->SetDestination(Vector3(10, 0, -3));
  Frames(15);
  const Vector3 f = turning->transform().forward();
  // With x first, `atan2` measures the turn from +z toward +x: 0 is the starting facing and 90 is
  // east.
  EXPECT_NEAR(std::atan2(f.x, f.z) * Rad2Deg, 30.0f, 0.5f) << "120 degrees a second for a quarter second";
  // The 75 frames so far would allow 150 degrees, so facing exactly east also shows that the turn
  // ends at the heading and does not swing past it.
  Frames(60);
  EXPECT_NEAR(turning->transform().forward().x, 1.0f, 1e-3f);
  EXPECT_NEAR(fixed->transform().forward().z, 1.0f, 1e-6f);
  EXPECT_GT(fixed->transform().position().x, -8.0f) << "it walks all the same";
}

TEST_F(NavAgentTest, PathsBeyondTheFramesBudgetWaitForLaterFramesInRequestOrder) {
  Navigation::Get().SetPathBudget(1);  // one search a frame
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 5; ++i) agents.push_back(PlaceAgent(Vector3(-10, 0, static_cast<float>(i * 2))));
  for (NavAgent* a : agents) a->SetDestination(Vector3(10, 0, 0));
  // Setting a destination only queues a request; no search has run yet.
  EXPECT_EQ(Navigation::Get().pendingRequests(), 5u);
  for (size_t frame = 0; frame < agents.size(); ++frame) {
    Frames(1);
    EXPECT_EQ(Navigation::Get().pathsLastFrame(), 1u);
    // After frame 0 the first agent has its path and the four after it still wait; after frame 1
    // two have theirs, and so on. Serving them out of order would fail for some pair.
    for (size_t i = 0; i < agents.size(); ++i) EXPECT_EQ(agents[i]->pathPending(), i > frame) << frame << " " << i;
  }
  EXPECT_EQ(Navigation::Get().pendingRequests(), 0u);
}
