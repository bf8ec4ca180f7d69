// What a hit shows, at the size and in the colours that read at the camera's distance:
// the blood splash of a hurt creature or player, and a creature's hit flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Effects.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/FeedbackFixture.h"

namespace {

using engine::Color;

class HitFeedback : public dvtest::FeedbackFixture {
 protected:
  // The colour the renderer draws an object's single shape in.
  static Color DrawnColorOf(const engine::GameObject& go) {
    const auto* filter = go.GetComponent<engine::MeshFilter>();
    const auto* renderer = go.GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(filter && filter->mesh && renderer) << go.name();
    if (!filter || !filter->mesh || !renderer) return {};
    const engine::Material* material = renderer->drawnMaterial();
    return material ? engine::DrawnColor(Color::white, material) : filter->mesh->color;
  }
  static float Distance(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return std::sqrt(r * r + g * g + bl * bl);
  }
  static void ExpectARedThatStandsOut(const Color& blood, const Color& ground, const std::string& what) {
    EXPECT_GE(blood.r, 0.75f) << what;
    EXPECT_LE(std::max(blood.g, blood.b), 0.2f) << what;
    EXPECT_GE(Distance(blood, ground), 0.5f) << what;
  }
};

constexpr int kBloodEffect = 28;  // the one a hurt creature and a hurt player show

// On every level's ground (grass, sand, snow, dark rock) the splash and its drops are a
// full red far from the ground's colour, and they are large enough to see from the camera.
TEST_F(HitFeedback, TheBloodIsLargeAndARedThatStandsOutOnEveryLevelsGround) {
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    FreshMachine();
    Handover(0, level);
    Play(level);
    engine::GameObject* ground = engine::Find("Ground");
    ASSERT_NE(ground, nullptr);
    const Color groundColor = DrawnColorOf(*ground);
    ASSERT_FALSE(Pool(kBloodEffect).objectPool.empty());
    for (auto& ref : Pool(kBloodEffect).objectPool) {
      ASSERT_TRUE(ref);
      engine::GameObject& blood = *ref;
      ExpectARedThatStandsOut(DrawnColorOf(blood), groundColor, "the splash");
      const engine::Mesh& mesh = *blood.GetComponent<engine::MeshFilter>()->mesh;
      EXPECT_GE(std::max(mesh.size.x, mesh.size.z), 1.0f) << "the splash's width";
      const auto* drops = blood.GetComponent<engine::ParticleSystem>();
      ASSERT_NE(drops, nullptr);
      ExpectARedThatStandsOut(drops->startColor, groundColor, "the drops");
      EXPECT_GE(drops->startSize, 0.25f) << "the drops' size";
    }
  }
}

// Every material group's flash turns every part of a body, the darkest included, nearly
// white (a trace of its own colour may stay).
TEST_F(HitFeedback, TheHitFlashTurnsEveryPartOfABodyNearlyWhite) {
  NewGame();
  ASSERT_NE(dv::NPCMngr::instance, nullptr);
  const auto& group = dv::NPCMngr::instance->BrightMTLGroup;
  ASSERT_FALSE(group.empty());
  for (const Color& part : {Color{0, 0, 0}, Color{0.15f, 0.12f, 0.12f}, Color{0.8f, 0.1f, 0.1f}, Color{0.2f, 0.5f, 0.2f}})
    for (size_t g = 0; g < group.size(); ++g) {
      ASSERT_NE(group[g], nullptr);
      const Color flashed = engine::DrawnColor(part, group[g].get());
      EXPECT_GE(std::min({flashed.r, flashed.g, flashed.b}), 0.85f) << "group " << g;
    }
}

}  // namespace
