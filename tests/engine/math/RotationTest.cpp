#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kForward(0.0f, 0.0f, 1.0f);

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Two quaternions are the same rotation when they turn every axis alike.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f) {
  for (const Vector3& axis : {kRight, kUp, kForward}) {
    auto result = Near(Rotate(a, axis), Rotate(b, axis), tolerance);
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

struct TurnCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// The axis directions and the order Z, then X, then Y. The last four rows
// give a different answer if the order is changed.
const TurnCase kTurnCases[] = {
    {{0, 90, 0}, kForward, kRight},
    {{0, -90, 0}, kForward, -kRight},
    {{0, 90, 0}, kRight, -kForward},
    {{0, 180, 0}, kForward, -kForward},
    {{-90, 0, 0}, kForward, kUp},
    {{90, 0, 0}, kForward, -kUp},
    {{90, 0, 0}, kUp, kForward},
    {{0, 0, 90}, kRight, kUp},
    {{0, 0, 90}, kUp, -kRight},
    {{90, 90, 0}, kRight, -kForward},  // with Y before X: +Y
    {{90, 90, 0}, kForward, -kUp},     // with Y before X: +X
    {{90, 0, 90}, kRight, kForward},   // +X rolls to +Y, which pitches to +Z
    {{0, 90, 90}, kUp, kForward},      // +Y rolls to -X, which turns to +Z
};

TEST(MathRotation, EulerFollowsTheAxisConventionsAndOrder) {
  for (const auto& c : kTurnCases) {
    EXPECT_TRUE(Near(Rotate(EulerDegrees(c.euler), c.input), c.expected))
        << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
  }
  EXPECT_TRUE(Near(Rotate(AngleAxis(90.0f, kUp), kForward), kRight));
  EXPECT_TRUE(SameRotation(EulerDegrees(Vector3(0.0f)), QuaternionIdentity()));
}

TEST(MathRotation, ToEulerReturnsTheAnglesItWasMadeFrom) {
  // x within [0, 90) or (270, 360), where the angles are unique.
  const Vector3 angles[] = {
      {0, 0, 0},     {10, 20, 30},       {45, 200, 300},  {300, 10, 80}, {80, 170, 5},
      {275, 359, 181}, {350, 0.5f, 0.5f}, {0, 90, 0},      {0, 0, 270},   {30, 270, 120},
  };
  for (const Vector3& euler : angles) {
    const Vector3 back = ToEulerDegrees(EulerDegrees(euler));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(DeltaAngle(back[i], euler[i]), 0.0f, 1e-3f)
          << "axis " << i << " of (" << euler.x << ", " << euler.y << ", " << euler.z << ")";
    }
  }
}

TEST(MathRotation, ToEulerAtGimbalLockPutsTheTurnInY) {
  struct Case {
    Vector3 euler, expected;
  };
  const Case cases[] = {
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 40}, {90, 350, 0}},   // looking straight down, y and z turn about one axis: y - z
      {{-90, 30, 40}, {270, 70, 0}},  // looking straight up: y + z
  };
  for (const auto& c : cases) {
    const Vector3 back = ToEulerDegrees(EulerDegrees(c.euler));
    EXPECT_TRUE(Near(back, c.expected, 1e-2f)) << "from (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    EXPECT_TRUE(SameRotation(EulerDegrees(back), EulerDegrees(c.euler)));
  }
}

TEST(MathRotation, ToEulerIsInRangeAndRebuildsEveryRotation) {
  // A grid over all three angles, gimbal lock and angles outside [0, 360) included.
  const float steps[] = {-450.0f, -90.0f, -45.0f, 0.0f, 30.0f, 89.99f, 90.0f, 135.0f, 180.0f, 270.0f, 359.9f};
  for (float x : steps) {
    for (float y : steps) {
      for (float z : steps) {
        const Quaternion q = EulerDegrees(Vector3(x, y, z));
        const Vector3 euler = ToEulerDegrees(q);
        for (int i = 0; i < 3; ++i) {
          ASSERT_GE(euler[i], 0.0f);
          ASSERT_LT(euler[i], 360.0f);
        }
        ASSERT_TRUE(SameRotation(EulerDegrees(euler), q, 1e-3f)) << x << " " << y << " " << z;
      }
    }
  }
}

TEST(MathLookRotation, TurnsForwardToTheDirectionKeepingUpUp) {
  const Vector3 directions[] = {
      kForward, kRight, -kForward, -kRight, {1, 1, 1}, {3, -2, 0.5f}, {0, 0.2f, -1}, {0, 1, 0}, {0, -5, 0},
  };
  for (const Vector3& d : directions) {
    const Quaternion q = LookRotation(d);
    EXPECT_TRUE(Near(Rotate(q, kForward), glm::normalize(d))) << d.x << " " << d.y << " " << d.z;
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    if (std::fabs(d.y) < glm::length(d) * 0.99f) {
      // No roll: the right axis stays level and the up axis stays above it.
      EXPECT_NEAR(Rotate(q, kRight).y, 0.0f, 1e-5f) << d.x << " " << d.y << " " << d.z;
      EXPECT_GT(Rotate(q, kUp).y, 0.0f) << d.x << " " << d.y << " " << d.z;
    }
  }
  EXPECT_TRUE(Near(ToEulerDegrees(LookRotation(kRight)), Vector3(0, 90, 0)));
  EXPECT_TRUE(Near(ToEulerDegrees(LookRotation(-kForward)), Vector3(0, 180, 0)));
  EXPECT_TRUE(Near(ToEulerDegrees(LookRotation(Vector3(0, -1, 1))), Vector3(45, 0, 0)));
}

TEST(MathLookRotation, UpArgumentAndDegenerateInputs) {
  const Quaternion rolled = LookRotation(kForward, kRight);
  EXPECT_TRUE(Near(Rotate(rolled, kUp), kRight));
  EXPECT_TRUE(Near(Rotate(rolled, kForward), kForward));

  EXPECT_TRUE(SameRotation(LookRotation(Vector3(0.0f)), QuaternionIdentity()));
  EXPECT_TRUE(SameRotation(LookRotation(kForward, Vector3(0.0f)), QuaternionIdentity()));
  EXPECT_TRUE(Near(Rotate(LookRotation(kUp, kUp), kForward), kUp));
}

TEST(MathRotation, FromToAngleSlerpAndRotateTowards) {
  const Vector3 pairs[][2] = {
      {kForward, kRight}, {kForward, -kForward}, {kUp, -kUp}, {{1, 2, 3}, {-3, 0.5f, 2}}, {kRight, kRight}, {{2, 0, 0}, {0, 0, -7}},
  };
  for (const auto& p : pairs) {
    EXPECT_TRUE(Near(Rotate(FromToRotation(p[0], p[1]), glm::normalize(p[0])), glm::normalize(p[1])));
  }

  const Quaternion identity = QuaternionIdentity();
  const Quaternion quarter = EulerDegrees(Vector3(0, 90, 0));
  EXPECT_NEAR(Angle(identity, quarter), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(quarter, -quarter), 0.0f, 1e-3f);  // the same rotation
  EXPECT_NEAR(Angle(identity, EulerDegrees(Vector3(0, 270, 0))), 90.0f, 1e-3f);

  EXPECT_TRUE(SameRotation(Slerp(identity, quarter, 0.5f), EulerDegrees(Vector3(0, 45, 0))));
  EXPECT_TRUE(SameRotation(Slerp(identity, quarter, 5.0f), quarter));
  // 270 about Y is reached the short way, through -45.
  EXPECT_TRUE(SameRotation(Slerp(identity, EulerDegrees(Vector3(0, 270, 0)), 0.5f), EulerDegrees(Vector3(0, -45, 0))));

  const Quaternion step = RotateTowards(identity, quarter, 30.0f);
  EXPECT_NEAR(Angle(identity, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Angle(step, quarter), 60.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(RotateTowards(identity, quarter, 100.0f), quarter));
}

}  // namespace
}  // namespace engine
