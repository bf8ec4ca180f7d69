#pragma once
// One rectangle of ground cut into square cells, each walkable or blocked, and
// the path search over it: A* over the eight neighbours (a diagonal step only
// where both cells beside it are walkable, so no corner of a blocked cell is
// cut), then the corners pulled straight wherever the line stays on walkable
// cells.
//
// A cell is blocked by the ground's own shape (fixed when the grid is built)
// or by carvings: a carving lists cells, and a cell stays blocked while at
// least one carving covers it, so overlapping obstacles free it only when the
// last of them goes.
//
// The grid is flat: it lies at one height and reads only x and z of a point.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/nav/NavPath.h"
#include "engine/physics/Shape.h"

namespace engine {

class NavGrid {
 public:
  // Covers x from min.x to max.x and z from min.y to max.y at the given height.
  // The cells start at the min corner; a side that is not a whole number of
  // cells is rounded up.
  NavGrid(const Vector2& min, const Vector2& max, float cellSize, float height);

  Vector2 min() const { return min_; }
  Vector2 max() const { return max_; }
  float cellSize() const { return cellSize_; }
  float height() const { return height_; }
  int width() const { return width_; }  // cells along x
  int depth() const { return depth_; }  // cells along z
  size_t cellCount() const { return block_.size(); }

  // Whether the point's x and z lie on the grid (its edges included).
  bool Contains(const Vector3& point) const;
  // The cell under a point on the grid, or -1.
  int CellAt(const Vector3& point) const;
  Vector3 CellCenter(int cell) const;
  bool IsWalkable(int cell) const { return block_[static_cast<size_t>(cell)] == 0; }
  // Off the grid counts as not walkable.
  bool IsWalkable(const Vector3& point) const;

  // ---- building ----
  void SetBlocked(int cell, bool blocked);
  // The cells whose column from yMin to yMax the shape enters (touching is not
  // entering), in index order.
  void CellsUnder(const detail::WorldShape& shape, float yMin, float yMax, std::vector<int>& cells) const;

  // ---- carving ----
  void Carve(const std::vector<int>& cells);
  void Uncarve(const std::vector<int>& cells);

  // Changes with every change of what is walkable.
  uint64_t version() const { return version_; }

  // ---- queries ----
  // The path from `from` to `to`, into `path`; returns its status. A start on
  // a blocked cell starts from the nearest walkable point; a goal that cannot
  // be reached (blocked, shut off, or off the grid) gives a partial path to the
  // nearest point that can. Off-grid starts and points that are not finite are
  // invalid.
  NavPathStatus FindPath(const Vector3& from, const Vector3& to, NavPath& path);
  // Whether a walker can go straight from a to b: every cell the line crosses
  // is walkable, and where it passes exactly through a cell corner, both cells
  // beside that corner are too.
  bool StraightLine(const Vector3& a, const Vector3& b) const;
  // The walkable point nearest to `point` (taken onto the grid first); false
  // when no cell is walkable.
  bool NearestWalkable(const Vector3& point, Vector3& result) const;

  // Cells the last search expanded; the benchmarks read it.
  size_t lastExpanded() const { return lastExpanded_; }

 private:
  // Cell coordinates of a point, in cells from the min corner.
  Vector2 ToGrid(const Vector3& point) const;
  Vector3 ToWorld(const Vector2& grid) const;
  int Index(int cx, int cz) const { return cz * width_ + cx; }
  bool Walkable(int cx, int cz) const { return open_[static_cast<size_t>(Padded(cx, cz))] != 0; }
  // Index into the bordered maps: one blocked cell more on every side, so a
  // neighbour test needs no bounds check. Takes -1 to width (or depth).
  int Padded(int cx, int cz) const { return (cz + 1) * (width_ + 2) + cx + 1; }
  // Keeps the bordered map and the areas in step with a cell turning walkable
  // or blocked.
  void Opened(int cell);
  void Closed(int cell);
  // The nearest cell to a grid point for which `accept` holds, or -1; of
  // equally near cells, the one nearest to `toward`.
  template <class Accept>
  int NearestCell(const Vector2& at, const Vector2& toward, Accept accept) const;
  // The point of a cell nearest to a grid point, kept just inside the cell so
  // that it maps back onto that cell.
  Vector2 PointInCell(int cell, const Vector2& at) const;
  bool StraightGrid(Vector2 a, Vector2 b) const;
  // Every area worked out afresh from the cells.
  void RefreshRegions();
  int32_t Area(int cell);
  // A search that gives up once it has expanded `limit` cells.
  enum class SearchResult { Found, Unreachable, GaveUp };
  SearchResult Search(int start, int goal, size_t limit);
  void Smooth(const Vector2& startPoint, const Vector2& endPoint, std::vector<Vector3>& corners) const;

  Vector2 min_, max_;
  float cellSize_ = 1.0f;
  float height_ = 0.0f;
  int width_ = 1, depth_ = 1;
  // 0: walkable. The top bit marks a fixed block; the rest counts carvings.
  std::vector<uint16_t> block_;
  // 1 where walkable, over the bordered cells (see Padded).
  std::vector<uint8_t> open_;
  uint64_t version_ = 1;

  // Connected walkable areas, so an unreachable goal is known before
  // searching. They are kept up to date cell by cell rather than worked out
  // afresh at every change: a cell that opens joins the areas beside it at
  // once (areas are joined through `areaParent_`), while a cell that closes
  // may split an area, which is only found out when it matters. Until then
  // `exactAreas_` is false and an area may hold cells that no longer reach
  // each other: cells in different areas still cannot reach each other, but
  // a search within one area may fail, and the nearest reachable cell to an
  // unreachable goal is only taken from exact areas.
  std::vector<int32_t> region_;  // -1 where blocked
  std::vector<int32_t> areaParent_;
  bool exactAreas_ = false;

  // Search scratch over the bordered cells, kept between searches. The search
  // runs at the speed its cells come from memory, so all it reads of a cell
  // besides whether it is walkable is one word: the cost that reached it with
  // the step that did in the low three bits, or a mark for not reached yet or
  // for expanded (see kUnreached and kClosed). The words of the cells reached
  // are put back from their list after the search.
  static constexpr int kRing = 64;  // buckets of open cells, by f modulo kRing
  std::array<std::vector<int32_t>, kRing> ring_;
  std::vector<uint32_t> costAndStep_;
  std::vector<int32_t> seenList_;
  std::vector<int32_t> cells_;  // the last search's cells, start first
  size_t lastExpanded_ = 0;
};

}  // namespace engine
