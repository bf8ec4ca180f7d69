#include "game/interface/ScreenFade.h"

namespace dv {

// The fader plugs in here; until the interface has one, scenes change uncovered.
engine::Routine CoverScreen(FadeInOut* /*fader*/, std::function<void()> then) {
  // The follow-up (a scene load) runs from the frame loop, never inside the call
  // that asked for it: a load there would destroy the routine's own host.
  co_await engine::NextFrame{};
  if (then) then();
}

engine::Routine UncoverScreen(FadeInOut* /*fader*/) { co_return; }

}  // namespace dv
