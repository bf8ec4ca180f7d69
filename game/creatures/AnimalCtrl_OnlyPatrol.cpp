/*
 * Walks an animal between random points with two routines that share creatureState and
 * timeCounting. CheckCreatureState polls the distance to the marker and either walks there or
 * idles; the first idle poll starts CheckWaitingTime, which moves the marker when the wait is
 * over. Awake has to find the marker and the agent before Start places the first point and starts
 * the polling.
 */
#include "game/creatures/AnimalCtrl_OnlyPatrol.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/world/TileSearch.h"

namespace dv {

void AnimalCtrl_OnlyPatrol::Awake() {
  engine::Transform* model = transform().Find("Model");
  animation = model ? model->gameObject().GetComponent<engine::Animation>() : nullptr;
  creatureTr = &transform();
  agent = GetComponent<engine::NavAgent>();
  if (engine::Transform* marker = transform().Find("NextWayPoint")) {
    curWaypointTr = marker;
    if (!parentObj && transform().parent()) parentObj = &transform().parent()->gameObject();
    // As a child of the wanderer the marker would move along with it and the distance would not
    // shrink, so it is handed to the parent object, or to none if there is no parent.
    marker->SetParent(parentObj ? &parentObj->transform() : nullptr, true);
  }
}

void AnimalCtrl_OnlyPatrol::OnDestroy() {
  // The marker is no longer the wanderer's child and would outlive it, so it is destroyed here by
  // hand.
  if (engine::Transform* marker = curWaypointTr.Get()) engine::Destroy(&marker->gameObject());
}

void AnimalCtrl_OnlyPatrol::Start() {
  // mapSize and limitDis are overwritten here, so values set on them before Start do not last;
  // waitingTime and walkSpeed keep theirs.
  mapSize = 10;
  if (agent) agent->SetSpeed(walkSpeed);
  creatureState = CreatureState::Idle;
  limitDis = 15;
  if (const auto at = SearchEmptyPos())
    if (engine::Transform* marker = curWaypointTr.Get()) marker->SetPosition(*at);
  target = curWaypointTr;
  StartRoutine("CheckCreatureState", CheckCreatureState());
  timeCounting = false;
}

void AnimalCtrl_OnlyPatrol::Fade(const std::string& clip) const {
  if (animation) animation->CrossFade(clip, 0.1f);
}

engine::Routine AnimalCtrl_OnlyPatrol::CheckCreatureState() {
  while (true) {
    const engine::Transform* marker = curWaypointTr.Get();
    // Without a marker the goal is the wanderer's own position: the distance is 0 and it just
    // idles.
    const engine::Vector3 goal = marker ? marker->position() : transform().position();
    distance = glm::length(goal - transform().position());
    if (distance <= reachWaypoint) {
      creatureState = CreatureState::Idle;
      Fade(ani.idle_Ani);
      // At a poll every 0.5 s, an 8 s wait sees about sixteen idle polls; timeCounting lets only
      // the first of them start a count.
      if (!timeCounting) StartRoutine("CheckWaitingTime", CheckWaitingTime());
    } else {
      creatureState = CreatureState::Patrol;
      target = curWaypointTr;
      if (agent) agent->SetDestination(goal);
      Fade(ani.walk_Ani);
    }
    co_await delayFrame;
  }
}

engine::Routine AnimalCtrl_OnlyPatrol::CheckWaitingTime() {
  timeCounting = true;
  elapsedTime = 0;
  while (creatureState == CreatureState::Idle) {
    elapsedTime += engine::Time::deltaTime;
    if (elapsedTime >= waitingTime) {
      // If no point is found the marker stays put, so the next poll idles again and a new wait
      // begins. The same happens when the new point lies within reachWaypoint.
      if (const auto at = SearchEmptyPos())
        if (engine::Transform* marker = curWaypointTr.Get()) marker->SetPosition(*at);
      creatureState = CreatureState::Patrol;
      break;
    }
    co_await engine::NextFrame{};
  }
  timeCounting = false;
}

bool AnimalCtrl_OnlyPatrol::InSquare(float x, float z) const {
  // The borders are excluded: with the centre at -1, -4 and mapSize 10, x must lie between -11 and
  // 9 and z between -14 and 6.
  const float m = static_cast<float>(mapSize);
  return mapCenterPos.x - m < x && x < mapCenterPos.x + m && mapCenterPos.z - m < z && z < mapCenterPos.z + m;
}

bool AnimalCtrl_OnlyPatrol::OnDirt(float x, float z) const {
  // The ray starts at checkheight and is 6 long, so from height 5 it reaches down to -1; ground
  // below that does not count.
  const auto hit = engine::Physics::Raycast({x, checkheight, z}, {0, -1, 0}, 6.0f);
  return hit && hit->collider && hit->collider->gameObject().CompareTag("DIRT");
}

std::optional<engine::Vector3> AnimalCtrl_OnlyPatrol::SearchEmptyPos() const {
  const engine::Vector3 at = transform().position();
  for (int attempt = 0; attempt < kSearchAttempts; ++attempt) {
    const float x = at.x + engine::Random::Range(-limitDis, limitDis);
    const float z = at.z + engine::Random::Range(-limitDis, limitDis);
    // The height is set to 0 whatever the ray hit, so the points suit ground near that level.
    if (InSquare(x, z) && OnDirt(x, z)) return engine::Vector3(x, 0, z);
  }
  // Past the attempt limit: the square's whole points in a fixed order.
  const int m = mapSize;
  // With the default centre this scans x from -11 to 9 and z from -14 to 6, 21 by 21 points, of
  // which InSquare refuses the outermost ring. The first fit wins, so the result leans to low x
  // and low z.
  const int cx = static_cast<int>(std::round(mapCenterPos.x)), cz = static_cast<int>(std::round(mapCenterPos.z));
  for (int x = cx - m; x <= cx + m; ++x)
    for (int z = cz - m; z <= cz + m; ++z) {
      const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
      if (std::abs(fx - at.x) <= limitDis && std::abs(fz - at.z) <= limitDis && InSquare(fx, fz) && OnDirt(fx, fz))
        return engine::Vector3(fx, 0, fz);
    }
  return std::nullopt;
}

}  // namespace dv
