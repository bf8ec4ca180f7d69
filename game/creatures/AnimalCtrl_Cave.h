#pragma once
// The controller of the cave's ordinary creatures. So far the least the cave
// needs: it acts only while the player is in the cave, goes for the player once
// it sees or is hit by the player, strikes within its reach, and goes back to
// its pool 4 s after its death without asking to come back.
#include "game/creatures/CreatureBase.h"

namespace dv {

class AnimalCtrl_Cave : public CreatureBase {
 public:
  void OnEnable() override;
  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  bool Hurt(float damage) override;
};

}  // namespace dv
