#include <gtest/gtest.h>

#include <vector>

#include "app/core/ComponentKinds.h"
#include "engine/core/World.h"
#include "support/Headless.h"

namespace dvapp {
namespace {

using engine::GameObject;

// A game's own renderer class: found as a mesh renderer, as dynamic_cast would find it.
class TintedRenderer : public engine::MeshRenderer {};
class Spinner : public engine::Behaviour {};

using AppComponentKinds = dvtest::Headless;

TEST_F(AppComponentKinds, TheKindsFindWhatTheObjectsQueriesFind) {
  GameObject* go = GameObject::Create("Shape");
  go->AddComponent<Spinner>();
  auto* filter = go->AddComponent<engine::MeshFilter>();
  auto* plain = go->AddComponent<engine::MeshRenderer>();
  auto* tinted = go->AddComponent<TintedRenderer>();
  auto* gone = go->AddComponent<engine::MeshRenderer>();
  go->AddComponent<engine::Light>();

  EXPECT_EQ(KindsOf(*go), kMeshFilterKind | kMeshRendererKind | kLightKind);
  EXPECT_EQ(KindsOf(*tinted), kMeshRendererKind) << "a derived class is of its base's kind";
  EXPECT_EQ(KindsOf(*go->GetComponent<Spinner>()), 0u);

  engine::Destroy(gone);
  engine::Destroy(go->GetComponent<engine::Light>());
  std::vector<engine::MeshRenderer*> found;
  ForEachOf<engine::MeshRenderer>(*go, [&](engine::MeshRenderer& r) { found.push_back(&r); });
  EXPECT_EQ(found, go->GetComponents<engine::MeshRenderer>()) << "in order, the ones destroyed this frame left out";
  EXPECT_EQ(found, (std::vector<engine::MeshRenderer*>{plain, tinted}));
  EXPECT_EQ(FirstOf<engine::MeshFilter>(*go), filter);
  EXPECT_EQ(KindsOf(*go), kMeshFilterKind | kMeshRendererKind) << "a light destroyed this frame no longer counts";
  EXPECT_EQ(FirstOf<engine::Camera>(*go), nullptr);
}

// The object's kinds are kept from one call to the next: what changes its components
// since, or an object made later in a freed slot, is seen all the same.
TEST_F(AppComponentKinds, KeptKindsFollowChangesOfTheComponents) {
  GameObject* go = GameObject::Create("Lamp");
  EXPECT_EQ(KindsOf(*go), 0u);
  go->AddComponent<engine::Light>();
  EXPECT_EQ(KindsOf(*go), kLightKind) << "a component added since";
  go->AddComponent<engine::Camera>();
  engine::Destroy(go->GetComponent<engine::Light>());
  EXPECT_EQ(KindsOf(*go), kCameraKind) << "one added and one destroyed since";

  engine::Destroy(go);
  engine::World::Get().ProcessDestroys();
  for (int i = 0; i < 4; ++i) {
    GameObject* next = GameObject::Create("Shape");
    next->AddComponent<engine::MeshFilter>();
    EXPECT_EQ(KindsOf(*next), kMeshFilterKind) << "a new object, perhaps in the old one's slot";
  }
}

}  // namespace
}  // namespace dvapp
