#include "game/world/FeverMngr.h"

#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void FeverMngr::GoOutFeverZone(bool playerMove) {
  GameMngr* game = GameMngr::instance;
  if (game) game->curZone = GameMngr::Zone::Field;
  PlayerCtrl* player = game && game->DV ? game->DV->playerCtrl : nullptr;
  if (!player) return;
  if (playerMove) player->ForceMovePlayer(tempEnterPosition);
  player->RenewalPlayerSpeed();
}

}  // namespace dv
