#include "game/world/CaveMngr.h"

#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void CaveMngr::GoOutCaveZone(bool playerMove) {
  GameMngr* game = GameMngr::instance;
  if (game) game->curZone = GameMngr::Zone::Field;
  PlayerCtrl* player = game && game->DV ? game->DV->playerCtrl : nullptr;
  if (!player) return;
  if (playerMove) player->ForceMovePlayer(tempEnterPosition);
  player->RenewalPlayerSpeed();
  player->dontMove = false;
}

}  // namespace dv
