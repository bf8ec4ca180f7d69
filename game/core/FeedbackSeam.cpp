/*
 * Answers effect requests with a pool of meteor objects that grows on demand, and leaves the sound
 * requests empty. A request for the meteor's id reuses a hidden object or builds another.
 */
#include "game/core/FeedbackSeam.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/building/defence/Meteor.h"

namespace dv::feedback {
namespace {

// The pooled effect object at the strike point, the falling stone 7 above it.
engine::GameObject* MakeMeteor() {
  engine::GameObject* root = engine::GameObject::Create("Meteor");
  engine::GameObject* stone = engine::GameObject::Create("MeteorStone");
  // The stone keeps its local offset under the root, so moving the root alone places both: a
  // strike at (3, 0, 5) starts the stone at (3, 7, 5).
  stone->transform().SetParent(&root->transform(), false);
  stone->transform().SetLocalPosition({0.0f, 7.0f, 0.0f});
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Meteor";
  mesh->shape = engine::PrimitiveShape::Sphere;
  mesh->size = {0.8f, 0.8f, 0.8f};
  mesh->color = {1.0f, 0.45f, 0.1f};
  stone->AddComponent<engine::MeshFilter>()->mesh = mesh;
  stone->AddComponent<engine::MeshRenderer>();
  stone->AddComponent<Meteor>();
  return root;
}

void ShowMeteor(const engine::Vector3& at) {
  // First hidden object first; one more when none is free. The objects go with their scene.
  static std::vector<engine::Ref<engine::GameObject>> pool;
  // The pool is static and outlives a scene, so references to destroyed objects are dropped first;
  // the loop below uses Get() without a null check.
  std::erase_if(pool, [](const engine::Ref<engine::GameObject>& ref) { return !ref; });
  for (const auto& ref : pool) {
    engine::GameObject* meteor = ref.Get();
    if (meteor->activeSelf()) continue;
    // Moved while still hidden, so it never shows at its previous strike point.
    meteor->transform().SetPosition(at);
    meteor->SetActive(true);
    return;
  }
  engine::GameObject* meteor = engine::Instantiate(MakeMeteor, at, engine::QuaternionIdentity());
  pool.emplace_back(meteor);
}

}  // namespace

void SetActiveObject(int effectID, const engine::Vector3& at) {
  // Any other effect id is ignored.
  if (effectID == Meteor::kEffectID) ShowMeteor(at);
}

void OnRainingSound(bool) {}
void HpUpSound() {}
void CampfireSmoke() {}

}  // namespace dv::feedback
