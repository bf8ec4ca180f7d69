#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/core/SunShadow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/interface/CameraShake.h"
#include "support/GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Lighting.h"
#include "game/interface/CameraShake.h"
#include "support/GameFixture.h"

namespace dvapp {
namespace {

constexpr int kMap = 1024;
constexpr float kCasterHeight = 6, kCasterReach = 40, kReach = 80;

// A camera like the game's at its front angle: 24 units off, 58 degrees down, a field
// of 35 degrees at 1280 x 720, looking at `target` on the ground.
glm::mat4 FrontView(const glm::vec3& target) {
  const glm::vec3 eye = target + glm::vec3(0, 20.35f, 12.72f);
  return glm::perspective(glm::radians(35.0f), 1280.0f / 720.0f, 0.3f, 1000.0f) *
         glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}

glm::vec3 Clip(const glm::mat4& viewProj, const glm::vec3& p) {
  const glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
  return glm::vec3(c) / c.w;
}

// Where the ray through the picture's point (x, y in -1..1) meets the ground.
glm::vec3 GroundUnder(const glm::mat4& viewProj, float x, float y) {
  const glm::mat4 inverse = glm::inverse(viewProj);
  const glm::vec4 a = inverse * glm::vec4(x, y, -1, 1), b = inverse * glm::vec4(x, y, 1, 1);
  const glm::vec3 from = glm::vec3(a) / a.w, to = glm::vec3(b) / b.w;
  return from + (to - from) * (from.y / (from.y - to.y));
}

struct Sun {
  const char* name;
  glm::vec3 direction;
};
const Sun kSuns[] = {
    {"the levels' sun", {-0.6f, -1.0f, -0.45f}},
    {"a sun almost overhead", {0.05f, -1.0f, 0.02f}},
    {"a low sun from behind the camera", {0.2f, -0.4f, -1.0f}},
    {"a sun from the far side", {0.7f, -0.8f, 0.9f}},
};

TEST(AppLightShadow, TheShadowMapCoversTheGroundTheCameraSeesAndWhatStandsTowardsTheSun) {
  for (const Sun& sun : kSuns) {
    SCOPED_TRACE(sun.name);
    const glm::mat4 camera = FrontView({12, 0, -30});
    const ShadowView map = FitShadowView(camera, sun.direction, kMap, kCasterHeight, kCasterReach, kReach);
    // Fine enough that a creature's leg (0.15 across) leaves its own shadow.
    EXPECT_LT(map.texelSize, 0.06f);
    const glm::mat4 inverse = glm::inverse(camera);
    for (float x = -1; x <= 1.001f; x += 0.25f)
      for (float y = -1; y <= 1.001f; y += 0.25f) {
        const glm::vec3 ground = GroundUnder(camera, x, y);
        // The ground seen, the side of a tall thing seen there (where the same ray meets
        // it higher up), and a tree 30 units towards the sun whose shadow may reach the
        // ground: all inside the map.
        const glm::vec4 near = inverse * glm::vec4(x, y, -1, 1);
        const glm::vec3 eye = glm::vec3(near) / near.w;
        const glm::vec3 side = ground + (eye - ground) * (kCasterHeight / (eye.y - ground.y));
        for (const glm::vec3& p : {ground, side, ground - glm::normalize(sun.direction) * 30.0f}) {
          const glm::vec3 c = Clip(map.viewProj, p);
          EXPECT_LE(std::abs(c.x), 1.0f) << x << ", " << y;
          EXPECT_LE(std::abs(c.y), 1.0f) << x << ", " << y;
          EXPECT_LE(std::abs(c.z), 1.0f) << x << ", " << y;
        }
      }
  }
}

TEST(AppLightShadow, ACasterShadesTheGroundWhereTheSunCastsItsShadowAndNotBesideIt) {
  for (const Sun& sun : kSuns) {
    SCOPED_TRACE(sun.name);
    const glm::vec3 d = glm::normalize(sun.direction);
    const glm::mat4 camera = FrontView({3, 0, 5});
    const ShadowView map = FitShadowView(camera, sun.direction, kMap, kCasterHeight, kCasterReach, kReach);
    auto texel = [&](const glm::vec3& p) { return glm::vec2(Clip(map.viewProj, p)) * (kMap * 0.5f); };
    auto depth = [&](const glm::vec3& p) { return Clip(map.viewProj, p).z; };
    // The top of a 2-unit post at (3, 0, 5) and where the sun's ray past it meets the ground.
    const glm::vec3 top(3, 2, 5);
    const glm::vec3 shadow = top + d * (-top.y / d.y);
    EXPECT_LT(glm::distance(texel(top), texel(shadow)), 0.01f) << "the post's top and its shadow share a texel";
    EXPECT_LT(depth(top), depth(shadow)) << "the post is nearer the sun than the ground it shades";
    // Ground half a unit beside the shadow, across the sun's ray, is many texels away,
    // so the lookup's four texels there never reach the post.
    const glm::vec3 across = glm::normalize(glm::cross(d, glm::vec3(0, 1, 0)));
    for (float side : {-0.5f, 0.5f})
      EXPECT_GT(glm::distance(texel(shadow + across * side), texel(shadow)), 8.0f) << side;
    // The ground at the post's foot in a sun from straight above would be under it; here
    // the shadow falls away from the sun: the post's foot is not where its top's shadow is.
    if (std::abs(d.x) + std::abs(d.z) > 0.3f) {
      EXPECT_GT(glm::distance(texel(glm::vec3(3, 0, 5)), texel(shadow)), 8.0f);
    }
  }
}

TEST(AppLightShadow, OnlyCastersWhoseShadowMayFallInTheViewAreDrawnIntoTheMap) {
  // A view straight down on the ground from -10 to 10 in x and z, and the levels' sun,
  // which shines towards -x and -z: shadows fall that way.
  const ViewFrustum view(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.1f, 100.0f) *
                         glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0.0f), glm::vec3(0, 0, -1)));
  const glm::vec3 sun = kSuns[0].direction;
  struct Row {
    const char* name;
    glm::vec3 centre;  // of a unit cube, bounded by a sphere of radius 1.5
    bool shades;
  };
  const Row rows[] = {
      {"a block in the view", {3, 0.5f, -2}, true},
      {"a block on a trunk just outside, towards the sun", {12.5f, 4, 0}, true},
      {"the same, farther out", {15, 4, 0}, false},
      {"a block on the ground just outside, towards the sun", {12, 0.5f, 0}, false},
      {"a block on a trunk just outside, away from the sun", {-12.5f, 4, 0}, false},
      {"a block on a trunk beyond the far side, towards the sun", {0, 4, 12.2f}, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(MayShadeView(view, glm::translate(glm::mat4(1.0f), row.centre), sun), row.shades) << row.name;
}

TEST(AppLightShadow, TheMapsTexelsKeepTheirPlaceOnTheGroundWhileTheCameraMoves) {
  // A shadow map that slides by part of a texel as the player walks makes every shadow
  // edge crawl: a point on the ground must land on the same place within its texel (to
  // a fiftieth of one, what the sums in single precision keep).
  const glm::vec3 ground(4.3f, 0, -7.1f);
  const ShadowView start =
      FitShadowView(FrontView({0, 0, 0}), kSuns[0].direction, kMap, kCasterHeight, kCasterReach, kReach);
  for (const glm::vec3& walked : {glm::vec3(0.37f, 0, -1.13f), glm::vec3(-5.71f, 0, 2.9f), glm::vec3(40.05f, 0, 0.8f)}) {
    const ShadowView moved =
        FitShadowView(FrontView(walked), kSuns[0].direction, kMap, kCasterHeight, kCasterReach, kReach);
    EXPECT_FLOAT_EQ(moved.texelSize, start.texelSize);
    const glm::vec2 a = glm::vec2(Clip(start.viewProj, ground)) * (kMap * 0.5f);
    const glm::vec2 b = glm::vec2(Clip(moved.viewProj, ground)) * (kMap * 0.5f);
    for (float shift : {b.x - a.x, b.y - a.y}) EXPECT_NEAR(shift, std::round(shift), 0.02f) << walked.x;
  }
}

TEST(AppLightShadow, TheSunTakesTheColourOfTheDaysLightAndShadowKeepsIt) {
  const glm::vec3 sun = glm::normalize(kSuns[0].direction);
  const glm::vec3 up(0, 1, 0);
  struct Row {
    const char* name;
    engine::Color ambient;
  };
  // The levels' day light, a night's (the day's less 0.5 / 1.4), the cave's and the fever zone's.
  const Row rows[] = {{"Forest by day", {0.8f, 0.8f, 0.8f}},
                      {"Desert by day", {0.9f, 0.85f, 0.75f}},
                      {"Lava by day", {0.7f, 0.6f, 0.6f}},
                      {"Forest at night", {0.8f - 0.5f / 1.4f, 0.8f - 0.5f / 1.4f, 0.8f - 0.5f / 1.4f}},
                      {"the cave", {0.3f, 0.3f, 0.35f}},
                      {"the fever zone", {1.0f, 0.85f, 0.6f}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const glm::vec3 day(row.ambient.r, row.ambient.g, row.ambient.b);
    const SunTerms terms = SplitDayLight(row.ambient, true, glm::vec3(1.0f), sun);
    const glm::vec3 lit = terms.ambient + terms.sun * std::max(glm::dot(up, -sun), 0.0f);
    const glm::vec3 shaded = terms.ambient;
    for (int c = 0; c < 3; ++c) {
      // Flat ground in the sun shows the day's light itself, a little brighter, in its own
      // hue; in shadow the same hue, darker by a share a player sees at once.
      EXPECT_NEAR(lit[c], day[c] * kSunlitGround, 1e-4f) << c;
      EXPECT_NEAR(shaded[c], lit[c] * kShadeShare, 1e-4f) << c;
      EXPECT_LT(shaded[c], lit[c] * 0.7f) << c;
    }
    // Without a sun the day's light is all the light there is.
    const SunTerms none = SplitDayLight(row.ambient, false, glm::vec3(1.0f), sun);
    EXPECT_EQ(none.ambient, day);
    EXPECT_EQ(none.sun, glm::vec3(0.0f));
  }
  // A sun low on the horizon still lights the ground in the sun as brightly, and its own
  // colour tints what it lights.
  const SunTerms low = SplitDayLight({0.8f, 0.8f, 0.8f}, true, glm::vec3(1.0f, 0.5f, 0.5f),
                                     glm::normalize(glm::vec3(1, -0.1f, 0)));
  EXPECT_GT(low.sun.r, low.sun.g);
  EXPECT_NEAR(low.ambient.r + low.sun.r * 0.25f, 0.8f * kSunlitGround, 1e-4f);
}

// The level's own camera, as the game places it, at both of its angles.
class AppLevelCamera : public dvtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Handover(0, 0);
    Play(0);
  }
  static dv::CameraShake& Rig() { return *DV().cameraShake; }
};

TEST_F(AppLevelCamera, BothAnglesShowTheGroundRoundThePlayerUprightAndThePlayerLarge) {
  for (bool front : {true, false}) {
    SCOPED_TRACE(front ? "front angle" : "top angle");
    Rig().ChangeCameraAngle(front);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 player = Player().transform().position();
    const glm::mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
    const glm::vec3 eye = camera->transform().position(), ahead = glm::normalize(camera->transform().forward());

    // Nothing at the picture's corners is seen much more sideways than in its middle:
    // a wide field lays tall things at the edges flat.
    const glm::mat4 inverse = glm::inverse(viewProj);
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      const glm::vec4 far = inverse * glm::vec4(corner, 1, 1);
      const glm::vec3 ray = glm::normalize(glm::vec3(far) / far.w - eye);
      EXPECT_LT(glm::degrees(std::acos(glm::dot(ray, ahead))), 36.0f) << corner.x << ", " << corner.y;
    }
    // The ground 7 units round the player is in the picture, all round.
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
      const glm::vec3 p = player + glm::vec3(std::cos(a), 0, std::sin(a)) * 7.0f;
      EXPECT_TRUE(camera->IsInView(p)) << "at " << i * 22.5f << " degrees";
    }
    // A person's height standing where the player stands spans a good part of the
    // picture, not a dot: 2.5% of its height or more.
    const float feet = camera->WorldToScreenPoint(player).y;
    const float head = camera->WorldToScreenPoint(player + glm::vec3(0, 1.8f, 0)).y;
    EXPECT_GT(std::abs(head - feet), 0.025f * static_cast<float>(engine::Camera::pixelHeight));
  }
}

TEST_F(AppLevelCamera, WhatThePictureShowsIsSeenAndWhatThePlayViewSeesAnimatesAsBefore) {
  // A creature's renderer, moved about the field.
  engine::GameObject* thing = engine::GameObject::Create("Thing");
  auto mesh = std::make_shared<engine::Mesh>();
  thing->AddComponent<engine::MeshFilter>()->mesh = mesh;
  const engine::MeshRenderer* renderer = thing->AddComponent<engine::MeshRenderer>();
  auto seenAt = [&](const glm::vec3& p) {
    thing->transform().SetPosition(p);
    Frames(1);  // what is seen is looked up once a frame
    return renderer->IsSeen();
  };
  for (bool front : {true, false}) {
    SCOPED_TRACE(front ? "front angle" : "top angle");
    Rig().ChangeCameraAngle(front);
    Frames(1);
    const engine::Camera* picture = engine::Camera::main();
    const engine::Camera* play = engine::Camera::cullingView();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->enabled) << "the play view draws nothing";
    EXPECT_EQ(play->fieldOfView, 60.0f);
    // Everything the picture shows, on the ground and up to 3 units above it, is seen
    // (a creature in the picture never stands still for being out of view).
    const glm::mat4 inverse = glm::inverse(picture->projectionMatrix() * picture->viewMatrix());
    for (float height : {0.0f, 1.5f, 3.0f})
      for (float x = -0.98f; x <= 0.99f; x += 0.28f)
        for (float y = -0.98f; y <= 0.99f; y += 0.28f) {
          const glm::vec4 a = inverse * glm::vec4(x, y, -1, 1), b = inverse * glm::vec4(x, y, 1, 1);
          const glm::vec3 from = glm::vec3(a) / a.w, to = glm::vec3(b) / b.w;
          const glm::vec3 p = from + (to - from) * ((from.y - height) / (from.y - to.y));
          EXPECT_TRUE(seenAt(p)) << x << ", " << y << " at " << height;
        }
  }
  // The play view sees farther up the field than the picture (it is wide): something
  // there animates as it always did, and play keeps its old course.
  Rig().ChangeCameraAngle(true);
  Frames(1);
  const glm::vec3 farOff = Player().transform().position() + glm::vec3(20, 0, -16);
  EXPECT_FALSE(engine::Camera::main()->IsInView(farOff));
  EXPECT_TRUE(seenAt(farOff));
  EXPECT_FALSE(seenAt(Player().transform().position() + glm::vec3(0, 0, -40)));
}

}  // namespace
}  // namespace dvapp
