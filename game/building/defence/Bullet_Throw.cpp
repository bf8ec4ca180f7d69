/*
 * Throws a shell at a fixed point and damages the creatures around the place where it comes down.
 * SetValueAndStart records both ends, Shoot turns them into a start velocity, and Flight places
 * the shell from the elapsed time until Land strikes and puts it away. The inherited field
 * distance holds seconds of flight here, not a length.
 */
#include "game/building/defence/Bullet_Throw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void Bullet_Throw::SetValueAndStart(engine::Vector3 pos, float power) {
  distance = 0;
  startPos = transform().position();
  endPos = pos;
  damageAmount = power;
  Shoot();
  StartRoutine("Flight", Flight());
}

void Bullet_Throw::Shoot() {
  // A start above the peak, or an end above it, has no real root: the radicand is
  // held at 0, so the shell drops from rest or comes down from its peak, never NaN.
  ty = std::sqrt(std::max(0.0f, 2 * g * (maxHeight - startPos.y)));
  // The later root of the height equation, on the way down. With g 8, maxHeight 3, start height 2
  // and end height 0, ty is 4 and dat is (4 + 6.93) / 8, about 1.37 seconds.
  dat = (ty + std::sqrt(std::max(0.0f, ty * ty - 2 * g * (endPos.y - startPos.y)))) / g;
  tx = dat > 0 ? (endPos.x - startPos.x) / dat : 0;
  tz = dat > 0 ? (endPos.z - startPos.z) / dat : 0;
}

engine::Routine Bullet_Throw::Flight() {
  while (true) {
    distance += engine::Time::deltaTime;
    const float t = distance;
    nextPos = {startPos.x + tx * t, startPos.y + ty * t - number05 * g * t * t, startPos.z + tz * t};
    engine::Transform& self = transform();
    // Looking at its own position would give no direction to turn to.
    if (nextPos != self.position()) self.LookAt(nextPos);
    self.SetPosition(nextPos);
    if (self.position().y < fireYPos) {
      ClearTrail();
      Land();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void Bullet_Throw::Land() {
  const engine::Vector3 at = transform().position();
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(effectID, at);
  // The shell moved this frame, so the physics scene must catch up before the overlap query.
  engine::Physics::SyncTransforms();
  targetsInViewRadius = engine::Physics::OverlapSphere(at, range, targetMask);
  if (SoundMngr::instance) SoundMngr::instance->Play3DSound(SoundMngr::instance->mortarBomb, at);
  StruckOnce struck;
  for (engine::Collider* found : targetsInViewRadius) {
    if (!found->CompareTag("Creature") || !found->gameObject().activeInHierarchy()) continue;
    CreatureBase* creature = found->GetComponent<CreatureBase>();
    if (creature && struck.First(creature)) creature->Hurt(damageAmount);
  }
  targetsInViewRadius.clear();
  Vanish();
}

}  // namespace dv
