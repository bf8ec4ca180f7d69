/*
 * Works out the night fog over the ground a view sees. HoleOf turns a mask into a circle on the
 * ground, KeepNearestHoles limits their number round a point such as GroundCentreOfView gives, and
 * ViewFootprint finds the rectangle to cover. FogHoleMap::Draw then paints the circles into a grid
 * over that rectangle, with FogLeftBy shaping their edges. It stores the rectangle with the
 * texels, so FogAt answers for the latest Draw.
 */
#include "app/core/FogHoles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"

namespace dvapp {

float FogLeftBy(float radius, float distance) {
  const float inner = radius * (1.0f - kHoleEdgeBand);
  if (distance <= inner) return 0.0f;
  if (distance >= radius) return 1.0f;
  const float t = (distance - inner) / (radius - inner);
  // The curve is level at both ends, so no crease shows. For radius 10 the clear part ends at 6.5;
  // at 8.25, halfway through the band, half the fog is left.
  return t * t * (3.0f - 2.0f * t);
}

bool HoleOf(const engine::GameObject& go, const engine::FogMask& mask, FogHole& hole) {
  const engine::Transform& t = go.transform();
  const engine::Vector3 scale = t.lossyScale();
  // The reach is added after scaling: radius 2, scale 3 and reach 1 give 7.
  const float radius = mask.radius * std::max(std::abs(scale.x), std::abs(scale.z)) + mask.reach;
  // Written as a negation so that a NaN radius is refused too. `hole` is left untouched on false.
  if (!mask.enabled || !(radius > 0)) return false;
  hole = {t.position().x, t.position().z, radius};
  return true;
}

void KeepNearestHoles(std::vector<FogHole>& holes, const engine::Vector2& centre, size_t limit) {
  if (holes.size() <= limit) return;
  // Squared distances sort the same without a root. The y of `centre` holds the ground's z.
  auto distance = [&](const FogHole& h) {
    const float dx = h.x - centre.x, dz = h.z - centre.y;
    return dx * dx + dz * dz;
  };
  std::stable_sort(holes.begin(), holes.end(),
                   [&](const FogHole& a, const FogHole& b) { return distance(a) < distance(b); });
  holes.resize(limit);
}

engine::Vector2 GroundCentreOfView(const engine::Vector3& eye, const engine::Vector3& forward) {
  // A level or rising view would divide by nearly zero or meet the ground behind the eye.
  if (forward.y >= -1e-4f) return {eye.x, eye.z};
  const float t = -eye.y / forward.y;
  return {eye.x + forward.x * t, eye.z + forward.z * t};
}

GroundRect ViewFootprint(const glm::mat4& viewProj, const engine::Vector3& eye, float reach) {
  const glm::mat4 inverse = glm::inverse(viewProj);
  auto unproject = [&](float x, float y, float z) {
    const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
    return engine::Vector3(p) / p.w;
  };
  // The box starts at the eye, so it holds the eye's spot even if the rays all land far ahead.
  float minX = eye.x, maxX = eye.x, minZ = eye.z, maxZ = eye.z;
  auto take = [&](const engine::Vector3& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  };
  // Rays over the whole screen, not its corners alone: where the reach cuts a ray
  // short, one from the middle may come down farther out than any corner's.
  constexpr int kRays = 9;
  float sumX = 0, sumZ = 0;
  for (int row = 0; row < kRays; ++row)
    for (int column = 0; column < kRays; ++column) {
      const float x = -1.0f + 2.0f * static_cast<float>(column) / (kRays - 1);
      const float y = -1.0f + 2.0f * static_cast<float>(row) / (kRays - 1);
      // Clip depth runs from -1 at the near plane to 1 at the far one, so the ray spans exactly
      // the visible depth.
      const engine::Vector3 from = unproject(x, y, -1.0f);
      engine::Vector3 along = unproject(x, y, 1.0f) - from;
      const float length = glm::length(along);
      if (!(length > 1e-6f)) continue;
      along /= length;
      float t = std::min(length, reach);
      // Down to the ground when the ray comes down to it within its reach.
      if (along.y < -1e-6f && from.y > 0) t = std::min(t, -from.y / along.y);
      const engine::Vector3 end = from + along * t;
      take(from);
      take(end);
      sumX += end.x;
      sumZ += end.z;
    }
  // No wider than the reach either side of the middle of what the rays see.
  const float midX = sumX / (kRays * kRays), midZ = sumZ / (kRays * kRays);
  // Limits how coarse the texels get: with a reach of 150 the box is at most 300 across before the
  // margin, about 2.3 units a texel.
  minX = std::max(minX, midX - reach);
  maxX = std::min(maxX, midX + reach);
  minZ = std::max(minZ, midZ - reach);
  maxZ = std::min(maxZ, midZ + reach);
  // A margin of a few texels, so no seen point samples the edge.
  const float marginX = (maxX - minX) * 4.0f / FogHoleMap::kSize + 0.1f;
  // The constant 0.1 keeps the sides above zero even for a box without extent; Draw and FogAt
  // divide by them.
  const float marginZ = (maxZ - minZ) * 4.0f / FogHoleMap::kSize + 0.1f;
  return {minX - marginX, minZ - marginZ, maxX - minX + 2 * marginX, maxZ - minZ + 2 * marginZ};
}

void FogHoleMap::Draw(const std::vector<FogHole>& holes, const GroundRect& rect) {
  constexpr int n = kSize;
  rect_ = rect;
  fog_.assign(static_cast<size_t>(n) * n, 1.0f);
  const float cellX = rect.width / n, cellZ = rect.depth / n;
  for (const FogHole& h : holes) {
    const float r = h.radius, inner = r * (1.0f - kHoleEdgeBand);
    // The rows the hole reaches; texel j's centre is at z0 + (j + 0.5) cellZ.
    const int j0 = std::max(0, static_cast<int>(std::ceil((h.z - r - rect.z0) / cellZ - 0.5f)));
    // With cells of 1 from z0 = 0, a hole at z 5 of radius 2 covers rows 3 to 6, whose centres are
    // 3.5 to 6.5. A hole off the map gives an empty range.
    const int j1 = std::min(n - 1, static_cast<int>(std::floor((h.z + r - rect.z0) / cellZ - 0.5f)));
    for (int j = j0; j <= j1; ++j) {
      const float dz = rect.z0 + (static_cast<float>(j) + 0.5f) * cellZ - h.z;
      // Half the circle's width at this row; the max keeps rounding at the rim from giving the
      // root of a negative number.
      const float halfChord = std::sqrt(std::max(0.0f, r * r - dz * dz));
      const int i0 = std::max(0, static_cast<int>(std::ceil((h.x - halfChord - rect.x0) / cellX - 0.5f)));
      const int i1 = std::min(n - 1, static_cast<int>(std::floor((h.x + halfChord - rect.x0) / cellX - 0.5f)));
      float* row = fog_.data() + static_cast<size_t>(j) * n;
      for (int i = i0; i <= i1; ++i) {
        // Clear ground stays clear whatever is multiplied in, so the root is saved.
        if (row[i] == 0.0f) continue;
        const float dx = rect.x0 + (static_cast<float>(i) + 0.5f) * cellX - h.x;
        const float d2 = dx * dx + dz * dz;
        // Two holes that each leave half the fog leave a quarter together.
        row[i] = d2 <= inner * inner ? 0.0f : row[i] * FogLeftBy(r, std::sqrt(d2));
      }
    }
  }
  bytes_.resize(fog_.size());
  // FogAt reads these rounded bytes, not the floats, so it agrees with the picture that is
  // sampled.
  for (size_t k = 0; k < fog_.size(); ++k) bytes_[k] = static_cast<uint8_t>(std::lround(fog_[k] * 255.0f));
}

float FogHoleMap::FogAt(float x, float z) const {
  constexpr int n = kSize;
  // Before the first Draw there is full fog.
  if (bytes_.empty()) return 1.0f;
  // As a bilinear look-up with clamping at the edges: between the four nearest texel centres.
  const float u = (x - rect_.x0) / rect_.width * n - 0.5f, v = (z - rect_.z0) / rect_.depth * n - 0.5f;
  // Floor, not a cast: left of the first centre u may be -0.3, which must give cell -1 and a share
  // of 0.7. `at` then clamps the cell to the edge.
  const float fu = std::floor(u), fv = std::floor(v);
  const float a = u - fu, b = v - fv;
  auto at = [&](int i, int j) {
    i = std::clamp(i, 0, n - 1);
    j = std::clamp(j, 0, n - 1);
    return static_cast<float>(bytes_[static_cast<size_t>(j) * n + static_cast<size_t>(i)]) / 255.0f;
  };
  const int i = static_cast<int>(fu), j = static_cast<int>(fv);
  const float low = at(i, j) * (1 - a) + at(i + 1, j) * a;
  const float high = at(i, j + 1) * (1 - a) + at(i + 1, j + 1) * a;
  return low * (1 - b) + high * b;
}

}  // namespace dvapp
