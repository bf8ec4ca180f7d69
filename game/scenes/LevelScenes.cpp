// The level scenes (build indices 4 to 7): the landscape a game is played on. The
// shared game scene is loaded on top of one of them. Every object here is rebuilt
// with each game.
//
// The ground carries the tag "DIRT" on layer 11, one of the layers the tile map's
// downward rays meet; water and lava pools lie on it as boxes on layer 12, so a ray
// meets their top before the ground and their tiles start filled. Far east, past
// x = 200 where nothing is ever saved, lie the fever zone's ground round
// (300, 0, 0) and the cave's square round (500, 0, 0). The level's own objects:
// the camera rig and "MapMngr" with the level's day music.
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/BalanceMngr.h"
#include "game/core/MapMngr.h"
#include "game/interface/CameraFollow.h"
#include "game/interface/CameraShake.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector3;

constexpr int kGroundLayer = 11;
// Where the camera stands from a player at the origin, at its front and top angles.
constexpr Vector3 kCameraOffset{0, 14, -9};
constexpr Vector3 kTopAngleAt{0, 20, -4};
constexpr int kPoolLayer = 12;
// The ground reaches a little past the outermost tiles, so the field's edge is
// ground to stand on.
constexpr float kGroundMargin = 5;
// A pool's box stands 3 high with its top half a unit above the ground.
constexpr float kPoolHeight = 3;
constexpr float kPoolTop = 0.5f;

struct Pool {
  float x, z;          // centre
  float width, depth;  // along x and z
};

struct SideZone {
  const char* name;
  Vector3 centre;
  float halfSize;
  Color ground;
};
constexpr SideZone kSideZones[] = {
    {"FeverZone", {300, 0, 0}, 40, {0.95f, 0.8f, 0.35f}},
    {"CaveZone", {500, 0, 0}, 50, {0.4f, 0.35f, 0.3f}},
};

// Water pools by level scene, one per line: x, z, width, depth.
constexpr Pool kForestWater[] = {
    {18, 12, 6, 4},
    {-32, -20, 5, 5},
    {40, -45, 4, 6},
    {-50, 38, 6, 6},
};
constexpr Pool kDesertWater[] = {
    {30, 25, 5, 5},
    {-70, -40, 4, 4},
    {85, -90, 6, 4},
};
constexpr Pool kWinterWater[] = {
    {20, -15, 6, 6},
    {-60, 50, 5, 5},
    {90, 70, 4, 6},
    {-95, -80, 6, 4},
};
constexpr Pool kLavaWater[] = {
    {25, 30, 4, 4},
    {-80, -60, 5, 5},
};
constexpr Pool kLavaLava[] = {
    {-20, -25, 6, 6},
    {60, -40, 5, 5},
    {-60, 70, 4, 6},
    {100, 90, 6, 4},
};

struct LevelLayout {
  int buildIndex;
  int level;  // whose constants size the field
  Color ground;
  Color ambient;
  Color background;
  std::span<const Pool> water;
  std::span<const Pool> lava;
  const char* dayMusic;  // the level's day music
};
// scene, level, ground colour, ambient light, camera background, water pools, lava pools, day music
const LevelLayout kLayouts[] = {
    {kForestScene, 0, {0.35f, 0.55f, 0.25f}, {0.8f, 0.8f, 0.8f}, {0.45f, 0.65f, 0.85f}, kForestWater, {}, "dayTimeSound_Forest"},
    {kDesertScene, 1, {0.85f, 0.75f, 0.5f}, {0.9f, 0.85f, 0.75f}, {0.75f, 0.7f, 0.55f}, kDesertWater, {}, "dayTimeSound_Desert"},
    {kWinterScene, 2, {0.9f, 0.92f, 0.95f}, {0.8f, 0.85f, 0.9f}, {0.65f, 0.75f, 0.85f}, kWinterWater, {}, "dayTimeSound_Winter"},
    {kLavaScene, 3, {0.3f, 0.25f, 0.25f}, {0.7f, 0.6f, 0.6f}, {0.25f, 0.15f, 0.15f}, kLavaWater, kLavaLava, "dayTimeSound_Lava"},
};

const LevelLayout* LayoutOf(int buildIndex) {
  for (const LevelLayout& layout : kLayouts)
    if (layout.buildIndex == buildIndex) return &layout;
  return nullptr;
}

engine::MeshPtr MakeMesh(std::string name, engine::PrimitiveShape shape, const Vector3& size, const Color& color) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = color;
  return mesh;
}

void Show(engine::GameObject& go, engine::MeshPtr mesh) {
  go.AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto shared = std::make_shared<engine::Material>();
  shared->name = mesh->name;
  shared->color = mesh->color;
  go.AddComponent<engine::MeshRenderer>()->sharedMaterial = shared;
}

// Flat ground tagged "DIRT", its top face at height 0.
engine::GameObject* MakeGround(const char* name, const Vector3& centre, float halfSize, const Color& color,
                               engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag("DIRT");
  go->SetLayer(kGroundLayer);
  if (parent) go->transform().SetParent(parent, false);
  go->transform().SetPosition(centre);
  go->AddComponent<engine::GroundCollider>()->SetSize({halfSize * 2, halfSize * 2});
  Show(*go, MakeMesh(name, engine::PrimitiveShape::Plane, {halfSize * 2, 0, halfSize * 2}, color));
  return go;
}

// A pool of water or lava: the tagged box the rays meet, and its surface under
// "Height", which its own component raises and lowers with the amount.
void MakePool(const std::string& name, const char* tag, const char* surface, const Pool& pool, const Color& color,
              engine::Transform& parent) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag(tag);
  go->SetLayer(kPoolLayer);
  go->transform().SetParent(&parent, false);
  go->transform().SetPosition({pool.x, 0, pool.z});
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({pool.width, kPoolHeight, pool.depth});
  box->SetCenter({0, kPoolTop - kPoolHeight * 0.5f, 0});

  engine::GameObject* height = engine::GameObject::Create("Height");
  height->transform().SetParent(&go->transform(), false);
  engine::GameObject* mesh = engine::GameObject::Create(surface);
  mesh->transform().SetParent(&height->transform(), false);
  mesh->transform().SetLocalPosition({0, kPoolTop * 0.5f, 0});
  Show(*mesh, MakeMesh(surface, engine::PrimitiveShape::Box, {pool.width, 0.1f, pool.depth}, color));
}

}  // namespace

void BuildLevelScene(int buildIndex) {
  const LevelLayout* layout = LayoutOf(buildIndex);
  if (!layout) return;

  engine::RenderSettings::ambientLight = layout->ambient;

  engine::GameObject* light = engine::GameObject::Create("Directional Light");
  light->transform().SetEulerAngles({50, -30, 0});
  light->AddComponent<engine::Light>()->type = engine::Light::Type::Directional;

  // The rig stands at the camera's offset from a player at the origin and follows
  // the player; the camera under it keeps its front angle as placed here and has a
  // top angle high above the player, both looking down at the player.
  engine::GameObject* rig = engine::GameObject::Create("CameraRig");
  rig->transform().SetPosition(kCameraOffset);
  rig->AddComponent<CameraFollow>();
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetParent(&rig->transform(), false);
  camera->transform().LookAt(Vector3(0.0f));
  camera->AddComponent<engine::Camera>()->backgroundColor = layout->background;
  auto* shake = camera->AddComponent<CameraShake>();
  shake->topPosition = kTopAngleAt - kCameraOffset;
  shake->topRotation = {engine::ToEulerDegrees(engine::LookRotation(-kTopAngleAt)).x, 0, 0};

  engine::GameObject* map = engine::GameObject::Create("MapMngr");
  map->SetTag("MapMngr");
  map->AddComponent<MapMngr>()->dayTimeSound = SceneClip(layout->dayMusic);

  engine::GameObject* field = engine::GameObject::Create("Field");
  const float half = static_cast<float>(BalanceMngr::LevelMapSize(layout->level)) + kGroundMargin;
  MakeGround("Ground", Vector3(0.0f), half, layout->ground, &field->transform());
  for (size_t i = 0; i < layout->water.size(); ++i)
    MakePool("Water_" + std::to_string(i), "WATER", "WaterMesh", layout->water[i], {0.25f, 0.5f, 0.9f},
             field->transform());
  for (size_t i = 0; i < layout->lava.size(); ++i)
    MakePool("Lava_" + std::to_string(i), "LAVA", "LavaMesh", layout->lava[i], {0.95f, 0.35f, 0.1f},
             field->transform());

  for (const SideZone& zone : kSideZones) MakeGround(zone.name, zone.centre, zone.halfSize, zone.ground, nullptr);
}

}  // namespace dv
