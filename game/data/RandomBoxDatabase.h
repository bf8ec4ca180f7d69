#pragma once
// The three random boxes and their opening. A component of the game scene on the
// object tagged "ItemDatabase", rebuilt with every game scene (so every scene sums
// fresh weights) and never saved.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/RandomBox.h"
#include "game/inventory/Inventory.h"

namespace dv {

class RandomBoxDatabase : public engine::Behaviour {
 public:
  static constexpr int kBoxCount = 3;

  Inventory* inventory = nullptr;  // found by the tag "Inventory" at start-up
  std::vector<RandomBox> randomBoxes;

  void Start() override;

  // Opens the first box whose item id is `itemID`: its draws, each given its number
  // of copies; a copy the inventory has no room for falls at the drop point. Any
  // other id gives nothing. The caller has already taken the box out of its slot.
  void RandomBoxItemChoice(int itemID);
  // One item id drawn by weight from the box at list position `index`; -1 for a
  // position that holds no box.
  int RandomItemChoice(int index);
};

}  // namespace dv
