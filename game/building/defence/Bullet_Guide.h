#pragma once
// The homing projectile: it flies its heading of the last frame, turns to its
// target and hits it on contact. Lives with its pool.
//
// So far the hit on the player; the hits on creatures, structures and trees come
// with their components.
#include "game/building/defence/ProjectileBase.h"

namespace dv {

class Bullet_Guide : public ProjectileBase {
 public:
  float addYPos = 1;  // the aim point's height above the target's origin

  engine::Routine PathUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace dv
