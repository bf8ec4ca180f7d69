#pragma once
// The controller of the ordinary field animals: it wanders from one free tile to
// the next and rests at each, flees or fights back once it starts tracing, gives
// up a chase that leads too far from where it began, hides itself when it comes
// to rest out of sight, and hands itself back to NPCMngr when it dies.
//
// The field's other walkers (the gold pig, the unicorn, the field boss and the
// faction warriors) derive from it for the marker, the waypoint draw, the rest,
// the flight and the leashed chase, each with its own distances and paces.
#include <optional>

#include "game/creatures/CreatureBase.h"

namespace dv {

class AnimalCtrl : public CreatureBase {
 public:
  // How a kind walks to its marker: whether it rests there (else it only waits),
  // the cross-fade into the idle clip, and the run and walk-clip factors while it
  // goes back home.
  struct WanderPace {
    bool rests = true;
    float idleFade = 0.1f;
    float backSpeed = 1.0f;
    float backClip = 1.0f;
  };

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
  virtual std::optional<engine::Vector3> SearchEmptyPos() const;

 protected:
  // Only the ordinary animals live in the visibility chunks and hide at rest out of sight.
  bool hidesOutOfSight = true;

  // One pass while not tracing: to the marker, then Idle and the rest. False when
  // the animal hid itself and its state routine must end.
  bool WanderStep(const WanderPace& pace);
  // One pass of the flight: at the marker a new one while the player is near, or
  // the end of the flight; then on to the marker at run speed.
  void FleeStep();
  // One pass of the leashed chase of the structure picked by the target search or
  // of the player: back home beyond the leash, the hit within reach, else on after
  // the foe. With `giveUp` a foe farther than traceDist also ends it.
  void ChaseStep(bool giveUp);
  // What a hit starts when it finds the animal not tracing, and the death it dies.
  virtual void StartTracingFromHit() { StartTracing(); }
  virtual void Die() { Death(); }
  // A completed rest, before the walk to the next waypoint.
  virtual void Rested() {}

  // Where the marker goes at the first run and at every showing.
  virtual void ChooseWaypoint(bool firstRun) { OpeningChoice(firstRun); }
  void OpeningChoice(bool turn);
  void MoveMarker(const engine::Vector3& at);
  void NewWaypoint();
  // The marker at the creature's ground point: where a chase began.
  void MarkHere();
  engine::Vector3 MarkerPosition() const;
  // Off to the marker at a run, the walk clip paced to it.
  void RunToMarker();
  // A free tile strictly inside the field within `reach` of `centre` on each axis.
  std::optional<engine::Vector3> SearchEmptyPosAround(const engine::Vector3& centre, float reach) const;
  void HideSelf();
};

}  // namespace dv
