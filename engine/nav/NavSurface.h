#pragma once
// The walkable ground of a level or a zone: a grid over a rectangle centred on
// its object, at its object's height, built when the surface is enabled from
// the solid colliders shown at that moment. A cell is walkable where a
// GroundCollider lies under its centre and no other solid collider enters its
// column from just above the ground up to the agent height.
//
// Built once, so the surface belongs after the level's fixed geometry in the
// scene's builder: anything placed later blocks only through a NavObstacle.
// Triggers, colliders outside the layer mask, and colliders of objects (or
// children of objects) that carry a NavAgent, a NavObstacle or a Rigidbody,
// and character movers, never block: they move, or their obstacle decides.
// Hiding the surface or switching it off removes its grid.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavGrid.h"

namespace engine {

class NavSurface : public Behaviour {
 public:
  // Extent along x and z, in world units.
  Vector2 size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }
  // Side of a cell in world units; half a tile by default, so that a gap of one
  // tile between two structures stays open and a thin door blocks only its own
  // half of the tile.
  float cellSize() const { return cellSize_; }
  void SetCellSize(float cellSize) { cellSize_ = cellSize; }
  float agentHeight() const { return agentHeight_; }
  void SetAgentHeight(float height) { agentHeight_ = height; }
  // Layers whose colliders are read (ground and blockers alike).
  uint32_t layerMask() const { return layerMask_; }
  void SetLayerMask(uint32_t mask) { layerMask_ = mask; }

  // Builds the grid again from the colliders as they are now; obstacles carve
  // it afresh. The setters above take effect here or at the next enabling.
  void Rebuild();
  // Null while the surface is off or its settings were refused.
  NavGrid* grid() const { return grid_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  ~NavSurface() override;

 private:
  std::unique_ptr<NavGrid> Build() const;
  void Drop();

  Vector2 size_{100.0f, 100.0f};
  float cellSize_ = 0.5f;
  float agentHeight_ = 2.0f;
  uint32_t layerMask_ = ~0u;
  std::unique_ptr<NavGrid> grid_;
};

}  // namespace engine
