#pragma once
// The base of the cave bosses. So far the least the cave needs: the boss fights
// like a cave creature, marks the boss fight while it hunts, and reports its
// death to the creature manager, which records the kill, saves and pays the reward.
#include "game/creatures/AnimalCtrl_Cave.h"

namespace dv {

class AnimalCtrl_CaveBoss : public AnimalCtrl_Cave {
 public:
  void StartTracing() override;
  bool Hurt(float damage) override;
};

}  // namespace dv
