#pragma once
// A uniform grid over x and z that keeps the physics queries cheap: each
// collider is listed in every cell its bounds touch, and a query only looks at
// the cells it crosses. Colliders too large for a few hundred cells (the
// ground) are kept apart and looked at by every query.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Shape.h"

namespace engine::detail {

class SpatialGrid {
 public:
  static constexpr float kCellSize = 4.0f;
  static constexpr int kMaxCells = 256;

  struct Range {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool large = false;
    bool operator==(const Range&) const = default;
  };

  // The cells `bounds` covers (large when there are too many of them).
  static Range RangeOf(const Bounds& bounds);
  void Insert(uint32_t id, const Range& range);
  void Remove(uint32_t id, const Range& range);
  void Clear();

  const std::vector<uint32_t>& large() const { return large_; }
  const std::vector<uint32_t>* Cell(int x, int z) const {
    if (!dense_.empty()) {
      // Every listed cell lies inside the window, so a cell outside it is empty.
      const int64_t dx = static_cast<int64_t>(x) - windowX_, dz = static_cast<int64_t>(z) - windowZ_;
      if (dx < 0 || dz < 0 || dx >= windowW_ || dz >= windowH_) return nullptr;
      return dense_[static_cast<size_t>(dx * windowH_ + dz)];
    }
    auto it = cells_.find(Key(x, z));
    return it == cells_.end() ? nullptr : &it->second;
  }

  // Calls visit(ids) for every listed cell that the rectangle touches.
  template <class Visit>
  void ForEachCell(float xMin, float zMin, float xMax, float zMax, Visit visit) const {
    if (cells_.empty()) return;
    const Range r = RangeOf({Vector3(xMin, 0.0f, zMin), Vector3(xMax, 0.0f, zMax)});
    const int x0 = std::max(r.x0, minX_), x1 = std::min(r.x1, maxX_);
    const int z0 = std::max(r.z0, minZ_), z1 = std::min(r.z1, maxZ_);
    if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<int64_t>(cells_.size())) {
      // A rectangle wider than the listed cells: walk the cells instead.
      for (const auto& [key, ids] : cells_) {
        const int x = KeyX(key), z = KeyZ(key);
        if (x >= x0 && x <= x1 && z >= z0 && z <= z1) visit(ids);
      }
      return;
    }
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z)
        if (auto* ids = Cell(x, z)) visit(*ids);
  }

  // Calls visit(ids, tEnter) for the cells a ray crosses from tStart to tEnd, in
  // order; visit returns false to stop. The direction is a unit vector.
  template <class Visit>
  void ForEachCellOnRay(const Vector3& origin, const Vector3& direction, float tStart, float tEnd,
                        Visit visit) const;

 private:
  static uint64_t Key(int x, int z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
  }
  static int KeyX(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key >> 32)); }
  static int KeyZ(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key)); }
  static int CellIndex(float coordinate);
  std::vector<uint32_t>& CellToFill(int x, int z);
  // Widens the window over the listed cells, or gives it up when they lie too far apart.
  void CoverListedCells();

  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  // The cells of a window over the listed ones, row by row, for a lookup without
  // hashing: they point into cells_, whose lists stay where they are. Empty when
  // the listed cells lie too far apart for a window (far-off or broken positions).
  static constexpr int64_t kMaxWindowCells = 1 << 18;
  std::vector<std::vector<uint32_t>*> dense_;
  int windowX_ = 0, windowZ_ = 0;
  int64_t windowW_ = 0, windowH_ = 0;
  std::vector<uint32_t> large_;
  // The listed cells lie within these indices (they only grow until Clear).
  int minX_ = 0, minZ_ = 0, maxX_ = -1, maxZ_ = -1;
};

template <class Visit>
void SpatialGrid::ForEachCellOnRay(const Vector3& origin, const Vector3& direction, float tStart, float tEnd,
                                   Visit visit) const {
  if (cells_.empty() || !(tEnd >= tStart)) return;
  // Clip the ray to the rectangle of listed cells, so that an endless ray ends.
  const float lo[2] = {minX_ * kCellSize, minZ_ * kCellSize};
  const float hi[2] = {(maxX_ + 1) * kCellSize, (maxZ_ + 1) * kCellSize};
  const float o[2] = {origin.x, origin.z};
  const float d[2] = {direction.x, direction.z};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tStart = std::max(tStart, t1);
    tEnd = std::min(tEnd, t2);
  }
  if (tStart > tEnd) return;

  // Walk the cells in order (Amanatides and Woo).
  const float sx = o[0] + d[0] * tStart, sz = o[1] + d[1] * tStart;
  int x = std::clamp(CellIndex(sx), minX_, maxX_), z = std::clamp(CellIndex(sz), minZ_, maxZ_);
  const int stepX = d[0] > 0 ? 1 : (d[0] < 0 ? -1 : 0);
  const int stepZ = d[1] > 0 ? 1 : (d[1] < 0 ? -1 : 0);
  auto firstCrossing = [&](int cell, int step, int axis) {
    if (step == 0) return Infinity;
    const float edge = (step > 0 ? cell + 1 : cell) * kCellSize;
    return (edge - o[axis]) / d[axis];
  };
  float nextX = firstCrossing(x, stepX, 0), nextZ = firstCrossing(z, stepZ, 1);
  const float deltaX = stepX != 0 ? kCellSize / std::fabs(d[0]) : Infinity;
  const float deltaZ = stepZ != 0 ? kCellSize / std::fabs(d[1]) : Infinity;
  float tCell = tStart;
  while (tCell <= tEnd && x >= minX_ && x <= maxX_ && z >= minZ_ && z <= maxZ_) {
    if (auto* ids = Cell(x, z))
      if (!visit(*ids, tCell)) return;
    if (nextX < nextZ) {
      tCell = nextX;
      nextX += deltaX;
      x += stepX;
    } else {
      if (nextZ == Infinity) return;
      tCell = nextZ;
      nextZ += deltaZ;
      z += stepZ;
    }
  }
}

}  // namespace engine::detail
