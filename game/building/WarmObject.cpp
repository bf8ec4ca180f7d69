#include "game/building/WarmObject.h"

#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void WarmObject::CallPlayerHeatUp() {
  if (warming) return;
  warming = true;
  if (GameMngr::instance && GameMngr::instance->DV && GameMngr::instance->DV->playerCtrl)
    GameMngr::instance->DV->playerCtrl->UpHeat(warmPower);
  StartRoutine("CheckCoolTime", CheckCoolTime());
}

void WarmObject::OnDisable() {
  warming = false;
  StopRoutine("CheckCoolTime");
}

engine::Routine WarmObject::CheckCoolTime() {
  co_await engine::Seconds{warmWaitTime};
  warming = false;
}

}  // namespace dv
