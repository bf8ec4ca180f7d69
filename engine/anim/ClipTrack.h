#pragma once
// Where one playing clip stands and which of its events have fired: the
// bookkeeping behind "each event fires exactly once per pass over its time",
// shared by Animator and Animation. Positions count passes through the clip:
// 0 is the start, 1 the end of the first pass, 2.25 a quarter into the third.
#include <climits>
#include <optional>

#include "engine/anim/AnimationClip.h"

namespace engine {

class ClipTrack {
 public:
  // An event of one pass. Keys order events by position; an end-of-pass event
  // (time 1) comes before the next pass's start event (time 0) at the same position.
  struct EventKey {
    double position = 0;
    int pass = 0;
    int index = 0;
  };

  double position() const { return position_; }
  // Stands at `position` with the events there still to come (a start, a jump).
  void Restart(double position);
  // Moves without firing anything; the caller fires what it passes on the way.
  void MoveTo(double position) { position_ = position; }
  // The first event after the last one fired; with everyPass false only the
  // first pass counts (a clip that plays once or holds its last frame).
  std::optional<EventKey> NextEvent(const AnimationClip& clip, bool everyPass) const;
  void MarkFired(const EventKey& key) { fired_ = key; }

 private:
  double position_ = 0;
  EventKey fired_{0, INT_MIN, 0};
};

}  // namespace engine
