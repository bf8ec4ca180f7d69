/*
 * Moves the child "Body" on a sine of the playing clip's progress.
 */
#include "game/player/FishingFloat.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

namespace dv {

void FishingFloat::Awake() {
  animation_ = GetComponent<engine::Animation>();
  body_ = transform().Find("Body");
}

float FishingFloat::Lift() const {
  if (!animation_) return 0;
  // "FastMove" is asked first, so the bite's depth wins while both clips are enabled.
  for (const auto& [clip, depth] : {std::pair{"FastMove", fastDepth}, {"SlowMove", slowDepth}}) {
    const engine::AnimationState* state = animation_->GetState(clip);
    // With fastDepth 0.12, a quarter of the pass gives 0.12 and three quarters -0.12.
    if (state && state->enabled())
      return depth * std::sin(2 * std::numbers::pi_v<float> * state->normalizedTime());
  }
  return 0;
}

void FishingFloat::LateUpdate() {
  if (body_) body_->SetLocalPosition({0, Lift(), 0});
}

}  // namespace dv
