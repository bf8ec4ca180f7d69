#pragma once
// Time as the game reads it. The frame loop writes these; the game sets timeScale.
#include <cstdint>

namespace engine {

struct Time {
  // Seconds of game time the last frame took: the real delta, capped at
  // maximumDeltaTime, times timeScale.
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  // Game time since the start; stops while timeScale is 0.
  static inline float time = 0;
  static inline double timeAsDouble = 0;
  static inline float unscaledTime = 0;
  static inline double unscaledTimeAsDouble = 0;
  static inline float timeScale = 1;
  static inline int frameCount = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline double fixedTime = 0;

  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
    timeAsDouble = unscaledTimeAsDouble = fixedTime = 0;
    timeScale = 1;
    frameCount = 0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
  }
};

}  // namespace engine
