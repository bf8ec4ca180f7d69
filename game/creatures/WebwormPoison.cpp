/*
 * Runs one pool from activation to switch-off: a routine times the delay, the ticks and the end,
 * while trigger entries feed it structures through buildItemList. The player is hurt on entry,
 * structures by the ticks. OnEnable empties the list and shuts the collider, since a reused object
 * keeps its earlier state.
 */
#include "game/creatures/WebwormPoison.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void WebwormPoison::Awake() { collider = GetComponent<engine::BoxCollider>(); }

void WebwormPoison::OnEnable() {
  if (collider) collider->SetEnabled(false);
  buildItemList.clear();
  StartRoutine(CreatureBase::kStateRoutine, CheckcState());
}

void WebwormPoison::OnTriggerEnter(engine::Collider& other) {
  if (ListStructure(buildItemList, other)) return;
  if (other.gameObject().CompareTag("Player")) {
    PlayerCtrl* player = GameMngr::instance && GameMngr::instance->DV ? GameMngr::instance->DV->playerCtrl : nullptr;
    if (!player) return;
    player->Hurt(power, false);
    player->AniSpeedDown(kSlowPercent, kSlowSeconds);
  }
}

engine::Routine WebwormPoison::CheckcState() {
  timeCount = 0;
  gapTimeCount = 0;
  co_await engine::Seconds{1.0f};
  if (collider) collider->SetEnabled(true);
  while (true) {
    timeCount += engine::Time::deltaTime;
    gapTimeCount += engine::Time::deltaTime;
    if (timeCount > lifeTime) {
      if (collider) collider->SetEnabled(false);
      co_await engine::Seconds{1.5f};
      buildItemList.clear();
      gameObject().SetActive(false);
      co_return;
    }
    // By default ticks lie more than 0.8 s apart, so at most 13 fit into 10.5 s. The age test
    // comes first, so the closing frame has no tick.
    if (gapTimeCount > gapTime) {
      gapTimeCount = 0;
      for (auto it = buildItemList.begin(); it != buildItemList.end();) {
        BuildItem* structure = it->Get();
        // A structure is dropped once it is gone, inactive or its Hurt returns false; erase
        // returns the next iterator, so none is skipped.
        if (!structure || !structure->gameObject().activeInHierarchy() || !structure->Hurt(power * kStructureFactor))
          it = buildItemList.erase(it);
        else
          ++it;
      }
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
