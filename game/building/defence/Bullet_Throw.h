#pragma once
// The mortar's shell: thrown on a ballistic arc that peaks at maxHeight and comes
// down at its target point; on landing it blasts every creature within its range.
// It ignores contacts on the way. Lives with its pool.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/building/defence/ProjectileBase.h"

namespace dv {

class Bullet_Throw : public ProjectileBase {
 public:
  std::vector<engine::Collider*> targetsInViewRadius;  // the last blast's finds; cleared after use
  uint32_t targetMask = engine::kAllLayers;             // set on the effect object
  float g = 8;
  float maxHeight = 3;  // world height of the arc's top
  int effectID = 49;    // the blast
  engine::Vector3 startPos{0.0f}, endPos{0.0f}, nextPos{0.0f};
  float tx = 0, ty = 0, tz = 0;  // the start velocity
  float dat = 0;                 // the flight time
  float fireYPos = 0.2f;         // it lands once below this height
  float number05 = 0.5f;

  void SetValueAndStart(engine::Vector3 pos, float power) override;
  bool StartsWhenShown() const override { return false; }
  // The arc from startPos to endPos.
  void Shoot();

 private:
  engine::Routine Flight();
  void Land();
};

}  // namespace dv
