#pragma once
// What the local platform services show over the game on the desktop: a rewarded
// advertisement as a dimmed countdown, and the games service's achievement and
// leaderboard screens as lists that a click or Escape closes. While one shows,
// the game gets no mouse or keys.
#include <SDL.h>

#include <vector>

#include "app/platform/UiRenderer.h"

namespace dvapp {

// The notices to draw this frame.
std::vector<Notice> PlatformScreens(int screenHeight);
// True when the event belongs to a platform screen and the game must not see it.
bool PlatformScreenTakes(const SDL_Event& e);

}  // namespace dvapp
