#pragma once
// The Tesla tower's lightning: a jagged line from the muzzle to the creature,
// drawn three times 0.06 s apart, then the blow if the creature still shows. It
// has no contact of its own. Lives with its pool.
#include <array>

#include "engine/render/Renderer.h"
#include "game/building/defence/ProjectileBase.h"

namespace dv {

class Tesla_Electric : public ProjectileBase {
 public:
  engine::LineRenderer* lineRenderer = nullptr;
  std::array<engine::Vector3, 5> points{};
  static constexpr int point_Begin = 0, point_Middle_Left = 1, point_Center = 2, point_Middle_Right = 3,
                       point_End = 4;
  float randomPosOffset = 0.3f;
  float randomWithOffsetMax = 2;
  float randomWithOffsetMin = 1;
  engine::Seconds customFrame{0.06f};
  int number = 3;  // drawings

  void Awake() override;
  engine::Routine PathUpdate() override;
  // One drawing of the beam; nothing without a target.
  void DrawBeam();

 private:
  engine::Vector3 JitteredMidpoint(const engine::Vector3& a, const engine::Vector3& b) const;
};

}  // namespace dv
