// The decorative figures of the Easy level: wanderers in the square south-west of
// the field's middle, and a follower at the player's heels.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/BalanceMngr.h"
#include "game/creatures/AnimalCtrl_OnlyPatrol.h"
#include "game/creatures/PNPC_FollowOnly.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector3;

// Makes a figure whose root origin is at its feet: the capsule hangs on a child lifted by half the
// height, so a 0.7 tall figure has its shape's centre at 0.35. Callers put behaviour on the
// returned root, not on the model child.
engine::GameObject* Figure(const std::string& name, const Vector3& at, const Color& color, float height) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->transform().SetPosition(at);
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform().SetParent(&root->transform(), false);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  mesh->shape = engine::PrimitiveShape::Capsule;
  mesh->size = {0.5f, height, 0.5f};
  mesh->color = color;
  model->transform().SetLocalPosition({0, height * 0.5f, 0});
  model->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  model->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
  return root;
}

}  // namespace

void BuildSceneFigures() {
  // Asks for the stored level, not the loaded scene, because Easy runs in the Forest scene and the
  // build index could not tell the two apart.
  if (BalanceMngr::StoredLevel() != static_cast<int>(BalanceMngr::LevelType::Easy)) return;
  engine::GameObject* group = engine::GameObject::Create("SceneFigures");
  const Vector3 spots[] = {{-6, 0, -9}, {3, 0, -2}, {-8, 0, 1}};
  for (size_t i = 0; i < std::size(spots); ++i) {
    engine::GameObject* wanderer = Figure("Wanderer_" + std::to_string(i), spots[i], {0.85f, 0.75f, 0.55f}, 0.7f);
    // Passing true keeps the world position that Figure has already set.
    wanderer->transform().SetParent(&group->transform(), true);
    // The waypoint child and the agent are in place before the patrol component is added.
    engine::GameObject::Create("NextWayPoint")->transform().SetParent(&wanderer->transform(), false);
    wanderer->AddComponent<engine::NavAgent>();
    wanderer->AddComponent<AnimalCtrl_OnlyPatrol>();
  }
  // Unlike the wanderers, the follower gets neither an agent nor a waypoint.
  engine::GameObject* follower = Figure("Follower", {1.5f, 0, 0}, {0.55f, 0.8f, 0.95f}, 0.6f);
  follower->transform().SetParent(&group->transform(), true);
  follower->AddComponent<PNPC_FollowOnly>();
}

}  // namespace dv
