/*
 * Turns named animation events into sounds, footstep dust and calls on the player controller.
 * Awake builds the clips and registers a handler for each event name; Start then finds the
 * controller, the speakers and the dust objects those handlers use. A handler that needs the
 * controller returns while it is null, and Play drops a sound that has no speaker, so an event
 * that arrives between the two steps does nothing.
 */
#include "game/player/PlayerAudioCtrl.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

constexpr int kFootstepDust = 42;

engine::AudioClipPtr Clip(const char* name, float length) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

}  // namespace

void PlayerAudioCtrl::Awake() {
  // The list fills SoundClip by position, so its order must match the struct's members; two
  // swapped entries would swap their sounds without an error.
  pcAudio = {Clip("walk_Left", 0.2f), Clip("walk_Right", 0.2f), Clip("swing", 0.3f), Clip("hurt", 0.4f),
             Clip("cough", 0.6f),     Clip("death", 1.2f),      Clip("eat", 0.8f),   Clip("drink", 0.8f),
             Clip("poo", 0.8f),       Clip("dance", 1.0f)};
  OnMessage("WalkLeft", [this] { WalkLeft(); });
  OnMessage("WalkRight", [this] { WalkRight(); });
  OnMessage("CheckSwingSound", [this] { CheckSwingSound(); });
  OnMessage("CallReadyDrilling", [this] {
    if (playerCtrl) playerCtrl->ReadyDrilling();
  });
  OnMessage("CallDrillAction", [this] {
    if (playerCtrl) playerCtrl->DrillingAction();
  });
  OnMessage("EndFishing", [this] { EndFishing(); });
  OnMessage("DanceSound", [this] { DanceSound(); });
  OnMessage("LieDown", [this] { LieDown(); });
  OnMessage("Getup", [this] { Getup(); });
}

void PlayerAudioCtrl::Start() {
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerCtrl = player->GetComponent<PlayerCtrl>();
  // The sound player's two player speakers; without it, the model's own two.
  if (SoundMngr* sound = SoundMngr::instance) {
    speakerA = sound->speakers.playerA;
    speakerB = sound->speakers.playerB;
  }
  std::vector<engine::AudioSource*> own = gameObject().GetComponents<engine::AudioSource>();
  // Two sources must exist before either is taken. With fewer, speaker A stays null and Play drops
  // whatever is meant for it.
  if (!speakerA && own.size() >= 2) {
    speakerA = own[0];
    speakerB = own[1];
  }
  footDust = feedback::EffectPool(kFootstepDust, 6);
}

void PlayerAudioCtrl::Play(engine::AudioSource* speaker, const engine::AudioClipPtr& clip) {
  if (!speaker || !clip || !feedback::onFXSound()) return;
  speaker->clip = clip;
  speaker->Play();
}

void PlayerAudioCtrl::FootDust() {
  // Takes the first inactive object. Active ones are passed over so that dust still showing is not
  // pulled along to the new step; when all are active, the step raises none.
  for (const engine::Ref<engine::GameObject>& dust : footDust) {
    engine::GameObject* object = dust.Get();
    if (!object || object->activeSelf()) continue;
    object->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    object->SetActive(true);
    return;
  }
}

void PlayerAudioCtrl::WalkLeft() {
  Play(speakerA, pcAudio.walk_Left);
  FootDust();
}

void PlayerAudioCtrl::WalkRight() {
  Play(speakerA, pcAudio.walk_Right);
  FootDust();
}

void PlayerAudioCtrl::CheckSwingSound() {
  if (!playerCtrl) return;
  using State = PlayerCtrl::PlayerState;
  // Tested before the state, so a held structure turns the hit frame into SwingBuild whatever PS
  // says, and no blow falls as well.
  if (playerCtrl->building) {
    SwingSound();
    playerCtrl->SwingBuild();
    return;
  }
  switch (playerCtrl->PS) {
    case State::Fishing:
      if (playerCtrl->fishing) SwingSound();
      break;
    case State::ScoopUp:
      playerCtrl->ScoopUp();
      break;
    case State::ActionSwing:
    case State::Repair:
    case State::Farming:
      SwingSound();
      playerCtrl->Action();
      break;
    // States without a case, such as VainSwing, get the swing sound but no blow.
    default:
      SwingSound();
      break;
  }
}

void PlayerAudioCtrl::EndFishing() {
  if (!playerCtrl) return;
  playerCtrl->fishing = false;
  playerCtrl->PS = PlayerCtrl::PlayerState::Idle;
}

void PlayerAudioCtrl::LieDown() {
  if (!playerCtrl) return;
  // Holds the get-up clip at this frame; AwakePlayer sets the speed to 0.5 after two seconds,
  // which lets the clip run on to its later events.
  if (playerCtrl->animation)
    if (engine::AnimationState* getUp = playerCtrl->animation->GetState(playerCtrl->ani.getUp_Ani)) getUp->speed = 0;
  StartRoutine("AwakePlayer", playerCtrl->AwakePlayer());
}

void PlayerAudioCtrl::Getup() {
  if (playerCtrl) StartRoutine("GetUpPlayer", playerCtrl->GetUpPlayer());
}

void PlayerAudioCtrl::DrillSound() {
  if (feedback::onFXSound()) feedback::Sound("PlayForceSound drilling");
}

void PlayerAudioCtrl::PutInWater() { feedback::Sound("PutInWater"); }
void PlayerAudioCtrl::PutOutWater() { feedback::Sound("PutOutWater"); }

}  // namespace dv
