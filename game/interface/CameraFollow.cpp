/*
 * Records the rig's starting position once, then adds the player's position to it in a routine
 * that runs every frame, without smoothing.
 */
#include "game/interface/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace dv {

void CameraFollow::Start() {
  engine::GameObject* player = engine::FindWithTag("Player");
  targetTr = player ? &player->transform() : nullptr;
  cameraTr = &transform();
  cameraPos = cameraTr->position();
  StartRoutine("Following", Following());
}

engine::Routine CameraFollow::Following() {
  engine::Ref<engine::Transform> target = targetTr;
  while (true) {
    // The offset counts from the world's origin: a rig placed at (0, 10, -8) stands at (3, 10, -6)
    // for a player at (3, 0, 2).
    if (engine::Transform* player = target.Get()) cameraTr->SetPosition(cameraPos + player->position());
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
