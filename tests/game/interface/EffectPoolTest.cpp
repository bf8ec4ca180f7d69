#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/building/defence/Meteor.h"
#include "game/building/defence/NuclearMissile.h"
#include "game/building/defence/Tornado.h"
#include "game/building/defence/ProjectileBase.h"
#include "game/creatures/WebwormPoison.h"
#include "game/interface/AreaCircle.h"
#include "game/interface/EndFalse.h"
#include "game/interface/FollowTarget.h"
#include "game/interface/LifeTime.h"
#include "game/interface/FeedbackFixture.h"

namespace {

using engine::Vector3;

class EffectPools : public dvtest::FeedbackFixture {};

bool Near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < 1e-4f; }
bool SameTurn(const engine::Quaternion& a, const engine::Quaternion& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

TEST_F(EffectPools, TheTableHas65EffectsAnd62ObjectsWhenTheSceneHasBegun) {
  NewGame();
  ASSERT_EQ(Effects().totalEffectInfo.size(), 65u);
  ASSERT_EQ(Effects().effectPoolList.size(), 65u);
  struct Row {
    int id;
    const char* name;
    int count;
  };
  const Row rows[] = {{0, "Bullet_GuidedA", 2}, {11, "Hit_Default", 2},     {24, "GaugeUp_HP", 2},
                      {27, "GaugeUp_Heat", 2},  {28, "Blood_Black", 5},     {29, "Tornado", 0},
                      {37, "Bullet_Candy", 1},  {39, "StarBig_Fall", 1},    {40, "Meteor", 0},
                      {42, "FootstepDust", 6},  {43, "WhiteAnts", 2},       {44, "Electric_Spark", 0},
                      {59, "RedArea_Circle", 0}, {64, "Haze_Cooking", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Effects().totalEffectInfo[static_cast<size_t>(row.id)].ID, row.id);
    EXPECT_EQ(Effects().totalEffectInfo[static_cast<size_t>(row.id)].name, row.name);
    EXPECT_EQ(Pool(row.id).name, row.name);
    EXPECT_EQ(Pool(row.id).gameObject().name(), std::string(row.name) + " PoolGroup");
    EXPECT_EQ(static_cast<int>(Pool(row.id).objectPool.size()), row.count);
  }
  size_t total = 0;
  for (int id = 0; id < 65; ++id) {
    EXPECT_EQ(Effects().totalEffectInfo[static_cast<size_t>(id)].length, static_cast<int>(Pool(id).objectPool.size()));
    total += Pool(id).objectPool.size();
    EXPECT_EQ(Shown(id), 0) << "effect " << id << " starts hidden";
  }
  EXPECT_EQ(total, 62u);
  EXPECT_NE(Pool(59).name, "") << "every pool has its asset";
}

// Every effect is one of ours: a projectile, or an effect that can follow and that
// ends by its life time or at its clip's end, unless its caller keeps it.
TEST_F(EffectPools, EveryEffectAssetCarriesWhatItsPoolAndCallersExpect) {
  NewGame();
  const std::set<int> projectiles = {0, 1, 2, 3, 4, 5, 34, 37, 45, 46, 47, 48, 54, 55, 56, 57, 58};
  // The extract's smoke (20) is hidden by its own waves' end.
  const std::set<int> kept = {20, 22, 32};
  for (int id = 0; id < 65; ++id) {
    SCOPED_TRACE(Effects().totalEffectInfo[static_cast<size_t>(id)].name);
    engine::GameObject* go = Effects().SetActiveReturnObject(id, Node("At", {0, 0, 0}));
    ASSERT_NE(go, nullptr);
    if (projectiles.count(id)) {
      EXPECT_NE(go->GetComponent<dv::ProjectileBase>(), nullptr);
      // The lightning strikes by its own routine, not on contact.
      EXPECT_EQ(go->GetComponent<engine::SphereCollider>() != nullptr, id != 45);
      continue;
    }
    EXPECT_NE(go->GetComponent<dv::FollowTarget>(), nullptr);
    EXPECT_EQ(go->GetComponent<dv::AreaCircle>() != nullptr, id == 59);
    const bool timed = go->GetComponent<dv::LifeTime>() != nullptr;
    const bool clipped = go->GetComponent<dv::EndFalse>() != nullptr && go->GetComponent<engine::Animation>() != nullptr;
    // The meteor (40) ends with its stone's fall, the tornado (29) after its path,
    // the missile (35) after its blast, the webworm's pool (60) after its time.
    const bool falls = go->GetComponentInChildren<dv::Meteor>() != nullptr ||
                       go->GetComponent<dv::Tornado>() != nullptr || go->GetComponent<dv::NuclearMissile>() != nullptr ||
                       go->GetComponent<dv::WebwormPoison>() != nullptr;
    EXPECT_EQ(falls, id == 40 || id == 29 || id == 35 || id == 60);
    EXPECT_EQ(timed || clipped || falls, !kept.count(id));
  }
  Seconds(13.5f);  // the slowest tornado's 20 units, and the webworm's pool's 13 s
  for (int id = 0; id < 65; ++id)
    if (!projectiles.count(id) && !kept.count(id)) { EXPECT_EQ(Shown(id), 0) << "effect " << id << " ended by itself"; }
}

// The player's footsteps take the six dust objects when its components start, so
// the pools are made first: the effect manager is made (and therefore started)
// before the game state, whose creation makes the player.
TEST_F(EffectPools, TheFootstepDustExistsBeforeThePlayersComponentsStart) {
  NewGame();
  engine::GameObject* game = engine::FindWithTag("GameManager");
  ASSERT_NE(game, nullptr);
  EXPECT_LT(Effects().gameObject().serial(), game->serial());
  EXPECT_LT(game->serial(), DV().player->serial());
  EXPECT_EQ(Pool(42).objectPool.size(), 6u);
}

TEST_F(EffectPools, EachRequestTakesTheFirstHiddenObjectOrGrowsByOne) {
  NewGame();
  engine::Transform& a = Node("A", {1, 0, 2}, {0, 90, 0});
  engine::Transform& b = Node("B", {5, 0, 5}, {0, 45, 0});

  // Three dust effects within one life: two made at the start, one grown; then all three reused.
  for (int i = 0; i < 3; ++i) Effects().SetActiveObject(12, a);
  EXPECT_EQ(Pool(12).objectPool.size(), 3u);
  EXPECT_EQ(Shown(12), 3);
  PlaySeconds(2);
  EXPECT_EQ(Shown(12), 0) << "the dust ends with its clip";
  for (int i = 0; i < 3; ++i) Effects().SetActiveObject(12, Vector3(3, 0, 3));
  EXPECT_EQ(Pool(12).objectPool.size(), 3u);

  // A meteor has no object until its first request.
  Effects().SetActiveObject(40, Vector3(7, 0, 7));
  ASSERT_EQ(Pool(40).objectPool.size(), 1u);
  EXPECT_TRUE(Near(Pool(40).objectPool[0]->transform().position(), {7, 0, 7}));

  // Rotation: taken by the rotating form, kept by a reuse that sets none, none on a new object.
  Effects().SetActiveRotateObject(11, b);
  engine::GameObject* hit = Pool(11).objectPool[0].Get();
  EXPECT_TRUE(SameTurn(hit->transform().rotation(), b.rotation()));
  hit->SetActive(false);
  Effects().SetActiveObject(11, a);
  EXPECT_TRUE(Near(hit->transform().position(), a.position()));
  EXPECT_TRUE(SameTurn(hit->transform().rotation(), b.rotation())) << "a reused object keeps its rotation";
  Effects().SetActiveObject(11, a);
  Effects().SetActiveObject(11, a);  // the third grows
  ASSERT_EQ(Pool(11).objectPool.size(), 3u);
  EXPECT_TRUE(SameTurn(Pool(11).objectPool[2]->transform().rotation(), engine::QuaternionIdentity()));
  EXPECT_EQ(Pool(11).objectPool[2]->transform().parent(), &Pool(11).transform());

  // The returning form answers the object it showed.
  engine::GameObject* returned = Effects().SetActiveReturnObject(32, a);
  ASSERT_NE(returned, nullptr);
  EXPECT_EQ(returned, Pool(32).objectPool[0].Get());
  EXPECT_TRUE(returned->activeSelf());
  EXPECT_NE(Effects().SetActiveReturnObject(32, a), returned) << "the kept one is in use: the pool grows";
}

TEST_F(EffectPools, AFollowingEffectStaysOnItsNodeUntilTheNodeIsGone) {
  NewGame();
  engine::Transform& node = Node("Carrier", {0, 0, 0}, {0, 30, 0});
  for (bool rotateOn : {false, true}) {
    SCOPED_TRACE(rotateOn ? "with rotation" : "without rotation");
    engine::GameObject* fx = Effects().SetActiveFollowObject(23, node, rotateOn);  // the one made at the start
    engine::GameObject* grown = Effects().SetActiveFollowObject(23, node, rotateOn);
    ASSERT_NE(fx, grown);
    node.SetPosition({4, 0, 4});
    Frames(1);
    for (engine::GameObject* go : {fx, grown}) {
      EXPECT_TRUE(Near(go->transform().position(), {4, 0, 4}));
      EXPECT_EQ(SameTurn(go->transform().rotation(), node.rotation()), rotateOn);
    }
    fx->SetActive(false);
    grown->SetActive(false);
    node.SetPosition({0, 0, 0});
  }
  engine::GameObject* fx = Effects().SetActiveFollowObject(23, node, false);
  engine::Destroy(&node.gameObject());
  Frames(2);
  EXPECT_FALSE(fx->GetComponent<dv::FollowTarget>()->following()) << "a destroyed node ends the following";
  EXPECT_TRUE(Near(fx->transform().position(), {0, 0, 0}));
}

TEST_F(EffectPools, ATimedRequestHidesAfterItsTimeWhetherReusedOrGrown) {
  NewGame();
  engine::Transform& at = Node("At", {0, 0, 0});
  engine::GameObject* reused = Effects().SetActiveReturnObject(6, at, 1.0f);
  engine::GameObject* grown = Effects().SetActiveReturnObject(6, at, 1.0f);
  ASSERT_NE(reused, grown);
  EXPECT_FLOAT_EQ(grown->GetComponent<dv::LifeTime>()->lifeTime, 1.0f);
  Seconds(0.9f);
  EXPECT_TRUE(reused->activeSelf());
  EXPECT_TRUE(grown->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(reused->activeSelf());
  EXPECT_FALSE(grown->activeSelf()) << "the grown one counted the given time, not its asset's 5 s";

  // A life time of 0 hides one frame after the showing, not in it.
  Effects().SetActiveReturnObject(6, at, 0.0f);
  EXPECT_TRUE(reused->activeSelf());
  Frames(1);
  EXPECT_FALSE(reused->activeSelf());
}

TEST_F(EffectPools, AWarningCircleIsBackAtUnitSizeWhenShownAgain) {
  NewGame();
  engine::Transform& at = Node("At", {0, 0, 0});
  engine::GameObject* circle = Effects().SetActiveReturnObject(59, at);
  ASSERT_NE(circle, nullptr);
  circle->GetComponent<dv::AreaCircle>()->SetSize(3);
  EXPECT_TRUE(Near(circle->transform().localScale(), {6, 6, 6}));
  circle->SetActive(false);
  EXPECT_EQ(Effects().SetActiveReturnObject(59, at), circle);
  EXPECT_TRUE(Near(circle->transform().localScale(), {1, 1, 1}));
}

// Projectiles: a homing one learns its target while still hidden; an angled one and
// one sent at a point are shown first and then started.
struct Recorder : dv::ProjectileBase {
  std::vector<std::string>* log = nullptr;
  void OnEnable() override { log->push_back("shown"); }
  void SetValue(engine::Transform*, float power) override { log->push_back("target " + std::to_string(static_cast<int>(power))); }
  void SetValueAndStart(engine::Vector3 pos, float power) override {
    log->push_back("start " + std::to_string(static_cast<int>(pos.x)) + " " + std::to_string(static_cast<int>(power)));
  }
};

TEST_F(EffectPools, ProjectilesGetTheirTargetBeforeShowingOrStartAfterIt) {
  NewGame();
  std::vector<std::string> log;
  engine::Transform& muzzle = Node("Muzzle", {2, 1, 0}, {0, 90, 0});
  engine::Transform& target = Node("Target", {9, 0, 0});
  for (int id : {0, 3}) {
    for (auto& ref : Pool(id).objectPool) {
      engine::GameObject* go = ref.Get();
      engine::Destroy(go->GetComponent<dv::ProjectileBase>());
      go->AddComponent<Recorder>()->log = &log;
    }
  }
  Frames(1);
  Effects().SetActiveBullet(0, muzzle, target, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"target 7", "shown"}));
  engine::GameObject* guided = Pool(0).objectPool[0].Get();
  EXPECT_TRUE(Near(guided->transform().position(), muzzle.position()));
  EXPECT_TRUE(SameTurn(guided->transform().rotation(), muzzle.rotation()));

  log.clear();
  Effects().SetActiveBullet(3, Vector3(4, 0, 0), 30.0f, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "start 4 5"})) << "the start point itself is handed over";
  engine::GameObject* shell = Pool(3).objectPool[0].Get();
  EXPECT_NEAR(shell->transform().eulerAngles().y, 30.0f, 1e-3f);

  log.clear();
  Effects().SetActiveBullet(3, muzzle, Vector3(8, 0, 0), 6);
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "start 8 6"}));
}

// A grown homing projectile is shown as it is made, before it has a target; its
// flight waits a frame, so the target handed over next is the one it flies to.
TEST_F(EffectPools, AGrownHomingProjectileStillHitsItsTarget) {
  NewGame();
  Seconds(5);  // a new game's player takes no damage until it has got up
  engine::GameObject* player = DV().player;
  auto* body = player->AddComponent<engine::SphereCollider>();
  body->SetRadius(0.5f);
  body->SetCenter({0, 1, 0});
  engine::Transform& muzzle = Node("Muzzle", {6, 1, 0}, {0, -90, 0});
  Effects().SetActiveBullet(37, muzzle, player->transform(), 5);  // the candy made at the start
  Effects().SetActiveBullet(37, muzzle, player->transform(), 5);  // grown
  ASSERT_EQ(Pool(37).objectPool.size(), 2u);
  const float before = Player().hp;
  Seconds(1);
  EXPECT_FLOAT_EQ(Player().hp, before - 10) << "both candies hit the player";
  EXPECT_EQ(Shown(37), 0);
}

TEST_F(EffectPools, AnIdOutsideTheTableOrARequestBeforeTheSetUpIsLoggedAndIgnored) {
  Handover(0, 0);
  dv::RegisterScenes();
  dv::StartGame(0);  // built, not yet begun
  engine::Transform& at = Node("At", {0, 0, 0});
  EXPECT_EQ(Effects().SetActiveReturnObject(11, at), nullptr);
  EXPECT_TRUE(LoggedContaining("before the pools were set up"));
  Frames(1, kFrame);
  for (int id : {-1, 65}) {
    Effects().SetActiveObject(id, at);
    EXPECT_EQ(Effects().SetActiveFollowObject(id, at, true), nullptr);
    Effects().SetActiveBullet(id, Vector3(0.0f), 0.0f, 1.0f);
  }
  EXPECT_TRUE(LoggedContaining("effect 65, which the table lacks"));
  EXPECT_TRUE(LoggedContaining("effect -1, which the table lacks"));
}

}  // namespace
