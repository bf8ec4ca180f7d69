#include "game/creatures/AnimalCtrl_FieldBoss.h"

#include "engine/core/GameObject.h"
#include "game/creatures/NPCMngr.h"

namespace dv {

engine::Routine AnimalCtrl_FieldBoss::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  if (NPCMngr::instance) NPCMngr::instance->DeathFieldBoss();
  gameObject().SetActive(false);
}

}  // namespace dv
