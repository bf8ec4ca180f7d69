// The side zones' share of the game scene: the cave's and the fever zone's
// managers with their portals, the cave's generation points and falling stones,
// the cave icon and the fever countdown on the screen. The zones' ground lies in
// the level scene ("FeverZone" round (300, 0, 0), "CaveZone" round (500, 0, 0)).
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Effects.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DVSystem.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"
#include "game/world/CaveMngr.h"
#include "game/world/EventZonePortal.h"
#include "game/world/FeverMngr.h"
#include "game/world/FeverTimer.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Kind = EventZonePortal::WormholeType;

// The portals' trigger volumes lie on a layer that no ground or placement ray meets.
constexpr int kPortalLayer = 2;

engine::GameObject* Portal(const char* name, Kind kind, const Color& color, engine::Transform& parent) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->SetLayer(kPortalLayer);
  engine::ModelPtr look = engine::Resources::MakeShapeModel(std::string("Zone/") + name, engine::PrimitiveShape::Cylinder,
                                                            {1.8f, 0.1f, 1.8f}, color, {0, 0.05f, 0});
  go->AddComponent<engine::MeshFilter>()->mesh = look->mesh;
  go->AddComponent<engine::MeshRenderer>()->sharedMaterial = look->material;
  auto* trigger = go->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(0.9f);
  go->AddComponent<EventZonePortal>()->wormholeType = kind;
  return go;
}

// The cave's generation points, in four groups round the centre (500, 0, 0): A
// near the entry, B and C further out, D (one boss point each) in the corners; C
// has four more than D, so a long-time cave's bone point (four past the boss
// point) always exists. The whole cave square is ground tagged "DIRT".
constexpr Vector2 kGenPosA[] = {{512, 0}, {488, 0}, {500, 12}, {500, -12}};
constexpr Vector2 kGenPosB[] = {{522, 18}, {478, 18}, {522, -18}, {478, -18}};
constexpr Vector2 kGenPosC[] = {{535, 0}, {465, 0}, {500, 35}, {500, -35}, {530, 30}, {470, 30}, {530, -30}, {470, -30}};
constexpr Vector2 kGenPosD[] = {{540, 40}, {460, 40}, {540, -40}, {460, -40}};

void Points(const char* group, std::span<const Vector2> at, engine::Transform& parent,
            std::vector<engine::Ref<engine::GameObject>>& into) {
  for (size_t i = 0; i < at.size(); ++i) {
    engine::GameObject* point = engine::GameObject::Create(std::string(group) + std::to_string(i));
    point->transform().SetParent(&parent, false);
    point->transform().SetPosition({at[i].x, 0, at[i].y});
    into.emplace_back(point);
  }
}

engine::GameObject* FallingStones(engine::Transform& parent) {
  engine::GameObject* go = engine::GameObject::Create("StoneFalling");
  go->transform().SetParent(&parent, false);
  go->transform().SetPosition({500, 8, 0});
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  particles->startLifetime = 1.2f;
  particles->startSize = 0.25f;
  particles->startColor = {0.45f, 0.4f, 0.35f};
  particles->Play();
  return go;
}

void CaveIcon(CaveMngr& cave, engine::Transform& canvas) {
  // Under the gauges and the armour warnings, where it covers neither.
  engine::Image* back = ui::Picture("CaveIcon", canvas, ui::kTopLeft, {20, -330}, {64, 64}, {0.2f, 0.2f, 0.2f});
  engine::Image* fill = ui::Picture("CaveIconFill", back->transform(), ui::kCenter, {0, 0}, {56, 56}, Color::white);
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  auto* animator = back->gameObject().AddComponent<engine::Animator>();
  animator->SetController("ui/ZoneBoing");
  cave.caveIconBack = back;
  cave.caveIcon = fill;
  cave.caveIconAni = animator;
  cave.caveSpriteA = ui::Sprite("CaveIconA", {0.55f, 0.45f, 0.35f});
  cave.caveSpriteB = ui::Sprite("CaveIconB", {0.6f, 0.25f, 0.2f});
  cave.colorA = {0.95f, 0.85f, 0.4f};
  cave.colorB = {0.95f, 0.55f, 0.2f};
  cave.colorC = {0.9f, 0.2f, 0.15f};
}

FeverTimer* Countdown(engine::Transform& canvas) {
  engine::Image* box = ui::Picture("FeverTimer", canvas, ui::kTop, {0, -90}, {120, 56}, {0.9f, 0.55f, 0.1f, 0.9f});
  ui::Words("TimeText", box->transform(), ui::kCenter, {0, 0}, {120, 56}, "26", 36);
  box->gameObject().AddComponent<engine::Animator>()->SetController("ui/ZoneBoing");
  auto* timer = box->gameObject().AddComponent<FeverTimer>();
  box->gameObject().SetActive(false);
  return timer;
}

engine::Ref<engine::GameObject> Found(const char* name) { return engine::Find(name); }

}  // namespace

void BuildSideZones(engine::Transform& canvas, DVSystem& registry) {
  engine::GameObject* zones = engine::GameObject::Create("ZoneMngr");

  auto* fever = zones->AddComponent<FeverMngr>();
  registry.feverMngr = fever;
  fever->feverTerrainObj = Found("FeverZone");
  fever->enterPortalObj = Portal("Portal_FeverEnter", Kind::EntranceFeverZone, {1.0f, 0.8f, 0.2f}, zones->transform());
  fever->exitPortalObj = Portal("Portal_FeverExit", Kind::ExitFeverZone, {0.3f, 0.8f, 1.0f}, zones->transform());
  fever->feverTimer = Countdown(canvas);

  auto* cave = zones->AddComponent<CaveMngr>();
  registry.caveMngr = cave;
  cave->caveTerrainObj = Found("CaveZone");
  cave->exitPortalObj = Portal("Portal_CaveExit", Kind::ExitCaveZone, {0.3f, 0.8f, 1.0f}, zones->transform());
  cave->stoneFallingEffect = FallingStones(zones->transform());
  engine::GameObject* points = engine::GameObject::Create("CaveGenPoints");
  points->transform().SetParent(&zones->transform(), false);
  Points("GenPosA_", kGenPosA, points->transform(), cave->genPosA);
  Points("GenPosB_", kGenPosB, points->transform(), cave->genPosB);
  Points("GenPosC_", kGenPosC, points->transform(), cave->genPosC);
  Points("GenPosD_", kGenPosD, points->transform(), cave->genPosD);
  CaveIcon(*cave, canvas);
}

}  // namespace dv
