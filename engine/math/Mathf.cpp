#include "engine/math/Mathf.h"

namespace engine {

namespace {

const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kForward(0.0f, 0.0f, 1.0f);

// Wraps degrees into [0, 360). The last check catches a tiny negative angle
// that rounds up to 360 when 360 is added.
float Wrap360(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  if (result >= 360.0f) result = 0.0f;
  return result + 0.0f;  // turns -0 into +0
}

}  // namespace

float Angle(const Vector3& from, const Vector3& to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * Rad2Deg;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = Normalized(axis);
  if (unit == Vector3(0.0f)) return QuaternionIdentity();
  return glm::angleAxis(degrees * Deg2Rad, unit);
}

// The quaternion's numbers are the same in a left- and a right-handed world;
// only the picture differs. Built from turns about the axes, the stated
// directions (y: +Z to +X, x: +Z to -Y, z: +X to +Y) follow from the
// right-hand rule GLM uses.
Quaternion EulerDegrees(const Vector3& euler) {
  const Quaternion qx = glm::angleAxis(euler.x * Deg2Rad, kRight);
  const Quaternion qy = glm::angleAxis(euler.y * Deg2Rad, kUp);
  const Quaternion qz = glm::angleAxis(euler.z * Deg2Rad, kForward);
  return qy * qx * qz;
}

// With R = Ry * Rx * Rz:
//   R * (0,0,1) = (sin y cos x, -sin x, cos y cos x)   (third column)
//   row 1 of R  = (cos x sin z, cos x cos z, -sin x)
// so x comes from R12, y from the third column and z from the second row.
// Worked in doubles so the float quaternion's rounding dominates the error.
Vector3 ToEulerDegrees(const Quaternion& quat) {
  const glm::dquat q = glm::normalize(glm::dquat(quat.w, quat.x, quat.y, quat.z));
  const glm::dmat3 m = glm::mat3_cast(q);  // m[column][row]
  const double r02 = m[2][0], r12 = m[2][1], r22 = m[2][2];
  const double r10 = m[0][1], r11 = m[1][1];
  const double r00 = m[0][0], r20 = m[0][2];

  const double cosX = std::hypot(r02, r22);
  const double x = std::atan2(-r12, cosX);
  double y, z;
  // Near x = +-90 the y and z turns are about the same axis and only their
  // sum or difference is known: give it all to y. The threshold balances the
  // noise of the float input against the turn dropped with z.
  if (cosX < 1e-4) {
    y = std::atan2(-r20, r00);
    z = 0.0;
  } else {
    y = std::atan2(r02, r22);
    z = std::atan2(r10, r11);
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return Vector3(Wrap360(x * kToDegrees), Wrap360(y * kToDegrees), Wrap360(z * kToDegrees));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalized(from);
  const Vector3 b = Normalized(to);
  if (a == Vector3(0.0f) || b == Vector3(0.0f)) return QuaternionIdentity();
  const float cosine = glm::dot(a, b);
  if (cosine >= 1.0f - 1e-6f) return QuaternionIdentity();
  if (cosine <= -1.0f + 1e-6f) {
    // Opposite directions: any axis across them works; prefer the vertical so
    // turning +Z to -Z is a turn about Y, as a walker would turn round.
    Vector3 axis = glm::cross(kUp, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kRight, a);
    axis = Normalized(glm::cross(a, axis));
    return Quaternion(0.0f, axis.x, axis.y, axis.z);
  }
  // Half-way quaternion: (1 + cos, a x b) normalised is the turn from a to b.
  const Vector3 axis = glm::cross(a, b);
  return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalized(forward);
  if (f == Vector3(0.0f)) return QuaternionIdentity();
  const Vector3 side = glm::cross(up, f);
  const float sideLength = glm::length(side);
  if (sideLength < 1e-6f) return FromToRotation(kForward, f);
  const Vector3 r = side / sideLength;
  const Vector3 u = glm::cross(f, r);
  // Columns are where +X, +Y and +Z go.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const double d = std::fabs(static_cast<double>(glm::dot(a, b)));
  if (d >= 1.0 - 1e-7) return 0.0f;
  return static_cast<float>(2.0 * std::acos(d) * 180.0 / 3.14159265358979323846);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  // glm::slerp already flips b when that is the shorter way.
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDegrees >= angle) return to;
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
