/*
 * Drops gifts on a repeating random timer while the pet follows the player. StartSet chooses the
 * first wait: a visitor gives after six seconds, the player's own pet after a full count. Both end
 * in CallDropItem, which drops one or two gifts and starts the next count, so the chain keeps
 * itself going.
 */
#include "game/player/pets/PetCtrl_Drop.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void PetCtrl_Drop::StartSet(int petIndex, bool isPlayerPet) {
  PetAIBase::StartSet(petIndex, isPlayerPet);
  if (!StartSetDone()) return;
  criticalPer = 20;
  const bool gives = pet.petType == Pet::PetType::DropItem;
  // A pet of another type starts no gift routine and just follows.
  if (!playerPet) {
    nextDropItemTime = {40, 80};
    if (gives) StartRoutine("CallDropItem_PopupEventPet", CallDropItem_PopupEventPet());
  } else if (gives) {
    StartRoutine("DropItemCounting", DropItemCounting());
  }
  target = playerTr;
  if (agent) agent->SetDestination(PlayerAt());
  StartRoutine("CheckCreatureState", CheckCreatureState());
}

engine::Routine PetCtrl_Drop::CheckCreatureState() { return FollowEverySecond(); }

engine::Routine PetCtrl_Drop::CallDropItem_PopupEventPet() {
  co_await engine::Seconds{6.0f};
  CallDropItem();
}

engine::Routine PetCtrl_Drop::DropItemCounting() {
  co_await CountUp(engine::Random::Range(nextDropItemTime.first, nextDropItemTime.second), &timeCount);
  CallDropItem();
}

void PetCtrl_Drop::CallDropItem() {
  OnlyAttackSound();
  // Its own scale: 20 of the 101 values from 0 to 100.
  if (criticalPer > static_cast<float>(engine::Random::Range(0, 101))) {
    feedback::Effect(criFXID, FXAt());
    // A critical gift is an extra drop; a random resource is drawn anew for each, so the two can
    // differ.
    DropItem();
  }
  DropItem();
  // Stopping the count by name before starting it keeps two counts from running side by side.
  StopRoutine("DropItemCounting");
  StartRoutine("DropItemCounting", DropItemCounting());
}

void PetCtrl_Drop::DropItem() {
  DropItemMngr* drops = DropItemMngr::instance;
  if (!drops) return;
  const engine::Vector3 at = transform().position();
  if (pet.petID == 25 || pet.petID == 26) {
    // The upper bound is left out, so this draws 5 to 12.
    drops->DropItem(engine::Random::Range(5, 13), at);
  } else if (pet.petID == 24) {
    // For a giving pet atkPower describes the gift, not a strike; the cast cuts off the fraction,
    // so 7.9 is passed as 7.
    drops->DropCoin(static_cast<int>(pet.atkPower), {at.x + engine::Random::Range(-0.7f, 0.7f), 0, at.z});
  } else {
    drops->DropItem(static_cast<int>(pet.atkPower), at);
  }
}

}  // namespace dv
