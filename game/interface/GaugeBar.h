#pragma once
// One survival gauge of the heads-up display: its bar, its numbers, its bounce
// and its danger icon, taken from its children when it is created. Lives with
// the game scene.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class GaugeBar : public engine::Behaviour {
 public:
  engine::Image* gaugeBar = nullptr;       // "BackFrame/Bar"
  engine::Text* gaugeText = nullptr;       // "GaugeText"
  engine::Animator* barAni = nullptr;      // on "BackFrame"
  engine::GameObject* dangerIcon = nullptr;  // "DangerIcon", hidden when created

  void Awake() override;
  void BoingAniPlay();
};

}  // namespace dv
