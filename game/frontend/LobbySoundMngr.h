#pragma once
// The lobby's sound player: the music, the effect and vibration switches, and the
// named sounds on two effect speakers. Rebuilt with every lobby visit; it sits on
// the lobby's object tagged "SoundManager".
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class LobbySoundMngr : public engine::Behaviour {
 public:
  bool onMusic = true;
  bool onFXSound = true;
  bool onVibrate = true;
  engine::Ref<engine::AudioSource> speakerBGM;
  engine::Ref<engine::AudioSource> speakerA;
  engine::Ref<engine::AudioSource> speakerB;
  engine::AudioClipPtr lobbyBGM;
  engine::AudioClipPtr buttonDown, errorSound, flickSound, upgradeSound, coinSound, snapSound, startMachineSound,
      turnHandleSound, dropCapsuleSound;

  void Awake() override;

  void OnBGM(bool on);
  // An advertisement silences the music; it comes back only when the player has it on.
  void ShowAdBGMMute(bool on);
  void OnFXSound(bool on) { onFXSound = on; }
  void OnVibrate(bool on) { onVibrate = on; }

  // Speaker A.
  void ButtonDownSound() { PlayOn(speakerA, buttonDown); }
  void ErrorSound() { PlayOn(speakerA, errorSound); }
  void UIFlickSound() { PlayOn(speakerA, flickSound); }
  void CoinSound() { PlayOn(speakerA, coinSound); }
  void TurnHandleSound() { PlayOn(speakerA, turnHandleSound); }
  void DropCapsuleSound() { PlayOn(speakerA, dropCapsuleSound); }
  // Speaker B.
  void SnapSound() { PlayOn(speakerB, snapSound); }
  void UpgradeSound() { PlayOn(speakerB, upgradeSound); }
  void StartMachineSound() { PlayOn(speakerB, startMachineSound); }

 private:
  // A named sound cuts whatever its speaker was playing.
  void PlayOn(const engine::Ref<engine::AudioSource>& speaker, const engine::AudioClipPtr& clip);
};

}  // namespace dv
