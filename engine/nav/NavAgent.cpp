/*
 * Walks an agent along the corners of a planned path, measuring all lengths on the ground plane.
 * SetDestination records a target and files a request with Navigation; Plan later turns that
 * target into corners, and Step spends speed times dt along them. next_ is the corner being
 * approached and tail_ runs parallel to the corners, so path, tail_ and next_ have to be replaced
 * or cleared together.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/Navigation.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Speeds and distances that are not finite, or negative, would send the agent
// through walls or nowhere; they count as 0.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

void NavAgent::SetSpeed(float speed) { speed_ = NonNegative(speed); }
void NavAgent::SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = NonNegative(degreesPerSecond); }
void NavAgent::SetAcceleration(float acceleration) { acceleration_ = NonNegative(acceleration); }
void NavAgent::SetStoppingDistance(float distance) { stoppingDistance_ = NonNegative(distance); }

bool NavAgent::isOnGrid() const { return Navigation::Get().GridAt(transform().position()) != nullptr; }

// destination_ is stored before the request because Plan reads it from the agent. A refusal leaves
// the former target and path as they were.
bool NavAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled() || !Finite(target) || !isOnGrid()) return false;
  destination_ = target;
  hasDestination_ = true;
  Navigation::Get().Request(*this);
  return true;
}

Vector3 NavAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

// With corners at x = 0, 3 and 7, tail_ is 7, 4, 0; an agent at x = 1 heading for the second has 2
// + 4 = 6 left.
float NavAgent::RemainingFrom(const Vector3& position) const {
  const auto& corners = path_.corners();
  if (next_ >= corners.size()) return 0.0f;
  return FlatDistance(position, corners[next_]) + tail_[next_];
}

float NavAgent::remainingDistance() const {
  // Infinity keeps a waiting request from looking like an arrival.
  if (!hasPath()) return pending_ ? Infinity : 0.0f;
  return RemainingFrom(transform().position());
}

// The path survives a stop, so clearing the flag lets Step carry on from speed zero.
void NavAgent::SetIsStopped(bool stopped) {
  stopped_ = stopped;
  if (stopped) Halt();
}

void NavAgent::Halt() {
  currentSpeed_ = 0.0f;
  velocity_ = Vector3(0.0f);
}

bool NavAgent::Warp(const Vector3& position) {
  if (!Finite(position)) return false;
  const NavGrid* grid = Navigation::Get().GridAt(position);
  Vector3 placed;
  if (!grid || !grid->NearestWalkable(position, placed)) return false;
  // Every check comes before this move, so a failed warp changes nothing. The old corners led from
  // the old place and are dropped.
  transform().SetPosition(placed);
  path_.Clear();
  tail_.clear();
  next_ = 0;
  pending_ = false;
  Halt();
  return true;
}

void NavAgent::ResetPath() {
  path_.Clear();
  tail_.clear();
  next_ = 0;
  pending_ = false;
  hasDestination_ = false;
  Halt();
}

bool NavAgent::CalculatePath(const Vector3& target, NavPath& path) const {
  return Navigation::Get().CalculatePath(transform().position(), target, path);
}

void NavAgent::Plan(NavGrid& grid) {
  pending_ = false;
  grid.FindPath(transform().position(), destination_, path_);
  const auto& corners = path_.corners();
  tail_.assign(corners.size(), 0.0f);
  // Filled from the end backwards; with fewer than two corners the body never runs.
  for (size_t i = corners.size(); i-- > 1;) tail_[i - 1] = tail_[i] + FlatDistance(corners[i - 1], corners[i]);
  // The first corner is where the agent stands, or the walkable point it has
  // to step onto first.
  next_ = 0;
}

bool NavAgent::PathBlocked(const NavGrid& grid) const {
  const auto& corners = path_.corners();
  if (next_ >= corners.size()) return false;
  // Only the legs still ahead are tested, the first from where the agent stands now.
  Vector3 from = transform().position();
  for (size_t i = next_; i < corners.size(); ++i) {
    if (!grid.StraightLine(from, corners[i])) return true;
    from = corners[i];
  }
  return false;
}

void NavAgent::Step(float dt) {
  if (dt <= 0.0f) return;  // time stands still: so does the agent, and its velocity is kept
  const auto& corners = path_.corners();
  if (stopped_ || corners.empty()) {
    Halt();
    return;
  }
  const Vector3 start = transform().position();
  const float toGo = RemainingFrom(start) - stoppingDistance_;
  if (toGo <= 0.0f) {
    Halt();
    return;
  }
  // Speed up at the acceleration, and brake in time to halt at the stopping point.
  const float braking = std::sqrt(2.0f * acceleration_ * toGo);
  // From v * v = 2 * a * s: with acceleration 8 and 1 left to go, the target speed is at most 4.
  currentSpeed_ = MoveTowards(currentSpeed_, std::min(speed_, braking), acceleration_ * dt);
  float step = std::min(currentSpeed_ * dt, toGo);

  Vector3 at(start.x, corners[next_].y, start.z);
  while (step > 0.0f && next_ < corners.size()) {
    const Vector3& corner = corners[next_];
    const float d = FlatDistance(at, corner);
    // One step may pass several corners. A corner at distance zero is taken here too, so the
    // division below never sees d = 0.
    if (d <= step) {
      at = corner;
      step -= d;
      ++next_;
    } else {
      at += (corner - at) * (step / d);
      at.y = corner.y;
      step = 0.0f;
    }
  }
  // Past the end, RemainingFrom would give 0 wherever the agent stood.
  if (next_ >= corners.size()) next_ = corners.size() - 1;  // stay on the last leg
  transform().SetPosition(at);
  // Taken from the net move, so it is below currentSpeed_ when a step cuts round a corner.
  velocity_ = Vector3(at.x - start.x, 0.0f, at.z - start.z) / dt;

  if (updateRotation_ && (velocity_.x != 0.0f || velocity_.z != 0.0f)) {
    const Vector3 forward = transform().forward();
    const float facing = std::atan2(forward.x, forward.z) * Rad2Deg;
    const float heading = std::atan2(velocity_.x, velocity_.z) * Rad2Deg;
    // Facing 170, heading -170 and an allowance of 12 give 182, the short way. Only the turn about
    // Y is kept.
    transform().SetRotation(AngleAxis(MoveTowardsAngle(facing, heading, angularSpeed_ * dt), Vector3(0, 1, 0)));
  }
}

void NavAgent::OnEnable() { Navigation::Get().Add(*this); }

void NavAgent::OnDisable() {
  Navigation::Get().Remove(*this);
  path_.Clear();
  tail_.clear();
  next_ = 0;
  pending_ = false;
  Halt();
}

NavAgent::~NavAgent() {
  // Covers an agent destroyed while still listed, which Navigation could otherwise go on using.
  if (listed_) Navigation::Get().Remove(*this);
}

}  // namespace engine
