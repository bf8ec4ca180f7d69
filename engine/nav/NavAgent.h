#pragma once
// A walker on the navigation grid: it is given a destination, gets its path at
// the next frame start (pathPending until then) and moves its object along it
// in game time, so a time scale of 0 halts it. It speeds up and slows down at
// its acceleration, brakes so as to halt `stoppingDistance` short of the path's
// end (measured along the path), and turns its object's facing toward where it
// goes at its angular speed. A partial path ends at the reachable point nearest
// to the destination, and the agent halts there.
//
// A destination can be given only to an enabled agent on a shown object that
// stands on a grid. Switching the agent off or hiding its object drops its
// path. Its settings and isStopped stay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavGrid;

class NavAgent : public Behaviour {
 public:
  // Top speed in units per second (negative values count as 0).
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  // Turning rate of the facing, degrees per second.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond);
  // Units per second per second, up to speed and down to a halt.
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance);
  // Whether the agent turns its object (on by default).
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  // Asks for a path to `target`. False (and nothing changes) when the agent is
  // off, its object hidden, it stands on no grid, or the target is not finite.
  bool SetDestination(const Vector3& target);
  // The last destination given (the agent's own position when none is set).
  Vector3 destination() const;
  bool pathPending() const { return pending_; }
  // A complete or partial path is held (kept after arriving).
  bool hasPath() const { return !path_.corners().empty(); }
  NavPathStatus pathStatus() const { return path_.status(); }
  const NavPath& path() const { return path_; }
  // Along the path from where the agent stands to its end; infinite while the
  // first path is still pending, 0 without a path.
  float remainingDistance() const;

  // A stopped agent keeps its path and destination and does not move until it
  // is resumed; new destinations are still planned meanwhile.
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  // How it moved in the last frame, in units per second.
  Vector3 velocity() const { return velocity_; }
  // Whether it stands on a grid.
  bool isOnGrid() const;

  // Puts the agent at once on the walkable point nearest to `position` on the
  // grid there, dropping its path. False, and the agent stays where it is, when
  // no grid lies under the point or the point is not finite. A stopped agent
  // can be warped.
  bool Warp(const Vector3& position);
  // Drops the path and the destination; the agent halts.
  void ResetPath();
  // A path from the agent to `target`, at once, into `path`; the agent's own
  // path does not change. True for a complete or partial path.
  bool CalculatePath(const Vector3& target, NavPath& path) const;

  void OnEnable() override;
  void OnDisable() override;
  ~NavAgent() override;

 private:
  friend class Navigation;
  // The path search for a request; called by the navigation at frame start.
  void Plan(NavGrid& grid);
  void Step(float dt);
  // Whether something now blocks the rest of the path.
  bool PathBlocked(const NavGrid& grid) const;
  float RemainingFrom(const Vector3& position) const;
  void Halt();

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  bool updateRotation_ = true;

  NavPath path_;
  std::vector<float> tail_;  // path length from each corner to the end
  size_t next_ = 0;          // the corner the agent walks to
  Vector3 destination_{0.0f};
  bool hasDestination_ = false;
  bool pending_ = false;
  bool queued_ = false;
  bool stopped_ = false;
  bool listed_ = false;
  float currentSpeed_ = 0.0f;
  Vector3 velocity_{0.0f};
};

}  // namespace engine
