#include "app/core/FogHoles.h"

#include <algorithm>

namespace dvapp {

void KeepNearestHoles(std::vector<FogHole>& holes, const engine::Vector2& centre, size_t limit) {
  if (holes.size() <= limit) return;
  auto distance = [&](const FogHole& h) {
    const float dx = h.x - centre.x, dz = h.z - centre.y;
    return dx * dx + dz * dz;
  };
  std::stable_sort(holes.begin(), holes.end(),
                   [&](const FogHole& a, const FogHole& b) { return distance(a) < distance(b); });
  holes.resize(limit);
}

engine::Vector2 GroundCentreOfView(const engine::Vector3& eye, const engine::Vector3& forward) {
  if (forward.y >= -1e-4f) return {eye.x, eye.z};
  const float t = -eye.y / forward.y;
  return {eye.x + forward.x * t, eye.z + forward.z * t};
}

}  // namespace dvapp
