#pragma once
// A box that blocks the navigation under it while it is enabled and its object
// shown (a placed structure, a closed door, a water pool that is not frozen):
// switching it off or hiding its object gives the cells back at once. The box
// turns and scales with its object, and when the object moves the carving
// follows at the next frame start (or the next path asked for at once). It
// blocks whatever its height, so a pool sunk into the ground still blocks.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Shape.h"

namespace engine {

class NavGrid;

class NavObstacle : public Behaviour {
 public:
  // In the object's own units.
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);

  // The box in the world, as it stands now.
  detail::WorldShape WorldBox() const;
  // Cells it keeps blocked now, over every grid.
  size_t carvedCells() const;

  void OnEnable() override;
  void OnDisable() override;
  ~NavObstacle() override;

 private:
  friend class Navigation;
  struct Carving {
    NavGrid* grid;
    std::vector<int> cells;
  };
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
  std::vector<Carving> carvings_;
  uint64_t pose_ = 0;  // the transform chain's stamp when last carved
  bool listed_ = false;
};

}  // namespace engine
