#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<uint32_t> Draw(int count) {
  std::vector<uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::NextBits());
  return out;
}

TEST(RandomSequence, MatchesTheGeneratorsPublishedAlgorithm) {
  // First outputs of xoshiro128** seeded through splitmix64. Every seeded run
  // of the game (tests, replays) depends on these; changing the generator
  // must be a deliberate act.
  Random::InitState(0);
  EXPECT_EQ(Draw(5), (std::vector<uint32_t>{0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405, 0x5c95a8da}));
  Random::InitState(12345);
  EXPECT_EQ(Draw(5), (std::vector<uint32_t>{0x89f4befd, 0x94e95a78, 0x7a8293bc, 0xf0f3ccf8, 0x4b9122d4}));
}

TEST(RandomSequence, SeedAndStateRepeatTheSequence) {
  Random::InitState(42);
  const auto first = Draw(100);
  Random::SetSeed(42);
  EXPECT_EQ(Draw(100), first);
  Random::InitState(43);
  EXPECT_NE(Draw(100), first);

  Random::InitState(7);
  Draw(13);
  const Random::State saved = Random::GetState();
  const auto afterSave = Draw(50);
  Draw(7);
  Random::SetState(saved);
  EXPECT_EQ(Random::GetState(), saved);
  EXPECT_EQ(Draw(50), afterSave);

  // An all-zero state would be stuck at zero for ever.
  Random::SetState(Random::State{});
  const auto fromZero = Draw(4);
  EXPECT_NE(fromZero, std::vector<uint32_t>(4, 0u));
}

TEST(RandomRange, WholeNumbersStayBelowHiAndCoverTheRange) {
  struct Case {
    int lo, hi;
  };
  const Case cases[] = {{0, 1}, {0, 5}, {-3, 3}, {10, 13}, {-100, -90}};
  Random::InitState(1);
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo) << "[" << c.lo << ", " << c.hi << ")";
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 3), 7);
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomRange, WholeNumbersAreEquallyLikely) {
  Random::InitState(2);
  constexpr int kDraws = 60000;
  std::vector<int> counts(6, 0);
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(Random::Range(0, 6))];
  for (int c : counts) EXPECT_NEAR(c, kDraws / 6, kDraws / 6 * 0.05);

  // A span of about 0.64 * 2^32: taking bits modulo the span would put 64%
  // of the draws in the lower half.
  const int lo = INT_MIN / 2 - 100000000, hi = INT_MAX / 2 + 500000000;
  const int64_t middle = (static_cast<int64_t>(lo) + hi) / 2;
  int below = 0;
  for (int i = 0; i < 20000; ++i) below += Random::Range(lo, hi) < middle;
  EXPECT_NEAR(below, 10000, 400);
}

TEST(RandomRange, RealsStayWithinBothEnds) {
  struct Case {
    float lo, hi;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {0.5f, 1.0f}, {1e-3f, 1e8f}, {3.0f, 1.0f}, {2.0f, 2.0f}};
  Random::InitState(3);
  for (const auto& c : cases) {
    const float low = std::min(c.lo, c.hi), high = std::max(c.lo, c.hi);
    float smallest = high, largest = low;
    for (int i = 0; i < 20000; ++i) {
      const float v = Random::Range(c.lo, c.hi);
      ASSERT_GE(v, low);
      ASSERT_LE(v, high);
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
    }
    // Spread over the whole range, not bunched at one end.
    EXPECT_LE(smallest - low, (high - low) * 1e-3f) << c.lo << " " << c.hi;
    EXPECT_LE(high - largest, (high - low) * 1e-3f) << c.lo << " " << c.hi;
  }

  // Between two neighbouring floats, both ends come up.
  const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Random::Range(lo, hi));
  EXPECT_EQ(seen, (std::set<float>{lo, hi}));
}

TEST(RandomRange, ValueIsUniformOnTheUnitInterval) {
  Random::InitState(4);
  constexpr int kDraws = 100000;
  double sum = 0.0;
  std::vector<int> tenths(10, 0);
  for (int i = 0; i < kDraws; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    ++tenths[static_cast<size_t>(std::min(9, static_cast<int>(v * 10.0f)))];
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
  for (int t : tenths) EXPECT_NEAR(t, kDraws / 10, kDraws / 10 * 0.05);
}

TEST(RandomShuffle, IsADeterministicUniformPermutation) {
  std::vector<int> original(20);
  std::iota(original.begin(), original.end(), 0);

  Random::InitState(5);
  auto a = original;
  Random::Shuffle(a);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));
  EXPECT_NE(a, original);

  Random::InitState(5);
  auto b = original;
  Random::Shuffle(b);
  EXPECT_EQ(a, b);

  Random::InitState(6);
  auto c = original;
  Random::Shuffle(c);
  EXPECT_NE(a, c);

  // All six orders of three items, about equally often. An off-by-one in the
  // draw (Range(0, i) instead of Range(0, i + 1)) gives only two of them.
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> three{1, 2, 3};
    Random::Shuffle(three);
    ++orders[three];
  }
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 120);

  std::vector<std::string> empty, one{"only"};
  Random::Shuffle(empty);
  Random::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(RandomShapes, PointsFillTheCircleBallAndSphereEvenly) {
  Random::InitState(8);
  constexpr int kDraws = 20000;
  int circleInner = 0, ballInner = 0;
  Vector2 circleSum(0.0f);
  Vector3 ballSum(0.0f), sphereSum(0.0f);
  for (int i = 0; i < kDraws; ++i) {
    const Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(glm::length(c), 1.0f);
    circleInner += glm::length(c) < 0.5f;
    circleSum += c;

    const Vector3 b = Random::insideUnitSphere();
    ASSERT_LE(glm::length(b), 1.0f);
    ballInner += glm::length(b) < 0.5f;
    ballSum += b;

    const Vector3 s = Random::onUnitSphere();
    ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
    sphereSum += s;
  }
  // Uniform in area and volume: a quarter of the disc and an eighth of the
  // ball lie within half the radius.
  EXPECT_NEAR(circleInner / double(kDraws), 0.25, 0.015);
  EXPECT_NEAR(ballInner / double(kDraws), 0.125, 0.01);
  EXPECT_LT(glm::length(circleSum / float(kDraws)), 0.02f);
  EXPECT_LT(glm::length(ballSum / float(kDraws)), 0.02f);
  EXPECT_LT(glm::length(sphereSum / float(kDraws)), 0.03f);
}

}  // namespace
}  // namespace engine
