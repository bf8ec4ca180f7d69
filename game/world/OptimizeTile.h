#pragma once
// One visibility chunk of the field: a square of chunkSize units whose trees,
// rocks and animals show or hide together. A plain record kept by
// OptimizeTileMngr; made with the game scene.
#include "engine/math/Mathf.h"

namespace dv {

class OptimizeTile {
 public:
  bool visible = false;
  int index = 0;  // in OptimizeTileMngr.allOptiTiles and in the per-chunk object lists
  engine::Vector2 posIndex{0.0f, 0.0f};  // chunk column (x) and row (y, along z)
  // The chunk's square in world units; minY and maxY run along z.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  OptimizeTile() = default;
  // Row before column, as the chunks are made row by row.
  OptimizeTile(int index, int posIndexY, int posIndexX, int size);

  // Shows or hides the chunk's animals, then its trees and rocks; nothing when the
  // chunk is already so.
  void SetVisible(bool show);
  // Within `edge` chunks of centerIndex on both axes.
  bool CheckAroundIndex(const engine::Vector2& centerIndex, int edge) const;
};

}  // namespace dv
