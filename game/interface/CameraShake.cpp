/*
 * Moves the camera, and the culling view when there is one, between a front and a top placement,
 * and jolts both at random around the front one. Start records the front placements that the
 * switch and the shake return to, so it has to run before either. While the shaking flag is set,
 * the angle button and further shake requests are ignored; the Shaking routine clears it after
 * putting the positions back.
 */
#include "game/interface/CameraShake.h"

#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void CameraShake::Start() {
  cameraTr = &transform();
  oriPosition = cameraTr->localPosition();
  oriRotaion = cameraTr->localEulerAngles();
  if (cullingTr) {
    cullingOriPosition = cullingTr->localPosition();
    cullingOriRotation = cullingTr->localEulerAngles();
  }
  timeCount = shakingTime;
  frontAngle = true;
  shaking = false;
}

void CameraShake::CallChangeCameraAngle() {
  if (shaking) return;
  ChangeCameraAngle(!frontAngle);
  if (SoundMngr* sound = SoundMngr::instance) sound->PlayForceSound(sound->cameraChange);
}

void CameraShake::ChangeCameraAngle(bool front) {
  if (!cameraTr) return;
  cameraTr->SetLocalPosition(front ? oriPosition : topPosition);
  cameraTr->SetLocalEulerAngles(front ? oriRotaion : topRotation);
  if (cullingTr) {
    cullingTr->SetLocalPosition(front ? cullingOriPosition : cullingTopPosition);
    cullingTr->SetLocalEulerAngles(front ? cullingOriRotation : cullingTopRotation);
  }
  frontAngle = front;
}

void CameraShake::CallCameraShaking(float sec, float pow) {
  if (shaking || !cameraTr) return;
  // The jolts are added to the front position, so a top view is switched to the front first; it is
  // not restored afterwards.
  if (!frontAngle) ChangeCameraAngle(true);
  timeCount = sec;
  shakingTime = sec;
  power = pow;
  shaking = true;
  StartRoutine("Shaking", Shaking());
}

engine::Routine CameraShake::Shaking() {
  while (shaking) {
    if (timeCount > 0) {
      // Camera and culling view share one jolt, so they shift by the same amount.
      const engine::Vector3 jolt = engine::Random::insideUnitSphere() * power;
      cameraTr->SetLocalPosition(oriPosition + jolt);
      if (cullingTr) cullingTr->SetLocalPosition(cullingOriPosition + jolt);
      // The remainder falls by slowDownAmount a second, not by 1: at 0.2, a sec of 1 shakes for
      // about 5 seconds.
      timeCount -= engine::Time::deltaTime * slowDownAmount;
      co_await engine::NextFrame{};
    } else {
      cameraTr->SetLocalPosition(oriPosition);
      if (cullingTr) cullingTr->SetLocalPosition(cullingOriPosition);
      shaking = false;
    }
  }
}

}  // namespace dv
