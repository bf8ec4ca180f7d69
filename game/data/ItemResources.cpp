/*
 * Turns an item's table row into something to draw: the row's type picks a shape, size and base
 * colour, and a material word in its name can replace the colour. RegisterItemResources adds the
 * providers, and the model and icon ones look the requested name up in the item table when asked,
 * returning nullptr if no row has it. The icon painter is shared state that each icon copies when
 * its sprite is built, so setting one later leaves that sprite unchanged.
 */
#include "game/data/ItemResources.h"

#include <string>
#include <string_view>

#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ItemDatabase.h"

namespace dv {
namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::Vector3;
using T = Item::ItemType;

struct Look {
  PrimitiveShape shape;
  Vector3 size;
  Color color;
};

// Types that share a case look alike until LookOf tints them: axe, pickax and hammer are all the
// same 0.4 by 0.9 by 0.12 brown box.
Look LookOfType(T type) {
  switch (type) {
    case T::Chest: return {PrimitiveShape::Box, {0.6f, 0.7f, 0.3f}, {0.6f, 0.6f, 0.65f}};
    case T::Shoes: return {PrimitiveShape::Box, {0.5f, 0.25f, 0.6f}, {0.6f, 0.6f, 0.65f}};
    case T::Weapon: return {PrimitiveShape::Box, {0.12f, 1.0f, 0.12f}, {0.7f, 0.7f, 0.75f}};
    case T::Axe:
    case T::Pickax:
    case T::Hammer: return {PrimitiveShape::Box, {0.4f, 0.9f, 0.12f}, {0.55f, 0.35f, 0.17f}};
    case T::Wrench:
    case T::Drill: return {PrimitiveShape::Cylinder, {0.15f, 0.8f, 0.15f}, {0.6f, 0.6f, 0.65f}};
    case T::Fishingrod: return {PrimitiveShape::Cylinder, {0.05f, 1.4f, 0.05f}, {0.55f, 0.35f, 0.17f}};
    case T::Structure: return {PrimitiveShape::Box, {1.0f, 1.0f, 1.0f}, {0.55f, 0.35f, 0.17f}};
    case T::Seed: return {PrimitiveShape::Cone, {0.3f, 0.4f, 0.3f}, {0.3f, 0.6f, 0.2f}};
    case T::Resource: return {PrimitiveShape::Box, {0.4f, 0.4f, 0.4f}, {0.5f, 0.5f, 0.5f}};
    case T::Bowl: return {PrimitiveShape::Cylinder, {0.35f, 0.5f, 0.35f}, {0.8f, 0.9f, 1.0f}};
    case T::Food: return {PrimitiveShape::Sphere, {0.35f, 0.35f, 0.35f}, {0.85f, 0.35f, 0.3f}};
    case T::Water: return {PrimitiveShape::Cylinder, {0.3f, 0.5f, 0.3f}, {0.3f, 0.5f, 0.9f}};
    case T::Medicine: return {PrimitiveShape::Box, {0.4f, 0.2f, 0.3f}, {0.95f, 0.95f, 0.95f}};
    case T::Flower: return {PrimitiveShape::Cone, {0.25f, 0.4f, 0.25f}, {1.0f, 0.9f, 0.3f}};
    case T::Consumable: return {PrimitiveShape::Sphere, {0.4f, 0.4f, 0.4f}, {0.8f, 0.5f, 0.2f}};
    case T::None: break;
  }
  // Reached by T::None and by a value that no case lists, so every input gets a look.
  return {PrimitiveShape::Box, {0.4f, 0.4f, 0.4f}, Color::gray};
}

// A material word in the resource name ("Sword_Dia", "Stone_Green") tints the shape,
// so the tiers of one kind can be told apart; the last such word decides.
bool MaterialColor(std::string_view word, Color& color) {
  struct Material {
    std::string_view word;
    Color color;
  };
  static constexpr Material kMaterials[] = {
      {"Wood", {0.55f, 0.35f, 0.17f}},   {"Stone", {0.5f, 0.5f, 0.5f}},      {"Iron", {0.6f, 0.6f, 0.65f}},
      {"Silver", {0.8f, 0.8f, 0.85f}},   {"Gold", {1.0f, 0.84f, 0.0f}},      {"Dia", {0.4f, 0.9f, 1.0f}},
      {"Mit", {0.55f, 0.85f, 0.7f}},     {"Ada", {0.45f, 0.3f, 0.6f}},       {"Ori", {0.95f, 0.5f, 0.2f}},
      {"Green", {0.2f, 0.8f, 0.3f}},     {"Red", {0.9f, 0.2f, 0.2f}},        {"Yellow", {1.0f, 0.9f, 0.2f}},
      {"Purple", {0.6f, 0.3f, 0.8f}},    {"Black", {0.15f, 0.15f, 0.15f}},   {"Dirty", {0.5f, 0.45f, 0.3f}},
      {"Clean", {0.5f, 0.8f, 1.0f}},
  };
  // Whole words are compared, case included, so "Diamond" does not count as "Dia". With no match,
  // color keeps the value it came in with, here the type's own colour.
  for (const Material& m : kMaterials)
    if (m.word == word) {
      color = m.color;
      return true;
    }
  return false;
}

// Tries the words between underscores from last to first and stops at the first material.
// "Stone_Green" tests "Green", matches and never reaches "Stone"; a name with no material word
// shrinks to empty and keeps the type's colour.
Look LookOf(const ItemDatabase::Row& row) {
  Look look = LookOfType(row.itemType);
  std::string_view name = row.itemName;
  while (!name.empty()) {
    const size_t cut = name.rfind('_');
    const std::string_view word = cut == std::string_view::npos ? name : name.substr(cut + 1);
    if (MaterialColor(word, look.color)) break;
    name = cut == std::string_view::npos ? std::string_view{} : name.substr(0, cut);
  }
  return look;
}

// Returned by reference so that SetItemIconPainter can assign to it; as a local static it is
// constructed on first use, whichever caller comes first.
ItemIconPainter& IconPainter() {
  static ItemIconPainter painter;
  return painter;
}

}  // namespace

void SetItemIconPainter(ItemIconPainter painter) { IconPainter() = std::move(painter); }

void RegisterItemResources() {
  // Once per run, and again after the registry was cleared.
  if (engine::Resources::HasModelProvider("ItemOBJ/")) return;

  engine::Resources::AddModelProvider("ItemOBJ/", [](std::string_view name) -> engine::ModelPtr {
    const ItemDatabase::Row* row = ItemDatabase::FindRow(name);
    if (!row) return nullptr;
    const Look look = LookOf(*row);
    const std::string path = "ItemOBJ/" + std::string(name);
    // Built before the file is tried, since it is both the fallback and the source of the final
    // mesh's size.
    engine::ModelPtr shape = engine::Resources::MakeShapeModel(path, look.shape, look.size, look.color);
    // The item's model file when it has a good one: its parts are drawn in their own
    // colours under a white material, while the mesh keeps the plain shape's size and
    // centre, which the building code takes for the collider.
    engine::ModelFilePtr file = engine::ModelFiles::Load(path);
    if (!file) return shape;
    // Model and mesh are copied before they are changed, so the ones behind shape stay as they
    // were built.
    auto model = std::make_shared<engine::Model>(*shape);
    auto mesh = std::make_shared<engine::Mesh>(*shape->mesh);
    mesh->parts = file->parts;
    model->mesh = mesh;
    auto white = std::make_shared<engine::Material>();
    white->name = path;
    model->material = white;
    return model;
  });
  // Only the exact path "DroppedItem": the provider is asked with what follows the prefix.
  engine::Resources::AddModelProvider("DroppedItem", [](std::string_view rest) -> engine::ModelPtr {
    if (!rest.empty()) return nullptr;
    return engine::Resources::MakeShapeModel("DroppedItem", PrimitiveShape::Box, {0.4f, 0.4f, 0.4f},
                                             {0.7f, 0.55f, 0.35f});
  });
  engine::Resources::AddSpriteProvider("Item_Icon", [](std::string_view name) -> engine::SpritePtr {
    const ItemDatabase::Row* row = ItemDatabase::FindRow(name);
    if (!row) return nullptr;
    const Look look = LookOf(*row);
    engine::Sprite sprite{std::string(name), look.color, look.shape};
    // The closure runs later, when the picture is first drawn, so it holds its own painter and an
    // owned string; the name view may no longer be valid by then.
    if (const ItemIconPainter& painter = IconPainter())
      sprite.picture = std::make_shared<const engine::LazyPicture>(
          [painter, itemName = std::string(name)] { return painter(itemName); });
    return std::make_shared<const engine::Sprite>(std::move(sprite));
  });
}

}  // namespace dv
