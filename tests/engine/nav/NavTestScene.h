#pragma once
// Small navigation scenes for the tests: a ground, a surface over it, tile-sized
// structures that block with a collider and carve with an obstacle, agents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"

namespace dvtest {

// A ground and a surface of `tiles` x `tiles` tiles round (centre.x, centre.z);
// with an odd count the cells line up with the tiles' edges.
inline engine::NavSurface* MakeField(int tiles = 41, engine::Vector3 centre = engine::Vector3(0.0f),
                                     float cellSize = 0.5f) {
  engine::ConstructionBatch batch;
  auto* ground = engine::GameObject::Create("Ground");
  ground->transform().SetPosition(centre);
  ground->AddComponent<engine::GroundCollider>()->SetSize(engine::Vector2(static_cast<float>(tiles)));
  auto* go = engine::GameObject::Create("NavSurface");
  go->transform().SetPosition(centre);
  auto* surface = go->AddComponent<engine::NavSurface>();
  surface->SetSize(engine::Vector2(static_cast<float>(tiles)));
  surface->SetCellSize(cellSize);
  return surface;
}

// A placed structure on the tile (x, z): a solid box one tile wide and two high
// with an obstacle of the same box.
inline engine::NavObstacle* PlaceStructure(float x, float z, const std::string& name = "Structure") {
  engine::ConstructionBatch batch;
  auto* go = engine::GameObject::Create(name);
  go->transform().SetPosition(engine::Vector3(x, 0.0f, z));
  go->SetLayer(23);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetCenter(engine::Vector3(0, 1, 0));
  box->SetSize(engine::Vector3(1, 2, 1));
  auto* obstacle = go->AddComponent<engine::NavObstacle>();
  obstacle->SetCenter(engine::Vector3(0, 1, 0));
  obstacle->SetSize(engine::Vector3(1, 2, 1));
  return obstacle;
}

// A ring of structures round the tile (x, z) at the given reach (in tiles),
// every tile of the square's border filled.
inline void PlaceRing(int x, int z, int reach) {
  for (int dx = -reach; dx <= reach; ++dx)
    for (int dz = -reach; dz <= reach; ++dz)
      if (std::abs(dx) == reach || std::abs(dz) == reach)
        PlaceStructure(static_cast<float>(x + dx), static_cast<float>(z + dz), "Wall");
}

inline engine::NavAgent* PlaceAgent(const engine::Vector3& position, float speed = 3.5f, float stopping = 0.0f,
                                    const std::string& name = "Walker") {
  engine::ConstructionBatch batch;
  auto* go = engine::GameObject::Create(name);
  go->transform().SetPosition(position);
  auto* agent = go->AddComponent<engine::NavAgent>();
  agent->SetSpeed(speed);
  agent->SetStoppingDistance(stopping);
  return agent;
}

// Every leg of the path is a straight line over walkable cells.
inline void ExpectWalkable(engine::NavGrid& grid, const engine::NavPath& path, const std::string& what) {
  const auto& c = path.corners();
  for (size_t i = 1; i < c.size(); ++i)
    EXPECT_TRUE(grid.StraightLine(c[i - 1], c[i])) << what << ": leg " << i << " crosses a blocked cell";
}

inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace dvtest
