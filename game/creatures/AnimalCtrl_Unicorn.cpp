#include "game/creatures/AnimalCtrl_Unicorn.h"

#include "engine/core/GameObject.h"

namespace dv {

engine::Routine AnimalCtrl_Unicorn::PushObjectPool() {
  co_await engine::Seconds{4.0f};
  gameObject().SetActive(false);
}

}  // namespace dv
