/*
 * Computes the visible part of a filled image as a polygon in the unit square. Straight fills are
 * plain rectangles, while the radial methods reduce to a centre, a start angle and a signed sweep,
 * which Sector turns into a fan with the help of EdgePoint.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 EdgePoint(Vector2 c, float degrees) {
  const Vector2 d(std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad));
  auto exit = [](float from, float dir) {
    if (dir > 1e-6f) return (1.0f - from) / dir;
    if (dir < -1e-6f) return -from / dir;
    return Infinity;
  };
  // The nearer side ends the ray. From (0.5, 0.5) at 0 degrees, x gives 0.5 and y gives Infinity,
  // so the point is (1, 0.5).
  const float t = std::min(exit(c.x, d.x), exit(c.y, d.y));
  const Vector2 p = c + d * t;
  return Vector2(Clamp01(p.x), Clamp01(p.y));
}

// The sector of the unit square seen from `c`, from `start` through `sweep` degrees
// (negative: clockwise), as a fan around `c`.
std::vector<Vector2> Sector(Vector2 c, float start, float sweep) {
  std::vector<Vector2> polygon{c, EdgePoint(c, start)};
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
    const Vector2 v = corner - c;
    // A corner that coincides with the centre has no direction, and the fan already starts there.
    if (glm::dot(v, v) < 1e-12f) continue;
    const float angle = std::atan2(v.y, v.x) * Rad2Deg;
    // Degrees travelled from the start in the direction of the sweep, so sorting by it gives the
    // outline order for both directions.
    const float along = Repeat(sweep >= 0 ? angle - start : start - angle, 360.0f);
    // Corners at the very start or end are left out, since the two edge points already cover them.
    if (along > 1e-3f && along < std::fabs(sweep) - 1e-3f) corners.emplace_back(along, corner);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [along, corner] : corners) polygon.push_back(corner);
  polygon.push_back(EdgePoint(c, start + sweep));
  return polygon;
}

// An origin outside its enumeration takes the nearest valid value: 3 on a horizontal fill counts
// as 1.
int OriginIndex(int origin, int count) { return std::clamp(origin, 0, count - 1); }
}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

std::vector<Vector2> Image::FillPolygon() const {
  const std::vector<Vector2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (type != Type::Filled) return whole;
  const float f = fillAmount_;
  if (f <= 0) return {};
  const float turn = fillClockwise ? -1.0f : 1.0f;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (OriginIndex(fillOrigin, 2) == 0) return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
      return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
    case FillMethod::Vertical:
      if (OriginIndex(fillOrigin, 2) == 0) return {{0, 0}, {1, 0}, {1, f}, {0, f}};
      return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
    case FillMethod::Radial90: {
      // Corner, and the direction that halves the quarter seen from it.
      static const std::pair<Vector2, float> kCorner[] = {
          {{0, 0}, 45.0f}, {{0, 1}, -45.0f}, {{1, 1}, -135.0f}, {{1, 0}, 135.0f}};
      const auto& [c, middle] = kCorner[OriginIndex(fillOrigin, 4)];
      // Starts on one side of the quarter and sweeps across it. Clockwise from the lower-left at
      // 0.5, the start is 45 + 45 = 90 degrees and the sweep -45, giving the triangle (0, 0), (0,
      // 1), (1, 1).
      return Sector(c, middle - turn * 45.0f, turn * 90.0f * f);
    }
    case FillMethod::Radial180: {
      // Middle of an edge, and the direction into the square from it.
      static const std::pair<Vector2, float> kEdge[] = {
          {{0.5f, 0}, 90.0f}, {{0, 0.5f}, 0.0f}, {{0.5f, 1}, -90.0f}, {{1, 0.5f}, 180.0f}};
      const auto& [c, inward] = kEdge[OriginIndex(fillOrigin, 4)];
      return Sector(c, inward - turn * 90.0f, turn * 180.0f * f);
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};
      return Sector(Vector2(0.5f, 0.5f), kStart[OriginIndex(fillOrigin, 4)], turn * 360.0f * f);
    }
  }
  return whole;
}

}  // namespace engine
