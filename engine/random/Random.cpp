#include "engine/random/Random.h"

namespace engine {

namespace {

constexpr uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr Random::State StateFromSeed(uint32_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix64(x);
  const uint64_t b = SplitMix64(x);
  Random::State state;
  state.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                 static_cast<uint32_t>(b >> 32)};
  return state;
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Constant-initialised, so a draw made during another file's static set-up
// already sees the default seed.
constinit Random::State g_state = StateFromSeed(0);

}  // namespace

void Random::InitState(uint32_t seed) { g_state = StateFromSeed(seed); }

Random::State Random::GetState() { return g_state; }

void Random::SetState(const State& state) {
  g_state = state;
  // An all-zero state would give zeros for ever.
  if (g_state == State{}) g_state = StateFromSeed(0);
}

uint32_t Random::NextBits() {
  auto& s = g_state.words;
  const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The span fits 32 unsigned bits even for the whole int range.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  // Multiply-and-shift, redrawing the few values that would favour some
  // results (Lemire's method).
  uint64_t product = static_cast<uint64_t>(NextBits()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextBits()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
}

float Random::value() {
  // 2^24 steps fit a float's 24-bit mantissa exactly, and dividing by
  // 2^24 - 1 rather than 2^24 makes 1 reachable.
  return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float lo, float hi) {
  const float t = value();
  // This form gives lo at t = 0 and hi at t = 1 exactly; the clamp keeps
  // rounding in between from stepping past either end.
  const float x = lo * (1.0f - t) + hi * t;
  return lo <= hi ? Clamp(x, lo, hi) : Clamp(x, hi, lo);
}

Vector2 Random::insideUnitCircle() {
  // Rejection keeps the points uniform and needs no sine or cosine, whose
  // last bits differ between maths libraries.
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  // A uniform point of the ball, pushed out to the surface; points very near
  // the centre are drawn again since their direction is mostly rounding.
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float lengthSquared = glm::dot(p, p);
    if (lengthSquared > 1e-4f) return p / std::sqrt(lengthSquared);
  }
}

}  // namespace engine
