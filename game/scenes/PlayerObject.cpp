// The character object: what the engine would keep as the character's template.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/player/PlayerCtrl.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

engine::GameObject* Child(const char* name, engine::Transform& parent, const engine::Vector3& at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->transform().SetLocalPosition(at);
  return go;
}

engine::MeshPtr BeardMesh() {
  static const auto mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Actor_Beard";
    m->shape = engine::PrimitiveShape::Box;
    m->size = {0.35f, 0.25f, 0.12f};
    m->color = {0.45f, 0.3f, 0.2f};
    return m;
  }();
  return mesh;
}

}  // namespace

engine::Template PlayerTemplate(engine::ModelPtr model) {
  return [model] {
    engine::GameObject* root = engine::GameObject::Create("Player");
    root->SetTag("Player");

    engine::GameObject* body = model ? engine::Resources::Instantiate(model) : engine::GameObject::Create();
    body->SetName("Model");
    body->transform().SetParent(&root->transform(), false);
    const float height = model && model->mesh ? model->mesh->size.y : 1.6f;
    // The model's shape is centred on its origin; lifted by half, the feet stand on the root's.
    body->transform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});

    // The front of the model looks along -z of the body.
    engine::GameObject* beard = Child("Actor_Beard", body->transform(), {0.0f, height * 0.15f, -0.3f});
    beard->AddComponent<engine::MeshFilter>()->mesh = BeardMesh();
    beard->AddComponent<engine::MeshRenderer>();
    beard->SetActive(false);
    Child("Actor_Face", body->transform(), {0.0f, height * 0.3f, -0.3f});
    engine::GameObject* hatPos = Child("HatPos", body->transform(), {0.0f, height * 0.5f, 0.0f});
    hatPos->SetTag("HatPos");
    hatPos->AddComponent<engine::MeshFilter>();
    hatPos->AddComponent<engine::MeshRenderer>()->enabled = false;

    // The point in front of the feet where structures are placed and drops without
    // a place of their own fall.
    Child("BuildPivot", root->transform(), {0.0f, 0.0f, -1.0f})->SetTag("BuildAreaPivot");

    root->AddComponent<PlayerCtrl>();
    return root;
  };
}

}  // namespace dv
