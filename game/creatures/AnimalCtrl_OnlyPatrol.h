#pragma once
// A decorative wanderer placed in a scene by hand: it walks with a navigation
// agent between random points on ground tagged "DIRT" inside a fixed square and
// idles a while at each. It has no hit points, fights nothing and is never pooled
// or saved; nothing else in the game finds or calls it.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace engine {
class Animation;
class NavAgent;
class Transform;
}  // namespace engine

namespace dv {

class AnimalCtrl_OnlyPatrol : public engine::Behaviour {
 public:
  enum class CreatureState { Idle = 0, Patrol = 1 };
  struct AniClip {
    std::string idle_Ani = "Idle";
    std::string walk_Ani = "Walk";
  };

  engine::GameObject* parentObj = nullptr;  // holds the waypoint; the wanderer's parent when empty
  engine::NavAgent* agent = nullptr;
  engine::Ref<engine::Transform> target;
  CreatureState creatureState = CreatureState::Idle;
  engine::Transform* creatureTr = nullptr;
  AniClip ani;
  engine::Animation* animation = nullptr;
  float walkSpeed = 1;
  float distance = 0;
  engine::Seconds delayFrame{0.5f};
  engine::Ref<engine::Transform> curWaypointTr;
  int mapSize = 10;
  engine::Vector3 mapCenterPos{-1, 0, -4};
  float checkheight = 5;
  float limitDis = 15;
  float reachWaypoint = 2;
  float waitingTime = 8;
  bool timeCounting = false;
  float elapsedTime = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::Routine CheckCreatureState();
  engine::Routine CheckWaitingTime();
  // A point on "DIRT" ground inside the square within limitDis of the wanderer;
  // none when no draw and no point of the square's grid qualifies.
  std::optional<engine::Vector3> SearchEmptyPos() const;

 private:
  bool OnDirt(float x, float z) const;
  bool InSquare(float x, float z) const;
  void Fade(const std::string& clip) const;
};

}  // namespace dv
