/*
 * Holds one chunk's bounds and visible flag, and passes each change of the flag to the animal and
 * natural object managers, which find their lists by the chunk's index.
 */
#include "game/world/OptimizeTile.h"

#include "game/creatures/NPCMngr.h"
#include "game/world/NaturalMngr.h"

namespace dv {

OptimizeTile::OptimizeTile(int index, int posIndexY, int posIndexX, int size)
    : index(index), posIndex(static_cast<float>(posIndexX), static_cast<float>(posIndexY)) {
  // Chunks are centred on multiples of size: with size 25, column 1 spans 12.5 to 37.5.
  const float half = static_cast<float>(size) * 0.5f;
  minX = posIndex.x * static_cast<float>(size) - half;
  maxX = posIndex.x * static_cast<float>(size) + half;
  minY = posIndex.y * static_cast<float>(size) - half;
  maxY = posIndex.y * static_cast<float>(size) + half;
}

void OptimizeTile::SetVisible(bool show) {
  if (show == visible) return;
  // The flag changes even when a manager is absent.
  visible = show;
  if (NPCMngr::instance) NPCMngr::instance->ShowOptimizeTileNPC(show, index);
  if (NaturalMngr::instance) NaturalMngr::instance->ShowOptimizeTileNatural(show, index);
}

bool OptimizeTile::CheckAroundIndex(const engine::Vector2& centerIndex, int edge) const {
  const float e = static_cast<float>(edge);
  // Both ends count, so edge 1 accepts a block of 3 by 3 chunks.
  return centerIndex.x - e <= posIndex.x && posIndex.x <= centerIndex.x + e && centerIndex.y - e <= posIndex.y &&
         posIndex.y <= centerIndex.y + e;
}

}  // namespace dv
