/*
 * Blinks by switching the face material's texture offset between the open and the closed eyes from
 * one endless routine. The routine's name is the handle by which StartFaceBlink stops and restarts
 * it.
 */
#include "game/player/FaceBlinkUV.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"

namespace dv {

void FaceBlinkUV::Awake() { face = GetComponent<engine::MeshRenderer>(); }

void FaceBlinkUV::OnEnable() { StartRoutine("FaceBlinking", FaceBlinking()); }

void FaceBlinkUV::SetOffset(const engine::Vector2& offset) {
  if (face) face->material().textureOffset = offset;
}

engine::Routine FaceBlinkUV::FaceBlinking() {
  while (true) {
    co_await engine::Seconds{static_cast<float>(engine::Random::Range(blinkTime, blinkTime + randomTime))};
    SetOffset(closeOffset);
    co_await engine::Seconds{closeTime};
    SetOffset({0, 0});
  }
}

void FaceBlinkUV::StartFaceBlink(bool move) {
  if (!move) {
    StopRoutine("FaceBlinking");
    SetOffset(closeOffset);
    return;
  }
  SetOffset({0, 0});
  // Stopping first keeps a single loop running when a revival comes while the eyes already blink.
  StopRoutine("FaceBlinking");
  StartRoutine("FaceBlinking", FaceBlinking());
}

}  // namespace dv
