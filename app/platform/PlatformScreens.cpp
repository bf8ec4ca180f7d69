/*
 * Shows the local advertisement and games service as text notices, and keeps input from the game
 * while one is up. PlatformScreens builds the notice for a frame; PlatformScreenTakes is asked
 * about an event before the game gets it. Both test the advertisement first, so it covers an open
 * service screen and holds back its input as well.
 */
#include "app/platform/PlatformScreens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Format.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/LocalRewardedVideo.h"

namespace dvapp {
namespace {

Notice Dimmed(std::string text, int fontSize) {
  Notice n;
  n.text = std::move(text);
  n.fontSize = fontSize;
  n.backdrop = 0.85f;
  return n;
}

std::string ServiceList(engine::LocalGamesService::Screen screen) {
  const engine::LocalGamesService& service = engine::LocalGamesService::Get();
  std::string text;
  if (screen == engine::LocalGamesService::Screen::Achievements) {
    text = "Achievements\n\n";
    const auto list = service.Achievements();
    if (list.empty()) text += "none yet\n";
    // The cast drops the fraction, so 99.9 is listed as 99 %.
    for (const auto& [id, a] : list) text += id + "   " + engine::FormatInt(static_cast<int>(a.progress)) + " %\n";
  } else {
    text = "Leaderboards\n\n";
    const auto list = service.Boards();
    if (list.empty()) text += "no scores yet\n";
    for (const auto& [id, b] : list) {
      // best counts thousandths of a second: 3725000 becomes 3725 seconds and is shown as 1 : 2 :
      // 5, without leading zeros.
      const int64_t seconds = b.best / 1000;
      text += id + "   " + std::to_string(seconds / 3600) + " : " + std::to_string(seconds / 60 % 60) + " : " +
              std::to_string(seconds % 60) + "\n";
    }
  }
  return text + "\n(click or Escape to close)";
}

}  // namespace

std::vector<Notice> PlatformScreens(int screenHeight) {
  std::vector<Notice> notices;
  // Six percent of the height, 43 for a screen of 720, but at least 10.
  const int big = std::max(screenHeight * 6 / 100, 10);
  if (const auto playing = engine::LocalRewardedVideo::Playing()) {
    // Rounded up, so 4.2 seconds left shows 5, and held at 1 so that the count never shows 0.
    const int left = static_cast<int>(std::ceil(playing->secondsLeft));
    notices.push_back(Dimmed("Advertisement\n" + std::to_string(std::max(left, 1)), big));
  } else if (const auto screen = engine::LocalGamesService::Get().screen();
             screen != engine::LocalGamesService::Screen::None) {
    notices.push_back(Dimmed(ServiceList(screen), std::max(screenHeight * 3 / 100, 8)));
  }
  return notices;
}

bool PlatformScreenTakes(const SDL_Event& e) {
  const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION ||
                       e.type == SDL_MOUSEWHEEL;
  const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
  // An advertisement takes all pointer and key events, and none of them closes it.
  if (engine::LocalRewardedVideo::Playing()) return pointer || key;
  engine::LocalGamesService& service = engine::LocalGamesService::Get();
  if (service.screen() == engine::LocalGamesService::Screen::None) return false;
  const bool closes = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN ||
                      (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE);
  // The event that closes the screen is still taken, so the same click or Escape does not also act
  // in the game.
  if (closes) service.CloseScreen();
  return pointer || key;
}

}  // namespace dvapp
