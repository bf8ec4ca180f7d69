/*
 * Two routines drive the follower: one picks its state and speed every 0.7 s, the other moves it
 * frame by frame. They share npcState and curSpeed, which OnEnable sets before starting them. Each
 * step goes along the current facing and the turn comes after it, so the follower curves towards
 * the player.
 */
#include "game/creatures/PNPC_FollowOnly.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"

namespace dv {

void PNPC_FollowOnly::Awake() { npcTr = &transform(); }

void PNPC_FollowOnly::OnEnable() {
  if (!playerTr && GameMngr::instance && GameMngr::instance->DV) playerTr = GameMngr::instance->DV->playerTr;
  npcState = NpcState::Follow;
  curSpeed = walkSpeed;
  StartRoutine("CheckCreatureState", CheckCreatureState());
  StartRoutine("Moving", Moving());
}

void PNPC_FollowOnly::CheckState() {
  // With no one to follow it stands where it was placed.
  if (!playerTr) return;
  const engine::Vector3 player = playerTr->position();
  distance = glm::length(player - transform().position());
  if (distance > limitDist) {
    npcState = NpcState::Idle;
    curSpeed = walkSpeed;
    transform().SetPosition({player.x + 0.5f, 0, player.z});
  } else if (npcState == NpcState::Follow) {
    if (distance < stopDist)
      npcState = NpcState::Idle;
    else
      curSpeed = distance > runDist ? runSpeed : walkSpeed;
  } else if (distance > followDist) {
    npcState = NpcState::Follow;
    curSpeed = walkSpeed;
  }
}

engine::Routine PNPC_FollowOnly::CheckCreatureState() {
  while (true) {
    CheckState();
    co_await delayFrame07;
  }
}

engine::Routine PNPC_FollowOnly::Moving() {
  while (true) {
    if (playerTr && npcState == NpcState::Follow) {
      engine::Transform& self = transform();
      const engine::Vector3 player = playerTr->position();
      // Distance is tested again because the state can be 0.7 s old, which at speed 9 is 6.3 units
      // of travel.
      if (glm::length(player - self.position()) > stopDist) {
        self.SetPosition(self.position() + self.forward() * (engine::Time::deltaTime * curSpeed));
        direction = player - self.position();
        const engine::Vector3 flat(direction.x, 0, direction.z);
        // A zero-length vector cannot be normalised, so the rotation is left alone.
        if (glm::length(flat) > 1e-4f)
          self.SetRotation(glm::slerp(self.rotation(), engine::LookRotation(glm::normalize(flat)),
                                      std::min(1.0f, engine::Time::deltaTime * rotationSpeed)));
      }
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
