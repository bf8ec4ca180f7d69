/*
 * Checks how a follower reacts to its distance from a leader and where wandering animals pick
 * their waypoints. Most tests build bare objects and either call one routine directly or let
 * frames run. The level test instead starts a game through the fixture and examines the creatures
 * it finds in the world. There the random search is sampled many times, while idling and catching
 * up are measured in played seconds, so the order of the waits matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/creatures/AnimalCtrl_OnlyPatrol.h"
#include "game/creatures/PNPC_FollowOnly.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;
using Npc = dv::PNPC_FollowOnly::NpcState;

class SceneFigures : public CreatureFixture {
 protected:
  static std::vector<dv::AnimalCtrl_OnlyPatrol*> Wanderers() {
    return engine::World::Get().FindObjectsOfType<dv::AnimalCtrl_OnlyPatrol>();
  }
};

// One pass of the follower's state routine, by where it stands from its leader.
TEST_F(SceneFigures, TheFollowerStartsRunsWalksStopsAndJumpsByItsDistance) {
  struct Case {
    const char* name;
    Npc before;
    float away;
    Npc after;
    float speed;  // 0: not asked
    bool jumps;
  };
  // The state before the call matters as much as the distance. At 1.8 a follower already moving
  // runs at 9, yet at 1.9 an idle one stays put, and this gap keeps it from flickering between the
  // two. At 20 it lands at x 4.5, half a unit from the leader at x 4.
  const Case cases[] = {
      {"lost far behind", Npc::Follow, 20, Npc::Idle, 5, true},
      {"just within the limit", Npc::Follow, 14.9f, Npc::Follow, 9, false},
      {"following, beyond the run distance", Npc::Follow, 1.8f, Npc::Follow, 9, false},
      {"following, close", Npc::Follow, 1.2f, Npc::Follow, 5, false},
      {"following, within the stop distance", Npc::Follow, 0.8f, Npc::Idle, 0, false},
      {"idle, within the follow distance", Npc::Idle, 1.9f, Npc::Idle, 0, false},
      {"idle, beyond the follow distance", Npc::Idle, 2.5f, Npc::Follow, 5, false},
  };
  engine::GameObject* leader = engine::GameObject::Create("Leader");
  leader->transform().SetPosition({4, 0, -3});
  engine::GameObject* go = engine::GameObject::Create("Follower");
  auto* follower = go->AddComponent<dv::PNPC_FollowOnly>();
  follower->playerTr = &leader->transform();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One follower serves all cases, so position, state and speed are set afresh. Zeroing the
    // speed proves that an expected 5 or 9 came from this call.
    go->transform().SetPosition({4 + c.away, 0, -3});
    follower->npcState = c.before;
    follower->curSpeed = 0;
    follower->CheckState();
    EXPECT_EQ(follower->npcState, c.after);
    if (c.speed > 0) { EXPECT_FLOAT_EQ(follower->curSpeed, c.speed); }
    if (c.jumps) {
      EXPECT_EQ(go->transform().position(), Vector3(4.5f, 0, -3));
    } else {
      EXPECT_FLOAT_EQ(go->transform().position().x, 4 + c.away);
    }
  }
}

TEST_F(SceneFigures, AFollowerWithNoOneToFollowStandsStill) {
  engine::GameObject* go = engine::GameObject::Create("Follower");
  go->transform().SetPosition({2, 0, 2});
  auto* follower = go->AddComponent<dv::PNPC_FollowOnly>();
  Seconds(3);
  EXPECT_EQ(follower->playerTr, nullptr);
  EXPECT_EQ(go->transform().position(), Vector3(2, 0, 2));
}

TEST_F(SceneFigures, TheEasyLevelsWanderersKeepToTheirDirtSquareAndTheFollowerToThePlayer) {
  NewGame(4);
  KeepPlayerUnharmed();
  const std::vector<dv::AnimalCtrl_OnlyPatrol*> wanderers = Wanderers();
  ASSERT_FALSE(wanderers.empty());
  for (const dv::AnimalCtrl_OnlyPatrol* w : wanderers) {
    const Vector3 at = w->transform().position();
    // The points are drawn at random, so many draws are needed to test the bounds: a 20 by 20
    // square centred on x -1, z -4, and at most 15 units from the animal on each axis.
    for (int i = 0; i < 200; ++i) {
      const auto p = w->SearchEmptyPos();
      ASSERT_TRUE(p.has_value());
      EXPECT_TRUE(-11 < p->x && p->x < 9 && -14 < p->z && p->z < 6) << p->x << ", " << p->z;
      EXPECT_LE(std::abs(p->x - at.x), 15.0f);
      EXPECT_LE(std::abs(p->z - at.z), 15.0f);
      EXPECT_EQ(p->y, 0.0f);
    }
  }
  // At its waypoint it idles 8 s, then walks to a new one.
  dv::AnimalCtrl_OnlyPatrol& w = *wanderers.front();
  // Clears any walk or countdown in progress, then puts the waypoint under the animal so its wait
  // starts from here. The checks fall at 0.75, 7.25 and 8.75 seconds, on both sides of the 8.
  w.agent->ResetPath();
  w.StopRoutine("CheckWaitingTime");
  w.timeCounting = false;
  const Vector3 here = w.transform().position();
  w.curWaypointTr->SetPosition(here);
  PlaySeconds(0.75f);
  EXPECT_EQ(w.creatureState, dv::AnimalCtrl_OnlyPatrol::CreatureState::Idle);
  PlaySeconds(6.5f);
  EXPECT_EQ(w.curWaypointTr->position(), here);
  PlaySeconds(1.5f);
  EXPECT_NE(w.curWaypointTr->position(), here);

  const auto followers = engine::World::Get().FindObjectsOfType<dv::PNPC_FollowOnly>();
  ASSERT_EQ(followers.size(), 1u);
  const dv::PNPC_FollowOnly* follower = followers.front();
  EXPECT_EQ(follower->playerTr, DV().playerTr);
  // Running at 9 for a second would still leave about 21 of these 30 units, so ending within 15
  // takes the jump.
  MovePlayer(DV().playerTr->position() + Vector3(30, 0, 0));
  PlaySeconds(1);
  EXPECT_LT(glm::length(follower->transform().position() - DV().playerTr->position()), 15.0f);
}

TEST_F(SceneFigures, AWandererFarFromAnyDirtFindsNoPointAndDoesNotHang) {
  engine::GameObject* go = engine::GameObject::Create("Wanderer");
  // The child is attached before the component is added, so it is in place when the wanderer first
  // runs.
  engine::GameObject::Create("NextWayPoint")->transform().SetParent(&go->transform(), false);
  auto* wanderer = go->AddComponent<dv::AnimalCtrl_OnlyPatrol>();
  Frames(1);
  EXPECT_FALSE(wanderer->SearchEmptyPos().has_value());
}

}  // namespace
}  // namespace dvtest
