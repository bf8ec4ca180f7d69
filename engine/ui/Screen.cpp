/*
 * Holds the screen's size, safe area and change count as one state for the whole program. Both
 * setters store their values first and then call Changed, so canvases refreshed from there already
 * read the new screen.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
int screenWidth = 1920;
int screenHeight = 1080;
Rect screenSafeArea{0, 0, 1920, 1080};
uint64_t screenVersion = 1;

void Changed() {
  ++screenVersion;
  // The event system resets the screen with the world; make sure it takes part.
  EventSystem::current();
  Canvas::RefreshAll();
}
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
Rect Screen::safeArea() { return screenSafeArea; }
uint64_t Screen::version() { return screenVersion; }

void Screen::SetSize(int width, int height) {
  screenWidth = std::max(width, 1);
  screenHeight = std::max(height, 1);
  screenSafeArea = Rect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  Changed();
}

void Screen::SetSafeArea(const Rect& area) {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  // Sorting the edges first accepts a negative width or height. An area from 1900 to 2000 on a
  // 1920 wide screen is cut to 1900 to 1920, and one wholly outside ends up with no size.
  const float x0 = Clamp(std::min(area.xMin(), area.xMax()), 0.0f, w);
  const float x1 = Clamp(std::max(area.xMin(), area.xMax()), 0.0f, w);
  const float y0 = Clamp(std::min(area.yMin(), area.yMax()), 0.0f, h);
  const float y1 = Clamp(std::max(area.yMin(), area.yMax()), 0.0f, h);
  screenSafeArea = Rect(x0, y0, x1 - x0, y1 - y0);
  Changed();
}

void Screen::Reset() {
  screenWidth = 1920;
  screenHeight = 1080;
  screenSafeArea = Rect(0, 0, 1920, 1080);
  // Only the count moves here; the canvases are not refreshed as they are by the setters.
  ++screenVersion;
}

}  // namespace engine
