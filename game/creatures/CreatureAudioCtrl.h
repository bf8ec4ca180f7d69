#pragma once
// The relay on every creature model: the model's clip events call it by name, and
// it turns them into the creature's hit and sounds. The attack clip's "AttackOn"
// is the only moment a melee creature deals damage.
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class CreatureBase;

class CreatureAudioCtrl : public engine::Behaviour {
 public:
  // The creature's four sounds, set on the model; `walk` is also its growl.
  struct SoundClip {
    engine::AudioClipPtr walk, attack, hurt, death;
  };

  CreatureBase* creatureBase = nullptr;
  SoundClip crtAudio;

  // The events every creature's clips must carry, by the clip that carries them.
  struct RequiredEvent {
    const char* clip;
    const char* event;
  };
  static constexpr RequiredEvent kRequiredEvents[] = {
      {"Attack", "AttackOn"}, {"Hurt", "HurtOn"}, {"Dead", "DeadOn"}};

  void Awake() override;
  void OnEnable() override;

  void AttackOn();
  void WalkSound();
  void BoomberSound();
  void HurtOn();
  void DeadOn();
  void SeedDrop();
  void SetTarget();

  engine::Routine Growl();

 private:
  // Logs each required event the model's clips lack: a creature without its
  // "AttackOn" would never deal a blow.
  void CheckClips() const;
};

}  // namespace dv
