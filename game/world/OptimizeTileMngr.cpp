/*
 * Lays a square grid of chunks over the field and keeps those around the player shown. CreateTiles
 * only sets flags; FirstVisibleTiles then shows the animals and starts the routine. That routine
 * compares the player's position with oldPlayerPos, and a long enough move into another chunk
 * passes through RenewalVisibleTiles to ShowAround, which switches the chunks.
 */
#include "game/world/OptimizeTileMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/BalanceMngr.h"
#include "game/core/GameMngr.h"
#include "game/creatures/NPCMngr.h"

namespace dv {

void OptimizeTileMngr::Awake() { CreateTiles(); }

void OptimizeTileMngr::CreateTiles() {
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = &player->transform();
  // Squared in place, 15 becoming 225, so CreateTiles must run only once per component.
  updateDistance *= updateDistance;
  if (const BalanceMngr* balance = engine::OnTagged<BalanceMngr>("GameManager")) mapSize = balance->mapSize;

  const int width = 2 * mapSize + 1;
  // With mapSize 76 and chunkSize 25, width is 153, q rounds up to 7 and half_ is 3: 7 by 7
  // chunks. An even q of 6 also gives 7 a side, since the grid is centred on chunk 0.
  const int q = width / chunkSize + (width % chunkSize != 0 ? 1 : 0);
  half_ = q / 2;
  allOptiTiles.clear();
  for (int z = -half_; z <= half_; ++z)
    for (int x = -half_; x <= half_; ++x)
      allOptiTiles.emplace_back(static_cast<int>(allOptiTiles.size()), z, x, chunkSize);

  oldPlayerPos = playerTr ? playerTr->position() : engine::Vector3(0.0f);
  oldTilePos = ChunkOf(oldPlayerPos);
  // Only the flag: the objects made by the world build take their state from it.
  for (OptimizeTile& tile : allOptiTiles)
    if (tile.CheckAroundIndex(oldTilePos, showEdgeAmount)) tile.visible = true;
}

engine::Vector2 OptimizeTileMngr::ChunkOf(const engine::Vector3& position) const {
  const float size = static_cast<float>(chunkSize);
  return {static_cast<float>(engine::RoundToInt(position.x / size)),
          static_cast<float>(engine::RoundToInt(position.z / size))};
}

int OptimizeTileMngr::IndexOfChunk(const engine::Vector2& chunk) const {
  // The chunks lie row by row, so the index follows from the coordinates; this
  // answers what walking the list for the first equal chunk would.
  const int x = static_cast<int>(chunk.x), z = static_cast<int>(chunk.y);
  // Coordinates that are not whole name no chunk.
  if (static_cast<float>(x) != chunk.x || static_cast<float>(z) != chunk.y) return -1;
  if (x < -half_ || x > half_ || z < -half_ || z > half_) return -1;
  // With half_ 3, chunk (1, -2) gives (-2 + 3) * 7 + (1 + 3) = 11.
  const int index = (z + half_) * (2 * half_ + 1) + (x + half_);
  return static_cast<size_t>(index) < allOptiTiles.size() ? index : -1;
}

void OptimizeTileMngr::FirstVisibleTiles() {
  // The flags are already set, so SetVisible would return early; the animals are told directly.
  for (const OptimizeTile& tile : allOptiTiles)
    if (tile.visible && NPCMngr::instance) NPCMngr::instance->ShowOptimizeTileNPC(true, tile.index);
  StartCheckRenewalTiles(true);
}

void OptimizeTileMngr::StartCheckRenewalTiles(bool startCheck) {
  if (!startCheck) {
    checking = false;
    StopRoutine("CheckOptimizeTiles");
    return;
  }
  if (!checking) {
    checking = true;
    StartRoutine("CheckOptimizeTiles", CheckOptimizeTiles());
    return;
  }
  StopRoutine("CheckOptimizeTiles");
  if (playerTr) oldPlayerPos = playerTr->position();
  RenewalVisibleTiles();
  StartRoutine("CheckOptimizeTiles", CheckOptimizeTiles());
}

engine::Routine OptimizeTileMngr::CheckOptimizeTiles() {
  while (checking) {
    const GameMngr* game = GameMngr::instance;
    if (playerTr && game && game->curZone == GameMngr::Zone::Field) {
      const engine::Vector3 at = playerTr->position();
      const engine::Vector3 moved = at - oldPlayerPos;
      // Squared lengths are compared, which saves a root. oldPlayerPos moves only when the limit
      // is passed, so small steps add up.
      if (at != oldPlayerPos && glm::dot(moved, moved) > updateDistance) {
        oldPlayerPos = at;
        RenewalVisibleTiles();
      }
    }
    co_await delayFrame1;
  }
}

void OptimizeTileMngr::RenewalVisibleTiles() {
  const engine::Vector2 centre = ChunkOf(oldPlayerPos);
  if (centre == oldTilePos) return;
  oldTilePos = centre;
  ShowAround(centre);
}

void OptimizeTileMngr::ShowAround(const engine::Vector2& centre) {
  for (OptimizeTile& tile : allOptiTiles) {
    if (tile.CheckAroundIndex(centre, showEdgeAmount))
      tile.SetVisible(true);
    else if (tile.visible)
      tile.SetVisible(false);
  }
}

void OptimizeTileMngr::ForceOnOptimizeTiles() {
  if (playerTr) oldPlayerPos = playerTr->position();
  oldTilePos = ChunkOf(oldPlayerPos);
  // Called directly, since RenewalVisibleTiles would return early if the player is still in the
  // chunk of oldTilePos, leaving all hidden.
  ShowAround(oldTilePos);
  StartCheckRenewalTiles(true);
}

void OptimizeTileMngr::ForceOffOptimizeTiles() {
  // The routine stops first, so it cannot show chunks again afterwards.
  StartCheckRenewalTiles(false);
  for (OptimizeTile& tile : allOptiTiles)
    if (tile.visible) tile.SetVisible(false);
}

}  // namespace dv
