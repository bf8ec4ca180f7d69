/*
 * Turns the sight of the player into a count instead of a chase. StartTracing starts
 * StartFeverTimeCount, which checks friendly and the player's distance at each step and ends by
 * opening the portal and hiding the unicorn. Hurt breaks a running count and clears friendly, and
 * Rested gives it back. A hit reaches the ordinary chase logic through ReallyStartTracing, which
 * skips the count.
 */
#include "game/creatures/AnimalCtrl_Unicorn.h"

#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "game/core/GameMngr.h"
#include "game/core/DVSystem.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/SpeechBubble.h"
#include "game/world/FeverMngr.h"

namespace dv {

AnimalCtrl_Unicorn::AnimalCtrl_Unicorn() {
  limitDis = 15;
  waitingTime = 10;
  hidesOutOfSight = false;
}

void AnimalCtrl_Unicorn::Awake() {
  AnimalCtrl::Awake();
  audioSource = GetComponent<engine::AudioSource>();
}

void AnimalCtrl_Unicorn::Start() {
  CreatureBase::Start();
  limitDis = 15;
  elapsedTime = 0;
  ChooseWaypoint(true);
}

void AnimalCtrl_Unicorn::ChooseWaypoint(bool /*firstRun*/) {
  NewWaypoint();
  target = curWaypointTr;
}

void AnimalCtrl_Unicorn::OnEnable() {
  isLive = true;
  AnimalCtrl::OnEnable();
  friendly = true;
  ShowAurora(true);
  // A flag left over from an earlier appearance would make StartTracing refuse every new count.
  feverTimeCounting = false;
}

void AnimalCtrl_Unicorn::ShowAurora(bool on) {
  if (engine::GameObject* glow = auroraEffect.Get()) glow->SetActive(on);
}

void AnimalCtrl_Unicorn::StartTracing() {
  // Sight may be reported again while a count runs; the flag keeps that from starting a second
  // one.
  if (!friendly || feverTimeCounting) return;
  feverTimeCounting = true;
  StartRoutine("StartFeverTimeCount", StartFeverTimeCount());
}

void AnimalCtrl_Unicorn::ReallyStartTracing() { AnimalCtrl::StartTracing(); }

engine::Routine AnimalCtrl_Unicorn::CheckCreatureState() {
  while (isLive) {
    if (!beginTracing)
      WanderStep({});
    else if (runAway)
      FleeStep();
    // Tracing without runAway does nothing: the model is expected to set it.
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

void AnimalCtrl_Unicorn::Rested() {
  if (friendly) return;
  friendly = true;
  ShowAurora(true);
}

bool AnimalCtrl_Unicorn::CheckDistanceFromPlayer() const {
  // The limit counts as near: an atkDist of 2 lets the player stand up to 3 away.
  return glm::length(PlayerPosition() - transform().position()) <= creature.atkDist * 1.5f;
}

engine::Routine AnimalCtrl_Unicorn::StartFeverTimeCount() {
  int counter = 0;
  while (true) {
    if (!feverTimeCounting) {
      co_await engine::NextFrame{};
      co_return;
    }
    // Distance is tested only once per step, so a player who steps away and is back within the
    // same 3.5 s does not break the count.
    if (!friendly || !CheckDistanceFromPlayer()) {
      StopFeverTimeCount();
      co_return;
    }
    // The tones fall at 0, 3.5 and so on up to 21 s, and the portal opens at 24.5 s if the player
    // is still near.
    if (counter < kTones) {
      if (particleSystem) particleSystem->Play();
      const SoundMngr* sound = SoundMngr::instance;
      if (audioSource && sound && sound->onFXSound) {
        audioSource->clip = audioDo;
        // The pitch climbs from 1.0 at the first tone to 1.6 at the seventh. With sound effects
        // off the counter still advances, so the portal does not depend on them.
        audioSource->pitch = 1.0f + 0.1f * static_cast<float>(counter);
        audioSource->Play();
      }
      ++counter;
      co_await engine::Seconds{kStepSeconds};
      continue;
    }
    // The position is copied first, since the portal, the effect and the hiding all follow from
    // this spot.
    const engine::Vector3 at = transform().position();
    if (DV && DV->feverMngr) DV->feverMngr->EnableEnterPortal(at);
    CreatureFeedback::Effect(kVanishEffect, transform());
    if (SoundMngr* sound = SoundMngr::instance) sound->PlayForceSound(sound->openPortal);
    feverTimeCounting = false;
    // Hiding ends this routine at its next wait, so the step goes on to the save,
    // which then finds no unicorn out.
    HideSelf();
    if (GameMngr::instance) GameMngr::instance->CallSaveGame({});
    co_return;
  }
}

void AnimalCtrl_Unicorn::StopFeverTimeCount() {
  // The count itself calls this too when the player has left, and returns right after.
  feverTimeCounting = false;
  StopRoutine("StartFeverTimeCount");
}

bool AnimalCtrl_Unicorn::Hurt(float damage) {
  // Only a hit during a count costs the friendliness. The flags change before the base class
  // handles the damage, so what that sets off already finds the unicorn unfriendly.
  if (feverTimeCounting) {
    StopFeverTimeCount();
    friendly = false;
    ShowAurora(false);
  }
  return AnimalCtrl::Hurt(damage);
}

void AnimalCtrl_Unicorn::Death() {
  if (SpeechBubble::instance) SpeechBubble::instance->ForceOnSpeechBubble(kSpeechLine);
  CreatureBase::Death();
}

engine::Routine AnimalCtrl_Unicorn::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  HideSelf();
}

}  // namespace dv
