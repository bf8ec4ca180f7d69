#pragma once
// A running game made into one of many days, for the saving and level start
// benchmarks: the late night's 1,000 structures (towers, traps and walls) placed
// as a player would have built them, and a full bag.
#include "engine/time/FrameLoop.h"
#include "game/inventory/Inventory.h"
#include "game/scenes/LateGame.h"

namespace dvbench {

inline void MakeLateGame() {
  dv::LateGameSize size;
  size.zombies = 0;  // a save keeps no creatures
  for (int i = 0; i < 600 && !dv::SetUpLateGame(size); ++i) engine::FrameLoop::Step(1.0f / 60.0f);
  dv::Inventory& bag = *dv::Inventory::instance;
  while (bag.AddItem(12)) {
  }
}

}  // namespace dvbench
