#pragma once
// The holes the night fog is drawn with. The picture has room for a fixed number
// of them; with more shown, those nearest the middle of the view are kept, so the
// holes on screen (the player's first) never drop out for ones far away.
//
// A hole is clear out to the inner part of its radius and fades smoothly into the
// fog over the outer band, so the fog's edge is never a step. The holes of a view
// are drawn on the CPU into a small picture of the ground the view covers (how
// much fog is left at each texel), which the fog's surface samples with bilinear
// filtering: one look-up a pixel whatever the count of holes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
class GameObject;
class FogMask;
}  // namespace engine

namespace dvapp {

struct FogHole {
  float x = 0, z = 0;  // the centre on the ground
  float radius = 0;
};

// The share of a hole's radius over which the fog fades in: clear within
// (1 - kHoleEdgeBand) of the radius, full fog at the radius and beyond.
inline constexpr float kHoleEdgeBand = 0.35f;

// How much of the fog a hole leaves at `distance` from its centre: 0 in its clear
// middle, 1 at its radius and beyond, rising smoothly (no step) between.
float FogLeftBy(float radius, float distance);

// The hole a shown mask cuts: its mask's radius times the larger of its object's
// scales on x and z and its reach beyond, at its object's place. False for a
// switched-off mask or one of no size.
bool HoleOf(const engine::GameObject& go, const engine::FogMask& mask, FogHole& hole);

// Keeps at most `limit` holes: the nearest to `centre` (on x and z), ties in the
// order given. With no more than `limit` the list stays as it is.
void KeepNearestHoles(std::vector<FogHole>& holes, const engine::Vector2& centre, size_t limit);

// Where the view's middle meets the ground (height 0); the eye's own spot for a
// camera that does not look down.
engine::Vector2 GroundCentreOfView(const engine::Vector3& eye, const engine::Vector3& forward);

// A rectangle of the ground: x from x0 over `width`, z from z0 over `depth`.
struct GroundRect {
  float x0 = 0, z0 = 0, width = 1, depth = 1;
};

// The ground a view sees, with everything between it and the eye: the box round
// the eye and the points where rays over the view meet the ground (or, for a ray
// that does not come down within `reach`, its point at `reach`), at most `reach`
// across on each side of the view's middle.
GroundRect ViewFootprint(const glm::mat4& viewProj, const engine::Vector3& eye, float reach = 150.0f);

// How much fog is left over a ground rectangle, kSize x kSize texels, row by row
// from z0 (a row runs along x), a byte each (255: full fog).
class FogHoleMap {
 public:
  static constexpr int kSize = 128;

  // Full fog everywhere, less what each hole takes: where holes overlap their
  // fogs multiply. Only the texels a hole covers are visited.
  void Draw(const std::vector<FogHole>& holes, const GroundRect& rect);

  const GroundRect& rect() const { return rect_; }
  const std::vector<uint8_t>& texels() const { return bytes_; }
  // The fog at a point as a bilinear look-up samples it (clamped at the edges), 0 to 1.
  float FogAt(float x, float z) const;

 private:
  GroundRect rect_;
  std::vector<float> fog_;
  std::vector<uint8_t> bytes_;
};

}  // namespace dvapp
