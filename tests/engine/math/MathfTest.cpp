/*
 * Checks scalar, vector, colour and angle helpers against hand-worked results. Most tests walk a
 * local table of inputs and expected values and stream the inputs into the failure message; the
 * two rounding tests share one table at namespace scope. Comparisons are exact where a result must
 * land on a given value, such as an end point, and use a tolerance where trigonometry or
 * normalising leaves rounding error. The tests change no shared state, so they can run in any
 * order.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

struct RoundCase {
  float x;
  int expected;
};

// Halves go to the even neighbour; the last rows are where "floor(x + 0.5)"
// and unguarded casts go wrong.
const RoundCase kRoundCases[] = {
    {0.5f, 0},        {-0.5f, 0},        {1.5f, 2},          {2.5f, 2},
    {3.5f, 4},        {-1.5f, -2},       {-2.5f, -2},        {-3.5f, -4},
    {2.4999f, 2},     {2.5001f, 3},      {-2.5001f, -3},     {-2.4999f, -2},
    {0.0f, 0},        {7.0f, 7},         {-7.25f, -7},       {1e6f + 0.5f, 1000000},
    {0.49999997f, 0},  // the float just below 0.5: 0.49999997 + 0.5 rounds up to 1
    {8388609.0f, 8388609},  // 2^23 + 1: adding 0.5 there rounds to the even 8388610
    {1e10f, std::numeric_limits<int>::max()},
    {-1e10f, std::numeric_limits<int>::min()},
};

TEST(MathRounding, RoundToIntTakesHalvesToEven) {
  for (const auto& c : kRoundCases) {
    EXPECT_EQ(RoundToInt(c.x), c.expected) << "x = " << c.x;
  }
  // NaN stays out of the shared table because the next test's magnitude check is false for NaN, so
  // that row would go on to compare Round's NaN with 0.
  EXPECT_EQ(RoundToInt(std::nanf("")), 0);
}

TEST(MathRounding, RoundAgreesWithRoundToInt) {
  for (const auto& c : kRoundCases) {
    // The 1e10 rows saturate only as ints; Round has no int limit to stop at, so their expected
    // values don't apply to it.
    if (std::fabs(c.x) > 1e9f) continue;
    EXPECT_EQ(Round(c.x), static_cast<float>(c.expected)) << "x = " << c.x;
  }
  EXPECT_EQ(Round(Infinity), Infinity);
  EXPECT_TRUE(std::isnan(Round(std::nanf(""))));
}

TEST(MathRounding, FloorAndCeilToInt) {
  struct Case {
    float x;
    int floor, ceil;
  };
  const Case cases[] = {
      {1.2f, 1, 2}, {-1.2f, -2, -1}, {-0.5f, -1, 0}, {3.0f, 3, 3}, {1e10f, INT_MAX, INT_MAX}, {-1e10f, INT_MIN, INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloorToInt(c.x), c.floor) << c.x;
    EXPECT_EQ(CeilToInt(c.x), c.ceil) << c.x;
  }
}

TEST(MathClamp, WholeRealAndMixedArguments) {
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Clamp(2, 0, 3), 2);
  EXPECT_EQ(Clamp(2.5f, 0.0f, 1.0f), 1.0f);
  // A real clamped between whole bounds stays real instead of being ambiguous
  // or truncated to an int.
  static_assert(std::is_same_v<decltype(Clamp(0.5f, 0, 1)), float>);
  // Checked at compile time: whole arguments must still give an int.
  static_assert(std::is_same_v<decltype(Clamp(5, 0, 3)), int>);
  EXPECT_EQ(Clamp(0.5f, 0, 1), 0.5f);
  EXPECT_EQ(Clamp(-0.5f, 0, 1), 0.0f);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-1.5f), 0.0f);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
}

TEST(MathLerp, ClampsTAndLandsExactlyOnTheEnds) {
  struct Case {
    float a, b, t, expected;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 0.5f, 5.0f}, {0.0f, 10.0f, -1.0f, 0.0f}, {0.0f, 10.0f, 2.0f, 10.0f},
      {10.0f, 0.0f, 0.25f, 7.5f}, {-4.0f, 4.0f, 0.75f, 2.0f},
      // a + (b - a) * 1 would give 0 here, not b.
      {1e8f, 0.1f, 1.0f, 0.1f},
  };
  // In the 1e8 row, floats are 8 apart, so 0.1f - 1e8f rounds to -1e8f and the 0.1 is lost; only
  // returning b itself passes.
  for (const auto& c : cases) {
    EXPECT_EQ(Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
  }
  EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, -0.5f), -5.0f);

  const Vector3 a(0.0f, 2.0f, -4.0f), b(4.0f, 2.0f, 4.0f);
  EXPECT_EQ(Lerp(a, b, 0.5f), Vector3(2.0f, 2.0f, 0.0f));
  EXPECT_EQ(Lerp(a, b, 3.0f), b);
  EXPECT_EQ(Lerp(a, b, -3.0f), a);
  EXPECT_EQ(LerpUnclamped(a, b, 2.0f), Vector3(8.0f, 2.0f, 12.0f));

  EXPECT_EQ(Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Lerp(Color::clear, Color::red, 9.0f), Color::red);
  EXPECT_EQ(Lerp(Color::clear, Color::red, -9.0f), Color::clear);
}

TEST(MathLerp, InverseLerp) {
  EXPECT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  // Reversed ends work because both signs flip: (15 - 20) / (10 - 20) = 0.5.
  EXPECT_EQ(InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
  EXPECT_EQ(InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_EQ(InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
  // Equal ends have no span to divide by, and the result is 0 even though 7 lies beyond them.
  EXPECT_EQ(InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
}

TEST(MathColor, DefaultIsOpaqueWhite) {
  EXPECT_EQ(Color(), Color::white);
  EXPECT_NE(Color(), Color::clear);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(MathMoveTowards, StepsAndNeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 3.0f, 3.0f}, {10.0f, 0.0f, 3.0f, 7.0f}, {0.0f, 10.0f, 20.0f, 10.0f},
      {9.5f, 10.0f, 1.0f, 10.0f}, {5.0f, 5.0f, 1.0f, 5.0f}, {-2.0f, -8.0f, 4.0f, -6.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }

  // Three steps reach about 0.9, the fourth lands exactly on 1, and the other six must stay there.
  float x = 0.0f;
  for (int i = 0; i < 10; ++i) {
    x = MoveTowards(x, 1.0f, 0.3f);
    ASSERT_LE(x, 1.0f);
  }
  EXPECT_EQ(x, 1.0f);

  // The target is 5 away, so a step of 2 gives (1.2, 1.6, 0), keeping the 3:4 ratio.
  const Vector3 target(3.0f, 4.0f, 0.0f);
  const Vector3 step = MoveTowards(Vector3(0.0f), target, 2.0f);
  EXPECT_NEAR(glm::length(step), 2.0f, 1e-6f);
  EXPECT_NEAR(step.x / step.y, 0.75f, 1e-6f);
  EXPECT_EQ(MoveTowards(Vector3(0.0f), target, 5.0f), target);
  EXPECT_EQ(MoveTowards(target, target, 1.0f), target);

  // The start is about 8.31 away, so 0.7 a step arrives on the 12th move and the rest must not
  // drift off.
  Vector3 p(-1.0f, 2.0f, 7.0f);
  float lastDistance = Distance(p, target);
  for (int i = 0; i < 20; ++i) {
    p = MoveTowards(p, target, 0.7f);
    const float distance = Distance(p, target);
    ASSERT_LE(distance, lastDistance);
    lastDistance = distance;
  }
  EXPECT_EQ(p, target);
}

TEST(MathAngles, DeltaRepeatAndMoveTowardsAngle) {
  struct Delta {
    float current, target, expected;
  };
  const Delta deltas[] = {
      {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},
      {0.0f, -180.0f, 180.0f}, {90.0f, -270.0f, 0.0f}, {-720.0f, 45.0f, 45.0f},
  };
  // Half turns come out as +180, whichever side the target is given on.
  for (const auto& d : deltas) {
    EXPECT_NEAR(DeltaAngle(d.current, d.target), d.expected, 1e-4f) << d.current << " -> " << d.target;
  }
  EXPECT_EQ(Repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_EQ(Repeat(725.0f, 360.0f), 5.0f);
  EXPECT_EQ(Repeat(360.0f, 360.0f), 0.0f);
  // The value climbs to 2 and falls back over a period of 4: 3 is one past the peak, 5 is one into
  // the next climb.
  EXPECT_EQ(PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_EQ(PingPong(5.0f, 2.0f), 1.0f);

  EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);  // the short way, over 360
  // Within reach, the target comes back as given, 10 and not 370.
  EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
  EXPECT_EQ(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
  // The result isn't wrapped: 350 plus half of 20 is 360, not 0.
  EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
}

TEST(MathMisc, SignApproximatelyAndConstants) {
  EXPECT_EQ(SignF(0.0f), 1.0f);
  EXPECT_EQ(SignF(-0.0f), 1.0f);
  EXPECT_EQ(SignF(3.0f), 1.0f);
  EXPECT_EQ(SignF(-1e-30f), -1.0f);

  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  // The tolerance grows with the values: 0.5 passes at a million, while 0.00001 fails at 1.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Approximately(1.0f, 1.00001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-30f));

  EXPECT_NEAR(180.0f * Deg2Rad, 3.14159265f, 1e-6f);
  EXPECT_NEAR(PI * Rad2Deg, 180.0f, 1e-4f);
  EXPECT_EQ(Distance(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 6.0f, 3.0f)), 5.0f);
  // A zero vector has no direction and must come back as zero, not NaN.
  EXPECT_EQ(Normalized(Vector3(0.0f)), Vector3(0.0f));
  EXPECT_NEAR(Angle(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)), 45.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
