#include "game/interface/ScreenFade.h"

namespace dv {

// The fader plugs in here; until the interface has one, scenes change uncovered.
engine::Routine CoverScreen(FadeInOut* /*fader*/, std::function<void()> then) {
  if (then) then();
  co_return;
}

engine::Routine UncoverScreen(FadeInOut* /*fader*/) { co_return; }

}  // namespace dv
