#include "game/building/defence/ProjectileBase.h"

namespace dv {

void ProjectileBase::OnEnable() {
  if (!StartsWhenShown()) return;
  distance = 0;
  StartRoutine("PathUpdate", PathUpdate());
}

engine::Routine ProjectileBase::PathUpdate() {
  while (true) co_await engine::NextFrame{};
}

void ProjectileBase::SetValue(engine::Transform* tg, float power) {
  damageAmount = power;
  target = tg;
}

void ProjectileBase::SetValueAndStart(engine::Vector3 /*pos*/, float /*power*/) {}

}  // namespace dv
