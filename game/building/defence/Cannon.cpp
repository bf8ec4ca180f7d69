#include "game/building/defence/Cannon.h"

#include "engine/time/Time.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void Cannon::FindParts() {
  muzzlePosition = transform().Find("MovingObj/Muzzle");
  cannon = transform().Find("MovingObj");
  reloadTimeCount = nextTurnCount = 0;
}

void Cannon::OnDisable() { reloadTimeCount = nextTurnCount = 0; }

engine::Routine Cannon::CheckState() {
  attacking = true;
  reloadTimeCount = 0;
  nextTurnCount = 0;
  // The counters grow from the next step on, so the first shot falls reloadTime
  // after the start.
  while (true) {
    if (creatureBaseList.empty()) {
      attacking = false;
      co_return;
    }
    if (const int index = FindTarget(); index >= 0) {
      if (nextTurnCount >= firePauseTime && cannon) {
        // At the creature's body: its ball flies straight, and would pass under a body
        // that stands above its origin.
        desiredRotation = Facing(cannon->position(), AimPoint(Listed(index)->transform()));
        TurnToward(*cannon, desiredRotation, engine::Time::deltaTime * turnSpeed);
      }
      if (reloadTimeCount >= reloadTime) Attack(index);
    }
    co_await engine::NextFrame{};
    reloadTimeCount += engine::Time::deltaTime;
    nextTurnCount += engine::Time::deltaTime;
  }
}

void Cannon::Attack(int index) {
  if (SoundMngr* sound = SoundMngr::instance)
    sound->Play3DSound(strongSound ? sound->cannonBulletB : sound->cannonBulletA, transform().position());
  ShowMuzzleEffect();
  FireAt(index);
  reloadTimeCount = nextTurnCount = 0;
}

}  // namespace dv
