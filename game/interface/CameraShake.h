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
  // The culling view (engine::Camera::cullingView), when the scene has one: switched
  // between its own two angles and shaken along with the camera.
  engine::Transform* cullingTr = nullptr;
  engine::Vector3 cullingTopPosition{0.0f};
  engine::Vector3 cullingTopRotation{0.0f};

  // The scene start: the camera's own placement is the front angle.
  void Start() override;

  void CallChangeCameraAngle();
  void ChangeCameraAngle(bool front);
  void CallCameraShaking(float sec, float pow);

 private:
  engine::Routine Shaking();

  engine::Vector3 cullingOriPosition{0.0f};
  engine::Vector3 cullingOriRotation{0.0f};
};

}  // namespace dv
