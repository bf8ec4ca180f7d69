// The character object: what the engine would keep as the character's template.
#include <memory>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/player/FaceBlinkUV.h"
#include "game/player/PlayerAudioCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/controls/FieldOfView.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

engine::GameObject* Child(const char* name, engine::Transform& parent, const engine::Vector3& at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->transform().SetLocalPosition(at);
  return go;
}

engine::MeshPtr Shape(const char* name, engine::PrimitiveShape shape, engine::Vector3 size, engine::Color color) {
  auto m = std::make_shared<engine::Mesh>();
  m->name = name;
  m->shape = shape;
  m->size = size;
  m->color = color;
  return m;
}

engine::MeshPtr BeardMesh() {
  static const auto mesh = Shape("Actor_Beard", engine::PrimitiveShape::Box, {0.35f, 0.25f, 0.12f}, {0.45f, 0.3f, 0.2f});
  return mesh;
}

engine::MeshPtr FaceMesh() {
  static const auto mesh = Shape("Actor_Face", engine::PrimitiveShape::Box, {0.4f, 0.2f, 0.05f}, {0.15f, 0.12f, 0.1f});
  return mesh;
}

void Shows(engine::GameObject& go, engine::MeshPtr mesh) {
  go.AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  go.AddComponent<engine::MeshRenderer>();
}

// The joint named `name` of the body's model file (its hands, its face), when it has one.
engine::Transform* JointOf(engine::GameObject& body, std::string_view name) {
  if (const auto* renderer = body.GetComponent<engine::MeshRenderer>())
    for (const auto& bone : renderer->bones)
      if (engine::Transform* joint = bone.Get(); joint && joint->gameObject().name() == name) return joint;
  return nullptr;
}

// A character drawn from a model file holds its things in its hands, so they swing with
// its arms; the face and the beard sit on its head (where the head stands at rest), and
// keep their places under the body, where the game finds them.
void FitToModel(engine::GameObject& body, engine::GameObject& face, engine::GameObject& beard,
                engine::GameObject& weapon, engine::GameObject& item) {
  const auto restPlace = [&body](engine::GameObject& go, const char* jointName) {
    if (engine::Transform* joint = JointOf(body, jointName))
      go.transform().SetLocalPosition(body.transform().InverseTransformPoint(joint->position()));
  };
  restPlace(face, "Face");
  restPlace(beard, "Chin");
  const auto hold = [&body](engine::GameObject& go, const char* handName) {
    if (engine::Transform* hand = JointOf(body, handName)) {
      go.transform().SetParent(hand, false);
      go.transform().SetLocalPosition(engine::Vector3(0.0f));
    }
  };
  hold(weapon, "HandR");
  hold(item, "HandL");
}

}  // namespace

engine::Template PlayerTemplate(engine::ModelPtr model) {
  return [model] {
    engine::GameObject* root = engine::GameObject::Create("Player");
    root->SetTag("Player");
    root->SetLayer(kPlayerLayer);

    engine::GameObject* body = model ? engine::Resources::Instantiate(model) : engine::GameObject::Create();
    body->SetName("Model");
    body->transform().SetParent(&root->transform(), false);
    const float height = model && model->mesh ? model->mesh->size.y : 1.6f;
    // The model's shape is centred on its origin; lifted by half, the feet stand on the root's.
    body->transform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});
    // The clips and their events: the hit frame, the steps, lying down and getting up.
    auto* animation = body->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClips("player/Player");
    // The two player speakers (steps and actions; body sounds).
    body->AddComponent<engine::AudioSource>();
    body->AddComponent<engine::AudioSource>();
    body->AddComponent<PlayerAudioCtrl>();

    // The front of the model looks along -z of the body.
    engine::GameObject* beard = Child("Actor_Beard", body->transform(), {0.0f, height * 0.15f, -0.3f});
    Shows(*beard, BeardMesh());
    beard->SetActive(false);
    engine::GameObject* face = Child("Actor_Face", body->transform(), {0.0f, height * 0.3f, -0.3f});
    Shows(*face, FaceMesh());
    face->AddComponent<FaceBlinkUV>();
    engine::GameObject* hatPos = Child("HatPos", body->transform(), {0.0f, height * 0.5f, 0.0f});
    hatPos->SetTag("HatPos");
    hatPos->AddComponent<engine::MeshFilter>();
    hatPos->AddComponent<engine::MeshRenderer>()->enabled = false;
    // The hands: a weapon or tool, and any other held item.
    engine::GameObject* weapon = Child("CarryWeapon", body->transform(), {0.4f, 0.0f, -0.3f});
    weapon->SetTag("CarryWeapon");
    Shows(*weapon, nullptr);
    weapon->transform().SetLocalScale(engine::Vector3(0.5f));
    engine::GameObject* item = Child("CarryItem", body->transform(), {-0.4f, 0.0f, -0.3f});
    item->SetTag("CarryItem");
    Shows(*item, nullptr);
    FitToModel(*body, *face, *beard, *weapon, *item);
    BuildArmorModels(body->transform(), height);

    // The point in front of the feet where structures are placed and drops without
    // a place of their own fall (both take only its x and z); it stands a unit up,
    // above a pool's surface, so that the scoop's ray down meets the water.
    Child("BuildPivot", root->transform(), {0.0f, 1.0f, -1.0f})->SetTag("BuildAreaPivot");

    auto* mover = root->AddComponent<engine::CharacterMover>();
    mover->SetRadius(0.35f);
    mover->SetHeight(height);
    mover->SetCenter({0.0f, height * 0.5f, 0.0f});
    root->AddComponent<PlayerCtrl>();
    auto* view = root->AddComponent<FieldOfView>();
    view->viewRadius = 2.5f;
    view->viewAngle = 120;
    view->targetMask = kPlayerTargetMask;
    return root;
  };
}

}  // namespace dv
