#pragma once
// The blinking of the player's face: the face texture holds the open eyes at
// offset (0, 0) and the closed eyes at closeOffset; the eyes close for a moment
// at random whole-second intervals, and stay closed after death.
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace dv {

class FaceBlinkUV : public engine::Behaviour {
 public:
  int blinkTime = 2;   // the shortest time between blinks, in whole seconds
  int randomTime = 5;  // the width of the random range added to it
  float closeTime = 0.05f;
  engine::MeshRenderer* face = nullptr;
  engine::Vector2 closeOffset{0, 0.5f};

  void Awake() override;
  void OnEnable() override;
  // False at the player's death (the eyes stay closed), true at its revival.
  void StartFaceBlink(bool move);

 private:
  engine::Routine FaceBlinking();
  void SetOffset(const engine::Vector2& offset);
};

}  // namespace dv
