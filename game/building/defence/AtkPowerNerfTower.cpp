#include "game/building/defence/AtkPowerNerfTower.h"

#include "engine/core/GameObject.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void AtkPowerNerfTower::Awake() {
  SkillTowerBase::Awake();
  targetTag = "Creature";
}

void AtkPowerNerfTower::Attack() {
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->skill_PowerNerf, transform().position());
  // A hidden creature that still lives stays listed: the nerf itself ignores it.
  for (size_t i = 0; i < creatureBaseList.size();) {
    CreatureBase* creature = creatureBaseList[i].Get();
    if (!creature || !creature->isLive) {
      creatureBaseList.erase(creatureBaseList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    creature->AttackPowerDown(power, assignTime);
    ++i;
  }
}

}  // namespace dv
