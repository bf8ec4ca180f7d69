#pragma once
// The navigation of what is loaded: the grids that NavSurfaces build, the
// NavObstacles that carve them and the NavAgents that walk them. It takes part
// in the frame loop from its first use and forgets everything when the frame
// loop resets.
//
// At the start of every frame, before any Update: obstacles that moved carve
// their new place; agents whose way a change of the grid has shut (or whose
// partial path it may have opened) ask for a new path; the paths asked for
// since the last frame are searched, oldest request first, until the frame's
// budget of searched cells is spent (at least one a frame), the rest waiting
// for the next frame; then every agent moves by this frame's game time.
// Searching in frame order with a count budget keeps a run repeatable.
//
// Grids do not join: an agent walks the grid it stands on, and a point on
// another grid (a side zone) is out of its reach.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPath.h"
#include "engine/time/FrameLoop.h"

namespace engine {

class NavAgent;
class NavObstacle;
class NavSurface;

class Navigation final : public FrameSystem {
 public:
  static Navigation& Get();

  // The grid under a point: the first one built that contains its x and z.
  NavGrid* GridAt(const Vector3& point) const;
  const std::vector<NavGrid*>& grids() const { return grids_; }

  // A path from one point to another on the grid under `from`, at once. True
  // for a complete or partial path, false for an invalid one.
  bool CalculatePath(const Vector3& from, const Vector3& to, NavPath& path);

  // Brings the carving of every obstacle that moved since the last look up to
  // date; done at every frame start and before every path asked for at once.
  void SyncObstacles();

  // Cells the agents' searches may expand in one frame.
  size_t pathBudget() const { return pathBudget_; }
  void SetPathBudget(size_t cells) { pathBudget_ = cells; }
  // What the last frame searched for the agents.
  size_t pathsLastFrame() const { return pathsLastFrame_; }
  size_t cellsLastFrame() const { return cellsLastFrame_; }
  size_t pendingRequests() const { return requests_.size() - requestHead_; }

  void OnFrameStart() override;
  void OnReset() override;

 private:
  friend class NavSurface;
  friend class NavObstacle;
  friend class NavAgent;
  Navigation() = default;

  void AddGrid(NavGrid& grid);
  void RemoveGrid(NavGrid& grid);
  void Add(NavObstacle& obstacle);
  void Remove(NavObstacle& obstacle);
  void Recarve(NavObstacle& obstacle);
  void CarveInto(NavObstacle& obstacle, NavGrid& grid);
  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  void Request(NavAgent& agent);
  void ReplanAfterChanges();
  void ServeRequests();

  struct GridEntry {
    NavGrid* grid;
    uint64_t seenVersion;
  };
  std::vector<NavGrid*> grids_;
  std::vector<GridEntry> gridVersions_;
  std::vector<NavObstacle*> obstacles_;
  std::vector<NavAgent*> agents_;
  std::vector<Ref<NavAgent>> requests_;
  size_t requestHead_ = 0;
  static constexpr size_t kDefaultPathBudget = 60000;
  size_t pathBudget_ = kDefaultPathBudget;
  size_t pathsLastFrame_ = 0, cellsLastFrame_ = 0;
  uint64_t syncedChanges_ = ~0ull;  // the watched changes when the obstacles were last looked at
};

}  // namespace engine
