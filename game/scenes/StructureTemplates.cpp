// The objects placed from items, as the game's templates keep them: every
// structure item's object with its kind, tag, collider, hp bar, layer,
// navigation block and light in the night fog, the placed consumables and the
// saplings. Each wraps the
// item's own shape (game/data's item models) with what the building code needs.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/Altar.h"
#include "game/building/Bomb.h"
#include "game/building/BuildMngr.h"
#include "game/building/Campfire.h"
#include "game/building/BuildItem.h"
#include "game/building/Door.h"
#include "game/building/InstallConsumable.h"
#include "game/building/Tent.h"
#include "game/building/defence/AtkPowerNerfTower.h"
#include "game/building/defence/AtkSpeedNerfTower.h"
#include "game/building/defence/BuffTower.h"
#include "game/building/defence/Cannon.h"
#include "game/building/defence/Mortar.h"
#include "game/building/defence/TeslaTower.h"
#include "game/building/defence/Trap.h"
#include "game/building/defence/WatchTower.h"
#include "game/building/WarmObject.h"
#include "game/building/workshops/Bank.h"
#include "game/building/workshops/Purifier.h"
#include "game/building/workshops/Storage.h"
#include "game/core/FogMaskAsset.h"
#include "game/data/ItemDatabase.h"
#include "game/data/ItemResources.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"
#include "game/world/PlantScript.h"

namespace dv {
namespace {

using BuildType = BuildItem::BuildType;
using engine::Vector3;

BuildType TypeOf(int id) {
  if ((id >= 54 && id <= 59) || (id >= 141 && id <= 143)) return BuildType::Door;
  if ((id >= 60 && id <= 65) || (id >= 144 && id <= 146)) return BuildType::Wall;
  // Attack towers, cannons, Tesla towers and mortars.
  if ((id >= 66 && id <= 77) || (id >= 147 && id <= 152)) return BuildType::Attack;
  if (id == 78 || id == 79) return BuildType::NerfTower;
  if (id == 80) return BuildType::BuffTower;
  return BuildType::None;
}

bool IsTrap(int id) { return id == 81 || id == 153; }
bool IsCampfire(int id) { return id == 46 || id == 173; }

// How far the light of a light-giving placed item reaches into the night fog; 0
// for the items that give none. A street lamp lights the widest, a fire a warm
// middle, a torch or the tent's bulb the least: a torch's own range.
float LightSizeOf(int id) {
  constexpr int kTorch = 90, kLampFirst = 169, kLampLast = 171, kBulbTent = 172;
  if (id >= kLampFirst && id <= kLampLast) return 6;
  if (IsCampfire(id)) return 5;
  if (id == kTorch || id == kBulbTent) return 4;
  return 0;
}

// A light-giving object holds a hole in the night fog while it is shown.
void GiveLight(engine::GameObject& go, int id) {
  if (const float size = LightSizeOf(id); size > 0) go.AddComponent<FogMaskAsset>()->lightSize = size;
}

// The item's shape, stood on the ground at the object's origin. A model's parts
// stand on the origin already (a placed item's file has its ground at y 0), so
// they stay where they are while the shape's centre, which the collider takes,
// is lifted by half its height.
engine::GameObject* Body(const engine::Model& shape, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  auto mesh = std::make_shared<engine::Mesh>(shape.mesh ? *shape.mesh : engine::Mesh{});
  mesh->offset = {0, mesh->size.y * 0.5f, 0};
  for (engine::MeshPart& part : mesh->parts) part.position -= mesh->offset;
  go->AddComponent<engine::MeshFilter>()->mesh = mesh;
  go->AddComponent<engine::MeshRenderer>()->sharedMaterial = shape.material;
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(mesh->size);
  box->SetCenter(mesh->offset);
  return go;
}

// A world-space bar over the structure: "Canvas_HpBar" with its fill "HpGauge".
void HpBar(engine::GameObject& structure, float height) {
  engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas_HpBar");
  canvasObject->transform().SetParent(&structure.transform(), false);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  auto* rect = canvasObject->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({1.0f, 0.14f});
  rect->SetLocalPosition({0, height + 0.5f, 0});
  auto* back = canvasObject->AddComponent<engine::Image>();
  back->color = {0, 0, 0, 0.6f};
  back->raycastTarget = false;
  engine::GameObject* fillObject = engine::GameObject::Create<engine::RectTransform>("HpGauge");
  fillObject->transform().SetParent(&canvasObject->transform(), false);
  auto* fillRect = fillObject->GetComponent<engine::RectTransform>();
  fillRect->SetAnchorMin({0, 0});
  fillRect->SetAnchorMax({1, 1});
  fillRect->SetSizeDelta({0, 0});
  auto* fill = fillObject->AddComponent<engine::Image>();
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->color = {0.85f, 0.2f, 0.2f};
  fill->raycastTarget = false;
}

// ---- the defence's parts ----

engine::GameObject* Part(const char* name, engine::Transform& parent, const Vector3& at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->transform().SetLocalPosition(at);
  return go;
}

void Shape(engine::GameObject& go, engine::PrimitiveShape shape, const Vector3& size, const engine::Color& color) {
  const engine::ModelPtr model = engine::Resources::MakeShapeModel("Part/" + go.name(), shape, size, color);
  go.AddComponent<engine::MeshFilter>()->mesh = model->mesh;
  go.AddComponent<engine::MeshRenderer>()->sharedMaterial = model->material;
}

// The working part of a tower or skill tower: "CenterObj" at the structure's
// origin, where ranges are measured from, carrying the component and its trigger
// sphere (the component sizes it from the item's range).
template <class T>
T* Center(engine::GameObject& structure) {
  engine::GameObject* center = Part("CenterObj", structure.transform(), Vector3(0.0f));
  center->SetLayer(kRangeVolumeLayer);
  auto* sphere = center->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(1);
  return center->AddComponent<T>();
}

// A tier's place in its row of six (watch towers, cannons) or three (Tesla towers,
// mortars, from 0): it picks the projectile and the heavier fire sound.
// The turret takes the colour of the top of the tower's model (its last part), so
// each tier's turret is of its material; a plain tower's is dark steel.
template <class T>
void Gun(engine::GameObject& structure, const engine::Model& shape, float height, const char* turret, int bulletID,
         int muzzleEffectID, bool strongSound) {
  T* tower = Center<T>(structure);
  tower->bulletID = bulletID;
  tower->muzzleEffectID = muzzleEffectID;
  tower->strongSound = strongSound;
  engine::GameObject* moving = Part(turret, tower->transform(), {0, height + 0.15f, 0});
  const bool modelled = shape.mesh && !shape.mesh->parts.empty();
  const engine::Color color = modelled ? shape.mesh->parts.back().color : engine::Color{0.25f, 0.25f, 0.28f};
  Shape(*moving, engine::PrimitiveShape::Box, {0.35f, 0.3f, 0.6f}, color);
  Part("Muzzle", moving->transform(), {0, 0, 0.35f});
}

template <class T>
void SkillTower(engine::GameObject& structure, float height, int zoneEffectID, const engine::Color& sign) {
  T* tower = Center<T>(structure);
  tower->skillEffectID = zoneEffectID;
  // The floating sign that tells the skill can be cast.
  engine::GameObject* ready = Part("MovingObj", tower->transform(), {0, height + 0.5f, 0});
  Shape(*ready, engine::PrimitiveShape::Sphere, Vector3(0.35f), sign);
}

void Trapping(engine::GameObject& structure) {
  engine::GameObject* volume = Part("TrapVolume", structure.transform(), Vector3(0.0f));
  volume->SetLayer(kRangeVolumeLayer);
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({0.9f, 1.0f, 0.9f});
  box->SetCenter({0, 0.5f, 0});
  volume->AddComponent<Trap>();
}

void AddDefence(engine::GameObject& structure, const engine::Model& shape, int id, float height) {
  constexpr int kMuzzleFlash = 11, kSmoke = 13, kSpark = 44, kLightning = 45, kShellA = 46;
  if (id >= 66 && id <= 71) {
    const int tier = id - 66;
    Gun<WatchTower>(structure, shape, height, "TCannon", tier / 2, kMuzzleFlash, tier >= 3);
  } else if (id >= 72 && id <= 77) {
    const int tier = id - 72;
    Gun<Cannon>(structure, shape, height, "MovingObj", 3 + tier / 2, kSmoke, tier >= 3);
  } else if (id >= 147 && id <= 149) {
    Gun<TeslaTower>(structure, shape, height, "TCannon", kLightning, kSpark, false);
  } else if (id >= 150 && id <= 152) {
    Gun<Mortar>(structure, shape, height, "MovingObj", kShellA + (id - 150), kSmoke, false);
  } else if (id == 78) {
    SkillTower<AtkSpeedNerfTower>(structure, height, 8, {0.35f, 0.6f, 1.0f});
  } else if (id == 79) {
    SkillTower<AtkPowerNerfTower>(structure, height, 7, {0.9f, 0.2f, 0.2f});
  } else if (id == 80) {
    SkillTower<BuffTower>(structure, height, 6, {0.4f, 0.9f, 0.4f});
  } else if (IsTrap(id)) {
    Trapping(structure);
  }
}

// The boss altar: its candles ("CandleObj") on top, lit while it is the summoning's altar, and
// the point the beams towards the boss start from.
constexpr int kAltar = 82;
void MakeAltar(engine::GameObject& go, float height) {
  engine::GameObject* candle = engine::GameObject::Create("CandleObj");
  candle->transform().SetParent(&go.transform(), false);
  candle->transform().SetLocalPosition({0, height, 0});
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "CandleObj";
  mesh->shape = engine::PrimitiveShape::Cylinder;
  mesh->size = {0.15f, 0.4f, 0.15f};
  mesh->offset = {0, 0.2f, 0};
  mesh->color = {1.0f, 0.8f, 0.3f};
  candle->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<engine::Material>();
  material->name = "CandleObj";
  material->color = mesh->color;
  candle->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
  candle->SetActive(false);
  engine::GameObject* point = engine::GameObject::Create("EffectPoint");
  point->transform().SetParent(&go.transform(), false);
  point->transform().SetLocalPosition({0, height + 0.5f, 0});
  go.AddComponent<Altar>();
}

// A door: the rust sign over it, the leaf drawn standing open beside the hinge,
// and its clip player.
void MakeDoor(engine::GameObject& go, const engine::Model& shape, float height) {
  engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas_Warning");
  canvasObject->transform().SetParent(&go.transform(), false);
  canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  auto* rect = canvasObject->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({0.5f, 0.5f});
  rect->SetLocalPosition({0, height + 0.9f, 0});
  auto* sign = canvasObject->AddComponent<engine::Image>();
  sign->color = {0.95f, 0.55f, 0.1f};
  sign->raycastTarget = false;
  engine::GameObject* mark = engine::GameObject::Create<engine::RectTransform>("Mark");
  mark->transform().SetParent(&canvasObject->transform(), false);
  auto* text = mark->AddComponent<engine::Text>();
  text->text = "!";
  text->fontSize = 24;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = engine::Color::black;
  text->raycastTarget = false;

  const Vector3 size = shape.mesh ? shape.mesh->size : Vector3(1, height, 0.2f);
  engine::GameObject* leaf = engine::GameObject::Create("OpenLeaf");
  leaf->transform().SetParent(&go.transform(), false);
  // Swung a quarter turn about the hinge at the door's left edge.
  constexpr float kLeaf = 0.12f;
  leaf->transform().SetLocalPosition({-size.x * 0.5f + kLeaf * 0.5f, 0, size.x * 0.5f});
  leaf->transform().SetLocalEulerAngles({0, 90, 0});
  auto mesh = std::make_shared<engine::Mesh>(shape.mesh ? *shape.mesh : engine::Mesh{});
  mesh->size = {size.x, size.y, kLeaf};
  mesh->offset = {0, size.y * 0.5f, 0};
  if (!mesh->parts.empty()) {
    // A door drawn from its model swings open as one leaf in the colour of its first part.
    engine::MeshPart panel = mesh->parts.front();
    panel.shape = engine::PrimitiveShape::Box;
    panel.size = mesh->size;
    panel.position = Vector3(0.0f);
    panel.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    panel.taper = {1.0f, 1.0f};
    panel.joint = -1;
    mesh->parts = {panel};
  }
  leaf->AddComponent<engine::MeshFilter>()->mesh = mesh;
  leaf->AddComponent<engine::MeshRenderer>()->sharedMaterial = shape.material;

  go.AddComponent<engine::Animation>()->AddClips("world/Door");
  go.AddComponent<Door>();
}

engine::GameObject* MakeStructure(const engine::Model& shape, const std::string& name, int id) {
  engine::GameObject* go = Body(shape, name);
  go->SetTag("Structure");
  // Traps stand where creatures walk into them; a campfire is a warm object.
  go->SetLayer(IsTrap(id) ? kTrapLayer : IsCampfire(id) ? kWarmObjectLayer : kStructureLayer);
  const float height = shape.mesh ? shape.mesh->size.y : 1.0f;
  HpBar(*go, height);
  if (!IsTrap(id)) go->AddComponent<engine::NavObstacle>()->SetSize({1, height, 1});
  const BuildType type = TypeOf(id);
  if (type == BuildType::Door) MakeDoor(*go, shape, height);
  if (id == 45 || id == 172) go->AddComponent<Tent>();
  if (id == 48) go->AddComponent<Storage>();
  if (id == 49) go->AddComponent<Purifier>();
  if (id == kAltar) MakeAltar(*go, height);
  if (id == 52) {
    // The open sign: a green board over the roof while the bank trades.
    engine::GameObject* sign = Part("Canvas_Bank", go->transform(), {0, height + 0.4f, 0});
    Shape(*sign, engine::PrimitiveShape::Box, {0.8f, 0.3f, 0.05f}, {0.25f, 0.85f, 0.35f});
    go->AddComponent<Bank>();
  }
  if (IsCampfire(id)) {
    go->AddComponent<WarmObject>();
    // The fire's bed, over the structure and above it, where thrown food falls.
    engine::GameObject* bed = Part("CookingVolume", go->transform(), Vector3(0.0f));
    bed->SetLayer(kCookingVolumeLayer);
    auto* box = bed->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({1.3f, 2.0f, 1.3f});
    box->SetCenter({0, 1.0f, 0});
    bed->AddComponent<Campfire>()->grillType = id == 173;
  }
  go->AddComponent<BuildItem>()->buildType = type;
  AddDefence(*go, shape, id, height);
  GiveLight(*go, id);
  return go;
}

// A placed consumable ("InstallConsum") or a sapling ("TorchPlant"): the player's
// blows tell them apart by the tag.
template <class T>
engine::GameObject* MakePlaced(const engine::Model& shape, const std::string& name, const char* tag) {
  engine::GameObject* go = Body(shape, name);
  go->SetTag(tag);
  go->SetLayer(kInstallLayer);
  go->AddComponent<T>();
  return go;
}

// A placed consumable: a torch gives heat on the warm-object layer; dynamite, the
// bundle and the bomb carry a fuse, the land mine lies flat for creatures to
// step into.
engine::GameObject* MakeConsumable(const engine::Model& shape, const std::string& name, int id) {
  engine::GameObject* go = MakePlaced<InstallConsumable>(shape, name, "InstallConsum");
  constexpr int kTorch = 90, kDynamite = 165, kLandMine = 168;
  if (id == kTorch) {
    go->SetLayer(kWarmObjectLayer);
    go->AddComponent<WarmObject>();
  }
  if (id >= kDynamite && id <= kLandMine) {
    auto* bomb = go->AddComponent<Bomb>();
    bomb->targetMask = (1u << kCreatureLayer) | (1u << kNaturalLayer);
    if (id == kLandMine) {
      bomb->landMine = true;
      auto* plate = go->GetComponent<engine::BoxCollider>();
      plate->SetIsTrigger(true);
      plate->SetSize({0.9f, 0.6f, 0.9f});
      plate->SetCenter({0, 0.3f, 0});
    }
  }
  GiveLight(*go, id);
  return go;
}

}  // namespace

void RegisterStructureTemplates() {
  RegisterItemResources();
  constexpr int kFarmSeed = 126;
  for (const ItemDatabase::Row& row : ItemDatabase::Rows()) {
    if (!row.canInstall) continue;
    const bool structure = row.itemType == Item::ItemType::Structure;
    const bool consumable = row.itemType == Item::ItemType::Consumable;
    const bool sapling = row.itemType == Item::ItemType::Seed && row.itemID != kFarmSeed;
    if (!structure && !consumable && !sapling) continue;
    const std::string path = "ItemOBJ/" + std::string(row.itemName);
    engine::ModelPtr shape = engine::Resources::LoadModel(path);
    // Already wrapped (a second game in the same run), or no shape to wrap.
    if (!shape || shape->build) continue;
    engine::Model model = *shape;
    const std::string name(row.itemName);
    const int id = row.itemID;
    model.build = [base = *shape, name, id, structure, consumable]() -> engine::GameObject* {
      if (structure) return MakeStructure(base, name, id);
      if (consumable) return MakeConsumable(base, name, id);
      return MakePlaced<PlantScript>(base, name, "TorchPlant");
    };
    engine::Resources::RegisterModel(path, std::move(model));
  }
}

}  // namespace dv

namespace dv {

void BuildBuilding(engine::Transform& canvas) {
  // The defence's volumes list only what they strike, and projectiles hit only
  // bodies: volumes and projectiles among themselves would be contacts for nothing,
  // and a projectile passing the build cursor does not take its spot.
  engine::Physics::IgnoreLayerCollision(kRangeVolumeLayer, kRangeVolumeLayer);
  engine::Physics::IgnoreLayerCollision(kRangeVolumeLayer, kProjectileLayer);
  engine::Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
  engine::Physics::IgnoreLayerCollision(kBuildGridLayer, kProjectileLayer);
  // A fire's bed cooks what lies in it and cares for nothing else.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != kDropItemLayer) engine::Physics::IgnoreLayerCollision(kCookingVolumeLayer, layer);
  engine::GameObject* holder = engine::GameObject::Create("BuildMngr");
  auto* builder = holder->AddComponent<BuildMngr>();
  auto parent = [holder](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&holder->transform(), false);
    return &go->transform();
  };
  builder->buildParentObj = parent("BuildParent");
  builder->plantParentObj = parent("PlantParent");
  builder->torchParentObj = parent("TorchParent");
  // The power budget under the coin and ruby counters, bouncing at each change.
  engine::RectTransform* rect = ui::Rect("ElecPowerText", canvas, ui::kTopRight, {-20, -150}, {260, 40});
  auto* text = rect->gameObject().AddComponent<engine::Text>();
  text->fontSize = 24;
  text->alignment = engine::TextAnchor::UpperRight;
  text->color = engine::Color::white;
  text->raycastTarget = false;
  builder->elecPowerText = text;
  auto* animator = rect->gameObject().AddComponent<engine::Animator>();
  animator->SetController("ui/CounterBoing");
  builder->elecTextAni = animator;
}

}  // namespace dv
