#include "game/building/Altar.h"

#include "engine/core/GameObject.h"
#include "game/building/BuildItem.h"
#include "game/interface/MessageMngr.h"
#include "game/world/BossSystem.h"

namespace dv {
namespace {

constexpr int kBossAlreadyCalledMessage = 19;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

void Altar::Awake() {
  OnMessage("CastSpell", [this] { CastSpell(); });
}

void Altar::CastSpell() {
  BossSystem* boss = BossSystem::instance;
  if (!boss) return;
  if (boss->calledBoss) {
    if (MessageMngr* messages = MessageMngr::instance) messages->ShowMessage(kBossAlreadyCalledMessage);
  } else if (boss->casting) {
    boss->StopCastSpell();
  } else {
    boss->StartCastSpell(gameObject());
    Show(candleObj, true);
  }
}

void Altar::OnDisable() {
  BossSystem* boss = BossSystem::instance;
  if (!boss || boss->curAltarObj.Get() != &gameObject()) return;
  const BuildItem* structure = GetComponent<BuildItem>();
  if (!structure || structure->hp > 0) {
    boss->PickUpAltar();
  } else if (boss->calledBoss) {
    boss->curAltarObj = {};
  } else if (boss->casting) {
    boss->StopCastSpell();
    Show(candleObj, false);
  }
}

}  // namespace dv
