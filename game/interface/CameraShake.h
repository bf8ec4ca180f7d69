#pragma once
// The camera's two viewing angles, front and top, switched by the angle button,
// and its shake for the cave's collapse. On the camera tagged "MainCamera", a
// child of the rig; the registry keeps it as `cameraShake`. Rebuilt with every
// level scene.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

namespace dv {

class CameraShake : public engine::Behaviour {
 public:
  engine::Transform* cameraTr = nullptr;
  bool frontAngle = true;
  bool shaking = false;
  float shakingTime = 5;
  float slowDownAmount = 0.2f;  // how fast the remainder runs down per second
  float power = 0.05f;
  engine::Vector3 oriPosition{0.0f};
  engine::Vector3 oriRotaion{0.0f};
  engine::Vector3 topPosition{0, 5.4f, 29};
  engine::Vector3 topRotation{15, 0, -180};
  float timeCount = 0;

  // The scene start: the camera's own placement is the front angle.
  void Start() override;

  void CallChangeCameraAngle();
  void ChangeCameraAngle(bool front);
  void CallCameraShaking(float sec, float pow);

 private:
  engine::Routine Shaking();
};

}  // namespace dv
