/*
 * Keeps an obstacle's box in its object's own units and hands each change to Navigation, which
 * reads it back through WorldBox() and redoes the carving; enabling and disabling list and unlist
 * it there.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"

namespace engine {

void NavObstacle::SetCenter(const Vector3& center) {
  center_ = center;
  Navigation::Get().Recarve(*this);
}

void NavObstacle::SetSize(const Vector3& size) {
  size_ = glm::abs(size);
  Navigation::Get().Recarve(*this);
}

detail::WorldShape NavObstacle::WorldBox() const {
  const Transform& t = transform();
  detail::WorldShape shape;
  shape.kind = detail::ShapeKind::Box;
  shape.center = t.TransformPoint(center_);
  shape.rotation = t.rotation();
  // A negative scale must not give a negative extent: size 2 at scale -3 gives 3.
  shape.halfExtents = glm::abs(size_ * t.lossyScale()) * 0.5f;
  shape.Finish();
  return shape;
}

size_t NavObstacle::carvedCells() const {
  size_t total = 0;
  for (const auto& carving : carvings_) total += carving.cells.size();
  return total;
}

void NavObstacle::OnEnable() { Navigation::Get().Add(*this); }
void NavObstacle::OnDisable() { Navigation::Get().Remove(*this); }
NavObstacle::~NavObstacle() {
  if (listed_) Navigation::Get().Remove(*this);
}

}  // namespace engine
