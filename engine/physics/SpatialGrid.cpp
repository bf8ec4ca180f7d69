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

void SpatialGrid::Insert(uint32_t id, const Range& r) {
  if (r.large) {
    large_.push_back(id);
    return;
  }
  const bool first = maxX_ < minX_;
  minX_ = first ? r.x0 : std::min(minX_, r.x0);
  maxX_ = first ? r.x1 : std::max(maxX_, r.x1);
  minZ_ = first ? r.z0 : std::min(minZ_, r.z0);
  maxZ_ = first ? r.z1 : std::max(maxZ_, r.z1);
  const bool inWindow = minX_ >= windowX_ && minZ_ >= windowZ_ && maxX_ < windowX_ + windowW_ &&
                        maxZ_ < windowZ_ + windowH_;
  if (!inWindow) CoverListedCells();
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) CellToFill(x, z).push_back(id);
}

std::vector<uint32_t>& SpatialGrid::CellToFill(int x, int z) {
  auto [it, made] = cells_.try_emplace(Key(x, z));
  if (made && !dense_.empty())
    dense_[static_cast<size_t>((static_cast<int64_t>(x) - windowX_) * windowH_ + (z - windowZ_))] = &it->second;
  return it->second;
}

void SpatialGrid::CoverListedCells() {
  // With room to spare on every side, so that a field filling up from its middle
  // widens the window a few times only.
  constexpr int kSpare = 16;
  const int64_t x0 = static_cast<int64_t>(minX_) - kSpare, z0 = static_cast<int64_t>(minZ_) - kSpare;
  const int64_t w = static_cast<int64_t>(maxX_) - minX_ + 1 + 2 * kSpare;
  const int64_t h = static_cast<int64_t>(maxZ_) - minZ_ + 1 + 2 * kSpare;
  dense_.clear();
  if (w * h > kMaxWindowCells) {
    // Lookups hash instead; the window stays empty, so every insert comes back here.
    windowX_ = windowZ_ = 0;
    windowW_ = windowH_ = 0;
    return;
  }
  windowX_ = static_cast<int>(x0);
  windowZ_ = static_cast<int>(z0);
  windowW_ = w;
  windowH_ = h;
  dense_.assign(static_cast<size_t>(w * h), nullptr);
  for (auto& [key, ids] : cells_)
    dense_[static_cast<size_t>((KeyX(key) - x0) * h + (KeyZ(key) - z0))] = &ids;
}

void SpatialGrid::Remove(uint32_t id, const Range& r) {
  if (r.large) {
    std::erase(large_, id);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      auto* cell = const_cast<std::vector<uint32_t>*>(Cell(x, z));
      if (!cell) continue;
      auto& ids = *cell;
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
  dense_.clear();
  windowX_ = windowZ_ = 0;
  windowW_ = windowH_ = 0;
  minX_ = minZ_ = 0;
  maxX_ = maxZ_ = -1;
}

}  // namespace engine::detail
