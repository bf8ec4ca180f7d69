#include "game/data/NaturalResources.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/NaturalObject.h"

namespace dv {
namespace {

struct Look {
  engine::PrimitiveShape shape;
  engine::Vector3 size;
  engine::Color color;
};

Look LookOf(Natural::NaturalType type) {
  using T = Natural::NaturalType;
  using S = engine::PrimitiveShape;
  switch (type) {
    case T::Vegetation: return {S::Cylinder, {0.8f, 3.0f, 0.8f}, {0.2f, 0.55f, 0.2f}};
    case T::Rock: return {S::Box, {1.2f, 1.0f, 1.2f}, {0.55f, 0.55f, 0.55f}};
    case T::Meteor: return {S::Sphere, {1.4f, 1.4f, 1.4f}, {0.9f, 0.45f, 0.15f}};
    case T::Grass: return {S::Cone, {0.4f, 0.4f, 0.4f}, {0.45f, 0.8f, 0.3f}};
    case T::Flag: return {S::Cylinder, {0.2f, 3.0f, 0.2f}, {0.8f, 0.15f, 0.15f}};
    case T::Farm: return {S::Box, {1.0f, 0.2f, 1.0f}, {0.45f, 0.3f, 0.15f}};
    case T::Billboard: return {S::Box, {2.0f, 2.0f, 0.2f}, {0.9f, 0.9f, 0.8f}};
    case T::Etc: return {S::Box, {0.8f, 0.8f, 0.8f}, {0.8f, 0.65f, 0.3f}};
    case T::CaveTree: return {S::Cylinder, {0.6f, 1.2f, 0.6f}, {0.25f, 0.35f, 0.2f}};
    case T::CaveRock: return {S::Box, {1.2f, 1.0f, 1.2f}, {0.35f, 0.3f, 0.4f}};
  }
  return {S::Box, {1.0f, 1.0f, 1.0f}, engine::Color::gray};
}

// The player swings an axe at "Vegetation" and a pickaxe at "Rock".
const char* TagOf(Natural::NaturalType type) {
  using T = Natural::NaturalType;
  switch (type) {
    case T::Vegetation:
    case T::Grass:
    case T::Flag:
    case T::Farm:
    case T::CaveTree:
      return "Vegetation";
    case T::Rock:
    case T::Meteor:
    case T::Billboard:
    case T::Etc:
    case T::CaveRock:
      return "Rock";
  }
  return "Rock";
}

engine::ModelPtr MakeNaturalModel(std::string_view name) {
  // Rows that share a name share one model; the first row with the name shapes it.
  for (const NaturalDatabase::Row& row : NaturalDatabase::Rows()) {
    if (name != row.name) continue;
    Look look = LookOf(row.type);
    if (name.find("Small") != std::string_view::npos) look.size *= 0.6f;
    // Stands on the ground at its origin.
    const engine::Vector3 centre(0.0f, look.size.y * 0.5f, 0.0f);
    engine::ModelPtr shape = engine::Resources::MakeShapeModel("NaturalOBJ/" + std::string(name), look.shape,
                                                               look.size, look.color, centre);
    auto model = std::make_shared<engine::Model>(*shape);
    const std::string objectName(name);
    const char* tag = TagOf(row.type);
    model->build = [mesh = model->mesh, material = model->material, objectName, tag, size = look.size, centre] {
      engine::GameObject* go = engine::GameObject::Create(objectName);
      go->SetTag(tag);
      go->SetLayer(NaturalObject::kNaturalLayer);
      go->AddComponent<engine::MeshFilter>()->mesh = mesh;
      go->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
      auto* box = go->AddComponent<engine::BoxCollider>();
      box->SetSize(size);
      box->SetCenter(centre);
      go->AddComponent<NaturalObject>();
      return go;
    };
    return model;
  }
  return nullptr;
}

}  // namespace

void RegisterNaturalResources() {
  // Once per run, and again after the registry was cleared.
  if (engine::Resources::HasModelProvider("NaturalOBJ/")) return;
  engine::Resources::AddModelProvider("NaturalOBJ/", MakeNaturalModel);
}

}  // namespace dv
