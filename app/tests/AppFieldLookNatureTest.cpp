// The field's natural objects: every row of the natural table is drawn from a model
// file of its own while it plays as its kind, and no two objects of different names
// look alike, save the steps of one thing (a rock and its ore, a plot and its
// crops), which are told apart by colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ModelLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/NaturalResources.h"
#include "game/world/NaturalObject.h"
#include "support/GameFixture.h"
#include "support/LookRules.h"

namespace {

class AppFieldLookNature : public dvapptest::LookFixture {
 protected:
  void SetUp() override {
    LookFixture::SetUp();
    dv::RegisterNaturalResources();
  }
};

TEST_F(AppFieldLookNature, EveryRowIsDrawnFromAFileOfItsOwnAndPlaysAsItsKind) {
  ASSERT_EQ(dv::NaturalDatabase::Rows().size(), 75u);
  for (const auto& row : dv::NaturalDatabase::Rows()) {
    const std::string path = "NaturalOBJ/" + std::string(row.name);
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_NE(engine::ModelFiles::Load(path, &error), nullptr) << error;
    engine::ModelPtr model = engine::Resources::LoadModel(path);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->mesh, nullptr);
    EXPECT_FALSE(model->mesh->parts.empty()) << "drawn as the kind's plain shape";
  }

  // What the game plays with stays the kind's, whatever the file draws.
  struct Played {
    const char* name;
    const char* tag;
    engine::Vector3 size;
    bool trigger;
    const char* child;  // a child the game finds by name, or nullptr
  };
  const Played played[] = {
      {"Tree_Big", "Vegetation", {0.8f, 3.0f, 0.8f}, false, nullptr},
      {"Tree_Small", "Vegetation", {0.48f, 1.8f, 0.48f}, false, nullptr},
      {"Rock_Gold", "Rock", {1.2f, 1.0f, 1.2f}, false, nullptr},
      {"Rock_Red", "Rock", {1.4f, 1.4f, 1.4f}, false, nullptr},
      {"Weed_Small", "Vegetation", {0.24f, 0.24f, 0.24f}, false, nullptr},
      {"ThornVineA", "Vegetation", {0.8f, 3.0f, 0.8f}, true, nullptr},
      {"Farm_Step02", "Vegetation", {1.0f, 0.2f, 1.0f}, false, nullptr},
      {"CaveEntryRock", "Rock", {3.0f, 2.0f, 2.0f}, false, "Portal_CaveEnter"},
      {"Redbox", "Rock", {0.8f, 0.8f, 0.8f}, false, "Light"},
  };
  for (const Played& p : played) {
    SCOPED_TRACE(p.name);
    engine::GameObject* go = engine::Resources::Instantiate(engine::Resources::LoadModel(std::string("NaturalOBJ/") + p.name));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), p.tag);
    EXPECT_EQ(go->layer(), dv::NaturalObject::kNaturalLayer);
    auto* box = go->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(glm::length(box->size() - p.size), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(box->center() - engine::Vector3(0, p.size.y * 0.5f, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(box->isTrigger(), p.trigger);
    if (p.child) {
      EXPECT_NE(go->transform().Find(p.child), nullptr);
    }
    // The parts carry the colours; the material is white so the hit's bright one shows alike.
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->color, engine::Color::white);
  }
}

// The steps of one thing, which may share an outline when their colours are far apart:
// the rocks of the field and the cave with their ores, the meteors, a farm plot's
// steps and its crops, the flowers, the mushrooms and the boxes.
std::string FamilyOf(std::string_view name) {
  if (name.starts_with("Rock_")) return "rock";
  if (name.starts_with("Farm_")) return "farm";
  if (name.starts_with("Flower")) return "flower";
  if (name.starts_with("Mushroom")) return "mushroom";
  if (name.ends_with("box")) return "box";
  return std::string(name);
}

TEST_F(AppFieldLookNature, NoTwoNaturalObjectsOfDifferentNamesLookAlike) {
  struct Shown {
    std::string name;
    dvapp::LookPicture look;
  };
  std::vector<Shown> shown;
  std::map<std::string, bool> seen;
  for (const auto& row : dv::NaturalDatabase::Rows()) {
    if (!seen.emplace(row.name, true).second) continue;
    const std::string path = "NaturalOBJ/" + std::string(row.name);
    shown.push_back({row.name, Look(path)});
    ASSERT_GT(shown.back().look.CoveredCount(), 0) << path;
  }
  ASSERT_EQ(shown.size(), 61u);
  std::vector<std::string> byColour;
  for (size_t a = 0; a < shown.size(); ++a)
    for (size_t b = a + 1; b < shown.size(); ++b) {
      const std::string what = shown[a].name + " and " + shown[b].name;
      const float iou = dvapp::SilhouetteIoU(shown[a].look, shown[b].look);
      if (iou <= 0.8f) continue;
      if (FamilyOf(shown[a].name) != FamilyOf(shown[b].name)) {
        ADD_FAILURE() << what << " share an outline (" << iou << ")";
        continue;
      }
      const float dE = dvapp::DeltaE(shown[a].look.mean, shown[b].look.mean);
      EXPECT_GE(dE, 20.0f) << what << " share an outline (" << iou << ") and a colour";
      if (dE >= 20.0f) byColour.push_back(what);
    }
  for (const std::string& pair : byColour) std::printf("told apart by colour: %s\n", pair.c_str());
}

// Each level's ground reads as its landscape and what grows on it stands off it.
class AppFieldLookLandscape : public dvtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dv::RegisterNaturalResources();
  }
  // The colour of the first shape of that name, shown or not (the side zones' grounds
  // are hidden until the player comes).
  static std::vector<engine::Color> ColoursOf(std::string_view name) {
    std::vector<engine::Color> colours;
    for (auto* renderer : engine::World::Get().FindObjectsOfType<engine::MeshRenderer>(true))
      if (renderer->gameObject().name() == name && renderer->sharedMaterial)
        colours.push_back(renderer->sharedMaterial->color);
    return colours;
  }
  static engine::Color LookMean(const std::string& name) {
    const std::string path = "NaturalOBJ/" + name;
    engine::GameObject* still = dvapp::InstantiateStill(engine::Resources::LoadModel(path));
    return still ? dvapp::RenderLook(*still, dvapp::GalleryYawOf(path)).mean : engine::Color::white;
  }
};

TEST_F(AppFieldLookLandscape, TreesAndRocksStandOffEachLevelsGroundAndLavaGlowsOnDarkRock) {
  struct Case {
    int level;
    const char* bigTree;
    const char* smallTree;
  };
  const Case cases[] = {{0, "Tree_Big", "Tree_Small"},
                        {1, "TreeDesert_Big", "TreeDesert_Small"},
                        {2, "TreeWinter_Big", "TreeWinter_Small"},
                        {3, "TreeDark_Big", "TreeDark_Small"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FreshMachine();
    Handover(0, c.level);
    Play(c.level);
    const std::vector<engine::Color> ground = ColoursOf("Ground");
    ASSERT_EQ(ground.size(), 1u);
    // Each level's own trees and the commonest rock, against the level's ground.
    for (const char* name : {c.bigTree, c.smallTree, "Rock_Stone"})
      EXPECT_GE(dvapp::DeltaE(LookMean(name), ground[0]), 20.0f) << name;
    // The cave is dark whichever level leads to it.
    const std::vector<engine::Color> cave = ColoursOf("CaveZone");
    ASSERT_EQ(cave.size(), 1u);
    EXPECT_LE(dvapp::Lab(cave[0]).x, 25.0f);
    const std::vector<engine::Color> lava = ColoursOf("LavaMesh");
    if (c.level != 3) {
      EXPECT_TRUE(lava.empty());
      continue;
    }
    // Dark rock, and pools bright and saturated on it.
    EXPECT_LE(dvapp::Lab(ground[0]).x, 25.0f);
    ASSERT_FALSE(lava.empty());
    for (const engine::Color& pool : lava) {
      const engine::Vector3 lab = dvapp::Lab(pool);
      EXPECT_GE(lab.x, 60.0f);
      EXPECT_GE(std::hypot(lab.y, lab.z), 70.0f) << "chroma";
      EXPECT_GE(dvapp::DeltaE(pool, ground[0]), 50.0f);
    }
  }
}

}  // namespace
