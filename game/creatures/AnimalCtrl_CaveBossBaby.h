#pragma once
// The spider's hatchling: a cave mob bound to the spider that hatched it. It
// guards a spot near the spider's home, leaves the spider's list when it is
// hidden, and dies with the spider.
#include "game/creatures/AnimalCtrl_Cave.h"

namespace dv {

class AnimalCtrl_CaveBoss;

class AnimalCtrl_CaveBossBaby : public AnimalCtrl_Cave {
 public:
  static constexpr int kCreatureID = 67;

  engine::Ref<AnimalCtrl_CaveBoss> parentBossScript;

  void OnDisable() override;

  // Bound to its spider: home on a free spot within 5 of the spider's home, and
  // straight after the player.
  void SetBaby(AnimalCtrl_CaveBoss* parentScript, const engine::Vector3& parentWaypoint);
  // Its death with its coins, when its spider dies; nothing for one already dead.
  // Only the spider calls it.
  void ForceDeath() override;
};

}  // namespace dv
