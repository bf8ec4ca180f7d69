#pragma once
// The player's own sounds and the relay of its clips' events, on the model (the
// first child of the player's object). The clips call its handlers at marked
// frames: steps, the hit frame of a swing, the two frames of a drill, the end of
// fishing, the dance, lying down and getting up.
//
// Speaker A carries the steps and the actions, speaker B the body sounds, so a
// hurt or a cough does not cut off a step, nor a step a hurt.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class PlayerCtrl;

class PlayerAudioCtrl : public engine::Behaviour {
 public:
  // The player's clips, in order.
  struct SoundClip {
    engine::AudioClipPtr walk_Left, walk_Right, swing, hurt, cough, death, eat, drink, poo, dance;
  };

  PlayerCtrl* playerCtrl = nullptr;
  engine::AudioSource* speakerA = nullptr;
  engine::AudioSource* speakerB = nullptr;
  SoundClip pcAudio;
  std::vector<engine::Ref<engine::GameObject>> footDust;  // six objects of the footstep dust's pool

  void Awake() override;
  void Start() override;

  // The hit frame of a swing.
  void CheckSwingSound();
  void WalkLeft();
  void WalkRight();
  void EndFishing();
  void LieDown();
  void Getup();

  void SwingSound() { Play(speakerA, pcAudio.swing); }
  void HurtSound() { Play(speakerB, pcAudio.hurt); }
  void CoughSound() { Play(speakerB, pcAudio.cough); }
  void EatSound() { Play(speakerA, pcAudio.eat); }
  void DrinkSound() { Play(speakerA, pcAudio.drink); }
  void PooSound() { Play(speakerB, pcAudio.poo); }
  void DeadSound() { Play(speakerA, pcAudio.death); }
  void DanceSound() { Play(speakerA, pcAudio.dance); }
  void DrillSound();
  void PutInWater();
  void PutOutWater();

 private:
  // Only while sound effects are on; a new sound cuts off the speaker's last one.
  static void Play(engine::AudioSource* speaker, const engine::AudioClipPtr& clip);
  void FootDust();
};

}  // namespace dv
