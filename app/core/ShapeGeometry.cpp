/*
 * Builds the vertices and triangle indices of the engine's simple shapes at a chosen level of
 * detail. MakeShape sets the step counts in a Builder and lets the box, ring and disc helpers
 * append to it, or adds a flat shape's corners itself. The helpers need not care about winding,
 * because FaceOutward settles it at the end from the vertex normals, which therefore have to point
 * outward.
 */
#include "app/core/ShapeGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace dvapp {
namespace {
// Round the vertical axis: the fine form in steps of 18 degrees, the lesser ones in
// their stacks' steps of 30 and 45.
constexpr int kSlices = 20, kCoarseSlices = 12, kTinySlices = 8;
constexpr float kPi = std::numbers::pi_v<float>;

// Collects one shape. Indices refer to vertices by the order they were added, so vertices may only
// be appended.
struct Builder {
  ShapeGeometry g;
  int stacks = kFineStacks;
  int slices = kSlices;
  // Scales the normal to length 1, so callers can pass just a direction; a zero normal stays zero.
  // Six floats make a vertex, so the new one's index is size / 6 - 1.
  uint32_t Vertex(float x, float y, float z, float nx, float ny, float nz) {
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len > 0) nx /= len, ny /= len, nz /= len;
    g.vertices.insert(g.vertices.end(), {x, y, z, nx, ny, nz});
    return static_cast<uint32_t>(g.vertices.size() / 6 - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { g.indices.insert(g.indices.end(), {a, b, c}); }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
};

// Faces share no vertices, since each corner needs a different normal per face: 24 vertices and 36
// indices in all.
void Box(Builder& b) {
  // Each face: its normal and two axes across it.
  const float faces[6][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
                             {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},   {0, 0, -1, 0, 1, 0, 1, 0, 0}};
  for (const auto& f : faces) {
    uint32_t v[4];
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      // A corner is half the normal plus half a step along both axes: the first face's first
      // corner is (0.5, -0.5, -0.5).
      const float u = corners[i][0] * 0.5f, w = corners[i][1] * 0.5f;
      v[i] = b.Vertex(f[0] * 0.5f + f[3] * u + f[6] * w, f[1] * 0.5f + f[4] * u + f[7] * w,
                      f[2] * 0.5f + f[5] * u + f[8] * w, f[0], f[1], f[2]);
    }
    b.Quad(v[0], v[1], v[2], v[3]);
  }
}

// A surface of revolution around y: rings from the bottom up, each a radius and a
// height, with the normal's radial and vertical parts.
struct Ring {
  // The two normal parts need not have unit length, as Vertex scales them.
  float radius, y, normalRadial, normalY;
};
// Joins each ring to the one before it with a band of quads, so rings must come in order along the
// axis. A ring of radius 0 still gets a vertex per step, which lets a cone's tip keep a separate
// normal for each direction.
void Revolve(Builder& b, const std::vector<Ring>& rings) {
  std::vector<uint32_t> previous;
  for (const Ring& r : rings) {
    std::vector<uint32_t> current;
    // Runs one past the last slice, repeating the first position, so that s + 1 below stays inside
    // the ring: 20 slices give 21 vertices.
    for (int s = 0; s <= b.slices; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(b.slices);
      const float c = std::cos(a), si = std::sin(a);
      current.push_back(b.Vertex(r.radius * c, r.y, r.radius * si, r.normalRadial * c, r.normalY, r.normalRadial * si));
    }
    if (!previous.empty())
      for (int s = 0; s < b.slices; ++s)
        b.Quad(previous[static_cast<size_t>(s)], previous[static_cast<size_t>(s + 1)],
               current[static_cast<size_t>(s + 1)], current[static_cast<size_t>(s)]);
    previous = std::move(current);
  }
}

// A fan round a centre vertex. It has its own rim vertices because the side's normals there point
// elsewhere, which keeps the edge sharp.
void Disc(Builder& b, float y, float normalY) {
  const uint32_t centre = b.Vertex(0, y, 0, 0, normalY, 0);
  uint32_t last = 0;
  for (int s = 0; s <= b.slices; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(b.slices);
    const uint32_t v = b.Vertex(0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, normalY, 0);
    if (s > 0) b.Triangle(centre, last, v);
    last = v;
  }
}

// Half a sphere's rings, squashed to `height` in y, from `baseY` upward or downward.
void Cap(std::vector<Ring>& rings, int stacks, float baseY, float height, bool up) {
  // Both directions list rings from the bottom up, as Revolve expects: the downward cap starts at
  // its pole and the upward one at its widest ring. The stack count should be even, or the halving
  // drops one.
  const int half = stacks / 2;
  for (int i = 0; i <= half; ++i) {
    const float t = static_cast<float>(up ? i : half - i) / static_cast<float>(half);
    const float a = t * kPi * 0.5f;
    const float sign = up ? 1.0f : -1.0f;
    rings.push_back({0.5f * std::cos(a), baseY + sign * height * std::sin(a), std::cos(a), sign * std::sin(a)});
  }
}

// The faces were built in whichever turn their loops ran; each is turned to face its normals.
void FaceOutward(ShapeGeometry& g) {
  auto at = [&](uint32_t i, int offset) {
    const float* v = &g.vertices[static_cast<size_t>(i) * 6 + static_cast<size_t>(offset)];
    return engine::Vector3(v[0], v[1], v[2]);
  };
  for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
    const uint32_t a = g.indices[t], b = g.indices[t + 1], c = g.indices[t + 2];
    // The cross product points to the side from which the triangle winds counter-clockwise. If it
    // opposes the summed normals, swapping two corners reverses it: the standing quad is built
    // facing +z with normals along -z, so both its triangles are swapped.
    const engine::Vector3 facing = glm::cross(at(b, 0) - at(a, 0), at(c, 0) - at(a, 0));
    if (glm::dot(facing, at(a, 3) + at(b, 3) + at(c, 3)) < 0) std::swap(g.indices[t + 1], g.indices[t + 2]);
  }
}

}  // namespace

bool HasCoarseForm(engine::PrimitiveShape shape) {
  return shape == engine::PrimitiveShape::Sphere || shape == engine::PrimitiveShape::Capsule ||
         shape == engine::PrimitiveShape::Cylinder || shape == engine::PrimitiveShape::Cone;
}

bool IsClosed(engine::PrimitiveShape shape) {
  return shape != engine::PrimitiveShape::Plane && shape != engine::PrimitiveShape::Quad;
}

// The lesser step counts apply only to shapes with a coarse form. Of those, the cylinder and cone
// use just the slices.
ShapeGeometry MakeShape(engine::PrimitiveShape shape, Detail detail) {
  Builder b;
  if (detail == Detail::Coarse && HasCoarseForm(shape)) {
    b.stacks = kCoarseStacks;
    b.slices = kCoarseSlices;
  } else if (detail == Detail::Tiny && HasCoarseForm(shape)) {
    b.stacks = kTinyStacks;
    b.slices = kTinySlices;
  }
  using engine::PrimitiveShape;
  switch (shape) {
    case PrimitiveShape::Box: Box(b); break;
    case PrimitiveShape::Sphere: {
      std::vector<Ring> rings;
      for (int i = 0; i <= b.stacks; ++i) {
        // From the bottom pole at -90 degrees to the top at 90: 12 stacks give 13 rings, 15
        // degrees apart, with ring 6 on the equator.
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(b.stacks);
        rings.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
      }
      Revolve(b, rings);
      break;
    }
    case PrimitiveShape::Capsule: {
      // Caps a quarter of the height each, so a capsule twice as tall as wide has round ends.
      std::vector<Ring> rings;
      Cap(rings, b.stacks, -0.25f, 0.25f, false);
      Cap(rings, b.stacks, 0.25f, 0.25f, true);
      // No rings are needed for the straight wall: Revolve spans it between the caps' widest
      // rings, from -0.25 to 0.25.
      Revolve(b, rings);
      break;
    }
    case PrimitiveShape::Cylinder:
      Revolve(b, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
      Disc(b, 0.5f, 1);
      Disc(b, -0.5f, -1);
      break;
    case PrimitiveShape::Cone:
      // The side's normal leans up by the slope: radius 0.5 over height 1.
      Revolve(b, {{0.5f, -0.5f, 1, 0.5f}, {0.0f, 0.5f, 1, 0.5f}});
      Disc(b, -0.5f, -1);
      break;
    case PrimitiveShape::Plane: {
      const uint32_t a = b.Vertex(-0.5f, 0, -0.5f, 0, 1, 0), c = b.Vertex(0.5f, 0, -0.5f, 0, 1, 0),
                     d = b.Vertex(0.5f, 0, 0.5f, 0, 1, 0), e = b.Vertex(-0.5f, 0, 0.5f, 0, 1, 0);
      b.Quad(a, e, d, c);
      break;
    }
    case PrimitiveShape::Quad: {
      const uint32_t a = b.Vertex(-0.5f, -0.5f, 0, 0, 0, -1), c = b.Vertex(0.5f, -0.5f, 0, 0, 0, -1),
                     d = b.Vertex(0.5f, 0.5f, 0, 0, 0, -1), e = b.Vertex(-0.5f, 0.5f, 0, 0, 0, -1);
      b.Quad(a, c, d, e);
      break;
    }
  }
  FaceOutward(b.g);
  // A member is not moved implicitly on return, so without the move both vectors would be copied.
  return std::move(b.g);
}

}  // namespace dvapp
