#include "game/data/CreatureResources.h"

#include <string>
#include <string_view>

#include "engine/resources/Resources.h"
#include "game/data/CreatureDatabase.h"

namespace dv {
namespace {

struct Look {
  float scale;
  engine::Color color;
};

Look LookOf(Creature::CreatureType type) {
  using T = Creature::CreatureType;
  switch (type) {
    case T::Animal: return {0.7f, {0.75f, 0.55f, 0.35f}};
    case T::Monster: return {1.3f, {0.45f, 0.25f, 0.5f}};
    case T::Zombie: return {1.0f, {0.4f, 0.6f, 0.35f}};
    case T::FieldBoss: return {2.0f, {0.7f, 0.2f, 0.15f}};
    case T::Faction: return {1.1f, {0.6f, 0.45f, 0.2f}};
    case T::GoldPig: return {0.7f, {1.0f, 0.8f, 0.1f}};
    case T::Unicorn: return {1.2f, {0.95f, 0.95f, 1.0f}};
    case T::CaveMob: return {0.8f, {0.35f, 0.3f, 0.45f}};
    case T::CaveBoss: return {3.0f, {0.3f, 0.1f, 0.1f}};
    case T::Ghost: return {1.0f, {0.8f, 0.85f, 0.95f, 0.6f}};
    case T::None: break;
  }
  return {1.0f, engine::Color::gray};
}

engine::ModelPtr MakeCreatureModel(std::string_view name) {
  // Names are unique in the table, so the first row with the name is the one.
  for (const CreatureDatabase::Row& row : CreatureDatabase::Rows()) {
    if (name != row.name) continue;
    const Look look = LookOf(row.type);
    const engine::Vector3 size = engine::Vector3(0.6f, 1.2f, 0.6f) * look.scale;
    // Stands on the ground at its origin.
    return engine::Resources::MakeShapeModel("CreatureOBJ/" + std::string(name), engine::PrimitiveShape::Capsule,
                                             size, look.color, engine::Vector3(0.0f, size.y * 0.5f, 0.0f));
  }
  return nullptr;
}

}  // namespace

void RegisterCreatureResources() {
  // Once per run, and again after the registry was cleared.
  if (engine::Resources::HasModelProvider("CreatureOBJ/")) return;
  engine::Resources::AddModelProvider("CreatureOBJ/", MakeCreatureModel);
}

}  // namespace dv
