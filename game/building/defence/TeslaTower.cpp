/*
 * Strikes listed creatures in passes: CheckState walks the list, drops those no longer strikeable
 * and calls Attack on those in range, until curAmount is spent.
 */
#include "game/building/defence/TeslaTower.h"

#include "game/creatures/CreatureBase.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void TeslaTower::FindParts() {
  muzzlePosition = transform().Find("TCannon/Muzzle");
  Crackle();
}

void TeslaTower::OnEnable() {
  AttackTowerBase::OnEnable();
  // Skipped while the muzzle is not yet found; FindParts crackles itself when it runs.
  if (muzzlePosition) Crackle();
}

void TeslaTower::Crackle() const {
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->taslaElectric, transform().position());
  ShowMuzzleEffect();
}

engine::Routine TeslaTower::CheckState() {
  attacking = true;
  while (true) {
    if (creatureBaseList.empty()) {
      attacking = false;
      co_return;
    }
    curAmount = attackableAmount;
    for (size_t i = 0; i < creatureBaseList.size() && curAmount > 0;) {
      const CreatureBase* creature = creatureBaseList[i].Get();
      if (!StrikeableCreature(creature)) {
        creatureBaseList.erase(creatureBaseList.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // A creature out of range stays listed and costs no strike: with an amount of 1, the next
      // one in range is struck instead.
      if (ConfirmInRange(creature->transform().position())) {
        Attack(static_cast<int>(i));
        --curAmount;
      }
      ++i;
    }
    co_await engine::Seconds{reloadTime};
  }
}

void TeslaTower::Attack(int index) {
  Crackle();
  FireAt(index);
}

}  // namespace dv
