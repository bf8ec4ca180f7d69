/*
 * Drops a meteor along its own down axis and deals one strike to the player and structures when it
 * reaches fireY. OnEnable resets the state and starts Fall, which calls FireMeteor once and keeps
 * sinking until removeY. The fire flag separates the two stages.
 */
#include "game/building/defence/Meteor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

// Cached before the first OnEnable, since the Fall started there moves the object through this
// pointer.
void Meteor::Awake() { thisTr = &transform(); }

void Meteor::OnEnable() {
  if (firstSet) {
    // Undoes the previous fall, which left the object down at removeY.
    thisTr->SetLocalPosition({0.0f, 7.0f, 0.0f});
  } else {
    // The first fall starts where the model placed it.
    firstSet = true;
  }
  fire = false;
  targetsInViewRadius.clear();
  StartRoutine("Fall", Fall());
}

engine::Routine Meteor::Fall() {
  if (SoundMngr::instance) SoundMngr::instance->HpUpSound();
  while (true) {
    thisTr->SetPosition(thisTr->position() - thisTr->up() * (speed * engine::Time::deltaTime));
    const float y = thisTr->position().y;
    // Strike and removal exclude each other within a frame: if one long frame jumps from above
    // fireY to below removeY, the meteor strikes first and is put away on the next pass.
    if (y <= fireY && !fire) {
      FireMeteor();
      fire = true;
    } else if (y <= removeY) {
      // The pooled effect object is the parent: hiding it puts the whole effect away.
      if (engine::Transform* parent = thisTr->parent())
        parent->gameObject().SetActive(false);
      else
        gameObject().SetActive(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void Meteor::FireMeteor() {
  engine::Physics::SyncTransforms();
  targetsInViewRadius = engine::Physics::OverlapSphere(thisTr->position(), range, targetMask);
  // A player or structure with several colliders shows up several times in the overlap but is hurt
  // once.
  StruckOnce struck;
  for (engine::Collider* target : targetsInViewRadius) {
    if (target->CompareTag("Player")) {
      if (auto* player = target->GetComponentInParent<PlayerCtrl>(); player && struck.First(player))
        player->Hurt(power, true);
    } else if (target->CompareTag("Structure")) {
      if (auto* structure = target->GetComponentInParent<BuildItem>(); structure && struck.First(structure))
        structure->Hurt(power * 3);
    }
  }
  targetsInViewRadius.clear();
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kExplodeEffectID, thisTr->position());
  if (SoundMngr::instance) SoundMngr::instance->CampfireSmoke();
}

}  // namespace dv
