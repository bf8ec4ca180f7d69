/*
 * Hands out effect objects by reusing hidden ones and growing the list when none is free. Each
 * request takes the same path: FreeObject looks for a hidden object, which is placed and then
 * shown; failing that, Make builds a new one that is shown from the start. Being hidden is the
 * only mark of being free, so an object returns to the pool when something deactivates it. The
 * variants differ in what they pass on afterwards: a rotation, a life time, a transform to follow
 * or a projectile's values.
 */
#include "game/interface/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/building/defence/ProjectileBase.h"
#include "game/interface/FollowTarget.h"
#include "game/interface/LifeTime.h"

namespace dv {
namespace {

// Leaves the rotation alone, so a reused object keeps the one from its last use.
void Place(engine::GameObject& go, const engine::Transform& point) { go.transform().SetPosition(point.position()); }

void PlaceAndTurn(engine::GameObject& go, const engine::Transform& point) {
  go.transform().SetPositionAndRotation(point.position(), point.rotation());
}

}  // namespace

// Dropping the cached asset makes the next Make load under the new name; objects already in the
// list stay there.
void ObjectPool::SetName(std::string effectName) {
  name = std::move(effectName);
  asset_.reset();
}

// Loaded at the first need and then kept. A failed load leaves the cache empty, so the next call
// tries again.
engine::ModelPtr ObjectPool::Asset() {
  if (!asset_) asset_ = engine::Resources::LoadModel("Effect/" + name);
  return asset_;
}

// Skips references whose object is gone. It tests the object's own active flag, so an object that
// is on under a hidden parent still counts as in use.
engine::GameObject* ObjectPool::FreeObject() const {
  for (const engine::Ref<engine::GameObject>& ref : objectPool)
    if (engine::GameObject* go = ref.Get(); go && !go->activeSelf()) return go;
  return nullptr;
}

// Made at a point with no rotation, under the holder, and listed. A timed request's
// life time is in place before the new object's components wake and count.
engine::GameObject* ObjectPool::Make(const engine::Vector3& at, float lifeTime) {
  engine::ModelPtr model = Asset();
  if (!model) {
    engine::Log::Error("effect pool '" + name + "': no asset \"Effect/" + name + "\"");
    return nullptr;
  }
  engine::GameObject* go = nullptr;
  {
    engine::ConstructionBatch batch;
    go = engine::Resources::Instantiate(model, at, engine::QuaternionIdentity());
    if (!go) return nullptr;
    go->transform().SetParent(&transform(), true);
    // The default of -1 keeps the life time that came with the asset; 0 and above replace it.
    if (lifeTime >= 0)
      if (auto* life = go->GetComponent<LifeTime>()) life->lifeTime = lifeTime;
  }
  objectPool.emplace_back(go);
  return go;
}

void ObjectPool::CreateEffect() {
  if (engine::GameObject* go = Make(transform().position())) go->SetActive(false);
}

engine::GameObject* ObjectPool::AddEffect(engine::Transform& point, bool rotateOn) {
  engine::GameObject* go = Make(point.position());
  // Make builds with no rotation, so the turn is applied afterwards.
  if (go && rotateOn) go->transform().SetRotation(point.rotation());
  return go;
}

engine::GameObject* ObjectPool::AddEffect(const engine::Vector3& point) { return Make(point); }

void ObjectPool::OnEffect(engine::Transform& point) {
  if (engine::GameObject* go = FreeObject()) {
    Place(*go, point);
    go->SetActive(true);
  } else {
    AddEffect(point, false);
  }
}

void ObjectPool::OnEffect(const engine::Vector3& point) {
  if (engine::GameObject* go = FreeObject()) {
    go->transform().SetPosition(point);
    go->SetActive(true);
  } else {
    AddEffect(point);
  }
}

void ObjectPool::OnRotateEffect(engine::Transform& point) {
  if (engine::GameObject* go = FreeObject()) {
    PlaceAndTurn(*go, point);
    go->SetActive(true);
  } else {
    AddEffect(point, true);
  }
}

engine::GameObject* ObjectPool::OnAndReturnEffect(engine::Transform& point) {
  engine::GameObject* go = FreeObject();
  if (!go) return AddEffect(point, false);
  Place(*go, point);
  go->SetActive(true);
  return go;
}

// A reused object gets its time before it is shown, matching the order in Make. An object without
// a LifeTime component is shown all the same, and the time is ignored.
engine::GameObject* ObjectPool::OnEffect(engine::Transform& point, float time) {
  engine::GameObject* go = FreeObject();
  if (!go) return Make(point.position(), time);
  Place(*go, point);
  if (auto* life = go->GetComponent<LifeTime>()) life->lifeTime = time;
  go->SetActive(true);
  return go;
}

// Following starts once the object is shown, whether it was reused or new. The result is null only
// when a new object could not be made.
engine::GameObject* ObjectPool::OnEffectAndFollow(engine::Transform& point, bool rotateOn) {
  engine::GameObject* go = FreeObject();
  if (go) {
    Place(*go, point);
    go->SetActive(true);
  } else {
    go = AddEffect(point, false);
  }
  if (go)
    if (auto* follow = go->GetComponent<FollowTarget>()) follow->StartFollowing(&point, rotateOn);
  return go;
}

// The angle is in degrees about the y axis, so 90 gives a quarter turn. The projectile receives
// the same point at which it was placed.
void ObjectPool::OnEffect(const engine::Vector3& point, float angle, float power) {
  engine::GameObject* go = FreeObject();
  const engine::Quaternion heading = engine::EulerDegrees({0, angle, 0});
  if (go) {
    go->transform().SetPositionAndRotation(point, heading);
    go->SetActive(true);
  } else {
    go = AddEffect(point);
    if (!go) return;
    go->transform().SetRotation(heading);
  }
  if (auto* bullet = go->GetComponent<ProjectileBase>()) bullet->SetValueAndStart(point, power);
}

void ObjectPool::OnEffect(engine::Transform& point, engine::Transform& target, float power) {
  // A homing projectile learns its target before showing starts its flight; a new one
  // is shown as it is made, and its flight's first step waits a frame for the target.
  if (engine::GameObject* go = FreeObject()) {
    PlaceAndTurn(*go, point);
    if (auto* bullet = go->GetComponent<ProjectileBase>()) bullet->SetValue(&target, power);
    go->SetActive(true);
  } else if (engine::GameObject* made = AddEffect(point, true)) {
    if (auto* bullet = made->GetComponent<ProjectileBase>()) bullet->SetValue(&target, power);
  }
}

// Unlike the homing form, this one hands over its target position after the object is shown, in
// both branches.
void ObjectPool::OnEffect(engine::Transform& point, const engine::Vector3& targetPos, float power) {
  engine::GameObject* go = FreeObject();
  if (go) {
    PlaceAndTurn(*go, point);
    go->SetActive(true);
  } else {
    go = AddEffect(point, true);
    if (!go) return;
  }
  if (auto* bullet = go->GetComponent<ProjectileBase>()) bullet->SetValueAndStart(targetPos, power);
}

}  // namespace dv
