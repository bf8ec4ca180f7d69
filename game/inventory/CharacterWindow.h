#pragma once
// The equipment window: the worn chest piece (slot 0) and boots (slot 1). One per
// game scene, reached through DV.characterWindow.
//
// So far what the player needs of it: the worn pieces wearing down under a hit and
// the boots' speed; wearing, the window and saving come with the inventory's own work.
#include <array>

#include "engine/core/Component.h"
#include "game/data/Item.h"

namespace dv {

class CharacterWindow : public engine::Behaviour {
 public:
  std::array<Item, 2> equipItems;  // 0 the chest piece, 1 the boots

  // Every worn piece with durability loses 1; a piece at 0 comes off.
  void DurabilityDown();
  // The worn boots' speed bonus (their hp), 0 without boots.
  float GetShoesSpeed() const;
};

}  // namespace dv
