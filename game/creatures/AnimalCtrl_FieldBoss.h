#pragma once
// The field boss's controller: the altar's ritual calls it onto the field, and it
// guards the point where it appeared. It waits there until the player or a
// structure comes within its find range or it is hit, fights on a leash around
// that point, and sprints home when led beyond it, heeding nothing on the way.
// Structures take four times its blow (the spider boss hits all around it, three
// times). Its death ends the boss event through NPCMngr, which saves at once; the
// body lies 6 s longer.
#include "game/creatures/AnimalCtrl.h"

namespace dv {

class AnimalCtrl_FieldBoss : public AnimalCtrl {
 public:
  static constexpr int kSpiderBossID = 26;
  static constexpr int kSpiderAchievement = 18;
  static constexpr int kStarFallEffect = 39;
  static constexpr float kStructureFactor = 4;

  AnimalCtrl_FieldBoss();

  void OnEnable() override;
  void Start() override;

  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override;
  engine::Routine PushObjectPool() override;

  void Death();

 protected:
  // Home is wherever it was shown, a continued game's saved place included.
  void ChooseWaypoint(bool firstRun) override;
  void Die() override { Death(); }
};

}  // namespace dv
