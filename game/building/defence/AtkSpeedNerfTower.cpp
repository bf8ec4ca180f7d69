/*
 * Slows creatures in pulses: each Attack drops the entries that StrikeableCreature rejects and
 * applies power for assignTime to the rest.
 */
#include "game/building/defence/AtkSpeedNerfTower.h"

#include "engine/core/GameObject.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void AtkSpeedNerfTower::Awake() {
  SkillTowerBase::Awake();
  targetTag = "Creature";
}

void AtkSpeedNerfTower::Attack() {
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->skill_SpeedNerf, transform().position());
  // The index advances only past an entry that stays, because an erase moves the next one into the
  // same place.
  for (size_t i = 0; i < creatureBaseList.size();) {
    CreatureBase* creature = creatureBaseList[i].Get();
    if (!StrikeableCreature(creature)) {
      creatureBaseList.erase(creatureBaseList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    creature->AttackSpeedDown(power, assignTime);
    ++i;
  }
}

}  // namespace dv
