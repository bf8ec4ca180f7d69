#pragma once
// The visibility chunks: the field cut into squares of chunkSize units, of which
// only those around the player's chunk show their trees, rocks and animals. A
// routine follows the player once a second and renews the shown chunks when the
// player has moved far enough. On the object tagged "GameManager", reached as
// DV.optiTileMngr; made after the game state (which creates the player) and the
// level constants. Rebuilt with every game scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"
#include "game/world/OptimizeTile.h"

namespace dv {

class OptimizeTileMngr : public engine::Behaviour {
 public:
  engine::Transform* playerTr = nullptr;
  std::vector<OptimizeTile> allOptiTiles;  // row by row
  bool checking = false;                   // the renewal routine runs
  int mapSize = 76;                        // replaced by the level's when the chunks are made
  int chunkSize = 25;
  float updateDistance = 15;  // held squared once the component is made
  int showEdgeAmount = 1;
  engine::Vector2 oldTilePos{0.0f, 0.0f};
  engine::Vector3 oldPlayerPos{0.0f};
  engine::Seconds delayFrame1{1.0f};

  // Makes the chunks and flags the first visible ones.
  void Awake() override;

  void CreateTiles();
  // Shows the animals of the visible chunks and starts the routine.
  void FirstVisibleTiles();
  // Starts the routine; while it runs, renews at once and restarts it; false stops it.
  void StartCheckRenewalTiles(bool startCheck);
  void RenewalVisibleTiles();
  // Renews at once for the player's position and restarts the routine (leaving the cave).
  void ForceOnOptimizeTiles();
  // Stops the routine and hides every chunk (the cave time).
  void ForceOffOptimizeTiles();

  // The chunk coordinates of a position: x / chunkSize and z / chunkSize, each made whole.
  engine::Vector2 ChunkOf(const engine::Vector3& position) const;
  // The index of the chunk with those coordinates, or -1 when the field has none.
  int IndexOfChunk(const engine::Vector2& chunk) const;

 private:
  engine::Routine CheckOptimizeTiles();
  void ShowAround(const engine::Vector2& centre);
  int half_ = 0;  // chunks on each side of the centre chunk
};

}  // namespace dv
