#include <gtest/gtest.h>

#include <vector>

#include "app/core/FogHoles.h"

namespace {

using dvapp::FogHole;

TEST(AppFogHoles, BeyondTheCapTheHolesNearestTheViewsMiddleAreKept) {
  // 70 holes in a row along x, shuffled in the order given; the view's middle at x = 20.
  std::vector<FogHole> holes;
  for (int i = 0; i < 70; ++i) holes.push_back({static_cast<float>((i * 37) % 70), 0, 1});
  dvapp::KeepNearestHoles(holes, {20, 0}, 64);
  ASSERT_EQ(holes.size(), 64u);
  // The six farthest from 20 are those at 64 to 69 (0 is only 20 away).
  for (const FogHole& h : holes) EXPECT_LE(h.x, 63) << "a far hole kept over a near one";
  EXPECT_EQ(holes.front().x, 20) << "the nearest first";

  std::vector<FogHole> few{{5, 5, 2}, {-3, 1, 1}};
  dvapp::KeepNearestHoles(few, {100, 100}, 64);
  ASSERT_EQ(few.size(), 2u);
  EXPECT_EQ(few[0].x, 5) << "under the cap nothing moves";
}

TEST(AppFogHoles, TheViewsMiddleIsWhereItsForwardRayMeetsTheGround) {
  const engine::Vector2 c = dvapp::GroundCentreOfView({0, 14, -9}, glm::normalize(engine::Vector3(0, -14, 9)));
  EXPECT_NEAR(c.x, 0, 1e-4f);
  EXPECT_NEAR(c.y, 0, 1e-4f);
  const engine::Vector2 level = dvapp::GroundCentreOfView({3, 5, 7}, {0, 0, 1});
  EXPECT_EQ(level.x, 3);
  EXPECT_EQ(level.y, 7);
}

}  // namespace
