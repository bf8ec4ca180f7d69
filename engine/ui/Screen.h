#pragma once
// The screen the interface is laid out on, in pixels. The desktop program sets it
// from its window (and a safe area when it imitates a phone with a notch); tests
// set it to the sizes they lay out for. It goes back to 1920 x 1080 with the world.
#include <cstdint>

#include "engine/ui/Rect.h"

namespace engine {

namespace Screen {
int width();
int height();
// The part of the screen clear of notches and rounded corners; the whole screen
// unless set.
Rect safeArea();

// Sizes below 1 pixel are taken as 1. Resets the safe area to the whole screen.
void SetSize(int width, int height);
// Clipped to the screen.
void SetSafeArea(const Rect& area);
// Back to 1920 x 1080 with no safe area of its own.
void Reset();
// Counts the changes, so canvases know when to lay themselves out again.
uint64_t version();
}  // namespace Screen

}  // namespace engine
