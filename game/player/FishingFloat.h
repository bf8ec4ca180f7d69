#pragma once
// The fishing float's bob. Its clips "SlowMove" (waiting for a bite) and
// "FastMove" (a bite) carry only their timing, so this rocks the float's body
// up and down once per pass of the clip that plays, deeper during a bite.
#include "engine/core/Component.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

namespace dv {

class FishingFloat : public engine::Behaviour {
 public:
  float slowDepth = 0.04f;  // half the rise and fall while waiting
  float fastDepth = 0.12f;  // and during a bite

  void Awake() override;
  void LateUpdate() override;

  // How far the body stands above its rest now.
  float Lift() const;

 private:
  engine::Animation* animation_ = nullptr;
  engine::Transform* body_ = nullptr;
};

}  // namespace dv
