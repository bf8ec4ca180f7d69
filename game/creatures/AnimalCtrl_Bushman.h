#pragma once
// The faction warriors' controller: a warrior idles at a waypoint and after a
// wait walks to a new free tile within 5 tiles of the faction flag, also once the
// flag is gone. It turns hostile when the target search finds the player or a
// structure nearest, and with every warrior that has the player within its
// tether when one of them is hurt or the flag is hit. It chases on that tether
// from where the chase began and breaks off beyond it, running back. Structures
// take twice its blow. A dead warrior never comes back in this game.
#include "game/creatures/AnimalCtrl.h"

namespace dv {

class AnimalCtrl_Bushman : public AnimalCtrl {
 public:
  static constexpr float kFlagReach = 5;
  static constexpr float kStructureFactor = 2;

  AnimalCtrl_Bushman();

  void OnEnable() override;
  void Start() override;

  // Joins a chase of the player when the player is within the tether.
  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override;
  bool Hurt(float damage) override;

  void Death();
  engine::Routine FactionRemove();
  // The next waypoint: a free tile within limitDis of the flag, wherever the flag
  // stood last; none when no tile there is free (the warrior then stays put).
  std::optional<engine::Vector3> SearchEmptyPos() const override;

 protected:
  void ChooseWaypoint(bool firstRun) override;
  void Die() override { Death(); }
};

}  // namespace dv
