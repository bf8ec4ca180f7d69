/*
 * Checks the data that drawing relies on, without drawing a frame: which material an instance
 * uses, how a model path is resolved, and how a camera maps between world and screen. Model
 * providers and the camera's pixel size are static, so a test that needs them sets them up before
 * its first lookup or projection.
 */
#include <gtest/gtest.h>

#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "support/Headless.h"

using namespace engine;

namespace {

using RenderData = dvtest::Headless;

TEST_F(RenderData, InstancesShareTheModelsMaterialUntilOneChangesItsOwn) {
  auto model = Resources::MakeShapeModel("NaturalOBJ/Tree", PrimitiveShape::Cylinder, {1, 3, 1}, Color::green);
  auto* a = Resources::Instantiate(model)->GetComponent<MeshRenderer>();
  auto* b = Resources::Instantiate(model)->GetComponent<MeshRenderer>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->sharedMaterial, b->sharedMaterial);
  // Calling material() is what parts this instance from the shared one, so the sharing has to be
  // compared before it. The colour is then read in three places to show that neither b nor the
  // model changed.
  a->material().color = Color::red;
  EXPECT_EQ(a->drawnMaterial()->color, Color::red);
  EXPECT_EQ(b->drawnMaterial()->color, Color::green);
  EXPECT_EQ(model->material->color, Color::green);
}

TEST_F(RenderData, UnknownPathsAnswerNothingAndProvidersAreAskedOnce) {
  int asked = 0;
  Resources::AddModelProvider("ItemOBJ/", [&](std::string_view name) -> ModelPtr {
    ++asked;
    // The name arrives without the registered prefix: "ItemOBJ/Wood" is asked for as "Wood".
    if (name != "Wood") return nullptr;
    return Resources::MakeShapeModel("ItemOBJ/Wood", PrimitiveShape::Box, {1, 0.3f, 0.3f}, Color::yellow);
  });
  EXPECT_NE(Resources::LoadModel("ItemOBJ/Wood"), nullptr);
  EXPECT_EQ(Resources::LoadModel("ItemOBJ/Wood"), Resources::LoadModel("ItemOBJ/Wood"));
  EXPECT_EQ(Resources::LoadModel("ItemOBJ/NoSuchThing"), nullptr);
  EXPECT_EQ(Resources::LoadModel("Elsewhere/Wood"), nullptr);
  // One call for the three loads of Wood and one for NoSuchThing; Elsewhere/Wood does not match
  // the prefix and never gets here.
  EXPECT_EQ(asked, 2);
  Resources::Clear();
}

TEST_F(RenderData, CameraProjectsPointsAndTellsWhatIsInView) {
  auto* go = GameObject::Create("Camera");
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<Camera>();
  Camera::pixelWidth = 1000;
  Camera::pixelHeight = 500;
  go->transform().SetPosition({0, 10, 0});
  go->transform().SetEulerAngles({90, 0, 0});  // looking straight down
  EXPECT_EQ(Camera::main(), cam);

  // The origin lies straight ahead, so it lands at half of 1000 by 500. The z is the distance in
  // front of the camera, here 10.
  const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 500, 1e-2);
  EXPECT_NEAR(centre.y, 250, 1e-2);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  // +x is to the right on the screen and +z is up, as seen from above.
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 500);
  EXPECT_GT(cam->WorldToScreenPoint({0, 0, 1}).y, 250);
  EXPECT_TRUE(cam->IsInView({2, 0, 2}));
  EXPECT_FALSE(cam->IsInView({0, 20, 0})) << "behind the camera";
  EXPECT_FALSE(cam->IsInView({100, 0, 0}));

  // Depth is measured along the view direction, so any pixel at depth 10 lands on the plane y = 10
  // - 10 = 0, even off centre.
  const Vector3 back = cam->ScreenToWorldPoint({750, 100, 10});
  const Vector3 again = cam->WorldToScreenPoint(back);
  EXPECT_NEAR(again.x, 750, 1e-1);
  EXPECT_NEAR(again.y, 100, 1e-1);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

}  // namespace
