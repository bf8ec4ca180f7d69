#include "game/data/ActorResources.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/core/Log.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ActorDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/player/pets/PetModel.h"

namespace dv {
namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::Vector3;

struct Look {
  PrimitiveShape shape;
  float scale;
  Color color;
};

Look LookOf(Hat::HatType type) {
  using T = Hat::HatType;
  switch (type) {
    case T::Deco: return {PrimitiveShape::Cone, 1.0f, {0.95f, 0.6f, 0.75f}};
    case T::Heat: return {PrimitiveShape::Sphere, 1.0f, {0.95f, 0.45f, 0.2f}};
    case T::Hunger: return {PrimitiveShape::Cylinder, 1.0f, {0.9f, 0.8f, 0.3f}};
    case T::Water: return {PrimitiveShape::Sphere, 1.0f, {0.3f, 0.75f, 0.35f}};
    case T::ElecPower: return {PrimitiveShape::Box, 1.0f, {0.95f, 0.95f, 0.2f}};
    case T::Light: return {PrimitiveShape::Sphere, 0.9f, {1.0f, 1.0f, 0.75f}};
    case T::Power: return {PrimitiveShape::Cylinder, 1.2f, {0.55f, 0.55f, 0.6f}};
    case T::None: break;
  }
  return {PrimitiveShape::Box, 1.0f, Color::gray};
}

Look LookOf(Pet::PetType type) {
  using T = Pet::PetType;
  switch (type) {
    case T::NoFunction: return {PrimitiveShape::Sphere, 1.0f, {1.0f, 0.9f, 0.45f}};
    case T::DropItem: return {PrimitiveShape::Cylinder, 1.0f, {0.6f, 0.8f, 0.4f}};
    case T::Repair: return {PrimitiveShape::Box, 1.0f, {0.55f, 0.45f, 0.35f}};
    case T::Combat: return {PrimitiveShape::Capsule, 1.1f, {0.85f, 0.5f, 0.25f}};
    case T::BossPet: return {PrimitiveShape::Capsule, 1.6f, {0.6f, 0.2f, 0.25f}};
    case T::Inven:
    case T::None: break;
  }
  return {PrimitiveShape::Sphere, 1.0f, Color::gray};
}

// One colour per character, so the seven can be told apart in the lobby.
Color ColorOf(int actorID) {
  static constexpr Color kColors[] = {
      {0.9f, 0.9f, 0.9f}, {0.4f, 0.7f, 1.0f}, {0.7f, 0.6f, 0.5f}, {0.55f, 0.8f, 0.45f},
      {0.95f, 0.55f, 0.7f}, {0.95f, 0.75f, 0.3f}, {0.45f, 0.55f, 0.35f},
  };
  if (actorID < 0 || actorID >= static_cast<int>(std::size(kColors))) return Color::gray;
  return kColors[actorID];
}

const PetHatDatabase::HatRow* FindHatRow(std::string_view fileName) {
  for (const auto& row : PetHatDatabase::HatRows())
    if (fileName == row.fileName) return &row;
  return nullptr;
}

const PetHatDatabase::PetRow* FindPetRow(std::string_view fileName) {
  for (const auto& row : PetHatDatabase::PetRows())
    if (fileName == row.fileName) return &row;
  return nullptr;
}

const ActorDatabase::Row* FindActorRow(std::string_view fileName) {
  for (const auto& row : ActorDatabase::Rows())
    if (fileName == row.fileName) return &row;
  return nullptr;
}

std::shared_ptr<engine::Mesh> MakeMesh(std::string_view name, PrimitiveShape shape, const Vector3& size,
                                       const Color& color) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::string(name);
  mesh->shape = shape;
  mesh->size = size;
  mesh->offset = Vector3(0.0f, size.y * 0.5f, 0.0f);  // rests on its origin
  mesh->color = color;
  return mesh;
}

// The model's file for `path` when it has a good one (a refused one is logged).
engine::ModelFilePtr FileOf(const std::string& path) { return engine::ModelFiles::Load(path); }

// A white material: a model's parts carry its colours.
engine::MaterialPtr WhiteMaterial(std::string_view name) {
  auto material = std::make_shared<engine::Material>();
  material->name = std::string(name);
  return material;
}

// The renderer of a model built from its file: its joints under the renderer's own object.
void AddJoints(engine::GameObject& shown, const engine::ModelFilePtr& file, const engine::Vector3& offset) {
  if (!file) return;
  if (auto* renderer = shown.GetComponent<engine::MeshRenderer>())
    renderer->bones = engine::ModelFiles::BuildJoints(*file, shown.transform(), offset);
}

engine::ModelPtr MakeHatModel(std::string_view name) {
  if (name == "NonSelectBox")
    return engine::Resources::MakeShapeModel("Hat/NonSelectBox", PrimitiveShape::Box, {0.6f, 0.6f, 0.6f},
                                             {0.35f, 0.35f, 0.4f});
  const PetHatDatabase::HatRow* row = FindHatRow(name);
  if (!row) return nullptr;
  const Look look = LookOf(row->type);
  // The wearer's hat holder takes the mesh, so the mesh sits on the model's root.
  auto model = std::make_shared<engine::Model>();
  model->path = "Hat/" + std::string(name);
  model->mesh = MakeMesh(name, look.shape, Vector3(0.45f, 0.35f, 0.45f) * look.scale, look.color);
  // A hat's parts sit on the wearer's hat holder itself: a hat has no joints.
  if (engine::ModelFilePtr file = FileOf(model->path)) {
    if (file->joints.empty())
      model->mesh = engine::ModelFiles::MakeMesh(*file, std::string(name), model->mesh->size);
    else
      engine::Log::Error("models: " + model->path + ".json: a hat sits on its wearer's hat holder and takes no "
                         "\"joints\"; the plain shape stands in");
  }
  return model;
}

engine::ModelPtr MakePetModel(std::string_view name) {
  if (name == "NonSelectBox")
    return engine::Resources::MakeShapeModel("Pet/NonSelectBox", PrimitiveShape::Box, {0.8f, 0.8f, 0.8f},
                                             {0.35f, 0.35f, 0.4f});
  const PetHatDatabase::PetRow* row = FindPetRow(name);
  if (!row) return nullptr;
  const Look look = LookOf(row->type);
  auto model = std::make_shared<engine::Model>();
  model->path = "Pet/" + std::string(name);
  model->mesh = MakeMesh(name, look.shape, Vector3(0.5f, 0.5f, 0.5f) * look.scale, look.color);
  auto material = std::make_shared<engine::Material>();
  material->name = std::string(name);
  material->color = look.color;
  engine::ModelFilePtr file = FileOf(model->path);
  if (file) {
    // Stands on its origin as the plain shape does.
    model->mesh = engine::ModelFiles::MakeMesh(*file, std::string(name), model->mesh->size);
    material = WhiteMaterial(name);
  }
  model->material = material;
  // The collection and the companion find a pet by its tag and its shown body at
  // "Model/Mesh3D", as on the creature models.
  model->build = [mesh = model->mesh, material, file, objectName = std::string(name), type = row->type, id = row->id] {
    engine::GameObject* root = engine::GameObject::Create(objectName);
    root->SetTag("Pet");
    engine::GameObject* body = engine::GameObject::Create("Model");
    body->transform().SetParent(&root->transform(), false);
    engine::GameObject* shown = engine::GameObject::Create("Mesh3D");
    shown->transform().SetParent(&body->transform(), false);
    shown->AddComponent<engine::MeshFilter>()->mesh = mesh;
    shown->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    AddJoints(*shown, file, Vector3(0.0f));
    AddPetParts(*root, type, id);
    return root;
  };
  return model;
}

engine::ModelPtr MakeActorModel(std::string_view prefix, std::string_view name) {
  const ActorDatabase::Row* row = FindActorRow(name);
  if (!row) return nullptr;
  // Sturdier characters stand taller.
  const float height = 1.6f * row->hpM / 150.0f;
  engine::ModelPtr shape = engine::Resources::MakeShapeModel(std::string(prefix) + std::string(name),
                                                             PrimitiveShape::Capsule, {0.6f, height, 0.6f},
                                                             ColorOf(row->id));
  // The lobby's character is the same model as the one that plays.
  engine::ModelFilePtr file = FileOf("Actor/" + std::string(name));
  if (!file) return shape;
  auto model = std::make_shared<engine::Model>(*shape);
  // The body's object stands at half the height (the plain shape is centred on it);
  // the model's file stands on its own origin, half the height below.
  const Vector3 offset(0.0f, -height * 0.5f, 0.0f);
  model->mesh = engine::ModelFiles::MakeMesh(*file, std::string(name), shape->mesh->size, offset);
  model->material = WhiteMaterial(name);
  model->build = [mesh = model->mesh, material = model->material, file, offset, objectName = std::string(name)] {
    engine::GameObject* body = engine::GameObject::Create(objectName);
    body->AddComponent<engine::MeshFilter>()->mesh = mesh;
    body->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    AddJoints(*body, file, offset);
    return body;
  };
  return model;
}

// The lobby's model of a character: the body, its face and the hat slot on its head
// that takes a collection hat's mesh.
engine::ModelPtr MakeLobbyActorModel(std::string_view name) {
  engine::ModelPtr shape = MakeActorModel("Actor_Lobby/Lobby_", name);
  if (!shape) return nullptr;
  auto model = std::make_shared<engine::Model>(*shape);
  model->build = [mesh = shape->mesh, material = shape->material, file = FileOf("Actor/" + std::string(name)),
                  objectName = "Lobby_" + std::string(name)] {
    engine::GameObject* root = engine::GameObject::Create(objectName);
    root->AddComponent<engine::MeshFilter>()->mesh = mesh;
    root->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    AddJoints(*root, file, mesh ? mesh->offset : Vector3(0.0f));
    // The character stands on the stage in the player's idle clip, the same joints
    // posed as in play.
    auto* animation = root->AddComponent<engine::Animation>();
    if (const auto clips = engine::AnimationAssets::LoadClips("player/Player"))
      for (const engine::AnimationClipPtr& clip : *clips)
        if (clip->name == "Idle") {
          animation->AddClip(clip);
          animation->clip = clip;
        }
    const float height = mesh ? mesh->size.y : 1.6f;
    engine::GameObject* face = engine::GameObject::Create("Actor_Face");
    face->transform().SetParent(&root->transform(), false);
    face->transform().SetLocalPosition({0.0f, height * 0.3f, -0.3f});
    face->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    engine::GameObject* hat = engine::GameObject::Create("HatPos");
    hat->transform().SetParent(&root->transform(), false);
    hat->transform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});
    hat->AddComponent<engine::MeshFilter>();
    hat->AddComponent<engine::MeshRenderer>()->enabled = false;
    return root;
  };
  return model;
}

}  // namespace

void RegisterActorResources() {
  // Once per run, and again after the registry was cleared.
  if (engine::Resources::HasModelProvider("Hat/")) return;

  engine::Resources::AddModelProvider("Hat/", MakeHatModel);
  engine::Resources::AddModelProvider("Pet/", MakePetModel);
  engine::Resources::AddModelProvider("Actor/", [](std::string_view name) { return MakeActorModel("Actor/", name); });
  engine::Resources::AddModelProvider("Actor_Lobby/Lobby_", MakeLobbyActorModel);
  engine::Resources::AddSpriteProvider("ActorImage", [](std::string_view name) -> engine::SpritePtr {
    const ActorDatabase::Row* row = FindActorRow(name);
    if (!row) return nullptr;
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::string(name), ColorOf(row->id)});
  });
}

}  // namespace dv
