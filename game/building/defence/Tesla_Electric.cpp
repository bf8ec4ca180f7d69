/*
 * Draws a flickering beam between this object and its target, then deals the damage directly.
 * PathUpdate calls DrawBeam for each drawing, which picks new random bends and widths, and hides
 * the object after the blow.
 */
#include "game/building/defence/Tesla_Electric.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

void Tesla_Electric::Awake() {
  ProjectileBase::Awake();
  lineRenderer = GetComponent<engine::LineRenderer>();
}

// Each drawing is followed by a wait, so the blow lands after 3 x 0.06 = 0.18 s.
engine::Routine Tesla_Electric::PathUpdate() {
  for (int i = 0; i < number; ++i) {
    DrawBeam();
    co_await customFrame;
  }
  if (const engine::Transform* aim = target.Get(); aim && aim->gameObject().activeInHierarchy())
    if (CreatureBase* creature = aim->gameObject().GetComponent<CreatureBase>()) creature->Hurt(damageAmount);
  Vanish();
}

engine::Vector3 Tesla_Electric::JitteredMidpoint(const engine::Vector3& a, const engine::Vector3& b) const {
  const engine::Vector3 m = (a + b) * 0.5f;
  // Drawn x, then y, then z.
  const float x = engine::Random::Range(m.x - randomPosOffset, m.x + randomPosOffset);
  const float y = engine::Random::Range(m.y - randomPosOffset, m.y + randomPosOffset);
  const float z = engine::Random::Range(m.z - randomPosOffset, m.z + randomPosOffset);
  return {x, y, z};
}

void Tesla_Electric::DrawBeam() {
  const engine::Transform* aim = target.Get();
  if (!aim) return;
  points[point_Begin] = transform().position();
  points[point_End] = aim->position();
  // The centre comes first, since both quarter points are taken from it and so follow its bend.
  points[point_Center] = JitteredMidpoint(points[point_Begin], points[point_End]);
  points[point_Middle_Left] = JitteredMidpoint(points[point_Begin], points[point_Center]);
  points[point_Middle_Right] = JitteredMidpoint(points[point_Center], points[point_End]);
  const float startWidth = engine::Random::Range(randomWithOffsetMin, randomWithOffsetMax);
  const float endWidth = engine::Random::Range(randomWithOffsetMin, randomWithOffsetMax);
  if (!lineRenderer) return;
  // The count is set before the positions, so that each index written below exists.
  lineRenderer->SetPositionCount(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) lineRenderer->SetPosition(static_cast<int>(i), points[i]);
  lineRenderer->startWidth = startWidth;
  lineRenderer->endWidth = endWidth;
}

}  // namespace dv
