#pragma once
// The geometry behind the colliders: each collider is turned into one world
// shape (a sphere, an oriented box, a capsule or a ground slab) whenever its
// object moves, and every query, trigger test and push-out works on these.
#include "engine/math/Mathf.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

namespace detail {

enum class ShapeKind { Sphere, Box, Capsule, Ground };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  // Sphere and box centre; for the ground, the centre of its top face.
  Vector3 center{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box only
  Vector3 halfExtents{0.0f};                    // box; the ground uses x and z
  float radius = 0.0f;                          // sphere and capsule
  Vector3 p0{0.0f}, p1{0.0f};                   // the capsule's axis; both the centre for a sphere
  Bounds bounds;

  // Recomputes `bounds` (and a sphere's axis) from the fields above.
  void Finish();
  // The same shape moved by `delta`.
  void Translate(const Vector3& delta);
};

// The first point where a ray (unit direction) enters the shape within
// maxDistance. A ray that starts inside the shape does not hit it.
bool RayShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
              float& distance, Vector3& normal);

// The point of the shape nearest to p (p itself when inside), and its distance.
Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p);
float DistanceTo(const WorldShape& shape, const Vector3& p);

// Whether a and b overlap by more than touching; when they do, `normal` is the
// direction in which a leaves b soonest and `depth` how far it has to go.
bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth);

}  // namespace detail
}  // namespace engine
