#include "game/building/defence/Bullet_Guide.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

engine::Routine Bullet_Guide::PathUpdate() {
  // The first frame waits, so a target handed over just after showing is in place.
  co_await engine::NextFrame{};
  while (true) {
    engine::Transform* aim = target.Get();
    if (!aim || !aim->gameObject().activeInHierarchy()) {
      gameObject().SetActive(false);
      co_return;
    }
    const float step = speed * engine::Time::deltaTime;
    engine::Transform& self = transform();
    self.SetPosition(self.position() + self.forward() * step);
    const engine::Vector3 aimAt = aim->position() + engine::Vector3(0, addYPos, 0);
    if (aimAt != self.position()) self.LookAt(aimAt);
    distance += step;
    if (distance >= range) {
      gameObject().SetActive(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void Bullet_Guide::OnTriggerEnter(engine::Collider& other) {
  engine::Transform* aim = target.Get();
  if (!aim || &other.gameObject() != &aim->gameObject()) return;
  if (bulletType == BulletType::Enemy && other.CompareTag("Player")) {
    if (PlayerCtrl* player = other.GetComponent<PlayerCtrl>(); player && attackable)
      player->Hurt(damageAmount, true);
    target.Reset();
    gameObject().SetActive(false);
  }
}

}  // namespace dv
