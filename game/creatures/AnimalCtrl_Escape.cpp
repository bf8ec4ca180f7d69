#include "game/creatures/AnimalCtrl_Escape.h"

#include "engine/core/GameObject.h"
#include "game/creatures/NPCMngr.h"

namespace dv {

engine::Routine AnimalCtrl_Escape::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  if (NPCMngr::instance) NPCMngr::instance->DeathGoldPig();
  gameObject().SetActive(false);
}

}  // namespace dv
