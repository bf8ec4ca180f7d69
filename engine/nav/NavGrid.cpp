#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint16_t kFixed = 0x8000;
constexpr uint16_t kCarveMask = 0x7fff;
constexpr int kStraightCost = 10, kDiagonalCost = 14;
// The cost of a cell the search has not reached: above any real cost.
constexpr uint32_t kUnreached = ~uint32_t{0};
// What a cell's cost becomes once it is expanded, beside its step: read as a
// cost, 1, below that of any step into it, so no step goes back into it.
constexpr uint32_t kClosed = 1u << 3;
// How far inside its cell a point taken onto a cell is kept, in cells.
constexpr float kInside = 1e-3f;
// Shapes must enter a cell by more than this to block it, so that a box that
// only touches a cell's edge leaves it walkable.
constexpr float kTouch = 1e-4f;
// Squared distances (in cells) this close count as equal.
constexpr float kTie = 1e-6f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The eight steps: the four straight ones first. A diagonal step k needs the
// straight steps kSideX[k] and kSideZ[k] open beside it.
constexpr int kStepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kStepZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr int kSideX[8] = {0, 1, 2, 3, 0, 0, 1, 1};
constexpr int kSideZ[8] = {0, 1, 2, 3, 2, 3, 2, 3};

}  // namespace

NavGrid::NavGrid(const Vector2& min, const Vector2& max, float cellSize, float height)
    : min_(glm::min(min, max)), max_(glm::max(min, max)), height_(height) {
  cellSize_ = std::isfinite(cellSize) && cellSize > 0.0f ? cellSize : 1.0f;
  const Vector2 cells = (max_ - min_) / cellSize_;
  // A side that is a whole number of cells up to rounding is not given an extra sliver.
  width_ = std::max(1, static_cast<int>(std::ceil(cells.x - 1e-4f)));
  depth_ = std::max(1, static_cast<int>(std::ceil(cells.y - 1e-4f)));
  block_.assign(static_cast<size_t>(width_) * static_cast<size_t>(depth_), 0);
  open_.assign(static_cast<size_t>(width_ + 2) * static_cast<size_t>(depth_ + 2), 0);
  for (int cz = 0; cz < depth_; ++cz)
    std::fill_n(open_.begin() + Padded(0, cz), width_, uint8_t{1});
}

Vector2 NavGrid::ToGrid(const Vector3& point) const {
  return Vector2((point.x - min_.x) / cellSize_, (point.z - min_.y) / cellSize_);
}

Vector3 NavGrid::ToWorld(const Vector2& grid) const {
  return Vector3(min_.x + grid.x * cellSize_, height_, min_.y + grid.y * cellSize_);
}

bool NavGrid::Contains(const Vector3& point) const {
  return point.x >= min_.x && point.x <= max_.x && point.z >= min_.y && point.z <= max_.y;
}

int NavGrid::CellAt(const Vector3& point) const {
  if (!Contains(point)) return -1;
  const Vector2 g = ToGrid(point);
  const int cx = std::clamp(static_cast<int>(std::floor(g.x)), 0, width_ - 1);
  const int cz = std::clamp(static_cast<int>(std::floor(g.y)), 0, depth_ - 1);
  return Index(cx, cz);
}

Vector3 NavGrid::CellCenter(int cell) const {
  return ToWorld(Vector2(static_cast<float>(cell % width_) + 0.5f, static_cast<float>(cell / width_) + 0.5f));
}

bool NavGrid::IsWalkable(const Vector3& point) const {
  const int cell = CellAt(point);
  return cell >= 0 && IsWalkable(cell);
}

// ---- building and carving ----

void NavGrid::SetBlocked(int cell, bool blocked) {
  uint16_t& b = block_[static_cast<size_t>(cell)];
  const uint16_t before = b;
  b = blocked ? static_cast<uint16_t>(b | kFixed) : static_cast<uint16_t>(b & kCarveMask);
  if (b == before) return;
  ++version_;
  if (before == 0)
    Closed(cell);
  else if (b == 0)
    Opened(cell);
}

void NavGrid::CellsUnder(const detail::WorldShape& shape, float yMin, float yMax, std::vector<int>& cells) const {
  const Bounds& b = shape.bounds;
  if (b.max.y <= yMin || b.min.y >= yMax) return;
  const Vector2 lo((b.min.x - min_.x) / cellSize_, (b.min.z - min_.y) / cellSize_);
  const Vector2 hi((b.max.x - min_.x) / cellSize_, (b.max.z - min_.y) / cellSize_);
  if (hi.x <= 0.0f || hi.y <= 0.0f || lo.x >= static_cast<float>(width_) || lo.y >= static_cast<float>(depth_)) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
  const int z0 = std::max(0, static_cast<int>(std::floor(lo.y)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)) - 1);
  const int z1 = std::min(depth_ - 1, static_cast<int>(std::ceil(hi.y)) - 1);

  detail::WorldShape column;
  column.kind = detail::ShapeKind::Box;
  column.halfExtents = Vector3(cellSize_ * 0.5f, (yMax - yMin) * 0.5f, cellSize_ * 0.5f);
  Vector3 normal;
  float depth = 0.0f;
  for (int cz = z0; cz <= z1; ++cz)
    for (int cx = x0; cx <= x1; ++cx) {
      const int cell = Index(cx, cz);
      column.center = CellCenter(cell);
      column.center.y = (yMin + yMax) * 0.5f;
      column.Finish();
      if (detail::Penetration(shape, column, normal, depth) && depth > kTouch * cellSize_) cells.push_back(cell);
    }
}

void NavGrid::Carve(const std::vector<int>& cells) {
  for (int cell : cells) {
    uint16_t& b = block_[static_cast<size_t>(cell)];
    // Past the counter's range a cell simply stays blocked.
    if ((b & kCarveMask) == kCarveMask) continue;
    if (b++ == 0) Closed(cell);
  }
  if (!cells.empty()) ++version_;
}

void NavGrid::Uncarve(const std::vector<int>& cells) {
  for (int cell : cells) {
    uint16_t& b = block_[static_cast<size_t>(cell)];
    if ((b & kCarveMask) != 0 && (b & kCarveMask) != kCarveMask && --b == 0) Opened(cell);
  }
  if (!cells.empty()) ++version_;
}

// ---- areas ----

void NavGrid::Opened(int cell) {
  const int cx = cell % width_, cz = cell / width_;
  open_[static_cast<size_t>(Padded(cx, cz))] = 1;
  if (region_.empty()) return;  // not worked out yet
  int32_t area = -1;
  for (int k = 0; k < 4; ++k) {
    if (!Walkable(cx + kStepX[k], cz + kStepZ[k])) continue;
    const int32_t other = Area(Index(cx + kStepX[k], cz + kStepZ[k]));
    if (area < 0)
      area = other;
    else if (other != area) {
      areaParent_[static_cast<size_t>(std::max(area, other))] = std::min(area, other);
      area = std::min(area, other);
    }
  }
  if (area < 0) {
    area = static_cast<int32_t>(areaParent_.size());
    areaParent_.push_back(area);
  }
  region_[static_cast<size_t>(cell)] = area;
}

void NavGrid::Closed(int cell) {
  const int cx = cell % width_, cz = cell / width_;
  open_[static_cast<size_t>(Padded(cx, cz))] = 0;
  if (region_.empty()) return;
  region_[static_cast<size_t>(cell)] = -1;
  if (!exactAreas_) return;
  // The closed cell cannot split its area when the walkable cells around it
  // that it joined (the four beside it) are joined anyway along the ring of
  // eight around it: a free-standing block on open ground, or one added to
  // the end of a wall. Otherwise the areas may no longer be exact.
  constexpr int kRingX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  constexpr int kRingZ[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  bool open[8];
  for (int i = 0; i < 8; ++i) open[i] = Walkable(cx + kRingX[i], cz + kRingZ[i]);
  // Count the runs of walkable ring cells that hold one of the four.
  int first = -1;
  for (int i = 0; i < 8; ++i)
    if (!open[i]) {
      first = i;
      break;
    }
  if (first < 0) return;  // the whole ring is open
  int runs = 0;
  bool inRun = false, holdsSide = false;
  for (int step = 1; step <= 8; ++step) {
    const int i = (first + step) % 8;
    if (open[i]) {
      inRun = true;
      holdsSide = holdsSide || i % 2 == 0;
    } else if (inRun) {
      runs += holdsSide ? 1 : 0;
      inRun = holdsSide = false;
    }
  }
  if (runs > 1) exactAreas_ = false;
}

int32_t NavGrid::Area(int cell) {
  int32_t a = region_[static_cast<size_t>(cell)];
  if (a < 0) return a;
  while (areaParent_[static_cast<size_t>(a)] != a) {
    auto& up = areaParent_[static_cast<size_t>(a)];
    up = areaParent_[static_cast<size_t>(up)];
    a = up;
  }
  return a;
}

void NavGrid::RefreshRegions() {
  exactAreas_ = true;
  // Runs of walkable cells row by row, each joined to the runs it touches in
  // the row before; straight neighbours are enough, since a diagonal step
  // needs both cells beside it walkable and those join the two cells already.
  struct Run {
    int x0, x1;  // inclusive
    int32_t parent;
  };
  std::vector<Run> runs;
  runs.reserve(static_cast<size_t>(depth_) * 4);
  auto find = [&runs](int32_t r) {
    while (runs[static_cast<size_t>(r)].parent != r) {
      runs[static_cast<size_t>(r)].parent = runs[static_cast<size_t>(runs[static_cast<size_t>(r)].parent)].parent;
      r = runs[static_cast<size_t>(r)].parent;
    }
    return r;
  };
  std::vector<size_t> rowStart(static_cast<size_t>(depth_) + 1, 0);
  for (int z = 0; z < depth_; ++z) {
    rowStart[static_cast<size_t>(z)] = runs.size();
    const uint16_t* row = &block_[static_cast<size_t>(z) * static_cast<size_t>(width_)];
    size_t above = z > 0 ? rowStart[static_cast<size_t>(z - 1)] : 0;
    const size_t aboveEnd = z > 0 ? rowStart[static_cast<size_t>(z)] : 0;
    for (int x = 0; x < width_;) {
      if (row[x] != 0) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < width_ && row[x] == 0) ++x;
      const auto self = static_cast<int32_t>(runs.size());
      runs.push_back({x0, x - 1, self});
      while (above < aboveEnd && runs[above].x1 < x0) ++above;
      for (size_t a = above; a < aboveEnd && runs[a].x0 <= x - 1; ++a) {
        const int32_t ra = find(static_cast<int32_t>(a)), rb = find(self);
        if (ra != rb) runs[static_cast<size_t>(std::max(ra, rb))].parent = std::min(ra, rb);
      }
    }
  }
  rowStart[static_cast<size_t>(depth_)] = runs.size();
  region_.assign(block_.size(), -1);
  areaParent_.resize(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) areaParent_[r] = static_cast<int32_t>(r);
  for (int z = 0; z < depth_; ++z)
    for (size_t r = rowStart[static_cast<size_t>(z)]; r < rowStart[static_cast<size_t>(z) + 1]; ++r) {
      const int32_t area = find(static_cast<int32_t>(r));
      auto* first = &region_[static_cast<size_t>(z) * static_cast<size_t>(width_)];
      std::fill(first + runs[r].x0, first + runs[r].x1 + 1, area);
    }
}

template <class Accept>
int NavGrid::NearestCell(const Vector2& at, const Vector2& toward, Accept accept) const {
  const int cx = std::clamp(static_cast<int>(std::floor(at.x)), 0, width_ - 1);
  const int cz = std::clamp(static_cast<int>(std::floor(at.y)), 0, depth_ - 1);
  int best = -1;
  float bestD2 = Infinity, bestToward = Infinity;
  auto consider = [&](int x, int z) {
    if (x < 0 || z < 0 || x >= width_ || z >= depth_) return;
    const int cell = Index(x, z);
    if (!accept(cell)) return;
    const float dx = std::max({static_cast<float>(x) - at.x, 0.0f, at.x - static_cast<float>(x + 1)});
    const float dz = std::max({static_cast<float>(z) - at.y, 0.0f, at.y - static_cast<float>(z + 1)});
    const float d2 = dx * dx + dz * dz;
    if (d2 > bestD2 + kTie) return;
    // Equally near cells (the faces of a square block round a goal at its
    // centre) go to the one nearest `toward`, then to the lowest index.
    const Vector2 c(static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f);
    const float t2 = glm::dot(c - toward, c - toward);
    if (d2 < bestD2 - kTie || t2 < bestToward || (t2 == bestToward && cell < best)) {
      best = cell;
      bestD2 = std::min(d2, bestD2);
      bestToward = t2;
    }
  };
  const int maxRing = std::max(width_, depth_);
  for (int r = 0; r <= maxRing; ++r) {
    // Every cell of ring r lies at least r - 1 cells from the point.
    if (best >= 0 && r >= 1 && static_cast<float>((r - 1) * (r - 1)) > bestD2) break;
    if (r == 0) {
      consider(cx, cz);
      continue;
    }
    for (int x = cx - r; x <= cx + r; ++x) {
      consider(x, cz - r);
      consider(x, cz + r);
    }
    for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
      consider(cx - r, z);
      consider(cx + r, z);
    }
  }
  return best;
}

Vector2 NavGrid::PointInCell(int cell, const Vector2& at) const {
  const float x = static_cast<float>(cell % width_), z = static_cast<float>(cell / width_);
  return Vector2(Clamp(at.x, x + kInside, x + 1.0f - kInside), Clamp(at.y, z + kInside, z + 1.0f - kInside));
}

bool NavGrid::NearestWalkable(const Vector3& point, Vector3& result) const {
  if (!Finite(point)) return false;
  if (IsWalkable(point)) {
    result = Vector3(point.x, height_, point.z);
    return true;
  }
  Vector2 at = ToGrid(point);
  at = glm::clamp(at, Vector2(0.0f), Vector2(static_cast<float>(width_), static_cast<float>(depth_)));
  const int cell = NearestCell(at, at, [this](int c) { return IsWalkable(c); });
  if (cell < 0) return false;
  result = ToWorld(PointInCell(cell, at));
  return true;
}

// ---- straight lines ----

bool NavGrid::StraightLine(const Vector3& a, const Vector3& b) const {
  if (!Finite(a) || !Finite(b) || !Contains(a) || !Contains(b)) return false;
  return StraightGrid(ToGrid(a), ToGrid(b));
}

bool NavGrid::StraightGrid(Vector2 a, Vector2 b) const {
  const Vector2 d = b - a;
  // The first cell is the one the line leaves its start through: a start on a
  // cell edge, heading back across it, lies in the cell behind that edge.
  auto first = [](float at, float direction) {
    const float cell = std::floor(at);
    return static_cast<int>(cell) - (at == cell && direction < 0.0f ? 1 : 0);
  };
  int cx = first(a.x, d.x), cz = first(a.y, d.y);
  if (!Walkable(cx, cz)) return false;
  const int stepX = d.x > 0 ? 1 : -1, stepZ = d.y > 0 ? 1 : -1;
  // The line's parameter t runs from 0 at a to 1 at b; tMax is where it next
  // crosses an edge across x (or z), tDelta how far apart those crossings are.
  float tMaxX = Infinity, tMaxZ = Infinity, tDeltaX = Infinity, tDeltaZ = Infinity;
  if (d.x != 0.0f) {
    tMaxX = (static_cast<float>(stepX > 0 ? cx + 1 : cx) - a.x) / d.x;
    tDeltaX = static_cast<float>(stepX) / d.x;
  }
  if (d.y != 0.0f) {
    tMaxZ = (static_cast<float>(stepZ > 0 ? cz + 1 : cz) - a.y) / d.y;
    tDeltaZ = static_cast<float>(stepZ) / d.y;
  }
  // An end that lies on an edge does not enter the cell beyond it; nor does
  // rounding ever let the walk go on for more cells than the grid holds.
  const float end = 1.0f - 1e-6f, tie = 1e-6f;
  for (int guard = width_ + depth_ + 4; guard > 0; --guard) {
    const float next = std::min(tMaxX, tMaxZ);
    if (next >= end) return true;
    if (std::fabs(tMaxX - tMaxZ) <= tie) {
      // Exactly through a corner: both cells beside it must be walkable too.
      if (!Walkable(cx + stepX, cz) || !Walkable(cx, cz + stepZ)) return false;
      cx += stepX;
      cz += stepZ;
      tMaxX += tDeltaX;
      tMaxZ += tDeltaZ;
    } else if (tMaxX < tMaxZ) {
      cx += stepX;
      tMaxX += tDeltaX;
    } else {
      cz += stepZ;
      tMaxZ += tDeltaZ;
    }
    if (!Walkable(cx, cz)) return false;
  }
  return false;
}

// ---- the search ----

NavGrid::SearchResult NavGrid::Search(int startCell, int goalCell, size_t limit) {
  const int pw = width_ + 2;
  if (costAndStep_.size() != open_.size()) costAndStep_.assign(open_.size(), kUnreached);
  seenList_.clear();
  const int start = Padded(startCell % width_, startCell / width_);
  const int gx = goalCell % width_ + 1, gz = goalCell / width_ + 1;
  const int goal = gz * pw + gx;
  // Whole-number costs, 10 straight and 14 diagonal, with the octile estimate
  // that matches them exactly, so the estimate never overshoots.
  auto estimate = [gx, gz](int x, int z) {
    const int dx = std::abs(x - gx), dz = std::abs(z - gz);
    return kStraightCost * (dx + dz) + (kDiagonalCost - 2 * kStraightCost) * std::min(dx, dz);
  };
  const int offset[8] = {1, -1, pw, -pw, pw + 1, 1 - pw, pw - 1, -pw - 1};
  // The open cells sit in buckets by f. The estimate being consistent, f
  // never falls as the search goes on, so the lowest bucket only moves up;
  // and a step raises f by at most two diagonal costs, so only the buckets
  // from the lowest to kRing - 1 above it are ever filled, and a ring of them
  // serves. Within a bucket the latest cell comes first, which keeps the
  // search running straight on across open ground instead of widening.
  static_assert(2 * kDiagonalCost < kRing, "a step must not reach round the ring");
  int lowest = estimate(start % pw, start / pw);
  size_t queued = 0;
  std::vector<int32_t>* ring = ring_.data();
  auto push = [ring, &queued](int f, int cell) {
    ring[f & (kRing - 1)].push_back(cell);
    ++queued;
  };
  costAndStep_[static_cast<size_t>(start)] = 0;
  seenList_.push_back(start);
  push(lowest, start);
  size_t expanded = 0;
  SearchResult result = SearchResult::Unreachable;
  const uint8_t* open = open_.data();
  uint32_t* costs = costAndStep_.data();
  while (queued > 0) {
    std::vector<int32_t>& bucket = ring[lowest & (kRing - 1)];
    if (bucket.empty()) {
      ++lowest;
      continue;
    }
    const int cell = bucket.back();
    bucket.pop_back();
    --queued;
    const uint32_t reached = costs[cell];
    if (reached >> 3 == kClosed >> 3) continue;  // reached again later at a higher cost
    costs[cell] = (reached & 7) | kClosed;
    ++expanded;
    if (cell == goal) {
      result = SearchResult::Found;
      break;
    }
    if (expanded >= limit) {
      result = SearchResult::GaveUp;
      break;
    }
    const int g0 = static_cast<int>(reached >> 3);
    const int cz = cell / pw, cx = cell - cz * pw;
    const bool side[4] = {open[cell + 1] != 0, open[cell - 1] != 0, open[cell + pw] != 0, open[cell - pw] != 0};
    for (int k = 0; k < 8; ++k) {
      const int next = cell + offset[k];
      if (k < 4 ? !side[k] : !open[next] || !side[kSideX[k]] || !side[kSideZ[k]]) continue;
      const int g = g0 + (k >= 4 ? kDiagonalCost : kStraightCost);
      const uint32_t before = costs[next];
      if (g >= static_cast<int>(before >> 3)) continue;
      if (before == kUnreached) seenList_.push_back(next);
      costs[next] = static_cast<uint32_t>(g) << 3 | static_cast<uint32_t>(k);
      push(g + estimate(cx + kStepX[k], cz + kStepZ[k]), next);
    }
  }
  // Leave the ring empty for the next search, keeping its room; the costs go
  // back to unreached below, once the path is read from them.
  for (std::vector<int32_t>& bucket : ring_) bucket.clear();
  lastExpanded_ = expanded;
  cells_.clear();
  if (result == SearchResult::Found) {
    for (int c = goal;; c -= offset[costs[c] & 7]) {
      cells_.push_back(Index(c % pw - 1, c / pw - 1));
      if (c == start) break;
    }
    std::reverse(cells_.begin(), cells_.end());
  }
  for (int c : seenList_) costs[c] = kUnreached;
  return result;
}

void NavGrid::Smooth(const Vector2& startPoint, const Vector2& endPoint, std::vector<Vector3>& corners) const {
  // The searched course runs through cell centres in straight runs between
  // bends. Pulled tight: from each corner, go straight to the farthest point of
  // the course that the line still reaches over walkable cells.
  const size_t n = cells_.size();
  std::vector<size_t> bends;  // indices into cells_: the first cell, every bend, the last
  bends.push_back(0);
  for (size_t i = 1; i + 1 < n; ++i)
    if (cells_[i] - cells_[i - 1] != cells_[i + 1] - cells_[i]) bends.push_back(i);
  if (n > 1) bends.push_back(n - 1);
  auto centre = [this](size_t i) {
    const int cell = cells_[i];
    return Vector2(static_cast<float>(cell % width_) + 0.5f, static_cast<float>(cell / width_) + 0.5f);
  };
  const size_t m = bends.size();
  // Point k: 0 the start, 1 to m the bends' centres, m + 1 the end.
  auto point = [&](size_t k) { return k == 0 ? startPoint : k > m ? endPoint : centre(bends[k - 1]); };

  corners.clear();
  corners.push_back(ToWorld(startPoint));
  Vector2 anchor = startPoint;  // always sees point k below
  for (size_t k = 1; k <= m; ++k) {
    if (StraightGrid(anchor, point(k + 1))) continue;
    // Point k + 1 is out of sight: the corner goes on the straight run from
    // point k toward it, as far along as the anchor still sees. Sight along a
    // run mostly ends once, so it is looked for by doubling steps, then halving.
    const size_t lo = bends[k - 1], hi = k < m ? bends[k] : lo + 1;
    auto seen = [&](size_t i) { return StraightGrid(anchor, centre(i)); };
    size_t best = lo, step = 1, probe = lo + 1;
    while (probe < hi && seen(probe)) {
      best = probe;
      step *= 2;
      probe = lo + step;
    }
    size_t blind = std::min(probe, hi);
    while (blind - best > 1) {
      const size_t mid = best + (blind - best) / 2;
      if (seen(mid))
        best = mid;
      else
        blind = mid;
    }
    anchor = centre(best);
    corners.push_back(ToWorld(anchor));
  }
  corners.push_back(ToWorld(endPoint));
}

NavPathStatus NavGrid::FindPath(const Vector3& from, const Vector3& to, NavPath& path) {
  path.Clear();
  lastExpanded_ = 0;
  if (!Finite(from) || !Finite(to) || !Contains(from)) return NavPathStatus::Invalid;
  if (region_.size() != block_.size()) RefreshRegions();

  const Vector2 fromGrid = ToGrid(from);
  int start = CellAt(from);
  Vector2 startPoint = fromGrid;
  if (!IsWalkable(start)) {
    start = NearestCell(fromGrid, ToGrid(to), [this](int c) { return IsWalkable(c); });
    if (start < 0) return NavPathStatus::Invalid;
    startPoint = PointInCell(start, fromGrid);
  }

  const bool onGrid = Contains(to);
  const Vector2 toGrid =
      glm::clamp(ToGrid(to), Vector2(0.0f), Vector2(static_cast<float>(width_), static_cast<float>(depth_)));
  NavPathStatus status = NavPathStatus::Complete;
  Vector2 endPoint = toGrid;
  // Within areas that may be stale, a search that goes on for long is likely
  // one into a part that was cut off: the areas are worked out then instead.
  const size_t staleLimit = std::max<size_t>(4096, block_.size() / 16);
  for (;;) {
    const int32_t area = Area(start);
    int goal = onGrid ? CellAt(to) : -1;
    status = NavPathStatus::Complete;
    endPoint = toGrid;
    if (goal < 0 || !IsWalkable(goal) || Area(goal) != area) {
      if (!exactAreas_) {
        RefreshRegions();
        continue;
      }
      goal = NearestCell(toGrid, startPoint, [this, area](int c) { return Area(c) == area; });
      endPoint = PointInCell(goal, toGrid);
      status = NavPathStatus::Partial;
    }
    const SearchResult found = Search(start, goal, exactAreas_ ? block_.size() + 1 : staleLimit);
    if (found == SearchResult::Found) break;
    if (exactAreas_) return NavPathStatus::Invalid;  // cannot happen within one area
    RefreshRegions();
  }
  Smooth(startPoint, endPoint, path.corners_);
  path.status_ = status;
  return status;
}

}  // namespace engine
