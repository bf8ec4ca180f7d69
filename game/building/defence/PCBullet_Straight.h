#pragma once
// The player's dart or shuriken: thrown at a heading, it flies straight without a
// target and stops at the first creature it touches. Lives with its pool.
#include "game/building/defence/ProjectileBase.h"

namespace dv {

class PCBullet_Straight : public ProjectileBase {
 public:
  engine::Routine PathUpdate() override;
  // The throw; the point handed over is not used.
  void SetValueAndStart(engine::Vector3 pos, float power) override;
  bool StartsWhenShown() const override { return false; }
};

}  // namespace dv
