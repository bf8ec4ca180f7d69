/*
 * Sets up a pet that follows the player and, if its type is NoFunction, also heals from time to
 * time through the base's shared counting routine.
 */
#include "game/player/pets/PetCtrl_Heal.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void PetCtrl_Heal::StartSet(int petIndex, bool isPlayerPet) {
  PetAIBase::StartSet(petIndex, isPlayerPet);
  if (!StartSetDone()) return;
  engine::GameObject* player = playerTr.Get();
  playerCtrl = player ? player->GetComponent<PlayerCtrl>() : nullptr;
  if (pet.petType == Pet::PetType::NoFunction) StartRoutine("PlayerHealCounting", PlayerHealCounting());
  // The player is the standing target, so FollowEverySecond has someone to follow from the start.
  target = playerTr;
  if (agent && player) agent->SetDestination(player->transform().position());
  StartRoutine("CheckCreatureState", CheckCreatureState());
}

engine::Routine PetCtrl_Heal::CheckCreatureState() { return FollowEverySecond(); }

engine::Routine PetCtrl_Heal::PlayerHealCounting() {
  // The routine is handed the address of timeCount, so this pet must outlive it.
  return HealPlayerCounting(playerCtrl, nextHealTime, 0.2f, &timeCount);
}

}  // namespace dv
