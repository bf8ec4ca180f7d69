#include "game/data/NaturalResources.h"

#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/EventZonePortal.h"
#include "game/world/FarmScript.h"
#include "game/world/NaturalObject.h"
#include "game/world/ThornVine.h"

namespace dv {
namespace {

constexpr int kRedBox = 53, kCaveEntryRock = 70;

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

// The growing farm plots, the last of which ripens, and the thorn vines.
constexpr int kFirstGrowingPlot = 44, kRipeningPlot = 46;
constexpr int kFirstVine = 54, kLastVine = 56;

void AddCaveEntry(engine::GameObject& rock);
void AddRedBox(engine::GameObject& box);

engine::ModelPtr MakeNaturalModel(std::string_view name) {
  // Rows that share a name share one model; the first row with the name shapes it.
  for (const NaturalDatabase::Row& row : NaturalDatabase::Rows()) {
    if (name != row.name) continue;
    Look look = LookOf(row.type);
    if (name.find("Small") != std::string_view::npos) look.size *= 0.6f;
    // The entry rock stands on its whole footprint of 3 tiles by 2.
    if (row.id == kCaveEntryRock) look.size = {3.0f, 2.0f, 2.0f};
    if (row.id == kRedBox) look.color = {0.8f, 0.15f, 0.1f};
    // Stands on the ground at its origin.
    const engine::Vector3 centre(0.0f, look.size.y * 0.5f, 0.0f);
    engine::ModelPtr shape = engine::Resources::MakeShapeModel("NaturalOBJ/" + std::string(name), look.shape,
                                                               look.size, look.color, centre);
    auto model = std::make_shared<engine::Model>(*shape);
    // The model's file when it has a good one: its parts carry the colours and stand
    // on the object's origin, so the material is white and the hit's bright material
    // works on it alike. The collider keeps the kind's box either way.
    if (engine::ModelFilePtr file = engine::ModelFiles::Load(model->path)) {
      model->mesh = engine::ModelFiles::MakeMesh(*file, std::string(name), look.size);
      auto white = std::make_shared<engine::Material>();
      white->name = std::string(name);
      model->material = white;
    }
    const std::string objectName(name);
    const char* tag = TagOf(row.type);
    model->build = [mesh = model->mesh, material = model->material, objectName, tag, size = look.size, centre,
                    id = row.id] {
      engine::GameObject* go = engine::GameObject::Create(objectName);
      go->SetTag(tag);
      go->SetLayer(NaturalObject::kNaturalLayer);
      go->AddComponent<engine::MeshFilter>()->mesh = mesh;
      go->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
      auto* box = go->AddComponent<engine::BoxCollider>();
      box->SetSize(size);
      box->SetCenter(centre);
      go->AddComponent<NaturalObject>();
      if (id == kCaveEntryRock) AddCaveEntry(*go);
      if (id == kRedBox) AddRedBox(*go);
      if (id >= kFirstGrowingPlot && id <= kRipeningPlot) go->AddComponent<FarmScript>()->finalFarm = id == kRipeningPlot;
      if (id >= kFirstVine && id <= kLastVine) {
        // The player walks into a vine rather than against it.
        box->SetIsTrigger(true);
        go->AddComponent<ThornVine>();
      }
      return go;
    };
    return model;
  }
  return nullptr;
}

// The portals' trigger volumes lie on a layer that no ground or placement ray meets.
constexpr int kPortalLayer = 2;

engine::GameObject* Part(const char* name, engine::GameObject& owner, engine::PrimitiveShape shape,
                         const engine::Vector3& size, const engine::Color& color, const engine::Vector3& at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&owner.transform(), false);
  go->transform().SetLocalPosition(at);
  engine::ModelPtr look = engine::Resources::MakeShapeModel(std::string("NaturalOBJ/") + name, shape, size, color,
                                                            engine::Vector3(0.0f));
  go->AddComponent<engine::MeshFilter>()->mesh = look->mesh;
  go->AddComponent<engine::MeshRenderer>()->sharedMaterial = look->material;
  return go;
}

// The entry rock opens onto the cave's entrance portal, and collapses by its clip.
void AddCaveEntry(engine::GameObject& rock) {
  auto* clips = rock.AddComponent<engine::Animation>();
  clips->playAutomatically = false;
  clips->AddClips("world/CaveEntryRock");
  engine::GameObject* entry = Part("Portal_CaveEnter", rock, engine::PrimitiveShape::Cylinder, {1.8f, 0.1f, 1.8f},
                                   {0.2f, 0.1f, 0.35f}, {0, 0.05f, 0});
  entry->SetLayer(kPortalLayer);
  auto* trigger = entry->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(0.9f);
  entry->AddComponent<EventZonePortal>()->wormholeType = EventZonePortal::WormholeType::EntranceCaveZone;
  rock.AddComponent<CaveEntryRock>();
}

// The fever zone's red box opens and closes by its clips; its "Light" glows while it is closed.
void AddRedBox(engine::GameObject& box) {
  auto* clips = box.AddComponent<engine::Animation>();
  clips->playAutomatically = false;
  clips->AddClips("world/RedBox");
  Part("Light", box, engine::PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}, {1.0f, 0.9f, 0.4f}, {0, 1.2f, 0});
}

}  // namespace

void RegisterNaturalResources() {
  // Once per run, and again after the registry was cleared.
  if (engine::Resources::HasModelProvider("NaturalOBJ/")) return;
  engine::Resources::AddModelProvider("NaturalOBJ/", MakeNaturalModel);
}

}  // namespace dv
