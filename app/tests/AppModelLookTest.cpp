// The look of the models, measured on the CPU rasteriser of app/core/ModelLook: kinds
// a player must tell apart do not look alike, colour variants differ in colour, a
// walk moves the body, and the measure itself can fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/Gallery.h"
#include "app/core/ModelLook.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Joint.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureResources.h"
#include "support/Headless.h"
#include "support/LookRules.h"

namespace {

using dvapp::DeltaE;
using dvapp::LookPicture;
using dvapp::SilhouetteIoU;

class AppModelLook : public dvapptest::LookFixture {};

// The kinds with model files so far, one path each, and their colour variants.
const std::vector<std::string> kKinds = {"CreatureOBJ/Chicken", "CreatureOBJ/Wolf", "CreatureOBJ/ZB_Green",
                                         "Actor/Cube"};
const std::vector<std::vector<std::string>> kVariants = {
    {"CreatureOBJ/Chicken", "CreatureOBJ/Chicken_Blue", "CreatureOBJ/Chicken_Black"},
    {"CreatureOBJ/Wolf", "CreatureOBJ/Wolf_Blue"},
};

TEST_F(AppModelLook, EveryModelFileTheGalleryNamesLoadsAndEveryFileIsNamed) {
  const std::vector<std::string> paths = dvapp::GalleryPaths();
  for (const std::string& path : paths) {
    if (!engine::ModelFiles::Exists(path)) continue;
    std::string error;
    EXPECT_NE(engine::ModelFiles::Load(path, &error), nullptr) << error;
  }
  for (const std::string& kind : kKinds)
    EXPECT_NE(std::find(paths.begin(), paths.end(), kind), paths.end()) << kind;
}

TEST_F(AppModelLook, DifferentKindsHaveDifferentSilhouettes) {
  std::vector<LookPicture> looks;
  for (const std::string& kind : kKinds) looks.push_back(Look(kind));
  for (size_t a = 0; a < looks.size(); ++a) {
    EXPECT_GT(looks[a].CoveredCount(), 500) << kKinds[a];
    for (size_t b = a + 1; b < looks.size(); ++b)
      EXPECT_LE(SilhouetteIoU(looks[a], looks[b]), 0.8f) << kKinds[a] << " and " << kKinds[b];
  }
}

TEST_F(AppModelLook, ColourVariantsOfOneKindDifferInColour) {
  for (const auto& family : kVariants)
    for (size_t a = 0; a < family.size(); ++a)
      for (size_t b = a + 1; b < family.size(); ++b)
        EXPECT_GE(DeltaE(Look(family[a]).mean, Look(family[b]).mean), 20.0f) << family[a] << " and " << family[b];
}

// The rules' measure can fail: a copy with only its colour changed has the same
// silhouette (fails the kinds' rule), and the same model twice fails both rules.
TEST_F(AppModelLook, TheMeasureFailsACopyAndTheSameModelTwice) {
  const LookPicture chicken = Look("CreatureOBJ/Chicken"), blue = Look("CreatureOBJ/Chicken_Blue");
  EXPECT_GT(SilhouetteIoU(chicken, blue), 0.9f);
  const LookPicture again = Look("CreatureOBJ/Chicken");
  EXPECT_GT(SilhouetteIoU(chicken, again), 0.9f);
  EXPECT_LT(DeltaE(chicken.mean, again.mean), 20.0f);
  EXPECT_FLOAT_EQ(DeltaE(engine::Color{1, 0, 0, 1}, engine::Color{1, 0, 0, 1}), 0.0f);
  EXPECT_NEAR(DeltaE(engine::Color::white, engine::Color::black), 100.0f, 0.5f);
}

TEST_F(AppModelLook, AWalkChangesTheSilhouetteAndTheRestPoseIsTheModelsOwn) {
  for (const std::string& path : kKinds) {
    SCOPED_TRACE(path);
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr);
    dvapptest::ExpectAtRest(*instance);
    dvapptest::ExpectAWalkMoves(*instance, dvapp::GalleryYawOf(path), path.rfind("Actor/", 0) == 0);
  }
}

// The creatures' shared materials are white and carry no look; the hit flash's
// brightens every part.
TEST_F(AppModelLook, AModelsColoursSurviveTheSharedMaterialAndTheFlashBrightensThem) {
  engine::GameObject* wolf = Build("CreatureOBJ/Wolf");
  ASSERT_NE(wolf, nullptr);
  engine::Transform* mesh = wolf->transform().Find("Model/Mesh3D");
  ASSERT_NE(mesh, nullptr);
  auto* renderer = mesh->gameObject().GetComponent<engine::MeshRenderer>();
  const LookPicture own = dvapp::RenderLook(*wolf);
  renderer->SetSharedMaterial(std::make_shared<engine::Material>());
  EXPECT_LT(DeltaE(dvapp::RenderLook(*wolf).mean, own.mean), 1.0f);
  auto bright = std::make_shared<engine::Material>();
  bright->flash = 0.75f;
  renderer->SetSharedMaterial(bright);
  const engine::Color flashed = dvapp::RenderLook(*wolf).mean;
  EXPECT_GT(dvapp::Lab(flashed).x, dvapp::Lab(own.mean).x + 15.0f);
}

}  // namespace
