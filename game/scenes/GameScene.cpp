// The shared game scene (build index 3): its managers on their tagged objects, in
// set-up order. Every object here is rebuilt with each game.
//
// The engine wakes the objects in the order they are made here and starts them
// in the same order, so the order below is the set-up order:
// - creation: the registry finds the managers, the level constants are set, the
//   game state takes its record and creates the player (whose own creation runs
//   at once) and the pet; the visibility chunks, which need the player and the
//   level, are made; then the clock reads the lengths of day and night;
// - start: the player, made during the game state's creation, starts before the
//   clock and the inventory, which read its character row; the item table starts
//   before the tables that read it; the effect pools, made first, are set up
//   before the player's components start; the sound player before the pause
//   button's set-up, which starts the music; the world build comes last, after
//   the natural and creature tables and the home.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Effects.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/BuildMngr.h"
#include "game/building/HomeSystem.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/GameMngr.h"
#include "game/core/TimeMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/core/WeatherMngr.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/interface/LoadingBars.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"
#include "game/services/Leaderboard.h"
#include "game/world/ExtractSystem.h"
#include "game/world/NaturalMngr.h"
#include "game/world/OptimizeTileMngr.h"

namespace dv {
namespace {

engine::GameObject* Tagged(const char* name, const char* tag) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag(tag);
  return go;
}

engine::RectTransform* Element(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
  return ui::Rect(name, parent, anchor, position, size);
}

engine::Text* Label(const char* name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 position,
                    engine::TextAnchor alignment) {
  auto* text = Element(name, parent, anchor, position, {260, 40})->gameObject().AddComponent<engine::Text>();
  text->fontSize = 24;
  text->alignment = alignment;
  text->color = engine::Color::white;
  text->raycastTarget = false;
  return text;
}

// The part of the interface the game state and the clock write to: the mode label,
// the coin and ruby counters, the save icon, the play-time clock, the day number
// and its dial; and the home flag, which stands on the field. Answers the canvas.
engine::Transform& BuildInterface(engine::GameObject& ui, GameMngr& game, TimeMngr& clock) {
  engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvasObject->transform().SetParent(&ui.transform(), false);
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = ui::kPlayOrder;
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 1;
  engine::Transform& canvas = canvasObject->transform();

  const engine::Vector2 topLeft{0, 1}, topRight{1, 1}, top{0.5f, 1};
  game.modeText = Label("ModeText", canvas, top, {0, -20}, engine::TextAnchor::UpperCenter);
  // The counters' pictures at the right edge, their numbers just left of them.
  ui::Named(ui::Picture("CoinCounterIcon", canvas, topRight, {-20, -20}, {32, 32}, {1, 0.85f, 0.2f}), "Icon_Coin");
  ui::Named(ui::Picture("RubyCounterIcon", canvas, topRight, {-20, -64}, {32, 32}, {0.9f, 0.15f, 0.3f}), "Icon_Ruby");
  game.scoreText = Label("CoinText", canvas, topRight, {-58, -20}, engine::TextAnchor::UpperRight);
  game.rubyAmountText = Label("RubyText", canvas, topRight, {-58, -64}, engine::TextAnchor::UpperRight);
  engine::RectTransform* saveIcon = Element("SaveIcon", canvas, topRight, {-20, -110}, {40, 40});
  saveIcon->gameObject().AddComponent<engine::Image>()->raycastTarget = false;
  engine::RectTransform* mark = Element("LoadingMark", *saveIcon, {0.5f, 0.5f}, {0, 0}, {30, 6});
  auto* markImage = mark->gameObject().AddComponent<engine::Image>();
  markImage->color = {0.2f, 0.2f, 0.25f};
  markImage->raycastTarget = false;
  mark->gameObject().AddComponent<RotationLoadingBar>();
  game.saveIcon = &saveIcon->gameObject();

  clock.timeText = Label("TimeText", canvas, topLeft, {110, -20}, engine::TextAnchor::UpperLeft);
  // A round dial: the part of the day gone by fills a dark disc in the sun's yellow.
  engine::Image* dialBack = ui::Picture("DayDialBack", canvas, topLeft, {20, -20}, {80, 80}, {0.1f, 0.1f, 0.12f, 0.6f});
  dialBack->sprite = std::make_shared<const engine::Sprite>(
      engine::Sprite{"Dial_Back", engine::Color::white, engine::PrimitiveShape::Sphere});
  engine::RectTransform* dial = Element("DayDial", canvas, topLeft, {20, -20}, {80, 80});
  auto* dialImage = dial->gameObject().AddComponent<engine::Image>();
  dialImage->sprite = std::make_shared<const engine::Sprite>(
      engine::Sprite{"Dial_Day", engine::Color::white, engine::PrimitiveShape::Sphere});
  dialImage->type = engine::Image::Type::Filled;
  dialImage->fillMethod = engine::Image::FillMethod::Radial360;
  dialImage->color = {1.0f, 0.85f, 0.35f};
  dialImage->raycastTarget = false;
  clock.dayPerImage = dialImage;
  engine::RectTransform* arrow = Element("DayArrow", *dial, {0.5f, 0.5f}, {0, 0}, {6, 40});
  arrow->SetPivot({0.5f, 0});
  arrow->gameObject().AddComponent<engine::Image>()->raycastTarget = false;
  clock.dayPerArrow = arrow;
  clock.NaDText = Label("DayText", canvas, topLeft, {110, -60}, engine::TextAnchor::UpperLeft);

  engine::GameObject* flag = engine::GameObject::Create("Home_Flag");
  flag->transform().SetParent(&ui.transform(), false);
  flag->SetActive(false);
  return canvas;
}

engine::MeshPtr ShapeMesh(const char* name, engine::PrimitiveShape shape, const engine::Vector3& size,
                          const engine::Color& color) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = color;
  return mesh;
}

// The night fog: its own camera on the level's main camera, seeing only the fog
// layer (the main camera leaves that layer to it), a black plane over the field
// and the side zones, and the player's light hole.
void BuildFog(FogMaskMngr& fog) {
  FogMaskMngr::RegisterMaskModel();
  constexpr int kFogMask = 1 << FogMaskMngr::kFogLayer;
  engine::GameObject* fogCameraObject = engine::GameObject::Create("FogCamera");
  auto* fogCamera = fogCameraObject->AddComponent<engine::Camera>();
  fogCamera->cullingMask = kFogMask;
  fogCamera->depth = 1;
  if (engine::GameObject* main = engine::FindWithTag("MainCamera")) {
    fogCameraObject->transform().SetParent(&main->transform(), false);
    if (auto* camera = main->GetComponent<engine::Camera>()) {
      camera->cullingMask &= ~kFogMask;
      fogCamera->fieldOfView = camera->fieldOfView;
    }
  }
  fog.fogCamera = fogCamera;
  fog.fogPlaneCamera = fogCameraObject;

  engine::GameObject* plane = engine::GameObject::Create("FogPlane");
  plane->SetLayer(FogMaskMngr::kFogLayer);
  plane->transform().SetPosition({250, 1, 0});
  plane->AddComponent<engine::MeshFilter>()->mesh =
      ShapeMesh("FogPlane", engine::PrimitiveShape::Plane, {1200, 0, 1200}, engine::Color::black);
  auto material = std::make_shared<engine::Material>();
  material->name = "FogPlane";
  material->color = engine::Color::clear;
  plane->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
  fog.fogPlane = plane;

  fog.playerFogMask = engine::Resources::Instantiate(engine::Resources::LoadModel(FogMaskMngr::kMaskPath),
                                                     &fog.transform());
}

engine::GameObject* Weather(const char* name, float rate, float speed, float life, float size,
                            const engine::Color& color) {
  engine::GameObject* go = engine::GameObject::Create(name);
  // High above the player, spraying downwards.
  go->transform().SetLocalPosition({0, 10, 0});
  go->transform().SetLocalEulerAngles({180, 0, 0});
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  particles->loop = true;
  particles->emissionRate = rate;
  particles->startSpeed = speed;
  particles->startLifetime = life;
  particles->startSize = size;
  particles->startColor = color;
  particles->Play();
  return go;
}

void BuildWeather(WeatherMngr& weather) {
  WeatherMngr::RegisterNatureFxModels();
  weather.rainEffectObj = Weather("RainEffect", 250, 14, 0.75f, 0.06f, {0.7f, 0.8f, 1.0f, 0.8f});
  weather.snowEffectObj = Weather("SnowEffect", 120, 2.5f, 4, 0.12f, {1, 1, 1, 0.9f});
  weather.NatureFxParent = engine::GameObject::Create("NatureFxParent");
}

}  // namespace

void BuildGameScene() {
  EnsureRunHolders();
  RegisterStructureTemplates();

  BuildEffects();

  // Set up before the clock, which may force the night fog of a game continued at night.
  engine::GameObject* fogObject = Tagged("FogMaskManager", "FogMaskManager");
  BuildFog(*fogObject->AddComponent<FogMaskMngr>());

  engine::GameObject* manager = Tagged("GameManager", "GameManager");
  auto* registry = manager->AddComponent<DVSystem>();
  manager->AddComponent<BalanceMngr>();
  auto* game = manager->AddComponent<GameMngr>();
  game->playerTemplate = PlayerTemplate;
  manager->AddComponent<OptimizeTileMngr>();
  game->fullMoonLightColor = {0.55f, 0.6f, 0.75f};
  game->feverLightColor = {1.0f, 0.85f, 0.6f};
  game->caveLightColor = {0.3f, 0.3f, 0.35f};
  auto* clock = manager->AddComponent<TimeMngr>();
  // After the player, which it reads, and after the level's water pools, which it restores.
  BuildWeather(*manager->AddComponent<WeatherMngr>());

  // The tables fill when the scene starts, in this order: the item table (with the
  // random boxes) before the recipe, laboratory, bank and purifier tables that read it.
  engine::GameObject* items = Tagged("ItemDatabase", "ItemDatabase");
  items->AddComponent<ItemDatabase>();
  items->AddComponent<RandomBoxDatabase>();
  engine::GameObject* blueprints = Tagged("BlueprintDatabase", "BlueprintDatabase");
  blueprints->AddComponent<BlueprintDatabase>();
  blueprints->AddComponent<LaboratoryDatabase>();
  blueprints->AddComponent<BankItemDatabase>();
  blueprints->AddComponent<PurifierDatabase>();

  engine::GameObject* natural = Tagged("NaturalMngr", "NaturalMngr");
  natural->AddComponent<NaturalDatabase>();
  engine::GameObject* creatures = Tagged("NPCMngr", "NPCMngr");
  creatures->AddComponent<CreatureDatabase>();
  auto* npc = creatures->AddComponent<NPCMngr>();
  // The hit flash's bright look, one per material group; the normal look is each
  // model's own, so the groups leave it empty.
  for (int group = 0; group < 5; ++group) {
    auto bright = std::make_shared<engine::Material>();
    bright->name = "CreatureBright" + std::to_string(group);
    bright->color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Clearly white at the camera's distance, whatever the body's colours; a model's
    // parts keep only a trace of their own under the flash.
    bright->flash = 0.9f;
    npc->BrightMTLGroup.push_back(bright);
    npc->OriMTLGroup.push_back(nullptr);
  }
  creatures->AddComponent<ExtractSystem>();

  engine::GameObject* ui = Tagged("UIManager", "UIManager");
  auto* uiMngr = ui->AddComponent<UIMngr>();
  ui->AddComponent<HomeSystem>();
  engine::Transform& canvas = BuildInterface(*ui, *game, *clock);
  BuildFeedback(*ui, canvas, *registry);
  // The pause window and the game-over window lie over the play interface and its windows.
  engine::RectTransform* halting = ui::Canvas("PauseCanvas", ui::kHaltingWindowsOrder);
  halting->SetParent(&ui->transform(), false);
  BuildPlayerControls(*ui, canvas, *halting, *uiMngr);
  BuildInventoryUi(*ui, canvas, *uiMngr, *game);
  BuildFieldEvents(canvas, *registry, *uiMngr);
  BuildHomeUi(*ui, canvas, *uiMngr);
  // Over the pause window and its black cover, which the game-over window shares.
  BuildGameOverWindow(*halting);
  engine::GameObject::Create("DropItemMngr")->AddComponent<DropItemMngr>();
  // The side zones' managers, which DV hands out.
  BuildSideZones(canvas, *registry);
  BuildBuilding(canvas);
  engine::GameObject::Create("Leaderboard")->AddComponent<Leaderboard>();
  BuildSceneFigures();

  // Made last, so the world build starts after everything above has started.
  natural->AddComponent<NaturalMngr>();
}

}  // namespace dv
