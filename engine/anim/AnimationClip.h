#pragma once
// A clip as the game sees it: a length, how time past its end is treated, and
// the events at marked moments that call a handler by name on the animated
// object. The clips' poses are not ours; their timing is data in assets/anim/.
#include <any>
#include <memory>
#include <string>
#include <vector>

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

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds of one pass at speed 1
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;  // by time; events of equal time in file order
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
