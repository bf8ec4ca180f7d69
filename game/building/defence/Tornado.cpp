/*
 * Moves a tornado forward and strikes around it at intervals of distance, not time. Showing it
 * resets the counters, draws a speed and starts Path, which calls WideAttack whenever count passes
 * gapTime and hides the object once distance passes moveRange.
 */
#include "game/building/defence/Tornado.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void Tornado::OnEnable() {
  distance = 0;
  count = 0;
  curSpeed = engine::Random::Range(speed.first, speed.second);
  StartRoutine("Path", Path());
}

engine::Routine Tornado::Path() {
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->throwShuriken, transform().position());
  while (true) {
    const float step = curSpeed * engine::Time::deltaTime;
    engine::Transform& self = transform();
    self.SetPosition(self.position() + self.forward() * step);
    distance += step;
    count += step;
    if (distance > moveRange) {
      gameObject().SetActive(false);
      co_return;
    }
    // With steps of 0.3 and a gap of 1, the strike comes on the fourth step, at 1.2 units, and
    // again 1.2 units later.
    if (count > gapTime) {
      WideAttack();
      // The overshoot past a unit is dropped.
      count = 0;
    }
    co_await engine::NextFrame{};
  }
}

void Tornado::WideAttack() {
  // The tornado has just moved by its transform; the query should see this frame's positions.
  engine::Physics::SyncTransforms();
  targetsInViewRadius = engine::Physics::OverlapSphere(transform().position(), attackRange, targetMask);
  PlayerCtrl* player = GameMngr::instance && GameMngr::instance->DV ? GameMngr::instance->DV->playerCtrl : nullptr;
  // A body with several colliders in the sphere is found several times but hurt once.
  StruckOnce struck;
  for (engine::Collider* found : targetsInViewRadius) {
    if (found->CompareTag("Player")) {
      if (player && struck.First(player)) player->Hurt(power, true);
    } else if (found->CompareTag("Structure")) {
      if (BuildItem* structure = found->GetComponentInParent<BuildItem>(); structure && struck.First(structure))
        structure->Hurt(power * 3);
    }
  }
  targetsInViewRadius.clear();
}

}  // namespace dv
