#pragma once
// One clip of an Animation component and how it plays there: its speed, layer,
// wrap mode, time and blend weight. Owned by its Animation; a pointer to it
// lives as long as that component.
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipTrack.h"

namespace engine {

class Animation;

class AnimationState {
 public:
  AnimationState(std::string name, AnimationClipPtr clip);

  float speed = 1;  // 0 (or less) stands still where it is
  int layer = 0;    // a higher layer plays over the lower ones; fades replace only their own layer
  WrapMode wrapMode = WrapMode::Default;  // Default: the Animation's

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }
  bool enabled() const { return enabled_; }
  float weight() const { return weight_; }

  // Seconds into the clip; past the length while it loops or holds its end.
  float time() const;
  // Jumps there; the events from that moment on are still to come.
  void SetTime(float seconds);
  float normalizedTime() const;
  void SetNormalizedTime(float normalizedTime);

 private:
  friend class Animation;
  std::string name_;
  AnimationClipPtr clip_;
  bool enabled_ = false;
  float weight_ = 0;
  float targetWeight_ = 0;
  float fadeRate_ = 0;  // weight per second while fading
  ClipTrack track_;
};

}  // namespace engine
