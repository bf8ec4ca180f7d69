#pragma once
// The controller of the ordinary field animals: it wanders from one free tile to
// the next and rests at each, flees or fights back once it starts tracing, gives
// up a chase that leads too far from where it began, hides itself when it comes
// to rest out of sight, and hands itself back to NPCMngr when it dies.
#include <optional>

#include "game/creatures/CreatureBase.h"

namespace dv {

class AnimalCtrl : public CreatureBase {
 public:
  // The marker: the model's child "NextWayPoint", moved out from under the animal
  // so it stays where it is put; the wandering goal, and where a chase began.
  engine::Ref<engine::Transform> curWaypointTr;
  int mapSize = 0;
  float limitDis = 15;
  float waitingTime = 10;
  bool runAway = false;  // a value of the model: true flees, false fights back
  bool timeCounting = false;
  float elapsedTime = 0;
  float distFromWaypoint = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override;
  engine::Routine PushObjectPool() override;
  bool Hurt(float damage) override;

  engine::Routine CheckWaitingTime();
  void WideAttack();
  // A free tile within limitDis of the animal; none when no draw and no tile of
  // the square fits (the old waypoint then stays).
  std::optional<engine::Vector3> SearchEmptyPos() const;

 protected:
  void OpeningChoice(bool turn);
  void MoveMarker(const engine::Vector3& at);
  void NewWaypoint();
  engine::Vector3 MarkerPosition() const;
  void HideSelf();
};

}  // namespace dv
