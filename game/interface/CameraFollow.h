#pragma once
// Keeps the camera rig at a fixed offset from the player every frame. On the
// level scene's camera rig. Rebuilt with every level scene.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

namespace dv {

class CameraFollow : public engine::Behaviour {
 public:
  // The scene start: the player, and the rig's own placement as the offset.
  void Start() override;

 private:
  engine::Routine Following();

  engine::Transform* targetTr = nullptr;
  engine::Transform* cameraTr = nullptr;
  engine::Vector3 cameraPos{0.0f};
};

}  // namespace dv
