#pragma once
// A path over the navigation grid: its corners, from the start to the end, and
// whether it reaches the point that was asked for.
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

// Complete: the path ends at the point asked for. Partial: that point cannot
// be reached (it lies in a blocked place, or walls shut it off), and the path
// ends at the nearest point that can. Invalid: there is no path at all (the
// start is off every grid, or nothing near it is walkable).
enum class NavPathStatus { Complete, Partial, Invalid };

class NavPath {
 public:
  NavPathStatus status() const { return status_; }
  // The start first and the end last; empty for an invalid path.
  const std::vector<Vector3>& corners() const { return corners_; }
  // Length along the corners.
  float length() const;
  // Back to an invalid path without corners; a path object can be reused.
  void Clear();

 private:
  friend class NavGrid;
  NavPathStatus status_ = NavPathStatus::Invalid;
  std::vector<Vector3> corners_;
};

}  // namespace engine
