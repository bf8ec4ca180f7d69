/*
 * Fires at one listed creature per reload: CheckState picks it with FindTarget and Attack aims the
 * muzzle, then fires. The routine ends when the list is empty.
 */
#include "game/building/defence/WatchTower.h"

#include "game/creatures/CreatureBase.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void WatchTower::FindParts() { muzzlePosition = transform().Find("TCannon/Muzzle"); }

engine::Routine WatchTower::CheckState() {
  attacking = true;
  while (true) {
    if (creatureBaseList.empty()) {
      attacking = false;
      co_return;
    }
    // A negative index means no target; the tower still waits a full reload before looking again.
    if (const int index = FindTarget(); index >= 0) Attack(index);
    co_await engine::Seconds{reloadTime};
  }
}

void WatchTower::Attack(int index) {
  const CreatureBase* creature = Listed(index);
  if (!creature) return;
  if (SoundMngr* sound = SoundMngr::instance)
    sound->Play3DSound(strongSound ? sound->towerBulletB : sound->towerBulletA, transform().position());
  if (muzzlePosition) muzzlePosition->SetRotation(Facing(transform().position(), creature->transform().position()));
  ShowMuzzleEffect();
  FireAt(index);
}

}  // namespace dv
