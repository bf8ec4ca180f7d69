/*
 * Turns the colliders present at one moment into a walkability grid and keeps that grid registered
 * with Navigation while the surface is on. Build() starts from a fully blocked grid, opens the
 * cells over ground and then shuts those under solid colliders. Rebuild() drops the old grid
 * before it builds and adds the new one, and enabling goes through it; Drop() serves disabling,
 * rebuilding and destruction. The surface owns the grid while Navigation holds only a raw pointer,
 * so the two must be parted before the grid is freed.
 */
#include "engine/nav/NavSurface.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A grid of more cells than this is refused rather than allocated: 4096 x 4096
// half-tile cells is eight times the largest field.
constexpr size_t kMaxCells = size_t{1} << 24;
// A collider whose top lies no higher than this above the ground is floor,
// not a blocker: a slab laid flush with the ground must not shut its cells.
constexpr float kFloorClearance = 0.01f;

bool Moves(const Collider& collider) {
  if (dynamic_cast<const CharacterMover*>(&collider)) return true;
  const GameObject& go = collider.gameObject();
  return go.GetComponentInParent<NavAgent>() || go.GetComponentInParent<NavObstacle>() ||
         go.GetComponentInParent<Rigidbody>();
}

}  // namespace

std::unique_ptr<NavGrid> NavSurface::Build() const {
  const Vector3 at = transform().position();
  const bool sane = std::isfinite(size_.x) && std::isfinite(size_.y) && size_.x > 0 && size_.y > 0 &&
                    std::isfinite(cellSize_) && cellSize_ > 0 && std::isfinite(at.x) && std::isfinite(at.z);
  // Counted in double before anything is allocated: the default 100 by 100 with cells of 0.5 gives
  // 200 * 200 = 40000 cells.
  if (!sane || (static_cast<double>(size_.x) / cellSize_) * (static_cast<double>(size_.y) / cellSize_) >
                   static_cast<double>(kMaxCells)) {
    Log::Error("NavSurface '" + name() + "': size or cell size out of range; no grid built");
    return nullptr;
  }
  const Vector2 centre(at.x, at.z), half = size_ * 0.5f;
  auto grid = std::make_unique<NavGrid>(centre - half, centre + half, cellSize_, at.y);

  Physics::SyncTransforms();
  auto& physics = detail::PhysicsScene::Get();
  std::vector<const detail::WorldShape*> grounds, solids;
  for (Collider* collider : World::Get().FindObjectsOfType<Collider>()) {
    // Only colliders the physics lists now: those already switched on.
    const detail::WorldShape* shape = physics.ShapeOf(*collider);
    if (!shape || collider->isTrigger()) continue;
    const int layer = collider->gameObject().layer();
    // The range check comes first because shifting a 32-bit mask by a negative count or by 32 or
    // more is undefined.
    if (layer < 0 || layer > 31 || !((layerMask_ >> layer) & 1u)) continue;
    if (shape->kind == detail::ShapeKind::Ground)
      grounds.push_back(shape);
    else if (!Moves(*collider))
      solids.push_back(shape);
  }

  for (size_t cell = 0; cell < grid->cellCount(); ++cell) grid->SetBlocked(static_cast<int>(cell), true);
  if (grounds.empty()) Log::Warning("NavSurface '" + name() + "': no ground under it; nothing is walkable");
  const float cs = grid->cellSize();
  const Vector2 lo = grid->min();
  for (const detail::WorldShape* ground : grounds) {
    // Cell i has its centre at (i + 0.5) * cs from the grid's edge. With cs 0.5, ground from 3.2
    // to 5.0 opens cells 6 to 9, whose centres run from 3.25 to 4.75.
    const float x0 = ground->center.x - ground->halfExtents.x, x1 = ground->center.x + ground->halfExtents.x;
    const float z0 = ground->center.z - ground->halfExtents.z, z1 = ground->center.z + ground->halfExtents.z;
    // Cells whose centres lie on the ground's top face.
    const int cx0 = std::max(0, static_cast<int>(std::ceil((x0 - lo.x) / cs - 0.5f)));
    const int cx1 = std::min(grid->width() - 1, static_cast<int>(std::floor((x1 - lo.x) / cs - 0.5f)));
    const int cz0 = std::max(0, static_cast<int>(std::ceil((z0 - lo.y) / cs - 0.5f)));
    const int cz1 = std::min(grid->depth() - 1, static_cast<int>(std::floor((z1 - lo.y) / cs - 0.5f)));
    for (int cz = cz0; cz <= cz1; ++cz)
      for (int cx = cx0; cx <= cx1; ++cx) grid->SetBlocked(cz * grid->width() + cx, false);
  }
  std::vector<int> cells;
  // Runs after every ground is opened, or ground would reopen cells a solid has shut.
  for (const detail::WorldShape* solid : solids) {
    cells.clear();
    // The upper bound stays above the lower one even for an agent height of 0 or less.
    grid->CellsUnder(*solid, at.y + kFloorClearance, at.y + std::max(agentHeight_, kFloorClearance * 2), cells);
    for (int cell : cells) grid->SetBlocked(cell, true);
  }
  return grid;
}

void NavSurface::Drop() {
  if (!grid_) return;
  Navigation::Get().RemoveGrid(*grid_);
  grid_.reset();
}

void NavSurface::Rebuild() {
  if (!isActiveAndEnabled()) return;
  // Dropped first, so refused settings leave no grid rather than the old one.
  Drop();
  grid_ = Build();
  if (grid_) Navigation::Get().AddGrid(*grid_);
}

void NavSurface::OnEnable() { Rebuild(); }
void NavSurface::OnDisable() { Drop(); }
NavSurface::~NavSurface() { Drop(); }

}  // namespace engine
