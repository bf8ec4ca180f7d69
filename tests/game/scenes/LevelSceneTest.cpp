#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Lighting.h"
#include "engine/scene/SceneManager.h"
#include "game/core/BalanceMngr.h"
#include "game/building/BuildItem.h"
#include "game/core/DVSystem.h"
#include "game/world/CaveMngr.h"
#include "game/world/FeverMngr.h"
#include "game/world/NaturalObject.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

class LevelScene : public dvtest::GameFixture {
 protected:
  // What the tile map's downward ray from above the point meets: the tag and layer
  // of the collider, or nothing.
  struct Hit {
    std::string tag;
    int layer = -1;
  };
  // The field's natural objects and an Easy game's first traps, which the game
  // scene puts on the level, are looked through.
  static std::optional<Hit> Below(float x, float z) {
    constexpr uint32_t kTileMapLayers = engine::LayerMask(10, 11, 12, 15, 22);
    for (const auto& hit : engine::Physics::RaycastAll({x, 5, z}, {0, -1, 0}, 6, kTileMapLayers))
      if (!hit.gameObject().GetComponent<dv::NaturalObject>() && !hit.gameObject().GetComponent<dv::BuildItem>())
        return Hit{hit.tag(), hit.gameObject().layer()};
    return std::nullopt;
  }
};

TEST_F(LevelScene, EachLevelLaysItsGroundPoolsAndSideZonesUnderTheTileMapsRays) {
  struct Case {
    int level;
    int scene;
    bool lava;
  };
  const Case cases[] = {
      {0, dv::kForestScene, false}, {1, dv::kDesertScene, false}, {2, dv::kWinterScene, false},
      {3, dv::kLavaScene, true},    {4, dv::kForestScene, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FreshMachine();
    Handover(0, c.level);
    Play(c.level);
    ASSERT_EQ(engine::SceneManager::GetActiveSceneIndex(), c.scene);
    const int m = DV().balanceMngr->mapSize;
    const auto size = static_cast<float>(m);

    // Every tile of the field meets ground or a pool; the ground's edge is past the last tile.
    int dirt = 0, pools = 0, missed = 0;
    for (int x = -m; x <= m; ++x)
      for (int z = -m; z <= m; ++z) {
        const std::optional<Hit> hit = Below(static_cast<float>(x), static_cast<float>(z));
        if (!hit)
          ++missed;
        else if (hit->tag == "DIRT" && hit->layer == 11)
          ++dirt;
        else if ((hit->tag == "WATER" || hit->tag == "LAVA") && (hit->layer == 12 || hit->layer == 22))
          ++pools;  // layer 22: the ice of a level whose water freezes
      }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(dirt + pools, (2 * m + 1) * (2 * m + 1));
    EXPECT_GT(pools, 0);
    EXPECT_FALSE(Below(size + 10, 0)) << "nothing beyond the field";
    EXPECT_FALSE(Below(200, 0)) << "nothing between the field and the side zones";

    const auto water = engine::FindGameObjectsWithTag("WATER");
    const auto lava = engine::FindGameObjectsWithTag("LAVA");
    EXPECT_FALSE(water.empty());
    EXPECT_EQ(!lava.empty(), c.lava);
    for (const auto* pool : water) {
      const Vector3 at = pool->transform().position();
      EXPECT_LE(std::abs(at.x), size);
      ASSERT_TRUE(Below(at.x, at.z));
      EXPECT_EQ(Below(at.x, at.z)->tag, "WATER");
    }
    for (const auto* pool : lava) {
      const Vector3 at = pool->transform().position();
      ASSERT_TRUE(Below(at.x, at.z));
      EXPECT_EQ(Below(at.x, at.z)->tag, "LAVA");
    }

    // The fever zone round (300, 0, 0), wide enough for the red box at 42 and the
    // exit portal at 45, and the cave's square of half-size 50 round (500, 0, 0);
    // each zone's manager shows its ground while the player is there.
    EXPECT_FALSE(DV().caveMngr->caveTerrainObj->activeSelf());
    EXPECT_FALSE(DV().feverMngr->feverTerrainObj->activeSelf());
    DV().caveMngr->caveTerrainObj->SetActive(true);
    DV().feverMngr->feverTerrainObj->SetActive(true);
    engine::Physics::SyncTransforms();
    for (const Vector3& p : {Vector3(300, 0, 0), Vector3(338, 0, -38), Vector3(300, 0, 45), Vector3(255, 0, 0),
                             Vector3(500, 0, 0), Vector3(549, 0, 49), Vector3(451, 0, -49)}) {
      const std::optional<Hit> hit = Below(p.x, p.z);
      ASSERT_TRUE(hit) << p.x << ", " << p.z;
      EXPECT_EQ(hit->tag, "DIRT");
    }

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->CompareTag("MainCamera"));
    const auto* light = engine::World::Get().FindObjectOfType<engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, engine::Light::Type::Directional);
  }
}

TEST_F(LevelScene, AGameIsItsLevelSceneWithTheSharedSceneOnTopAndTheNextGameReplacesBoth) {
  Handover(0, 2);
  Play(2);
  EXPECT_EQ(engine::SceneManager::LoadedScenes(), (std::vector<int>{dv::kWinterScene, dv::kGameScene}));
  EXPECT_EQ(engine::SceneManager::SceneName(dv::kWinterScene), "Winter");
  EXPECT_EQ(DV().balanceMngr->mapSize, dv::BalanceMngr::LevelMapSize(2));
  const engine::Ref<engine::GameObject> winterGround(engine::FindWithTag("DIRT"));
  const engine::Ref<engine::GameObject> firstManager(engine::FindWithTag("GameManager"));
  PlaySeconds(2);

  Handover(0, 4);
  dv::StartGame(4);
  Frames(1, kFrame);
  EXPECT_EQ(engine::SceneManager::LoadedScenes(), (std::vector<int>{dv::kForestScene, dv::kGameScene}));
  EXPECT_FALSE(winterGround);
  EXPECT_FALSE(firstManager);
  EXPECT_EQ(Game().levelIndex, 4);
  EXPECT_EQ(engine::FindGameObjectsWithTag("Player").size(), 1u) << "one player per game";
  EXPECT_FLOAT_EQ(Clock().curTime, kFrame) << "a new game's clock";
}

}  // namespace
