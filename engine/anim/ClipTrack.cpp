#include "engine/anim/ClipTrack.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

void ClipTrack::Restart(double position) {
  position_ = position;
  fired_ = EventKey{position, INT_MIN, 0};
}

std::optional<ClipTrack::EventKey> ClipTrack::NextEvent(const AnimationClip& clip, bool everyPass) const {
  if (clip.events.empty()) return std::nullopt;
  auto after = [this](const EventKey& k) {
    return std::tie(k.position, k.pass, k.index) > std::tie(fired_.position, fired_.pass, fired_.index);
  };
  // Events of pass k lie in [k, k + 1]; the next one is in the pass before the
  // last fired position (its end event), that pass, or the one after.
  const int at = static_cast<int>(std::floor(std::max(0.0, fired_.position)));
  const int first = everyPass ? std::max(0, at - 1) : 0;
  const int last = everyPass ? at + 1 : 0;
  for (int pass = first; pass <= last; ++pass)
    for (size_t i = 0; i < clip.events.size(); ++i) {
      EventKey key{pass + static_cast<double>(clip.events[i].time), pass, static_cast<int>(i)};
      if (after(key)) return key;
    }
  return std::nullopt;
}

}  // namespace engine
