/*
 * Forwards the machine animation's events to the lobby's sounds and, once the clip has ended,
 * flies the capsule to the centre point. Awake registers the handlers and records the capsule's
 * local placement, which CapsuleStart puts back so that a replay begins from the same pose.
 * EndAnimation starts MovingCapsule, which moves and scales the capsule frame by frame and then
 * has scrollModelMngr show the result.
 */
#include "game/frontend/VendingMachine.h"

#include "engine/time/Time.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/ScrollModelMngr.h"

namespace dv {
namespace {

// Null when there is no lobby manager, so the sound events check it and stay silent.
LobbySoundMngr* Sound() { return LobbyManager::instance ? LobbyManager::instance->soundMngr : nullptr; }

}  // namespace

void VendingMachine::Awake() {
  OnMessage("CallStartMachineSound", [this] { CallStartMachineSound(); });
  OnMessage("CallTurnHandleSound", [this] { CallTurnHandleSound(); });
  OnMessage("CallDropCapsuleSound", [this] { CallDropCapsuleSound(); });
  OnMessage("EndAnimation", [this] { EndAnimation(); });
  // The clip's first key puts the capsule back where the machine's model has it.
  if (engine::Transform* capsule = capsuleTr.Get()) {
    startPosition_ = capsule->localPosition();
    startScale_ = capsule->localScale();
  }
  OnMessage("CapsuleStart", [this] {
    if (engine::Transform* capsule = capsuleTr.Get()) {
      capsule->SetLocalPosition(startPosition_);
      capsule->SetLocalScale(startScale_);
    }
  });
}

void VendingMachine::CallStartMachineSound() {
  if (LobbySoundMngr* sound = Sound()) sound->StartMachineSound();
}
void VendingMachine::CallTurnHandleSound() {
  if (LobbySoundMngr* sound = Sound()) sound->TurnHandleSound();
}
void VendingMachine::CallDropCapsuleSound() {
  if (LobbySoundMngr* sound = Sound()) sound->DropCapsuleSound();
}

void VendingMachine::EndAnimation() { StartRoutine("MovingCapsule", MovingCapsule()); }

engine::Routine VendingMachine::MovingCapsule() {
  co_await engine::Seconds{1.0f};
  while (true) {
    // Both are fetched again each frame; if either is missing the flight ends early, and the
    // result is still shown after the pause.
    engine::Transform* capsule = capsuleTr.Get();
    engine::Transform* centre = centerTr.Get();
    if (!capsule || !centre) break;
    distance = glm::distance(capsule->position(), centre->position());
    if (distance < breakDist) break;
    // Never past the centre, however long the frame.
    capsule->SetPosition(engine::MoveTowards(capsule->position(), centre->position(), speed * engine::Time::deltaTime));
    // Each frame closes a share of the gap that is left, 2 * 0.02 = 4 % at 0.02 seconds a frame,
    // so the growth slows down and may stop short of centerScale.
    capsule->SetLocalScale(engine::Lerp(capsule->localScale(), centerScale, scaleSpeed * engine::Time::deltaTime));
    co_await engine::NextFrame{};
  }
  co_await engine::Seconds{0.7f};
  if (scrollModelMngr) scrollModelMngr->ShowResult();
}

}  // namespace dv
