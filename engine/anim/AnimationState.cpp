/*
 * Turns seconds into passes of the clip and back: the track holds passes, so 3 s into a 2 s clip
 * is kept as 1.5.
 */
#include "engine/anim/AnimationState.h"

namespace engine {

// wrapMode is declared ahead of clip_, so it is read before clip is moved from.
AnimationState::AnimationState(std::string name, AnimationClipPtr clip)
    : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(std::move(clip)) {}

float AnimationState::time() const { return static_cast<float>(track_.position() * clip_->length); }

void AnimationState::SetTime(float seconds) { track_.Restart(static_cast<double>(seconds) / clip_->length); }

float AnimationState::normalizedTime() const { return static_cast<float>(track_.position()); }

void AnimationState::SetNormalizedTime(float normalizedTime) { track_.Restart(normalizedTime); }

}  // namespace engine
