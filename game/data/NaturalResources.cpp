#include "game/data/NaturalResources.h"

#include <string>
#include <string_view>

#include "engine/resources/Resources.h"
#include "game/data/NaturalDatabase.h"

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

engine::ModelPtr MakeNaturalModel(std::string_view name) {
  // Rows that share a name share one model; the first row with the name shapes it.
  for (const NaturalDatabase::Row& row : NaturalDatabase::Rows()) {
    if (name != row.name) continue;
    Look look = LookOf(row.type);
    if (name.find("Small") != std::string_view::npos) look.size *= 0.6f;
    // Stands on the ground at its origin.
    return engine::Resources::MakeShapeModel("NaturalOBJ/" + std::string(name), look.shape, look.size, look.color,
                                             engine::Vector3(0.0f, look.size.y * 0.5f, 0.0f));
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
