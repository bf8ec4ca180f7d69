// The night fog as the player sees it: the holes of a real night scene (the
// player's, a campfire's and a street lamp's) drawn into the hole map the fog's
// surface samples, checked where a hunter comes from, at the lights and along a
// hole's edge in screen pixels of the game's own camera at 1280 x 720.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/FogHoles.h"
#include "app/core/ModelLook.h"
#include "engine/core/World.h"
#include "engine/render/Effects.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "game/building/BuildFixture.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/GameMngr.h"

namespace {

using dvapp::FogHole;
using dvapp::FogHoleMap;
using engine::Vector3;

constexpr int kCampfire = 46, kStreetLamp = 169;

class NightFog : public dvtest::BuildFixture {
 protected:
  static dv::FogMaskMngr& Fog() { return *DV().fogMaskMngr; }
  static engine::Camera& MainCamera() { return *engine::FindWithTag("MainCamera")->GetComponent<engine::Camera>(); }

  // The holes the fog's camera cuts, as the renderer gathers them.
  static std::vector<FogHole> Holes() {
    const engine::Camera* fogCamera = Fog().fogCamera.Get();
    std::vector<FogHole> holes;
    for (engine::GameObject* go : engine::World::Get().objects()) {
      if (!go->activeInHierarchy() || !(fogCamera->cullingMask & (1 << go->layer()))) continue;
      if (const auto* mask = go->GetComponent<engine::FogMask>())
        if (FogHole hole; dvapp::HoleOf(*go, *mask, hole)) holes.push_back(hole);
    }
    return holes;
  }
  // The hole map of the main camera's view at the game's 1280 x 720.
  static FogHoleMap Map() {
    engine::Camera& camera = MainCamera();
    FogHoleMap map;
    map.Draw(Holes(), dvapp::ViewFootprint(camera.projectionMatrix() * camera.viewMatrix(),
                                           camera.transform().position()));
    return map;
  }
  // The most fog over a figure of `reach` round `at` on the ground.
  static float MostFogOver(const FogHoleMap& map, const Vector3& at, float reach) {
    float most = map.FogAt(at.x, at.z);
    for (int k = 0; k < 16; ++k) {
      const float turn = 6.2831853f * static_cast<float>(k) / 16;
      for (float r : {reach * 0.5f, reach})
        most = std::max(most, map.FogAt(at.x + r * std::cos(turn), at.z + r * std::sin(turn)));
    }
    return most;
  }
  static Vector3 PlayerAt() {
    Vector3 p = Player().transform().position();
    p.y = 0;
    return p;
  }
};

TEST_F(NightFog, AHunterAtItsFindRangeIsInThePlayersClearHoleAndTheLightsHolesAreOpen) {
  NewGameStanding();
  const Vector3 fire = Tile(-9, 0), lamp = Tile(3, -12);
  ASSERT_NE(Place(Row(kCampfire), fire), nullptr);
  ASSERT_NE(Place(Row(kStreetLamp), lamp), nullptr);
  Fog().ForceChangeToNight();
  Step();
  ASSERT_TRUE(Fog().fogPlane->activeSelf()) << "the night is fogged";
  const FogHoleMap map = Map();
  const Vector3 player = PlayerAt();

  // The hunters of the field that strike first, each with its find range and about
  // half its length: seen whole, in any direction, before it strikes.
  struct Hunter {
    const char* name;
    float findRange, halfLength;
  };
  const Hunter hunters[] = {{"Snake", 4, 0.8f}, {"Wolf", 4, 0.9f}, {"Spider_Big", 5.5f, 0.9f},
                            {"Spider_BrownBig", 6, 1.0f}};
  for (const Hunter& h : hunters)
    for (int k = 0; k < 8; ++k) {
      const float turn = 6.2831853f * static_cast<float>(k) / 8;
      const Vector3 at = player + Vector3(std::cos(turn), 0, std::sin(turn)) * h.findRange;
      EXPECT_LE(MostFogOver(map, at, h.halfLength), 0.02f) << h.name << " at its find range, direction " << k;
    }

  // The lights' holes are open at their middles and half way out; far from every
  // hole (yet in view) the night is whole.
  for (const Vector3& light : {fire, lamp}) {
    EXPECT_LE(MostFogOver(map, light, 4), 0.02f) << "at the light at " << light.x << ", " << light.z;
  }
  const std::vector<FogHole> holes = Holes();
  const dvapp::GroundRect& seen = map.rect();
  int dark = 0;
  for (int i = 1; i < 16; ++i)
    for (int j = 1; j < 16; ++j) {
      const float x = seen.x0 + seen.width * static_cast<float>(i) / 16,
                  z = seen.z0 + seen.depth * static_cast<float>(j) / 16;
      bool beyond = true;
      for (const FogHole& h : holes) beyond = beyond && std::hypot(x - h.x, z - h.z) > h.radius + 0.5f;
      if (!beyond) continue;
      ++dark;
      EXPECT_GE(map.FogAt(x, z), 0.98f) << "beyond the holes the fog is full, at " << x << ", " << z;
    }
  EXPECT_GT(dark, 0) << "the view shows ground beyond every hole";
}

TEST_F(NightFog, ATorchInTheHandAndEachLightOpenTheNightWiderThanThePlayersOwnSight) {
  NewGameStanding();
  const Vector3 fire = Tile(-14, 0), lamp = Tile(14, 0);
  ASSERT_NE(Place(Row(kCampfire), fire), nullptr);
  ASSERT_NE(Place(Row(kStreetLamp), lamp), nullptr);
  Fog().ForceChangeToNight();
  Step();
  // How far out from `centre` (towards -z, away from the other lights) the ground is clear.
  auto clearReach = [](const FogHoleMap& map, const Vector3& centre) {
    float d = 0;
    while (d < 30 && map.FogAt(centre.x, centre.z - d - 0.1f) <= 0.02f) d += 0.1f;
    return d;
  };
  const float sight = clearReach(Map(), PlayerAt());
  const float campfire = clearReach(Map(), fire), streetLamp = clearReach(Map(), lamp);
  Hold(90);  // a torch
  const float torch = clearReach(Map(), PlayerAt());
  Hold(-1);
  EXPECT_EQ(clearReach(Map(), PlayerAt()), sight) << "the torch put away";
  EXPECT_GE(sight, 7.0f) << "a hunter at 6 and its body";
  EXPECT_GT(campfire, sight);
  EXPECT_GT(streetLamp, campfire) << "a street lamp lights the widest of what is set down";
  EXPECT_GT(torch, streetLamp) << "a torch in the hand adds its range to the player's sight";
}

TEST_F(NightFog, AHolesEdgeFadesOverABandWithNoStepWithinAPixel) {
  NewGameStanding();
  Fog().ForceChangeToNight();
  Step();
  const FogHoleMap map = Map();
  const engine::Camera& camera = MainCamera();
  const Vector3 player = PlayerAt();
  // Out from the player in four directions across the screen: the fog rises from
  // clear to full, over many pixels, never by more than a twentieth within one.
  for (const Vector3& way : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0.6f, 0, 0.8f)}) {
    SCOPED_TRACE("towards " + std::to_string(way.x) + ", " + std::to_string(way.z));
    float first = map.FogAt(player.x, player.z), last = first, largestStep = 0;
    Vector3 lastPixel = camera.WorldToScreenPoint(player);
    int pixelsInBand = 0;
    for (float d = 0; d <= 16; d += 0.002f) {
      const Vector3 at = player + way * d;
      const Vector3 pixel = camera.WorldToScreenPoint(at);
      if (std::hypot(pixel.x - lastPixel.x, pixel.y - lastPixel.y) < 1.0f) continue;
      const float fog = map.FogAt(at.x, at.z);
      largestStep = std::max(largestStep, std::abs(fog - last));
      if (fog > 0.05f && fog < 0.95f) ++pixelsInBand;
      last = fog;
      lastPixel = pixel;
    }
    EXPECT_LE(first, 0.02f) << "clear round the player";
    EXPECT_GE(last, 0.98f) << "full fog beyond the hole";
    EXPECT_LE(largestStep, 0.05f) << "a step from fog to ground within one pixel";
    EXPECT_GE(pixelsInBand, 40) << "the fog fades in over a band, not a line";
  }
}

TEST_F(NightFog, AWolfAtItsFindRangeReadsAgainstTheGroundOfEveryLevelAtNight) {
  // Each level's ground under its night light, against the wolf's look as the
  // fog in the player's hole leaves it: both darkened by the same light and fog, so
  // what tells them apart is their colours, measured as the look tests measure
  // two colours (CIELAB delta E). 20 is a difference a newcomer sees at a glance
  // on a small figure (2.3 is the least an eye can tell); a wolf hidden in the fog
  // is black on black, 0.
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    FreshMachine();
    Handover(0, level);
    Play(level);
    Seconds(5, kStep);
    dv::GameMngr::instance->fullMoon = false;
    Fog().ForceChangeToNight();
    Step();
    const FogHoleMap map = Map();
    const Vector3 wolfAt = PlayerAt() + Vector3(4, 0, 0);  // a wolf's find range
    const float left = 1.0f - MostFogOver(map, wolfAt, 0.9f);

    // The night's light on what faces up: the ambient colour and the sun from above.
    engine::Color light = engine::RenderSettings::ambientLight;
    for (engine::GameObject* go : engine::World::Get().objects())
      if (const auto* sun = go->GetComponent<engine::Light>();
          go->activeInHierarchy() && sun && sun->enabled && sun->type == engine::Light::Type::Directional)
        light = light + sun->color * (sun->intensity * std::max(0.0f, -go->transform().forward().y));
    auto seen = [&](const engine::Color& c) {
      return engine::Color(std::min(1.0f, c.r * light.r * left), std::min(1.0f, c.g * light.g * left),
                           std::min(1.0f, c.b * light.b * left), 1.0f);
    };
    const engine::GameObject* ground = engine::Find("Ground");
    ASSERT_NE(ground, nullptr);
    const auto* groundRenderer = ground->GetComponent<engine::MeshRenderer>();
    const engine::Color groundColor =
        engine::DrawnColor(ground->GetComponent<engine::MeshFilter>()->mesh->color, groundRenderer->drawnMaterial());

    const engine::ModelPtr model = engine::Resources::LoadModel("CreatureOBJ/Wolf");
    engine::GameObject* wolf = dvapp::InstantiateStill(model, 0);
    ASSERT_NE(wolf, nullptr);
    const dvapp::LookPicture look = dvapp::RenderLook(*wolf, dvapp::GalleryYawOf("CreatureOBJ/Wolf"));
    const float contrast = dvapp::DeltaE(seen(look.mean), seen(groundColor));
    EXPECT_GE(contrast, 20.0f) << "the wolf " << look.mean.r << " " << look.mean.g << " " << look.mean.b
                               << " on the ground " << groundColor.r << " " << groundColor.g << " " << groundColor.b
                               << " under the night's light " << light.r << " " << light.g << " " << light.b
                               << ", fog left " << 1 - left;
    engine::Destroy(wolf);
  }
}

}  // namespace
