#pragma once
// A pet without a task of its own: it follows, and now and then heals a player
// who stands near it.
#include "game/player/PetAIBase.h"

namespace dv {

class PlayerCtrl;

class PetCtrl_Heal : public PetAIBase {
 public:
  PlayerCtrl* playerCtrl = nullptr;
  std::pair<float, float> nextHealTime{180, 480};
  float timeCount = 0;

  void StartSet(int petIndex, bool playerPet) override;
  engine::Routine CheckCreatureState() override;
  engine::Routine PlayerHealCounting();
};

}  // namespace dv
