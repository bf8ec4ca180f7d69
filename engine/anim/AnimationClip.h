#pragma once
// A clip as the game sees it: a length, how time past its end is treated, the
// events at marked moments that call a handler by name on the animated object,
// and the poses of the model's joints over the clip. All of it is data in assets/anim/.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

enum class WrapMode {
  Default,       // the Animation component's own wrap mode decides (Once unless set)
  Once,          // plays to the end, then stops and goes back to the start
  Loop,          // starts over at the end; its events fire on every pass
  ClampForever,  // holds the last frame and keeps playing; its events fire once
};

struct AnimationEvent {
  float time = 0;            // where in the clip, 0 (start) to 1 (end)
  std::string functionName;  // the message sent to the animated object
  std::any argument;         // empty, int, float or std::string
};

// A joint's pose at a moment of the clip: its turn from its rest turn and its move
// from its rest place (in the model's own units, before the model's scale).
struct PoseKey {
  float time = 0;  // 0 (start) to 1 (end) of the clip
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 position{0.0f};
};

// The keys of one joint, by time; between two keys the pose goes evenly from one
// to the other, before the first and after the last it holds.
struct PoseTrack {
  std::string joint;
  bool rotates = false, moves = false;
  std::vector<PoseKey> keys;
  PoseKey Sample(float normalizedTime) const;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds of one pass at speed 1
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;  // by time; events of equal time in file order
  std::vector<PoseTrack> poses;        // one per joint named
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
