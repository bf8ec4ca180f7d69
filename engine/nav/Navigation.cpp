/*
 * Holds raw pointers to the grids, obstacles and agents in use and drives them once a frame.
 * Obstacles that moved are carved again; the grids' versions then tell which grids changed, and
 * agents there with blocked or partial paths queue a request; served requests plan paths, and then
 * the agents step. An object must be removed before it dies, since only the request queue holds
 * references that can come up empty. The listed_ flags make a second Add or Remove of an obstacle
 * or agent do nothing.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

// Changes whenever the object or any of its parents moves, turns, scales or is
// re-parented: each transform counts its own changes.
uint64_t PoseStamp(const Transform& transform) {
  uint64_t stamp = 0x9e3779b97f4a7c15ull;
  for (const Transform* t = &transform; t; t = t->parent()) {
    // The address is mixed in as well as the count, so a new parent that happens to have the same
    // version still alters the stamp.
    stamp = Mix(stamp ^ reinterpret_cast<uintptr_t>(t));
    stamp = Mix(stamp ^ t->version());
  }
  return stamp;
}

}  // namespace

Navigation& Navigation::Get() {
  static Navigation* navigation = FrameLoop::AddSystemForTheRun(new Navigation());
  return *navigation;
}

NavGrid* Navigation::GridAt(const Vector3& point) const {
  // Grids are kept in the order they were added, so a rebuilt one goes behind any it overlaps.
  for (NavGrid* grid : grids_)
    if (grid->Contains(point)) return grid;
  return nullptr;
}

bool Navigation::CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) {
  SyncObstacles();
  NavGrid* grid = GridAt(from);
  if (!grid) {
    path.Clear();
    return false;
  }
  return grid->FindPath(from, to, path) != NavPathStatus::Invalid;
}

// ---- grids ----

void Navigation::AddGrid(NavGrid& grid) {
  grids_.push_back(&grid);
  for (NavObstacle* obstacle : obstacles_) CarveInto(*obstacle, grid);
  gridVersions_.push_back({&grid, grid.version()});
}

void Navigation::RemoveGrid(NavGrid& grid) {
  std::erase(grids_, &grid);
  std::erase_if(gridVersions_, [&grid](const GridEntry& e) { return e.grid == &grid; });
  // The grid is going away, so its cells need no uncarving, but a record left here would later be
  // uncarved through a dead pointer.
  for (NavObstacle* obstacle : obstacles_)
    std::erase_if(obstacle->carvings_, [&grid](const NavObstacle::Carving& c) { return c.grid == &grid; });
}

// ---- obstacles ----

void Navigation::CarveInto(NavObstacle& obstacle, NavGrid& grid) {
  const detail::WorldShape box = obstacle.WorldBox();
  NavObstacle::Carving carving{&grid, {}};
  // The column spans the box's own height and 1 more each way, so where the box stands in height
  // plays no part.
  grid.CellsUnder(box, box.bounds.min.y - 1.0f, box.bounds.max.y + 1.0f, carving.cells);
  if (carving.cells.empty()) return;
  grid.Carve(carving.cells);
  obstacle.carvings_.push_back(std::move(carving));
}

void Navigation::Add(NavObstacle& obstacle) {
  if (obstacle.listed_) return;
  obstacle.listed_ = true;
  obstacles_.push_back(&obstacle);
  obstacle.transform().Watch();
  obstacle.pose_ = PoseStamp(obstacle.transform());
  for (NavGrid* grid : grids_) CarveInto(obstacle, *grid);
}

void Navigation::Remove(NavObstacle& obstacle) {
  if (!obstacle.listed_) return;
  obstacle.listed_ = false;
  std::erase(obstacles_, &obstacle);
  obstacle.transform().Unwatch();
  // The cells recorded at carving are given back; the box may have moved since, so computing them
  // again could free others.
  for (auto& carving : obstacle.carvings_) carving.grid->Uncarve(carving.cells);
  obstacle.carvings_.clear();
}

void Navigation::Recarve(NavObstacle& obstacle) {
  if (!obstacle.listed_) return;
  // Carve the new place before freeing the old one, so that the cells both
  // cover never read as free in between.
  auto old = std::move(obstacle.carvings_);
  obstacle.carvings_.clear();
  obstacle.pose_ = PoseStamp(obstacle.transform());
  for (NavGrid* grid : grids_) CarveInto(obstacle, *grid);
  for (auto& carving : old) carving.grid->Uncarve(carving.cells);
}

void Navigation::SyncObstacles() {
  // Paths are asked for far more often than obstacles move.
  if (Transform::watchedChanges() == syncedChanges_) return;
  syncedChanges_ = Transform::watchedChanges();
  for (NavObstacle* obstacle : obstacles_)
    if (PoseStamp(obstacle->transform()) != obstacle->pose_) Recarve(*obstacle);
}

// ---- agents ----

void Navigation::Add(NavAgent& agent) {
  if (agent.listed_) return;
  agent.listed_ = true;
  agents_.push_back(&agent);
}

void Navigation::Remove(NavAgent& agent) {
  if (!agent.listed_) return;
  agent.listed_ = false;
  std::erase(agents_, &agent);
}

void Navigation::Request(NavAgent& agent) {
  agent.pending_ = true;
  // An entry outlives a cancelled request: pending_ is cleared but queued_ stays, so asking again
  // reuses the old place in the queue.
  if (agent.queued_) return;
  agent.queued_ = true;
  requests_.emplace_back(&agent);
}

void Navigation::ReplanAfterChanges() {
  std::vector<NavGrid*> changed;
  for (GridEntry& e : gridVersions_)
    if (e.grid->version() != e.seenVersion) {
      e.seenVersion = e.grid->version();
      changed.push_back(e.grid);
    }
  if (changed.empty()) return;
  for (NavAgent* agent : agents_) {
    if (!agent->hasPath() || agent->pending_) continue;
    NavGrid* grid = GridAt(agent->transform().position());
    if (!grid || std::find(changed.begin(), changed.end(), grid) == changed.end()) continue;
    // A partial path may have been opened; a complete one may have been shut.
    if (agent->pathStatus() == NavPathStatus::Partial || agent->PathBlocked(*grid)) Request(*agent);
  }
}

void Navigation::ServeRequests() {
  size_t cells = 0, paths = 0;
  // The budget is tested before a search, so the last one may overrun it: at 60000, searches of
  // 35000 cells run twice and stop at 70000.
  while (requestHead_ < requests_.size() && (paths == 0 || cells < pathBudget_)) {
    NavAgent* agent = requests_[requestHead_++].Get();
    if (!agent) continue;
    agent->queued_ = false;
    if (!agent->pending_) continue;  // warped, reset or switched off since
    NavGrid* grid = GridAt(agent->transform().position());
    if (!grid) {
      agent->path_.Clear();
      agent->pending_ = false;
      continue;
    }
    agent->Plan(*grid);
    cells += grid->lastExpanded();
    ++paths;
  }
  if (requestHead_ == requests_.size()) {
    requests_.clear();
    requestHead_ = 0;
  } else if (requestHead_ > 1024 && requestHead_ * 2 > requests_.size()) {
    // Served entries are cut off only once they outnumber the waiting ones, which keeps the
    // shifting cheap: with 1025 served of 2000, 975 move.
    requests_.erase(requests_.begin(), requests_.begin() + static_cast<std::ptrdiff_t>(requestHead_));
    requestHead_ = 0;
  }
  pathsLastFrame_ = paths;
  cellsLastFrame_ = cells;
}

void Navigation::OnFrameStart() {
  // Carving comes before the version check, so a path it shuts is asked for again in this same
  // frame.
  SyncObstacles();
  ReplanAfterChanges();
  ServeRequests();
  const float dt = Time::deltaTime;
  for (NavAgent* agent : agents_) agent->Step(dt);
}

void Navigation::OnReset() {
  for (NavObstacle* obstacle : obstacles_) {
    obstacle->transform().Unwatch();
    // With listed_ cleared, a later OnDisable or destructor finds nothing to undo, and the
    // obstacle can be added again.
    obstacle->listed_ = false;
    obstacle->carvings_.clear();
  }
  for (NavAgent* agent : agents_) agent->listed_ = false;
  grids_.clear();
  gridVersions_.clear();
  obstacles_.clear();
  agents_.clear();
  requests_.clear();
  requestHead_ = 0;
  pathBudget_ = kDefaultPathBudget;
  pathsLastFrame_ = cellsLastFrame_ = 0;
}

}  // namespace engine
