/*
 * Computes the bounds of world shapes and answers three questions about them: where a ray enters,
 * which point is nearest, and how two shapes overlap. Finish has to run once a shape's fields are
 * set, because the other functions read p0, p1 and bounds without deriving them; Translate then
 * keeps these in step. A sphere is treated as a capsule whose axis is a single point, so the round
 * shapes share their overlap code. Penetration picks a helper by the two kinds, and where a helper
 * takes the pair in one order only, it swaps the arguments and flips the normal.
 */
#include "engine/physics/Shape.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// Compared with squared lengths, where it stands for a segment of about 1e-6 units, and with
// single components of a ray's direction.
constexpr float kParallel = 1e-12f;
const Vector3 kUp{0.0f, 1.0f, 0.0f};

bool IsRound(ShapeKind kind) { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }

// The minimum of a convex function (or, negated, the maximum of a concave one)
// on [0, 1]. Golden-section steps shrink the interval to about 1e-9.
template <class F>
float GoldenMinimum(F f) {
  // Because kRatio squared equals 1 - kRatio, one of the two inner samples can be reused after
  // each cut, so a step calls f only once.
  constexpr float kRatio = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 40; ++i) {
    // A tie drops the right part; with a convex f a minimum still lies between lo and x2.
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = f(x2);
    }
  }
  // The ends are checked too: the best point often lies exactly on one.
  float best = (lo + hi) * 0.5f, fBest = f(best);
  // A tie goes to 0, while 1 must be strictly better: where f is flat along the whole interval the
  // answer is 0.
  if (const float f0 = f(0.0f); f0 <= fBest) {
    best = 0.0f;
    fBest = f0;
  }
  if (f(1.0f) < fBest) best = 1.0f;
  return best;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment without length would divide by zero below; a sphere's axis takes this way out.
  if (len2 <= kParallel) return a;
  return a + ab * Clamp01(glm::dot(p - a, ab) / len2);
}

// Closest points between segments p1-q1 and p2-q2.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
  // The points sought are p1 + d1 * s and p2 + d2 * t. s is solved for the endless lines and
  // clamped, t follows from s, and when t has to be clamped to an end, s is solved again for that
  // end.
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kParallel && e <= kParallel) {
    // both are points
  } else if (a <= kParallel) {
    t = Clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kParallel) {
      s = Clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments leave denom near zero, so s starts at 0 and the clamping of t corrects
      // it. For (0,0,0)-(4,0,0) and (3,1,0)-(5,1,0), s = 0 gives t = -1.5; t becomes 0 and s = 12
      // / 16 = 0.75, which pairs (3,0,0) with (3,1,0).
      s = denom > kParallel ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// d must have unit length, as the quadratic is solved without its leading factor. Only the nearer
// root counts, so a start inside the sphere gives a negative t and no hit. From (0,0,-5) along +z
// to a unit sphere at the origin: b = -5, cc = 24, disc = 1, t = 4.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  const Vector3 oc = o - c;
  const float b = glm::dot(oc, d);
  const float cc = glm::dot(oc, oc) - r * r;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

// Slab test against an axis-aligned box around the origin (local coordinates).
bool RayLocalBox(const Vector3& o, const Vector3& d, const Vector3& h, float& t, int& axis, float& side) {
  // tMin is the latest entry into the three slabs and tMax the earliest exit; the ray is in the
  // box only between them. With h = 1 on each axis, a ray from (-3, 0.5, 0) along +x enters at 2
  // and leaves at 4, giving t = 2, axis 0 and side -1.
  float tMin = -Infinity, tMax = Infinity;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray level with this pair of faces never crosses them: it either lies between them all
    // along or misses the box.
    if (std::fabs(d[i]) < kParallel) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tMin) {
      tMin = t1;
      axis = i;
      side = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  // A negative tMin means the ray starts inside the box or has the box behind it.
  if (axis < 0 || tMin < 0.0f) return false;
  t = tMin;
  return true;
}

Vector3 BoxLocal(const WorldShape& box, const Vector3& p) { return glm::inverse(box.rotation) * (p - box.center); }

// A sphere or capsule pushed out of a box.
bool RoundBox(const WorldShape& round, const WorldShape& box, Vector3& normal, float& depth) {
  // In the box's own frame the box is axis-aligned, so clamping finds its nearest point; the
  // normal is turned back to world space at the end.
  const Vector3 q0 = BoxLocal(box, round.p0), q1 = BoxLocal(box, round.p1);
  const Vector3 h = box.halfExtents;
  auto at = [&](float t) { return q0 + (q1 - q0) * t; };
  auto outside2 = [&](float t) {
    const Vector3 q = at(t);
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float e = std::max(std::fabs(q[i]) - h[i], 0.0f);
      sum += e * e;
    }
    return sum;
  };
  const bool point = glm::dot(q1 - q0, q1 - q0) <= kParallel;
  const float tNear = point ? 0.0f : GoldenMinimum(outside2);
  const Vector3 qNear = at(tNear);
  const Vector3 onBox = glm::clamp(qNear, -h, h);
  const Vector3 away = qNear - onBox;
  const float d2 = glm::dot(away, away);
  // The axis point lies outside the box, so the way out runs from the box's nearest point to it.
  // With h.x = 1 and a sphere of radius 0.5 at local (1.3, 0, 0), d = 0.3 and depth = 0.2.
  if (d2 > 1e-12f) {
    const float d = std::sqrt(d2);
    depth = round.radius - d;
    if (depth <= 0.0f) return false;
    normal = box.rotation * (away / d);
    return true;
  }
  // The axis reaches into the box: push out through the face nearest to its deepest point.
  auto inside = [&](float t) {
    const Vector3 q = at(t);
    return std::min({h.x - std::fabs(q.x), h.y - std::fabs(q.y), h.z - std::fabs(q.z)});
  };
  // The distance to the nearest face is concave along the axis, so its negative is what the
  // minimum search can handle.
  const float tDeep = point ? 0.0f : GoldenMinimum([&](float t) { return -inside(t); });
  const Vector3 q = at(tDeep);
  int axis = 0;
  float least = h.x - std::fabs(q.x);
  for (int i = 1; i < 3; ++i)
    if (const float m = h[i] - std::fabs(q[i]); m < least) {
      least = m;
      axis = i;
    }
  Vector3 local(0.0f);
  local[axis] = q[axis] < 0.0f ? -1.0f : 1.0f;
  normal = box.rotation * local;
  // The axis point first has to reach the face, then the radius has to clear it: 0.4 below the
  // face with radius 0.5 gives 0.9.
  depth = std::max(least, 0.0f) + round.radius;
  return depth > 0.0f;
}

// Separating axes of two oriented boxes; the axis of least overlap pushes a out of b.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
  // Two boxes are apart exactly when their projections part on one of these axes: the three face
  // directions of each and the cross products of their edges.
  const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  const Vector3 between = b.center - a.center;
  std::array<Vector3, 15> axes;
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = ra[i];
  for (int i = 0; i < 3; ++i) axes[count++] = rb[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const Vector3 c = glm::cross(ra[i], rb[j]);
      const float len = glm::length(c);
      // Nearly parallel edges give a cross product too short to normalise reliably, and the face
      // axes already cover that case.
      if (len > 1e-4f) axes[count++] = c / len;
    }
  float best = Infinity;
  for (int k = 0; k < count; ++k) {
    const Vector3& axis = axes[k];
    float reachA = 0.0f, reachB = 0.0f;
    for (int i = 0; i < 3; ++i) {
      reachA += a.halfExtents[i] * std::fabs(glm::dot(ra[i], axis));
      reachB += b.halfExtents[i] * std::fabs(glm::dot(rb[i], axis));
    }
    const float along = glm::dot(between, axis);
    // Two aligned boxes with half extents of 1 and centres 1.5 apart along x overlap there by 1 +
    // 1 - 1.5 = 0.5.
    const float overlap = reachA + reachB - std::fabs(along);
    if (overlap <= 0.0f) return false;
    // Face axes win ties over edge axes, so resting boxes are pushed straight out.
    if (overlap < best - (k < 6 ? 0.0f : 1e-4f)) {
      // between points from a to b, so the normal is turned against it to move a away.
      best = overlap;
      normal = along > 0.0f ? -axis : axis;
    }
  }
  depth = best;
  return true;
}

// Any shape but the ground pushed up out of a ground slab.
bool OnGround(const WorldShape& s, const WorldShape& ground, Vector3& normal, float& depth) {
  // The slab has no underside, so the way out is always up, however deep the shape has sunk. Its
  // rotation is not used.
  const float top = ground.center.y;
  const float x0 = ground.center.x - ground.halfExtents.x, x1 = ground.center.x + ground.halfExtents.x;
  const float z0 = ground.center.z - ground.halfExtents.z, z1 = ground.center.z + ground.halfExtents.z;
  float bottom = 0.0f;
  if (s.kind == ShapeKind::Box) {
    // A box is judged by its world bounds, both for its footprint and for its lowest point, so
    // these must be current.
    if (s.bounds.max.x <= x0 || s.bounds.min.x >= x1 || s.bounds.max.z <= z0 || s.bounds.min.z >= z1) return false;
    bottom = s.bounds.min.y;
  } else if (IsRound(s.kind)) {
    auto outsideRect2 = [&](const Vector3& p) {
      const float ex = std::max({x0 - p.x, p.x - x1, 0.0f});
      const float ez = std::max({z0 - p.z, p.z - z1, 0.0f});
      return ex * ex + ez * ez;
    };
    Vector3 low = s.p0;
    if (s.p1.y < s.p0.y - 1e-6f) {
      low = s.p1;
    } else if (std::fabs(s.p1.y - s.p0.y) <= 1e-6f && s.p1 != s.p0) {
      // A level axis: its point nearest to the slab's rectangle. (A sphere's axis is
      // one point: no search, since every resting drop asks this at every step.)
      low = s.p0 + (s.p1 - s.p0) * GoldenMinimum([&](float t) { return outsideRect2(s.p0 + (s.p1 - s.p0) * t); });
    }
    // Past the slab's edge only part of the ball hangs over it, and its lowest point there is
    // higher. With radius 0.5 and low 0.3 outside, bottom is low.y - sqrt(0.25 - 0.09) = low.y -
    // 0.4; right above the slab it is the full radius.
    const float e2 = outsideRect2(low);
    const float r2 = s.radius * s.radius;
    if (e2 >= r2) return false;
    bottom = low.y - std::sqrt(r2 - e2);
  } else {
    return false;
  }
  depth = top - bottom;
  if (depth <= 0.0f) return false;
  normal = kUp;
  return true;
}

}  // namespace

void WorldShape::Finish() {
  switch (kind) {
    case ShapeKind::Sphere:
      p0 = p1 = center;
      bounds = {center - Vector3(radius), center + Vector3(radius)};
      break;
    case ShapeKind::Capsule:
      // A capsule's centre is derived from its ends, the reverse of a sphere, so a caller sets p0
      // and p1 and not center.
      center = (p0 + p1) * 0.5f;
      bounds = {glm::min(p0, p1) - Vector3(radius), glm::max(p0, p1) + Vector3(radius)};
      break;
    case ShapeKind::Box: {
      const glm::mat3 r = glm::mat3_cast(rotation);
      // Each local axis adds its absolute share to the reach along x, y and z. A box with half
      // extents of 1 turned 45 degrees about y reaches about 1.414 along x and z, and 1 along y.
      Vector3 reach(0.0f);
      for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) reach[k] += std::fabs(r[axis][k]) * halfExtents[axis];
      bounds = {center - reach, center + reach};
      p0 = p1 = center;
      break;
    }
    case ShapeKind::Ground:
      // The slab reaches down without end; its bounds stop at the lowest real.
      bounds = {Vector3(center.x - halfExtents.x, std::numeric_limits<float>::lowest(), center.z - halfExtents.z),
                Vector3(center.x + halfExtents.x, center.y, center.z + halfExtents.z)};
      p0 = p1 = center;
      break;
  }
}

void WorldShape::Translate(const Vector3& delta) {
  center += delta;
  p0 += delta;
  p1 += delta;
  // For the ground, min.y is the lowest float, where a delta of ordinary size is lost in rounding,
  // so the slab stays bottomless.
  bounds.min += delta;
  bounds.max += delta;
}

// Both outputs are written only on a hit. A start exactly on the surface does not count as inside,
// so a ray going in from there hits at distance 0.
bool RayShape(const WorldShape& s, const Vector3& o, const Vector3& d, float maxDistance, float& distance,
              Vector3& normal) {
  float t = 0.0f;
  switch (s.kind) {
    case ShapeKind::Sphere: {
      const Vector3 oc = o - s.center;
      if (glm::dot(oc, oc) < s.radius * s.radius) return false;
      if (!RaySphere(o, d, s.center, s.radius, t) || t > maxDistance) return false;
      normal = Normalized(o + d * t - s.center);
      break;
    }
    case ShapeKind::Capsule: {
      const Vector3 toAxis = o - ClosestOnSegment(s.p0, s.p1, o);
      // Without this test, a ray starting between the ends inside the capsule could hit the sphere
      // at one end from within.
      if (glm::dot(toAxis, toAxis) < s.radius * s.radius) return false;
      float best = Infinity, candidate = 0.0f;
      if (RaySphere(o, d, s.p0, s.radius, candidate)) best = std::min(best, candidate);
      if (RaySphere(o, d, s.p1, s.radius, candidate)) best = std::min(best, candidate);
      // The side of the cylinder between the two ends.
      const Vector3 ba = s.p1 - s.p0, oa = o - s.p0;
      const float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
      const float a = baba - bard * bard;
      // When the ray runs along the axis, a nears zero and the side cannot be entered, which
      // leaves the two end spheres.
      if (baba > kParallel && a > 1e-9f * baba) {
        const float b = baba * glm::dot(d, oa) - baoa * bard;
        const float c = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
        const float h = b * b - a * c;
        if (h >= 0.0f) {
          const float side = (-b - std::sqrt(h)) / a;
          // This is the hit's place along the axis times the axis length, so 0 to baba spans the
          // side from p0 to p1; beyond that the end spheres decide.
          const float along = baoa + side * bard;
          if (side >= 0.0f && along > 0.0f && along < baba) best = std::min(best, side);
        }
      }
      // With an infinite maxDistance a miss would pass the second test, so Infinity is ruled out
      // first.
      if (best == Infinity || !(best <= maxDistance)) return false;
      t = best;
      const Vector3 hit = o + d * t;
      normal = Normalized(hit - ClosestOnSegment(s.p0, s.p1, hit));
      break;
    }
    case ShapeKind::Box: {
      const Quaternion inv = glm::inverse(s.rotation);
      // Rotation keeps lengths, so a distance found in the box's frame holds in the world too.
      const Vector3 lo = inv * (o - s.center), ld = inv * d;
      const Vector3& h = s.halfExtents;
      if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return false;
      int axis = 0;
      float side = 1.0f;
      if (!RayLocalBox(lo, ld, h, t, axis, side) || t > maxDistance) return false;
      Vector3 local(0.0f);
      local[axis] = side;
      normal = s.rotation * local;
      break;
    }
    case ShapeKind::Ground: {
      const float top = s.center.y;
      const Vector3 lo = o - s.center;
      const Vector3& h = s.halfExtents;
      if (std::fabs(lo.x) < h.x && std::fabs(lo.z) < h.z && lo.y < 0.0f) return false;
      // The sides along x and z work as in RayLocalBox, but the vertical range is open below.
      float tMin = -Infinity, tMax = Infinity;
      Vector3 n(0.0f);
      for (int i : {0, 2}) {
        if (std::fabs(d[i]) < kParallel) {
          if (std::fabs(lo[i]) > h[i]) return false;
          continue;
        }
        float t1 = (-h[i] - lo[i]) / d[i], t2 = (h[i] - lo[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) {
          tMin = t1;
          n = Vector3(0.0f);
          n[i] = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        tMax = std::min(tMax, t2);
      }
      // Vertically the slab is everything at or below its top.
      if (std::fabs(d.y) < kParallel) {
        if (o.y > top) return false;
      } else {
        const float tTop = (top - o.y) / d.y;
        // A falling ray enters through the top, a rising one leaves there. Straight down from 5
        // above the middle of the slab, tTop = 5 becomes tMin and the normal is up.
        if (d.y < 0.0f) {
          if (tTop > tMin) {
            tMin = tTop;
            n = kUp;
          }
        } else {
          tMax = std::min(tMax, tTop);
        }
      }
      // A ray that gets down to the top only after passing the far side has tMin > tMax and
      // misses.
      if (tMin > tMax || tMin < 0.0f || tMin > maxDistance || tMin == -Infinity) return false;
      t = tMin;
      normal = n;
      break;
    }
  }
  distance = t;
  return true;
}

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
  switch (s.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      const Vector3 axis = ClosestOnSegment(s.p0, s.p1, p);
      const Vector3 away = p - axis;
      const float d = glm::length(away);
      // Returning p first also keeps a point on the axis, where d is 0, away from the division.
      return d <= s.radius ? p : axis + away / d * s.radius;
    }
    case ShapeKind::Box: {
      const Vector3 local = glm::clamp(BoxLocal(s, p), -s.halfExtents, s.halfExtents);
      return s.center + s.rotation * local;
    }
    case ShapeKind::Ground:
      // y has an upper limit only, since the slab goes down without end.
      return Vector3(Clamp(p.x, s.center.x - s.halfExtents.x, s.center.x + s.halfExtents.x), std::min(p.y, s.center.y),
                     Clamp(p.z, s.center.z - s.halfExtents.z, s.center.z + s.halfExtents.z));
  }
  return p;
}

float DistanceTo(const WorldShape& s, const Vector3& p) { return glm::distance(p, ClosestPoint(s, p)); }

// The normal and depth mean something only when the result is true; a helper may have written
// depth before finding no overlap.
bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
  if (a.kind == ShapeKind::Ground && b.kind == ShapeKind::Ground) return false;
  if (b.kind == ShapeKind::Ground) return OnGround(a, b, normal, depth);
  if (a.kind == ShapeKind::Ground) {
    // OnGround answers for b leaving the ground, while the caller wants the direction for a, hence
    // the flip.
    if (!OnGround(b, a, normal, depth)) return false;
    normal = -normal;
    return true;
  }
  if (IsRound(a.kind) && IsRound(b.kind)) {
    Vector3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    const float d = glm::distance(ca, cb);
    // Round shapes overlap when their axes are closer than the two radii together: radii 0.5 and 1
    // with axes 1.2 apart give a depth of 0.3.
    depth = a.radius + b.radius - d;
    if (depth <= 0.0f) return false;
    // Axes that meet give no direction to push along, so up is taken.
    normal = d > 1e-6f ? (ca - cb) / d : kUp;
    return true;
  }
  if (IsRound(a.kind)) return RoundBox(a, b, normal, depth);
  if (IsRound(b.kind)) {
    if (!RoundBox(b, a, normal, depth)) return false;
    normal = -normal;
    return true;
  }
  return BoxBox(a, b, normal, depth);
}

}  // namespace engine::detail
