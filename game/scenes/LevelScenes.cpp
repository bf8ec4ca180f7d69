// The level scenes (build indices 4 to 7): the landscape a game is played on. The
// shared game scene is loaded on top of one of them. Every object here is rebuilt
// with each game.
//
// The ground carries the tag "DIRT" on layer 11, one of the layers the tile map's
// downward rays meet; water and lava pools lie on it as boxes on layer 12, so a ray
// meets their top before the ground and their tiles start filled (ice, on layer
// 22, likewise). The pools stand in the map blocks that the level's MapMngr lays
// out as its scene starts, before the world build casts the tile map. Far east,
// past x = 200 where nothing is ever saved, lie the fever zone's ground round
// (300, 0, 0) and the cave's square round (500, 0, 0). The level's own objects:
// the camera rig and "MapMngr" with the level's day music.
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/BalanceMngr.h"
#include "game/core/MapMngr.h"
#include "game/interface/CameraFollow.h"
#include "game/interface/CameraShake.h"
#include "game/world/Lava.h"
#include "game/world/LavaWarmObject.h"
#include "game/world/WaterAndIce.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector3;

constexpr int kGroundLayer = 11;
// Where the camera stands from a player at the origin, at its front and top angles:
// on the +z side looking toward -z, so that the player's up key and an upward drag
// of the stick, which walk toward -z, go up the screen. Both stand well off with a
// narrow field, so that what stands at the picture's edges is seen almost as upright
// as what stands in the middle: the front angle 24 units off, 58 degrees down; the top
// angle 30 units off, 72 degrees down.
constexpr Vector3 kCameraOffset{0, 20.35f, 12.72f};
constexpr Vector3 kTopAngleAt{0, 28.5f, 9.25f};
constexpr float kCameraFieldOfView = 35.0f;  // vertical, degrees
// The view the field's play was made with, close and wide. It decides which creatures
// animate (and so when their clip events land), so play stays as it was; the picture
// at either angle lies wholly inside it at the heights things stand at, so nothing
// shown stands still for being out of it. The rig stands at its offset.
constexpr Vector3 kPlayViewOffset{0, 14, 9};
constexpr Vector3 kPlayViewTopAt{0, 20, 4};
constexpr float kPlayViewFieldOfView = 60.0f;
// The sun shines from the upper left of the picture, a little from the camera's side,
// 53 degrees above the horizon: the faces the camera sees are lit, and shadows fall to
// the right and away.
constexpr Vector3 kSunDirection{-0.6f, -1.0f, -0.45f};
constexpr int kPoolLayer = 12;
// The ground reaches a little past the outermost tiles, so the field's edge is
// ground to stand on.
constexpr float kGroundMargin = 5;
// A pool's box stands 3 high with its top half a unit above the ground.
constexpr float kPoolHeight = 3;
constexpr float kPoolTop = 0.5f;
// Where a water surface stands above its "Height" part: "Height" goes from -1
// (empty) to 0 (full), so the surface shows above the ground once the pool holds
// more than its small surface's share.
constexpr float kWaterSurfaceTop = 0.82f;
// How far past a lava pool's brim its warmth reaches, and what one warming gives.
constexpr float kLavaWarmMargin = 0.6f;
constexpr float kLavaWarmPower = 5;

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
    // Wide enough that the red box (42 from the centre) and the exit portal (45) stand on it.
    {"FeverZone", {300, 0, 0}, 48, {0.95f, 0.8f, 0.35f}},
    {"CaveZone", {500, 0, 0}, 50, {0.2f, 0.18f, 0.2f}},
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
    {13, 7, 5, 4},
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
  const char* name;
  int level;  // whose constants size the field
  bool shuffleMap;  // a new game lays the map blocks out in shuffled order
  Color ground;
  Color ambient;
  Color background;
  Color fullMoonBackground;
  std::span<const Pool> water;
  std::span<const Pool> lava;
  const char* dayMusic;  // the level's day music
};
// scene, name, level, shuffled blocks, ground colour, ambient light, camera background
// by day and on a full-moon night, water pools, lava pools, day music
const LevelLayout kLayouts[] = {
    {kForestScene, "Forest", 0, false, {0.35f, 0.55f, 0.25f}, {0.8f, 0.8f, 0.8f}, {0.45f, 0.65f, 0.85f},
     {0.12f, 0.16f, 0.3f}, kForestWater, {}, "dayTimeSound_Forest"},
    {kDesertScene, "Desert", 1, true, {0.84f, 0.66f, 0.4f}, {0.9f, 0.85f, 0.75f}, {0.75f, 0.7f, 0.55f},
     {0.2f, 0.18f, 0.3f}, kDesertWater, {}, "dayTimeSound_Desert"},
    {kWinterScene, "Winter", 2, true, {0.9f, 0.92f, 0.95f}, {0.8f, 0.85f, 0.9f}, {0.65f, 0.75f, 0.85f},
     {0.15f, 0.2f, 0.35f}, kWinterWater, {}, "dayTimeSound_Winter"},
    {kLavaScene, "Lava", 3, true, {0.22f, 0.17f, 0.16f}, {0.7f, 0.6f, 0.6f}, {0.25f, 0.15f, 0.15f},
     {0.15f, 0.1f, 0.2f}, kLavaWater, kLavaLava, "dayTimeSound_Lava"},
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

// A pool of water or lava: the tagged box the rays meet, and the part "Height"
// that carries its surface, which the pool's own component raises and lowers
// with the amount.
engine::Transform& MakePoolBox(const std::string& name, const char* tag, const Vector3& at, const Pool& pool,
                               engine::Transform& parent) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag(tag);
  go->SetLayer(kPoolLayer);
  go->transform().SetParent(&parent, false);
  go->transform().SetLocalPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({pool.width, kPoolHeight, pool.depth});
  box->SetCenter({0, kPoolTop - kPoolHeight * 0.5f, 0});
  engine::GameObject* height = engine::GameObject::Create("Height");
  height->transform().SetParent(&go->transform(), false);
  return height->transform();
}


// A surface that "Height" carries from a little below the ground (empty) to a
// little above the pool's box (full), with the small surface of a nearly empty
// pool as its first child.
engine::GameObject* MakeSurface(const char* name, const Pool& pool, const Color& color, engine::Transform& height) {
  engine::GameObject* surface = engine::GameObject::Create(name);
  surface->transform().SetParent(&height, false);
  surface->transform().SetLocalPosition({0, kWaterSurfaceTop, 0});
  Show(*surface, MakeMesh(name, engine::PrimitiveShape::Box, {pool.width, 0.1f, pool.depth}, color));
  const std::string little = std::string("Little") + name;
  engine::GameObject* small = engine::GameObject::Create(little);
  small->transform().SetParent(&surface->transform(), false);
  small->transform().SetLocalPosition({0, 0.1f, 0});
  Show(*small, MakeMesh(little, engine::PrimitiveShape::Box, {pool.width * 0.5f, 0.1f, pool.depth * 0.5f}, color));
  return surface;
}

// A lava pool holds as much as its area and refills by itself; round it lies the
// warm volume that warms a player at its brim.
engine::GameObject* MakeLavaPool(const std::string& name, const Vector3& at, const Pool& pool,
                                 engine::Transform& parent) {
  engine::Transform& height = MakePoolBox(name, "LAVA", at, pool, parent);
  MakeSurface("LavaMesh", pool, {1.0f, 0.45f, 0.05f}, height);
  engine::GameObject& go = height.parent()->gameObject();
  go.AddComponent<Lava>()->maxAmount = pool.width * pool.depth;
  engine::GameObject* warm = engine::GameObject::Create("LavaWarm");
  warm->transform().SetParent(&go.transform(), false);
  auto* volume = warm->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({pool.width + kLavaWarmMargin * 2, 2.0f, pool.depth + kLavaWarmMargin * 2});
  volume->SetCenter({0, 1.0f, 0});
  warm->AddComponent<LavaWarmObject>()->warmPower = kLavaWarmPower;
  return &go;
}

// A water pool holds as much as its area; it freezes and thaws by its component.
engine::GameObject* MakeWaterPool(const std::string& name, const Vector3& at, const Pool& pool,
                                  engine::Transform& parent) {
  engine::Transform& height = MakePoolBox(name, "WATER", at, pool, parent);
  MakeSurface("WaterMesh", pool, {0.25f, 0.5f, 0.9f}, height);
  MakeSurface("IceMesh", pool, {0.55f, 0.8f, 0.95f}, height);
  auto* water = height.parent()->gameObject().AddComponent<WaterAndIce>();
  water->maxAmount = pool.width * pool.depth;
  water->maxHeat = 10;
  return &water->gameObject();
}

// The field's scenery is cut into four blocks, one per quarter, each holding the
// pools that lie in its quarter. All quarters are alike, so a shuffled layout
// still covers the field with every pool inside it.
struct Blocks {
  std::vector<engine::Transform*> blocks;
  std::vector<Vector3> centres;
  size_t Of(float x, float z) const { return (x < 0 ? 0u : 1u) + (z < 0 ? 0u : 2u); }
};
Blocks MakeBlocks(int mapSize, engine::Transform& parent) {
  Blocks out;
  const auto c = static_cast<float>(mapSize / 2);
  for (const Vector3& centre : {Vector3(-c, 0, -c), Vector3(c, 0, -c), Vector3(-c, 0, c), Vector3(c, 0, c)}) {
    engine::GameObject* block = engine::GameObject::Create("MapBlock_" + std::to_string(out.blocks.size()));
    block->transform().SetParent(&parent, false);
    block->transform().SetPosition(centre);
    out.blocks.push_back(&block->transform());
    out.centres.push_back(centre);
  }
  return out;
}

}  // namespace

Color LevelGroundColor(int level) {
  const LevelLayout* layout = LayoutOf(LevelScene(level));
  return layout ? layout->ground : kLayouts[0].ground;
}

std::optional<Color> LevelGroundColor(std::string_view levelName) {
  for (const LevelLayout& layout : kLayouts)
    if (levelName == layout.name) return layout.ground;
  return std::nullopt;
}

void BuildLevelScene(int buildIndex) {
  const LevelLayout* layout = LayoutOf(buildIndex);
  if (!layout) return;

  engine::RenderSettings::ambientLight = layout->ambient;

  engine::GameObject* light = engine::GameObject::Create("Directional Light");
  light->transform().SetRotation(engine::LookRotation(kSunDirection));
  light->AddComponent<engine::Light>()->type = engine::Light::Type::Directional;

  // The rig stands at the camera's offset from a player at the origin and follows
  // the player; the camera under it keeps its front angle as placed here and has a
  // top angle high above the player, both looking down at the player.
  engine::GameObject* rig = engine::GameObject::Create("CameraRig");
  rig->transform().SetPosition(kPlayViewOffset);
  rig->AddComponent<CameraFollow>();
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetParent(&rig->transform(), false);
  camera->transform().SetLocalPosition(kCameraOffset - kPlayViewOffset);
  camera->transform().LookAt(Vector3(0.0f));
  auto* view = camera->AddComponent<engine::Camera>();
  view->backgroundColor = layout->background;
  view->fieldOfView = kCameraFieldOfView;
  // The play view draws nothing: a camera only for what counts as seen.
  engine::GameObject* playView = engine::GameObject::Create("CullingView");
  playView->SetTag("CullingView");
  playView->transform().SetParent(&rig->transform(), false);
  playView->transform().LookAt(Vector3(0.0f));
  auto* culling = playView->AddComponent<engine::Camera>();
  culling->enabled = false;
  culling->fieldOfView = kPlayViewFieldOfView;
  auto* shake = camera->AddComponent<CameraShake>();
  shake->topPosition = kTopAngleAt - kPlayViewOffset;
  shake->topRotation = engine::ToEulerDegrees(engine::LookRotation(-kTopAngleAt));
  shake->cullingTr = &playView->transform();
  shake->cullingTopPosition = kPlayViewTopAt - kPlayViewOffset;
  shake->cullingTopRotation = engine::ToEulerDegrees(engine::LookRotation(-kPlayViewTopAt));


  engine::GameObject* field = engine::GameObject::Create("Field");
  const int mapSize = BalanceMngr::LevelMapSize(layout->level);
  const float half = static_cast<float>(mapSize) + kGroundMargin;
  MakeGround("Ground", Vector3(0.0f), half, layout->ground, &field->transform());
  const Blocks blocks = MakeBlocks(mapSize, field->transform());

  engine::GameObject* mapObject = engine::GameObject::Create("MapMngr");
  mapObject->SetTag("MapMngr");
  auto* map = mapObject->AddComponent<MapMngr>();
  map->dayTimeSound = SceneClip(layout->dayMusic);
  map->ShuffleMap = layout->shuffleMap;
  map->BGColor = layout->background;
  map->BGFullMoonColor = layout->fullMoonBackground;
  map->getLevelImage = std::make_shared<const engine::Sprite>(
      engine::Sprite{std::string("Level_") + layout->name, layout->ground, engine::PrimitiveShape::Quad});
  for (engine::Transform* block : blocks.blocks) map->mapBlocks.emplace_back(&block->gameObject());

  for (size_t i = 0; i < layout->water.size(); ++i) {
    const Pool& pool = layout->water[i];
    const size_t b = blocks.Of(pool.x, pool.z);
    engine::GameObject* water = MakeWaterPool("Water_" + std::to_string(i),
                                              Vector3(pool.x, 0, pool.z) - blocks.centres[b], pool, *blocks.blocks[b]);
    map->waterLists.emplace_back(water);
  }
  for (size_t i = 0; i < layout->lava.size(); ++i) {
    const Pool& pool = layout->lava[i];
    const size_t b = blocks.Of(pool.x, pool.z);
    engine::GameObject* lava =
        MakeLavaPool("Lava_" + std::to_string(i), Vector3(pool.x, 0, pool.z) - blocks.centres[b], pool, *blocks.blocks[b]);
    map->lavaLists.emplace_back(lava);
  }

  for (const SideZone& zone : kSideZones) {
    MakeGround(zone.name, zone.centre, zone.halfSize, zone.ground, nullptr);
    // Each zone has its own walkable ground, baked while its ground is shown; the
    // zone's manager hides the ground until the player comes.
    engine::GameObject* zoneNav = engine::GameObject::Create(std::string(zone.name) + "NavSurface");
    zoneNav->transform().SetPosition(zone.centre);
    zoneNav->AddComponent<engine::NavSurface>()->SetSize({zone.halfSize * 2, zone.halfSize * 2});
  }

  // The creatures' walkable ground: the field with its pools, built after them;
  // structures placed later block through their own obstacles.
  engine::GameObject* nav = engine::GameObject::Create("NavSurface");
  nav->transform().SetParent(&field->transform(), false);
  auto* surface = nav->AddComponent<engine::NavSurface>();
  surface->SetSize({half * 2, half * 2});
}

}  // namespace dv
