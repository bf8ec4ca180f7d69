#pragma once
// The large field (253 x 253 tiles) with its navigation surface and 1,000
// structures: 25 walled yards of 16 tiles (the first one shut, the others with
// a gap) and 600 scattered ones. The navigation benchmarks and the side-by-side
// ones against other libraries walk the same field.
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/random/Random.h"
#include "engine/time/FrameLoop.h"

namespace dvbench {

constexpr int kFieldHalf = 126;
constexpr int kFieldStructures = 1000;

// A structure's footprint is one tile: x and z are its centre.
inline engine::GameObject* PlaceStructure(int x, int z) {
  using namespace engine;
  ConstructionBatch batch;
  auto* go = GameObject::Create("Structure");
  go->transform().SetPosition(Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
  go->SetLayer(23);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetCenter(Vector3(0, 1, 0));
  box->SetSize(Vector3(1, 2, 1));
  auto* obstacle = go->AddComponent<NavObstacle>();
  obstacle->SetCenter(Vector3(0, 1, 0));
  obstacle->SetSize(Vector3(1, 2, 1));
  return go;
}

struct NavField {
  engine::Vector3 shutYard{0.0f};                // the shut yard's centre
  std::vector<std::pair<int, int>> structures;  // every structure's tile
};

inline NavField BuildNavField() {
  using namespace engine;
  FrameLoop::ResetAll();
  Random::InitState(7);
  {
    ConstructionBatch batch;
    GameObject::Create("Ground")->AddComponent<GroundCollider>()->SetSize(Vector2(2 * kFieldHalf + 1.0f));
    auto* surface = GameObject::Create("NavSurface")->AddComponent<NavSurface>();
    surface->SetSize(Vector2(2 * kFieldHalf + 1.0f));
  }
  NavField field;
  std::set<std::pair<int, int>> taken;
  auto place = [&](int x, int z) {
    if (!taken.insert({x, z}).second) return;
    PlaceStructure(x, z);
    field.structures.emplace_back(x, z);
  };
  for (int yard = 0; yard < 25; ++yard) {
    const int cx = Random::Range(-kFieldHalf + 5, kFieldHalf - 5), cz = Random::Range(-kFieldHalf + 5, kFieldHalf - 5);
    if (yard == 0) field.shutYard = Vector3(static_cast<float>(cx), 0.0f, static_cast<float>(cz));
    for (int dx = -2; dx <= 2; ++dx)
      for (int dz = -2; dz <= 2; ++dz) {
        if (std::abs(dx) != 2 && std::abs(dz) != 2) continue;
        if (yard > 0 && dx == 2 && dz == 0) continue;  // the gate stands open
        place(cx + dx, cz + dz);
      }
  }
  while (static_cast<int>(field.structures.size()) < kFieldStructures) {
    const int x = Random::Range(-kFieldHalf, kFieldHalf + 1), z = Random::Range(-kFieldHalf, kFieldHalf + 1);
    place(x, z);
  }
  return field;
}

}  // namespace dvbench
