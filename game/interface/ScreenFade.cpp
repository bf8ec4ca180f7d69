#include "game/interface/ScreenFade.h"

#include "game/interface/FadeInOut.h"

namespace dv {

engine::Routine CoverScreen(FadeInOut* fader, std::function<void()> then) {
  if (fader) {
    // The fade calls the follow-up from a later frame, once the screen is covered.
    co_await fader->FadeInScreen(std::move(then));
    co_return;
  }
  // The follow-up (a scene load) runs from the frame loop, never inside the call
  // that asked for it: a load there would destroy the routine's own host.
  co_await engine::NextFrame{};
  if (then) then();
}

engine::Routine UncoverScreen(FadeInOut* fader) {
  if (fader) co_await fader->FadeOutScreen();
}

}  // namespace dv
