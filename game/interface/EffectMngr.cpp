/*
 * Builds one object pool per row of a fixed effect table and routes each effect request to the
 * pool whose list index equals the effect id. Awake claims the shared instance if it is free and
 * registers the provider of the effect models; Start then copies the table and creates the pools
 * from it. The requests go through PoolOf, which checks the id, and on to a matching ObjectPool
 * method. Index and id agree only because the rows stand in id order and the pools are appended in
 * that order.
 */
#include "game/interface/EffectMngr.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/interface/EffectResources.h"
#include "game/interface/ObjectPool.h"

namespace dv {
namespace {

// id, asset name, objects made when the scene begins
const PoolInfo kEffects[] = {
    {0, "Bullet_GuidedA", 2},
    {1, "Bullet_GuidedB", 2},
    {2, "Bullet_GuidedC", 2},
    {3, "Bullet_CannonA", 2},
    {4, "Bullet_CannonB", 2},
    {5, "Bullet_CannonC", 2},
    {6, "MagicZone_Heal", 1},
    {7, "MagicZone_Power", 1},
    {8, "MagicZone_Speed", 1},
    {9, "EntryEffect_Dust", 1},
    {10, "EntryEffect_Wave", 1},
    {11, "Hit_Default", 2},
    {12, "Dust_Small", 2},
    {13, "Smoke_Small", 2},
    {14, "Lava_Spatter", 1},
    {15, "Water_Wave", 1},
    {16, "Water_Spatter", 1},
    {17, "Water_Steam", 1},
    {18, "Water_Burst", 1},
    {19, "Haze_Area", 1},
    {20, "Smoke_Extract", 1},
    {21, "CoughEffect", 1},
    {22, "Haze", 1},
    {23, "Stun_Whirl", 1},
    {24, "GaugeUp_HP", 2},
    {25, "GaugeUp_Hunger", 2},
    {26, "GaugeUp_Water", 2},
    {27, "GaugeUp_Heat", 2},
    {28, "Blood_Black", 5},
    {29, "Tornado", 0},
    {30, "Star_Vanish", 1},
    {31, "DefendSphere", 1},
    {32, "BrightDust_Decline", 1},
    {33, "Portal_Arrive", 1},
    {34, "BossPosition", 1},
    {35, "NuclearMissile", 0},
    {36, "Dust_Big", 0},
    {37, "Bullet_Candy", 1},
    {38, "Explode_Boomber", 1},
    {39, "StarBig_Fall", 1},
    {40, "Meteor", 0},
    {41, "Explode_Meteor", 0},
    {42, "FootstepDust", 6},
    {43, "WhiteAnts", 2},
    {44, "Electric_Spark", 0},
    {45, "Tesla_Electric", 0},
    {46, "Bullet_MortarA", 0},
    {47, "Bullet_MortarB", 0},
    {48, "Bullet_MortarC", 0},
    {49, "Bomb_MortarA", 0},
    {50, "Bomb_MortarB", 0},
    {51, "Bomb_MortarC", 0},
    {52, "Explode_Dynamite", 0},
    {53, "Pet_Heart", 0},
    {54, "PCBullet_Dart_Y", 0},
    {55, "PCBullet_Dart_R", 0},
    {56, "PCBullet_Dart_B", 0},
    {57, "PCBullet_Shuriken", 0},
    {58, "PCBullet_Shuriken_Genji", 0},
    {59, "RedArea_Circle", 0},
    {60, "Webworm_Poison", 0},
    {61, "Webworm_Spark", 0},
    {62, "Dust_Dragon", 0},
    {63, "DragonFire_Pet", 0},
    {64, "Haze_Cooking", 0},
};
// Compares only the number of rows, not whether each ID equals its position. A new effect goes at
// the end with the next ID, raises kEffectCount and needs a look of the same name in
// EffectResources.cpp, or its model is not provided.
static_assert(std::size(kEffects) == EffectMngr::kEffectCount);

}  // namespace

void EffectMngr::Awake() {
  if (!instance) BindInstance(instance);
  // Has to come before Start, which loads the pool holder through this provider. A later scene's
  // call returns early, since the "Effect/" prefix then has its provider.
  RegisterEffectResources();
}

void EffectMngr::Start() {
  // The order matters: SetEffectPoolList walks the rows copied here and would make no pools from
  // an empty list.
  SetTotalEffectInfo();
  SetEffectPoolList();
}

void EffectMngr::SetTotalEffectInfo() {
  // Appends without clearing, so it must run once per manager; a second run would list each effect
  // twice.
  for (const PoolInfo& row : kEffects) totalEffectInfo.push_back(row);
}

void EffectMngr::SetEffectPoolList() {
  engine::ModelPtr holder = engine::Resources::LoadModel("Effect/EffectPool");
  for (const PoolInfo& row : totalEffectInfo) {
    engine::GameObject* go = engine::Resources::Instantiate(holder, transform().position(), engine::QuaternionIdentity());
    // The same holder serves every row, so one failure ends the set-up. Ids left without a pool
    // are then reported by PoolOf.
    if (!go) {
      engine::Log::Error("effects: no \"Effect/EffectPool\" holder");
      return;
    }
    go->transform().SetParent(&transform(), true);
    go->SetName(row.name + " PoolGroup");
    // The holder's model already adds an ObjectPool; the fallback covers a holder that comes
    // without one.
    auto* pool = go->GetComponent<ObjectPool>();
    if (!pool) pool = go->AddComponent<ObjectPool>();
    effectPoolList.push_back(pool);
    // CreateEffect takes no argument, so the pool is told its effect through this name, which must
    // be set before the first object is made.
    pool->SetName(row.name);
    // A length of 0, as for Tornado, leaves a pool with no objects made in advance; Blood_Black
    // starts with 5.
    for (int i = 0; i < row.length; ++i) pool->CreateEffect();
  }
}

// Valid ids run from 0 to one less than the number of pools: with 65 pools, 64 is the last and 65
// is logged. The entry text only names the calling method in that message.
ObjectPool* EffectMngr::PoolOf(int effectID, const char* entry) const {
  if (effectID >= 0 && effectID < static_cast<int>(effectPoolList.size()))
    return effectPoolList[static_cast<size_t>(effectID)];
  engine::Log::Error(std::string("effects: ") + entry + " asked for effect " + std::to_string(effectID) +
                     (effectPoolList.empty() ? " before the pools were set up" : ", which the table lacks"));
  return nullptr;
}

// The place is passed on in the type it came in, a transform here and a bare position below, which
// selects the pool's matching OnEffect.
void EffectMngr::SetActiveObject(int effectID, engine::Transform& point) {
  if (ObjectPool* pool = PoolOf(effectID, "SetActiveObject")) pool->OnEffect(point);
}

void EffectMngr::SetActiveObject(int effectID, const engine::Vector3& point) {
  if (ObjectPool* pool = PoolOf(effectID, "SetActiveObject")) pool->OnEffect(point);
}

void EffectMngr::SetActiveRotateObject(int effectID, engine::Transform& point) {
  if (ObjectPool* pool = PoolOf(effectID, "SetActiveRotateObject")) pool->OnRotateEffect(point);
}

engine::GameObject* EffectMngr::SetActiveReturnObject(int effectID, engine::Transform& point) {
  ObjectPool* pool = PoolOf(effectID, "SetActiveReturnObject");
  return pool ? pool->OnAndReturnEffect(point) : nullptr;
}

engine::GameObject* EffectMngr::SetActiveReturnObject(int effectID, engine::Transform& point, float time) {
  ObjectPool* pool = PoolOf(effectID, "SetActiveReturnObject");
  return pool ? pool->OnEffect(point, time) : nullptr;
}

engine::GameObject* EffectMngr::SetActiveFollowObject(int effectID, engine::Transform& point, bool rotateOn) {
  ObjectPool* pool = PoolOf(effectID, "SetActiveFollowObject");
  return pool ? pool->OnEffectAndFollow(point, rotateOn) : nullptr;
}

// The three bullet forms differ in how the aim is given: an angle here, then a target's transform,
// then a fixed target position.
void EffectMngr::SetActiveBullet(int effectID, const engine::Vector3& point, float angle, float power) {
  if (ObjectPool* pool = PoolOf(effectID, "SetActiveBullet")) pool->OnEffect(point, angle, power);
}

void EffectMngr::SetActiveBullet(int effectID, engine::Transform& point, engine::Transform& target, float power) {
  if (ObjectPool* pool = PoolOf(effectID, "SetActiveBullet")) pool->OnEffect(point, target, power);
}

void EffectMngr::SetActiveBullet(int effectID, engine::Transform& point, const engine::Vector3& targetPos,
                                 float power) {
  if (ObjectPool* pool = PoolOf(effectID, "SetActiveBullet")) pool->OnEffect(point, targetPos, power);
}

}  // namespace dv
