#include "game/world/BossSystem.h"

#include "engine/core/GameObject.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {
namespace {

PlayerCtrl* Player() {
  return GameMngr::instance && GameMngr::instance->DV ? GameMngr::instance->DV->playerCtrl : nullptr;
}

}  // namespace

void BossSystem::Awake() {
  if (!instance) BindInstance(instance);
}

void BossSystem::StartCastSpell(engine::GameObject& altar) {
  curAltarObj = &altar;
  casting = true;
  if (PlayerCtrl* player = Player()) {
    player->PS = PlayerCtrl::PlayerState::Dance;
    player->transform().SetForward({0, 0, -1});
  }
}

void BossSystem::StopCastSpell() {
  curAltarObj = {};
  casting = false;
  if (PlayerCtrl* player = Player()) player->PS = PlayerCtrl::PlayerState::Idle;
}

void BossSystem::DeathBoss() {
  calledBoss = false;
  if (engine::GameObject* dark = darkScreen.Get()) dark->SetActive(false);
}

}  // namespace dv
