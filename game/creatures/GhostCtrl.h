#pragma once
// The grave ghost's controller. A ghost rises where a tombstone broke; its rising
// clip's "SetTarget" event picks its errand: it drifts to the cave entry rock when
// one stands in the field and vanishes there, or it haunts the player. It finds
// no paths: every frame it glides along its own heading and turns toward its
// target. It fades when it loses the player, strays from where its haunting began
// or is killed, and drops nothing. The enchanted sword hurts it a hundredfold.
#include "engine/audio/Audio.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

class GhostCtrl : public CreatureBase {
 public:
  static constexpr int kEnchantedSwordID = 175;
  static constexpr float kSwordFactor = 100;
  static constexpr float kFadeSeconds = 1.2f;

  float curSpeed = 1;
  std::string getUp_Ani = "GetUp";
  engine::AudioClipPtr sound_Dead;
  engine::AudioClipPtr sound_FadeAway;
  // Where it is bound: the cave entry rock, or the point where its haunting began.
  engine::Ref<engine::Transform> curWaypointTr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetTarget() override;
  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override;
  engine::Routine PushObjectPool() override;
  bool HurtFromPlayer(float damage) override;
  bool Hurt(float damage) override;

  engine::Routine Moving();
  void FadeAway(bool death);

 private:
  engine::Vector3 MarkerPosition() const;
  // The set-up every showing and the first run share: the look, the row's stats
  // and the rising clip at once.
  void Rise();
};

}  // namespace dv
