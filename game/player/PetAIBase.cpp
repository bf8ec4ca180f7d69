#include "game/player/PetAIBase.h"

#include "engine/core/World.h"
#include "game/data/PetHatDatabase.h"

namespace dv {

void PetAIBase::StartSet(int petIndex, bool isPlayerPet) {
  const Pet* row = PetHatDatabase::instance ? PetHatDatabase::instance->PetAt(petIndex) : nullptr;
  if (!row) return;
  pet = *row;
  player = engine::FindWithTag("Player");
  playerPet = isPlayerPet;
}

}  // namespace dv
