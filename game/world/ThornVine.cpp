/*
 * Hurts and ties down a player who enters the trigger, except in the Fever zone.
 */
#include "game/world/ThornVine.h"

#include "engine/physics/Collider.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void ThornVine::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  const GameMngr* game = GameMngr::instance;
  if (game && game->curZone == GameMngr::Zone::Fever) return;
  if (SoundMngr::instance) SoundMngr::instance->GrassDeath();
  PlayerCtrl* player = other.GetComponent<PlayerCtrl>();
  // The collider that entered may carry no PlayerCtrl; the one held by DVSystem is then used.
  if (!player && game && game->DV) player = game->DV->playerCtrl;
  if (!player) return;
  player->Hurt(power, false);
  player->CallCanNotMovePlayer(transform().position(), tieTime);
}

}  // namespace dv
