#pragma once
// The unicorn's controller: it wanders as an animal does and never attacks. A
// player who stays beside it hears a rising tone every 3.5 s; after seven, the
// eighth check opens the fever zone's entry portal where the unicorn stands, the
// unicorn vanishes and the game is saved. A hit during the count breaks it, and
// the unicorn's friendliness, until it has finished a rest. Its death only hides
// it: NPCMngr rolls it again on a unicorn morning.
#include "engine/audio/Audio.h"
#include "game/creatures/AnimalCtrl.h"

namespace engine {
class ParticleSystem;
}

namespace dv {

class AnimalCtrl_Unicorn : public AnimalCtrl {
 public:
  static constexpr float kStepSeconds = 3.5f;
  static constexpr int kTones = 7;  // the step after the last tone opens the portal
  static constexpr int kSpeechLine = 12;
  static constexpr int kVanishEffect = 30;

  engine::Ref<engine::GameObject> auroraEffect;  // the glow while it is friendly
  engine::ParticleSystem* particleSystem = nullptr;
  engine::AudioSource* audioSource = nullptr;
  engine::AudioClipPtr audioDo;
  bool friendly = true;
  bool feverTimeCounting = false;

  AnimalCtrl_Unicorn();

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  // The player in sight: the count, never a chase.
  void StartTracing() override;
  void ReallyStartTracing();
  engine::Routine CheckCreatureState() override;
  void Attack() override {}
  engine::Routine PushObjectPool() override;
  bool Hurt(float damage) override;

  engine::Routine StartFeverTimeCount();
  void StopFeverTimeCount();
  bool CheckDistanceFromPlayer() const;
  void Death();

 protected:
  void ChooseWaypoint(bool firstRun) override;
  void StartTracingFromHit() override { ReallyStartTracing(); }
  void Die() override { Death(); }
  void Rested() override;

 private:
  void ShowAurora(bool on);
};

}  // namespace dv
