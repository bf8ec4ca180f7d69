/*
 * Ties one altar to the summoning that BossSystem runs. A CastSpell message starts the cast, stops
 * it or is refused, depending on that system's calledBoss and casting flags. Its curAltarObj tells
 * whether this altar is the one in use, which decides the candles at Start and whether hiding the
 * altar affects the summoning. Start handles the first showing and OnEnable the later ones, with
 * firstSet telling them apart.
 */
#include "game/building/Altar.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/building/BuildItem.h"
#include "game/core/GameMngr.h"
#include "game/interface/MessageMngr.h"
#include "game/services/Leaderboard.h"
#include "game/world/BossSystem.h"

namespace dv {
namespace {

constexpr int kBossAlreadyCalledMessage = 19;
constexpr int kFirstAltarAchievement = 0;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

void Altar::Awake() {
  if (!candleObj)
    if (engine::Transform* candle = transform().Find("CandleObj")) candleObj = &candle->gameObject();
  if (!effectPoint)
    if (engine::Transform* point = transform().Find("EffectPoint")) effectPoint = point;
  OnMessage("CastSpell", [this] { CastSpell(); });
}

void Altar::Start() {
  firstSet = true;
  FirstAltarAchievement();
  // A continued game's called boss has made this its altar by now.
  const BossSystem* boss = BossSystem::instance;
  Show(candleObj, boss && boss->curAltarObj.Get() == &gameObject());
}

void Altar::OnEnable() {
  // On the first showing Start has yet to run and does this work itself.
  if (!firstSet) return;
  Show(candleObj, false);
  FirstAltarAchievement();
}

void Altar::FirstAltarAchievement() const {
  const GameMngr* game = GameMngr::instance;
  if (!game || !game->defaultGame || engine::PlayerPrefs::GetInt("FirstAltar", 0) != 0) return;
  if (Leaderboard::instance) Leaderboard::instance->SetAchievement(kFirstAltarAchievement);
  // Stored also when nobody is signed in to report it to.
  engine::PlayerPrefs::SetInt("FirstAltar", 1);
}

void Altar::ForceSummoned() {
  Show(candleObj, true);
  if (BossSystem* boss = BossSystem::instance) boss->curAltarObj = &gameObject();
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
  // Hit points left mean the altar was picked up, not destroyed: BuildItem's KeepHpHurt removes a
  // structure without lowering hp, while Hurt removes it only once hp is 0 or less.
  if (!structure || structure->hp > 0) {
    boss->PickUpAltar();
  } else if (boss->calledBoss) {
    // With the boss already called there is no cast to stop, so only the link to this altar is
    // dropped.
    boss->curAltarObj = {};
  } else if (boss->casting) {
    // An altar destroyed during the cast ends the cast with it.
    boss->StopCastSpell();
    Show(candleObj, false);
  }
}

}  // namespace dv
