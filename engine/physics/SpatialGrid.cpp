#include "engine/physics/SpatialGrid.h"

namespace engine::detail {

int SpatialGrid::CellIndex(float coordinate) {
  // Far-off or broken coordinates land in the outermost cells rather than overflow.
  constexpr float kLimit = 1 << 28;
  const float cell = std::floor(coordinate / kCellSize);
  if (!(cell > -kLimit)) return -(1 << 28);
  if (!(cell < kLimit)) return 1 << 28;
  return static_cast<int>(cell);
}

SpatialGrid::Range SpatialGrid::RangeOf(const Bounds& b) {
  Range r;
  r.x0 = CellIndex(b.min.x);
  r.z0 = CellIndex(b.min.z);
  r.x1 = CellIndex(b.max.x);
  r.z1 = CellIndex(b.max.z);
  const int64_t cells = (static_cast<int64_t>(r.x1) - r.x0 + 1) * (static_cast<int64_t>(r.z1) - r.z0 + 1);
  r.large = cells > kMaxCells;
  return r;
}

const std::vector<uint32_t>* SpatialGrid::Cell(int x, int z) const {
  auto it = cells_.find(Key(x, z));
  return it == cells_.end() ? nullptr : &it->second;
}

void SpatialGrid::Insert(uint32_t id, const Range& r) {
  if (r.large) {
    large_.push_back(id);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) cells_[Key(x, z)].push_back(id);
  const bool first = maxX_ < minX_;
  minX_ = first ? r.x0 : std::min(minX_, r.x0);
  maxX_ = first ? r.x1 : std::max(maxX_, r.x1);
  minZ_ = first ? r.z0 : std::min(minZ_, r.z0);
  maxZ_ = first ? r.z1 : std::max(maxZ_, r.z1);
}

void SpatialGrid::Remove(uint32_t id, const Range& r) {
  if (r.large) {
    std::erase(large_, id);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      auto& ids = it->second;
      if (auto pos = std::find(ids.begin(), ids.end(), id); pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
      }
      // Empty cells stay: a collider that moves back and forth reuses them.
    }
}

void SpatialGrid::Clear() {
  cells_.clear();
  large_.clear();
  minX_ = minZ_ = 0;
  maxX_ = maxZ_ = -1;
}

}  // namespace engine::detail
