#pragma once
// The boss altar (item 82): tapped through the add-action button, it starts or
// cancels the summoning cast; its candles burn while it is the summoning's altar.
// The first altar to stand in a normal game earns the first-altar achievement.
// On the altar structure; lives as long as its pooled object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class Altar : public engine::Behaviour {
 public:
  bool firstSet = false;  // its first frame has passed: later showings are reuses
  engine::Ref<engine::GameObject> candleObj;   // the child "CandleObj"
  engine::Ref<engine::Transform> effectPoint;  // the child "EffectPoint", where the beams towards the boss start

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void CastSpell();
  void ForceSummoned();

 private:
  void FirstAltarAchievement() const;
};

}  // namespace dv
