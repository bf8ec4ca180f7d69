#pragma once
// The one random generator of the process, seedable so that a run repeats.
//
// It is xoshiro128** (its state seeded through splitmix64), written out here
// rather than taken from <random>: the standard distributions differ between
// standard libraries, and a seed must give the same game everywhere. The
// default seed is 0, so headless runs repeat without setting one.
//
// Not thread-safe: the game draws from its main thread only.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

class Random {
 public:
  // The whole generator, for saving and restoring a sequence.
  struct State {
    std::array<uint32_t, 4> words{};
    bool operator==(const State&) const = default;
  };

  static void InitState(uint32_t seed);
  static void SetSeed(uint32_t seed) { InitState(seed); }
  static State GetState();
  static void SetState(const State& state);

  // A whole number from [lo, hi); lo when hi <= lo. Every value is equally
  // likely (no modulo bias).
  static int Range(int lo, int hi);
  // A real from [lo, hi], both ends included; with hi < lo, from [hi, lo].
  // The two overloads make Range(0, 101) whole and Range(0.5f, 1.0f) real; a
  // mixed call such as Range(0, 1.0f) does not compile, on purpose.
  static float Range(float lo, float hi);
  // A real from [0, 1], both ends included: one of 2^24 equally likely steps.
  static float value();

  // Uniform over the disc, the ball and the sphere's surface of radius 1.
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();

  // Fisher-Yates, drawing with Range(int), so a seed gives one order.
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      const auto j = static_cast<size_t>(Range(0, static_cast<int>(i)));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

  // The next raw 32 bits; the base of every draw above.
  static uint32_t NextBits();
};

}  // namespace engine
