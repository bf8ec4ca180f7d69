#include "game/data/RandomBoxDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/inventory/drops/DropItemMngr.h"

namespace dv {

void RandomBoxDatabase::Start() {
  engine::GameObject* holder = engine::FindWithTag("Inventory");
  inventory = holder ? holder->GetComponent<Inventory>() : nullptr;

  // Each box sums its own grid in place, so the grids are written out anew here for
  // every scene rather than kept between scenes.
  using Grid = std::vector<std::array<int, 2>>;
  // box, draws, copies per draw, (item id, weight) rows
  randomBoxes.emplace_back(116, 6, 5, Grid{{5, 30}, {6, 30}, {7, 30}, {8, 30}, {9, 20}, {10, 10}, {11, 5}, {12, 3}, {13, 2}, {14, 2}, {15, 2}});
  randomBoxes.emplace_back(117, 1, 1, Grid{{16, 30}, {17, 15}, {18, 5}, {20, 10}, {21, 5}, {22, 2}});
  randomBoxes.emplace_back(118, 1, 1, Grid{{24, 30}, {25, 20}, {26, 5}, {30, 30}, {31, 20}, {32, 5}, {36, 30}, {37, 20}, {38, 5}, {44, 20}});
}

int RandomBoxDatabase::RandomItemChoice(int index) {
  if (index < 0 || static_cast<size_t>(index) >= randomBoxes.size()) return -1;
  const RandomBox& box = randomBoxes[static_cast<size_t>(index)];
  return box.ItemForDraw(engine::Random::Range(1, box.totalPer));
}

void RandomBoxDatabase::RandomBoxItemChoice(int itemID) {
  int index = -1;
  for (size_t i = 0; i < randomBoxes.size(); ++i)
    if (randomBoxes[i].itemID == itemID) {
      index = static_cast<int>(i);
      break;
    }
  if (index < 0) return;

  const RandomBox& box = randomBoxes[static_cast<size_t>(index)];
  for (int draw = 0; draw < box.typeAmount; ++draw) {
    const int drawn = RandomItemChoice(index);
    for (int copy = 0; copy < box.giveAmount; ++copy) {
      if (inventory && inventory->AddItem(drawn)) continue;
      // An item never vanishes: what the inventory cannot take lies on the ground.
      if (DropItemMngr::instance) DropItemMngr::instance->DropItem(drawn);
    }
  }
}

}  // namespace dv
