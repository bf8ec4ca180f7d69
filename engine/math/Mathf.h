#pragma once
// The few math helpers the game needs on top of GLM.
//
// Conventions the whole code base shares:
// - Axes: +X right, +Y up, +Z forward (a left-handed view of the world).
// - Angles are in degrees wherever the game sees them.
// - "Made whole" means rounded to the nearest whole number, a half to the even
//   one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). std::round would take halves away
//   from zero and change what the game shows and stores.
// - Euler angles (x, y, z) are applied Z first, then X, then Y:
//   q = qY * qX * qZ. Positive y turns forward toward +X, positive x pitches
//   forward down toward -Y, positive z rolls +X toward +Y.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace detail {
// Float to int without undefined behaviour: out-of-range values saturate and
// NaN becomes 0, so a bad value shows as a bad number rather than a crash.
inline int SaturateToInt(float whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 2147483648.0f) return INT_MAX;
  if (whole <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(whole);
}
}  // namespace detail

// Nearest whole number, a half to the even one. Infinities and NaN pass through.
// This is the default rounding mode's rounding, which nothing in the program changes.
inline float Round(float x) { return std::nearbyint(x); }
// The int forms saturate at the int range; NaN gives 0.
inline int RoundToInt(float x) { return detail::SaturateToInt(Round(x)); }
inline int FloorToInt(float x) { return detail::SaturateToInt(std::floor(x)); }
inline int CeilToInt(float x) { return detail::SaturateToInt(std::ceil(x)); }

// When lo > hi the result is hi for values above hi and lo below lo, as the
// checks are made in that order.
constexpr int Clamp(int value, int lo, int hi) {
  return value < lo ? lo : (value > hi ? hi : value);
}
constexpr float Clamp(float value, float lo, float hi) {
  return value < lo ? lo : (value > hi ? hi : value);
}
// Mixed calls such as Clamp(speed, 0, 10) would be ambiguous between the two
// overloads above; as soon as one argument is a real, the clamp is made in reals.
template <class V, class L, class H>
  requires(std::is_arithmetic_v<V> && std::is_arithmetic_v<L> && std::is_arithmetic_v<H> &&
           (std::is_floating_point_v<V> || std::is_floating_point_v<L> ||
            std::is_floating_point_v<H>))
constexpr std::common_type_t<V, L, H> Clamp(V value, L lo, H hi) {
  using T = std::common_type_t<V, L, H>;
  const T v = static_cast<T>(value), l = static_cast<T>(lo), h = static_cast<T>(hi);
  return v < l ? l : (v > h ? h : v);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// t is clamped to [0, 1]; at t >= 1 the result is exactly b.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) {
  t = Clamp01(t);
  return t >= 1.0f ? b : LerpUnclamped(a, b, t);
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  return t >= 1.0f ? b : LerpUnclamped(a, b, t);
}
inline Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return t >= 1.0f ? b : LerpUnclamped(a, b, t);
}
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// Steps at most maxDelta toward target and stops on it (a negative maxDelta
// moves away).
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDelta;
}

// Equal within a relative 1e-6 (and a few of the smallest steps near zero).
inline bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

// t wrapped into [0, length); negative t wraps from the top (-1 of 360 is 359).
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// The shortest signed turn from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// MoveTowards for angles in degrees: takes the short way round. The result
// is not wrapped into [0, 360).
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// +1 for zero and positive values, -1 for negative ones.
constexpr float SignF(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float Distance(const Vector3& a, const Vector3& b) { return glm::distance(a, b); }
inline float Distance(const Vector2& a, const Vector2& b) { return glm::distance(a, b); }
// Unit vector along v; the zero vector for (nearly) zero v, where
// glm::normalize would give NaNs.
inline Vector3 Normalized(const Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector3(0.0f);
}
// Unsigned angle between two directions in degrees; 0 if either is zero.
float Angle(const Vector3& from, const Vector3& to);

// ---- Rotations (degrees; the conventions at the top of this file) ----

// glm::quat's default constructor leaves it uninitialised; start from this.
inline Quaternion QuaternionIdentity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion EulerDegrees(const Vector3& euler);
// Each angle in [0, 360). At x = 90 or 270 (gimbal lock) z is 0 and y carries
// the whole turn about the vertical.
Vector3 ToEulerDegrees(const Quaternion& q);
// The rotation that turns +Z to forward with +Y as close to up as it can be.
// Zero forward gives identity; an up along forward is ignored and the
// shortest turn from +Z is taken instead.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
// The shortest turn carrying the direction from onto to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
// Angle in degrees between two rotations (0 to 180).
float Angle(const Quaternion& a, const Quaternion& b);
// Spherical interpolation the short way round, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Turns from toward to by at most maxDegrees, stopping on to.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

}  // namespace engine
