#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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

TEST(AppFogHoles, TheHoleMapCoversWhatAViewSeesAndNoMoreThanItsReach) {
  struct Case {
    const char* what;
    engine::Vector3 eye, at;
  };
  // The game's camera over the player, one looking straight down, and one looking
  // almost level, whose corner rays reach the sky.
  const Case cases[] = {{"the game's view", {0, 14, 9}, {0, 0, 0}},
                        {"from above", {5, 20, 5.01f}, {5, 0, 5}},
                        {"almost level", {0, 2, 30}, {0, 1.5f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f) *
                               glm::lookAt(c.eye, c.at, engine::Vector3(0, 1, 0));
    const dvapp::GroundRect rect = dvapp::ViewFootprint(viewProj, c.eye, 150);
    EXPECT_LE(rect.width, 2 * 150 * 1.05f);
    EXPECT_LE(rect.depth, 2 * 150 * 1.05f);
    // Every pixel that sees the ground within the reach, on a grid over the screen,
    // lies inside the rectangle: no seen point takes the map's edge.
    const glm::mat4 inverse = glm::inverse(viewProj);
    for (float x = -1; x <= 1.001f; x += 0.1f)
      for (float y = -1; y <= 1.001f; y += 0.1f) {
        const glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1, 1), farPoint = inverse * glm::vec4(x, y, 1, 1);
        const engine::Vector3 from = engine::Vector3(nearPoint) / nearPoint.w;
        const engine::Vector3 way = glm::normalize(engine::Vector3(farPoint) / farPoint.w - from);
        if (way.y >= 0) continue;
        const engine::Vector3 ground = from + way * (-from.y / way.y);
        if (glm::distance(ground, c.eye) > 150) continue;
        EXPECT_GT(ground.x, rect.x0) << x << ", " << y;
        EXPECT_LT(ground.x, rect.x0 + rect.width) << x << ", " << y;
        EXPECT_GT(ground.z, rect.z0) << x << ", " << y;
        EXPECT_LT(ground.z, rect.z0 + rect.depth) << x << ", " << y;
      }
  }
}

TEST(AppFogHoles, OverlappingHolesThinTheFogTogetherAndAHoleOffTheMapIsLeftOut) {
  dvapp::FogHoleMap map;
  const dvapp::GroundRect rect{-20, -20, 40, 40};
  // Two holes of 10 whose bands meet half way between them, and one far off the map.
  map.Draw({{-8, 0, 10}, {8, 0, 10}, {500, 500, 30}}, rect);
  const float alone = dvapp::FogLeftBy(10, 8);
  EXPECT_NEAR(map.FogAt(0, 0), alone * alone, 0.03f) << "each hole takes its share of what the other left";
  EXPECT_LE(map.FogAt(-8, 0), 0.01f);
  EXPECT_GE(map.FogAt(0, 15), 0.99f) << "beyond both";
  EXPECT_GE(map.FogAt(19, 19), 0.99f) << "the far hole cuts nothing here";
  // The fade itself: clear inside, full at the radius, rising without a step.
  EXPECT_EQ(dvapp::FogLeftBy(10, 6), 0.0f);
  EXPECT_EQ(dvapp::FogLeftBy(10, 10), 1.0f);
  float last = 0;
  for (float d = 6; d <= 10; d += 0.01f) {
    const float f = dvapp::FogLeftBy(10, d);
    EXPECT_GE(f, last);
    EXPECT_LE(f - last, 0.01f) << "at " << d;
    last = f;
  }
}

}  // namespace
