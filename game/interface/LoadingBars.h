#pragma once
// The two spinning loading marks. SaveLoadingBar turns its first child by a fixed
// step every frame (so it turns on while time stands still) and hides itself 0.7 s
// after each showing; RotationLoadingBar turns itself by game time until hidden.
// Both start again from 0 degrees at every showing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace dv {

class SaveLoadingBar : public engine::Behaviour {
 public:
  float loadingTime = 0;        // the current angle, degrees
  float fishingBarSpeed = 8;    // degrees per frame
  engine::Ref<engine::GameObject> loadingBar;  // the part that turns: the first child

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine RotationgBar();
  engine::Routine Stop();
};

class RotationLoadingBar : public engine::Behaviour {
 public:
  engine::Transform* barTr = nullptr;
  float speed = 300;  // degrees per second
  float curAngle = 0;
  float limitAngle = -360;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine RotationgBar();
};

}  // namespace dv
