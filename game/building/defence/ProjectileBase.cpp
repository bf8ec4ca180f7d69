/*
 * Moves pooled projectiles and applies their hits. Showing the object starts PathUpdate for kinds
 * that ask for it; SetValue supplies the target and power, and FlyAtTarget then moves it frame by
 * frame. The flight ends in that routine, by range or a lost target, or in OnTriggerEnter, by
 * contact. Both ways go through Vanish, which hides the object for its pool, so distance has to be
 * zeroed on the next showing.
 */
#include "game/building/defence/ProjectileBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/creatures/CreatureBase.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/NaturalObject.h"

namespace dv {

void ProjectileBase::Awake() { trail = GetComponent<engine::TrailRenderer>(); }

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

void ProjectileBase::Vanish() { gameObject().SetActive(false); }

void ProjectileBase::ClearTrail() {
  if (trail) trail->Clear();
}

// The step follows the frame time: at speed 15 and a frame of 0.02 s it is 0.3 units, so a range
// of 10 is passed on the 34th frame, at about 10.2.
float ProjectileBase::FlyForward() {
  const float step = speed * engine::Time::deltaTime;
  engine::Transform& self = transform();
  self.SetPosition(self.position() + self.forward() * step);
  distance += step;
  return step;
}

engine::Routine ProjectileBase::FlyAtTarget(bool homing) {
  // The first frame waits, so a target handed over just after showing is in place.
  co_await engine::NextFrame{};
  while (true) {
    const engine::Transform* aim = target.Get();
    // A target hidden or gone ends the flight without damage; pooled targets are hidden, not
    // destroyed, hence the second test.
    if (!aim || !aim->gameObject().activeInHierarchy()) {
      Vanish();
      co_return;
    }
    FlyForward();
    if (homing) {
      // It moves first and turns afterwards: it flies the heading of the last frame.
      const engine::Vector3 aimAt = AimOf(*aim);
      // At the target's exact position there is no direction to turn to, so the old heading stays.
      if (aimAt != transform().position()) transform().LookAt(aimAt);
    }
    if (distance >= range || TargetDown()) {
      ClearTrail();
      Vanish();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void ProjectileBase::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& hit = other.gameObject();
  if (bulletType == BulletType::Player) {
    // Darts and shurikens pass through trees, structures and the player.
    if (!other.CompareTag("Creature")) return;
    if (attackable)
      if (CreatureBase* creature = hit.GetComponent<CreatureBase>()) creature->Hurt(damageAmount);
    ClearTrail();
    Vanish();
    return;
  }
  const engine::Transform* aim = target.Get();
  // Other objects are flown through, even those with a matching tag; the hit must be the target's
  // own object.
  if (!aim || &hit != &aim->gameObject()) return;
  if (bulletType == BulletType::AttackTower) {
    if (!other.CompareTag("Creature")) return;
    if (attackable)
      if (CreatureBase* creature = hit.GetComponent<CreatureBase>()) creature->Hurt(damageAmount);
    // With the target dropped, a further contact fails the test above and deals no second blow.
    target.Reset();
    ClearTrail();
    Vanish();
    return;
  }
  if (other.CompareTag("Player")) {
    if (attackable)
      if (PlayerCtrl* player = hit.GetComponentInParent<PlayerCtrl>()) player->Hurt(damageAmount, true);
    target.Reset();
    Vanish();
  } else if (other.CompareTag("Structure")) {
    // Structures take 2.5 times the power and vegetation 5 times: a power of 5 gives 12.5 and 25.
    if (attackable)
      if (BuildItem* structure = hit.GetComponentInParent<BuildItem>()) structure->Hurt(damageAmount * 2.5f);
    target.Reset();
    ClearTrail();
    Vanish();
  } else if (other.CompareTag("Vegetation")) {
    if (attackable)
      if (NaturalObject* tree = hit.GetComponentInParent<NaturalObject>()) tree->HurtTreeFromNPC(damageAmount * 5);
    target.Reset();
    ClearTrail();
    Vanish();
  }
}

}  // namespace dv
