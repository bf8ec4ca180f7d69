#pragma once
// The cannon's ball: it flies straight along the heading it started with while
// its target is there, and hits it on contact. Lives with its pool.
#include "game/building/defence/ProjectileBase.h"

namespace dv {

class Bullet_Straight : public ProjectileBase {
 public:
  engine::Routine PathUpdate() override { return FlyAtTarget(false); }
};

}  // namespace dv
