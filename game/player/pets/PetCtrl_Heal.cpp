#include "game/player/pets/PetCtrl_Heal.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void PetCtrl_Heal::StartSet(int petIndex, bool isPlayerPet) {
  PetAIBase::StartSet(petIndex, isPlayerPet);
  if (!StartSetDone()) return;
  if (pet.petType == Pet::PetType::NoFunction) StartRoutine("PlayerHealCounting", PlayerHealCounting());
  engine::GameObject* player = playerTr.Get();
  playerCtrl = player ? player->GetComponent<PlayerCtrl>() : nullptr;
  target = playerTr;
  if (agent && player) agent->SetDestination(player->transform().position());
  StartRoutine("CheckCreatureState", CheckCreatureState());
}

engine::Routine PetCtrl_Heal::CheckCreatureState() { return FollowEverySecond(); }

engine::Routine PetCtrl_Heal::PlayerHealCounting() {
  for (;;) {
    const float wait = engine::Random::Range(nextHealTime.first, nextHealTime.second);
    timeCount = 0;
    while (timeCount < wait) {
      co_await engine::NextFrame{};
      timeCount += engine::Time::deltaTime;
    }
    if (!playerCtrl || glm::distance(PlayerAt(), transform().position()) >= 7) continue;
    feedback::Effect(criFXID, FXAt());
    co_await delayFrame1;
    playerCtrl->Heal(engine::Random::Range(playerCtrl->hp_Max * 0.07f, playerCtrl->hp_Max * 0.2f));
  }
}

}  // namespace dv
