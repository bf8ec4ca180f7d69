/*
 * Turns the turret after a target and lobs salvos at the spot where it stood. CheckState aims and
 * counts the reload, then hands the firing to CallAttack, a second routine that spaces the shells.
 * The shooting flag links them: while it is set, CheckState neither turns, counts nor ends.
 */
#include "game/building/defence/Mortar.h"

#include "engine/time/Time.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void Mortar::FindParts() {
  muzzlePosition = transform().Find("MovingObj/Muzzle");
  cannon = transform().Find("MovingObj");
  reloadTimeCount = nextTurnCount = 0;
}

void Mortar::OnDisable() {
  reloadTimeCount = nextTurnCount = 0;
  // A flag left over from a salvo cut short would keep the next CheckState idle.
  shooting = false;
}

engine::Routine Mortar::CheckState() {
  attacking = true;
  reloadTimeCount = 0;
  bool first = true;
  while (true) {
    if (!shooting) {
      // The first pass adds nothing, so time before the routine began does not count toward the
      // reload.
      if (!first) reloadTimeCount += engine::Time::deltaTime;
      if (creatureBaseList.empty()) {
        attacking = false;
        co_return;
      }
      if (const int index = FindTarget(); index >= 0) {
        const engine::Vector3 at = Listed(index)->transform().position();
        if (cannon) {
          desiredRotation = Facing(cannon->position(), at);
          TurnToward(*cannon, desiredRotation, engine::Time::deltaTime * turnSpeed);
        }
        if (reloadTimeCount >= reloadTime) {
          // Set before the start because CallAttack clears it itself after the last shell.
          shooting = true;
          // The point is taken once: the shells fall where the creature stood.
          StartRoutine(CallAttack({at.x, 0, at.z}));
        }
      }
    }
    first = false;
    co_await engine::NextFrame{};
  }
}

engine::Routine Mortar::CallAttack(engine::Vector3 point) {
  Fire(point);
  // The first shell has already gone: with attackableAmount 3 they leave at about 0, 0.7 and 1.4
  // seconds.
  for (int fired = 1; fired < attackableAmount; ++fired) {
    co_await delay07Sec;
    Fire(point);
  }
  shooting = false;
  co_await engine::NextFrame{};
}

void Mortar::Fire(const engine::Vector3& point) {
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->mortarFire, transform().position());
  ShowMuzzleEffect();
  if (EffectMngr::instance && muzzlePosition) EffectMngr::instance->SetActiveBullet(bulletID, *muzzlePosition, point, power);
  reloadTimeCount = 0;
}

}  // namespace dv
