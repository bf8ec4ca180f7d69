#pragma once
// The gold pig's controller: it wanders the field in long stretches, never
// fights, and once it notices the player or is hit it runs from one far waypoint
// to the next and vanishes 10 s later. Killed first, it drops its coins and, each
// on its own chance, the three meteor stones. Its vanishing or its return after
// death restarts NPCMngr's gold pig timer; whichever comes first hides it, and
// hiding ends the other.
#include "game/creatures/AnimalCtrl.h"

namespace dv {

class AnimalCtrl_Escape : public AnimalCtrl {
 public:
  // Each meteor stone drops when a draw of 0 to 100 falls below this.
  static constexpr int kStoneChance = 30;
  static constexpr int kDustEffect = 12, kVanishEffect = 30, kStarFallEffect = 39;

  float removeTime = 10;  // seconds from the start of the flight to the vanishing

  AnimalCtrl_Escape();

  void OnEnable() override;
  void Start() override;

  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override {}
  engine::Routine PushObjectPool() override;

  engine::Routine RemoveCreature();
  void Death();

 protected:
  void ChooseWaypoint(bool firstRun) override;
  void Die() override { Death(); }
};

}  // namespace dv
