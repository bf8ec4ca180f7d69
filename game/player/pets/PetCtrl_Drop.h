#pragma once
// A pet that leaves a gift now and then where it stands: an item of its row,
// coins, or for some a random resource.
#include "game/player/PetAIBase.h"
#include "game/player/pets/PetModel.h"

namespace dv {

class PetCtrl_Drop : public PetAIBase {
 public:
  std::pair<float, float> nextDropItemTime{90, 330};  // a visitor's: 40 to 80
  float timeCount = 0;

  void StartSet(int petIndex, bool playerPet) override;
  engine::Routine CheckCreatureState() override;
  engine::Routine DropItemCounting();
  engine::Routine CallDropItem_PopupEventPet();
  void CallDropItem();
  void DropItem();
};

}  // namespace dv
