/*
 * Keeps a pool's amount and moves its surface to match. A scoop lowers curAmount and starts
 * FillLava if none runs, and that routine raises it again step by step; both go through
 * LavaPosition, which hands the level to PoolSurface.
 */
#include "game/world/Lava.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/PoolSurface.h"

namespace dv {

void Lava::Start() {
  littleY = PoolSurface::LittleY(maxAmount);
  LavaTr = transform().Find("Height");
  engine::Transform* mesh = LavaTr ? LavaTr->Find("LavaMesh") : nullptr;
  lavaMesh = PoolSurface::RendererAt(mesh);
  littleLavaMesh = PoolSurface::FirstChildRenderer(mesh);
  curAmount = maxAmount;
  const bool main = littleY < tempPos;
  PoolSurface::Enable(lavaMesh, main);
  PoolSurface::Enable(littleLavaMesh, !main);
}

// Hiding ends the routine before its last line; a flag left true would keep DownLavaAmount from
// starting a new refill.
void Lava::OnDisable() { filling = false; }

bool Lava::DownLavaAmount(float amount) {
  if (empty || curAmount <= 0) return false;
  // A scoop larger than the rest still counts: with 3 left, taking 5 leaves 0 and returns true.
  curAmount -= amount;
  if (curAmount <= 0) {
    curAmount = 0;
    empty = true;
  }
  LavaPosition();
  if (!filling && gameObject().activeInHierarchy()) {
    filling = true;
    StartRoutine("FillLava", FillLava());
  }
  return true;
}

void Lava::LavaPosition() {
  tempPos = PoolSurface::Place(curAmount, maxAmount, empty, littleY, lavaMesh, littleLavaMesh, LavaTr);
}

engine::Routine Lava::FillLava() {
  // From 0 of 10 the first unit comes after 1 s and the tenth 4.5 s later; a scoop meanwhile just
  // gives the loop more to fill.
  co_await engine::Seconds{1.0f};
  while (curAmount < maxAmount) {
    curAmount = std::min(maxAmount, curAmount + 1.0f);
    empty = false;
    LavaPosition();
    co_await delay05Sec;
  }
  filling = false;
}

}  // namespace dv
