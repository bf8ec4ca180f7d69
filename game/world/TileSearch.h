#pragma once
// The searches that draw tiles until one fits. The draws are bounded: past the
// attempt limit the first fitting tile in order of x, then z, over the given
// ranges is taken, and none when no tile fits, so a full field never hangs a
// search.
#include <optional>
#include <utility>

#include "engine/math/Mathf.h"

namespace dv {

inline constexpr int kSearchAttempts = 10000;

// The searches keep clear of the player and the home by squared distance on the ground.
inline float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector3 d = a - b;
  return glm::dot(d, d);
}

// `draw` answers an (x, z) pair; `fits(x, z)` accepts it. The scan covers x in
// [xLo, xHi) and z in [zLo, zHi).
template <class Draw, class Fits>
std::optional<engine::Vector3> TileSearch(Draw draw, Fits fits, int xLo, int xHi, int zLo, int zHi) {
  for (int attempt = 0; attempt < kSearchAttempts; ++attempt) {
    const auto [x, z] = draw();
    if (fits(x, z)) return engine::Vector3(static_cast<float>(x), 0, static_cast<float>(z));
  }
  for (int x = xLo; x < xHi; ++x)
    for (int z = zLo; z < zHi; ++z)
      if (fits(x, z)) return engine::Vector3(static_cast<float>(x), 0, static_cast<float>(z));
  return std::nullopt;
}

}  // namespace dv
