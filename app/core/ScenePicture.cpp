#include "app/core/ScenePicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/core/ModelLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureResources.h"
#include "game/data/ItemResources.h"
#include "game/data/NaturalResources.h"
#include "game/scenes/Scenes.h"

namespace dvapp {
namespace {

using engine::Color;
using engine::Vector3;

// Drawn at twice the size and shrunk, so the edges are smooth.
constexpr int kSamples = 2;
// Night: the sun's light taken down to the moon's, blue, and the fog's dark round the
// edges, the colour the field's fog closes in with.
constexpr float kNight[3] = {0.32f, 0.38f, 0.62f};
constexpr float kFog[3] = {0.03f, 0.035f, 0.07f};
// The field's lava and water, as their pools show them.
const Color kLava{1.0f, 0.45f, 0.05f};
const Color kWater{0.25f, 0.5f, 0.9f};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Smooth(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The ground: a flat slab whose top is at height 0, wider than the view.
engine::GameObject* MakeGround(const Scene& scene) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "SceneGround";
  mesh->shape = engine::PrimitiveShape::Box;
  mesh->size = Vector3(scene.unitsAcross * 3, 0.2f, scene.unitsAcross * 3);
  mesh->offset = Vector3(0, -0.1f, 0);
  mesh->color = scene.ground;
  engine::GameObject* ground = engine::GameObject::Create("SceneGround");
  ground->transform().SetPosition(Vector3(scene.centre.x, 0, scene.centre.z));
  ground->AddComponent<engine::MeshFilter>()->mesh = mesh;
  ground->AddComponent<engine::MeshRenderer>();
  return ground;
}

// A pool: a thin slab whose top lies just above the ground.
engine::GameObject* MakePool(const ScenePool& pool) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "ScenePool";
  mesh->shape = engine::PrimitiveShape::Box;
  mesh->size = Vector3(pool.width, 0.1f, pool.depth);
  mesh->offset = Vector3(0, -0.03f, 0);
  mesh->color = pool.color;
  engine::GameObject* go = engine::GameObject::Create("ScenePool");
  go->transform().SetPosition(Vector3(pool.position.x, 0, pool.position.z * 0.8f));
  go->AddComponent<engine::MeshFilter>()->mesh = mesh;
  go->AddComponent<engine::MeshRenderer>();
  return go;
}

// The scenes draw on every kind of model: their makers are there, whichever tables
// have run so far.
void EnsureModelMakers() {
  if (!engine::Resources::HasModelProvider("NaturalOBJ/")) dv::RegisterNaturalResources();
  if (!engine::Resources::HasModelProvider("CreatureOBJ/")) dv::RegisterCreatureResources();
  if (!engine::Resources::HasModelProvider("ItemOBJ/")) dv::RegisterItemResources();
  if (!engine::Resources::HasModelProvider("Actor/")) dv::RegisterActorResources();
}

// Posed for a picture, the people and creatures stand a little larger than on the
// field and the things one picks up much larger, so that each reads at a glance.
float PosedScale(std::string_view model) {
  if (model.rfind("Actor/", 0) == 0) return 1.8f;
  if (model.rfind("CreatureOBJ/", 0) == 0) return model.find("Boss") != std::string_view::npos ? 1.0f : 1.5f;
  // The defences stand in rows at their own size; the other structures stand larger.
  for (const char* row : {"Wall_", "Door_", "ATower_", "Cannon_"})
    if (model.find(row) != std::string_view::npos) return 1.0f;
  return model.rfind("ItemOBJ/", 0) == 0 ? 1.6f : 1.0f;
}
SceneModel At(std::string model, float x, float z, float yaw = 0, float scale = 1) {
  const float posed = PosedScale(model);
  // The stage is shallow: what stands at the back must not reach past the top.
  return SceneModel{std::move(model), Vector3(x, 0, z * 0.8f), yaw, scale * posed};
}
// A thing to pick up, lying on the ground.
SceneModel Thing(std::string model, float x, float z, float yaw = 0) { return At(std::move(model), x, z, yaw, 2.5f); }

Color LevelGround(std::string_view level) {
  return dv::LevelGroundColor(level).value_or(Color(0.4f, 0.5f, 0.3f));
}

}  // namespace

ScenePainting PaintScene(const Scene& scene, int width, int height) {
  EnsureModelMakers();
  ScenePainting painting;
  painting.shares.assign(scene.models.size(), 0.0f);
  std::vector<engine::GameObject*> sitters;
  sitters.push_back(MakeGround(scene));
  // The pools count as ground: the models are numbered after the ground alone.
  std::vector<engine::GameObject*> pools;
  for (const ScenePool& pool : scene.pools) pools.push_back(MakePool(pool));
  for (const SceneModel& placed : scene.models) {
    engine::GameObject* instance = nullptr;
    if (engine::ModelFiles::Load(placed.model))
      instance = InstantiateStill(engine::Resources::LoadModel(placed.model), placed.yaw);
    if (!instance) {
      painting.missing.push_back(placed.model);
    } else {
      instance->transform().SetPosition(placed.position);
      instance->transform().SetLocalScale(Vector3(placed.scale));
    }
    sitters.push_back(instance);
  }
  const int bigW = width * kSamples, bigH = height * kSamples;
  sitters.insert(sitters.end(), pools.begin(), pools.end());
  std::vector<const engine::GameObject*> shown(sitters.begin(), sitters.end());
  const ViewPicture view = RenderView(shown, scene.centre, scene.unitsAcross, bigW, bigH);
  // Out of sight at once: the objects are only sitters for the picture.
  for (engine::GameObject* sitter : sitters)
    if (sitter) {
      sitter->SetActive(false);
      engine::Destroy(sitter);
    }

  const int models = static_cast<int>(scene.models.size());
  std::vector<int> covered(scene.models.size(), 0);
  for (int owner : view.owner)
    if (owner >= 1 && owner <= models) ++covered[static_cast<size_t>(owner - 1)];
  for (size_t i = 0; i < covered.size(); ++i)
    painting.shares[i] = static_cast<float>(covered[i]) / static_cast<float>(bigW * bigH);

  auto picture = std::make_shared<engine::Picture>();
  picture->width = width;
  picture->height = height;
  picture->rgba.resize(static_cast<size_t>(width * height * 4));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float rgb[3] = {0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const size_t at = static_cast<size_t>((y * kSamples + sy) * bigW + x * kSamples + sx);
          // What the ground does not reach (the far edge, seen past its end) is the fog.
          const Color c = view.owner[at] >= 0 ? view.rgb[at] : Color(kFog[0], kFog[1], kFog[2]);
          rgb[0] += c.r, rgb[1] += c.g, rgb[2] += c.b;
        }
      for (float& c : rgb) c /= static_cast<float>(kSamples * kSamples);
      if (scene.night) {
        // The fog's dark closes in from the edges: an ellipse round the middle.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2 - 1;
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2 - 1;
        const float fog = 0.9f * Smooth(0.45f, 1.15f, std::sqrt(u * u + v * v));
        for (int c = 0; c < 3; ++c) rgb[c] = rgb[c] * kNight[c] * (1 - fog) + kFog[c] * fog;
      }
      uint8_t* out = &picture->rgba[static_cast<size_t>((y * width + x) * 4)];
      for (int c = 0; c < 3; ++c) out[c] = Byte(rgb[c]);
      out[3] = 255;
    }
  painting.picture = picture;
  return painting;
}

std::optional<Scene> NamedScene(std::string_view name) {
  const Color dirt{0.52f, 0.42f, 0.3f};
  const Color stone{0.55f, 0.58f, 0.62f};
  const Color cave{0.36f, 0.22f, 0.26f};
  const Color altar{0.45f, 0.35f, 0.55f};
  // The intro's pages: gathering wood and stone; tools and the ores that make them
  // stronger; the gauges (food, water, warmth) in the cold; the zombies' night at the
  // walls and towers; cooking and clean water; the cave's bosses and treasure; the
  // altar's boss; the key to a new land.
  if (name == "intro-0")
    return Scene{LevelGround("Forest"),
                 {At("NaturalOBJ/Tree_Big", -5, -2), At("NaturalOBJ/Tree_Small", -2.5f, -3.5f),
                  At("NaturalOBJ/Tree_Big", 5.5f, -3), At("NaturalOBJ/Rock_Stone", 3, 1, 20),
                  At("NaturalOBJ/Rock_Stone", 5, 2, -40), At("Actor/Cubic", 0, 1, 150),
                  Thing("ItemOBJ/Axe_Stone", -2, 2.5f, 30), Thing("ItemOBJ/Wood", -3.5f, 2, 60), Thing("ItemOBJ/Stone", 1.5f, 3)}};
  if (name == "intro-1")
    return Scene{stone,
                 {At("ItemOBJ/Worktable", -2.5f, -1, -20), At("ItemOBJ/Anvil", 3, -1.5f, 20),
                  At("Actor/Fiona", 0.5f, 0.5f, 160), Thing("ItemOBJ/Iron", -4, 2.5f), Thing("ItemOBJ/Silver", -2, 3),
                  Thing("ItemOBJ/Gold", 0, 3.2f), Thing("ItemOBJ/Diamond", 2, 3), Thing("ItemOBJ/Pickax_Iron", 4.5f, 1.5f, -30),
                  Thing("ItemOBJ/Sword_Dia", 5, 3, 40)},
                 false, 14};
  if (name == "intro-2")
    return Scene{LevelGround("Winter"),
                 {At("NaturalOBJ/TreeWinter_Big", -5, -2.5f), At("NaturalOBJ/TreeWinter_Small", 5, -3),
                  At("ItemOBJ/Tent", -1, -2.5f, 10), At("Actor/TrailHardy", 1.5f, 0.5f, 140),
                  Thing("ItemOBJ/Torch", 3, 1), Thing("ItemOBJ/Meat_Cooked", -2.5f, 2), Thing("ItemOBJ/WBottle_Clean", -0.5f, 2.5f),
                  Thing("ItemOBJ/Apple", -3.5f, 3)}};
  if (name == "intro-3")
    return Scene{LevelGround("Forest"),
                 {At("ItemOBJ/Wall_Stone", -4, 0), At("ItemOBJ/Wall_Stone", -2, 0), At("ItemOBJ/Door_Wood", 0, 0),
                  At("ItemOBJ/Wall_Stone", 2, 0), At("ItemOBJ/Wall_Stone", 4, 0), At("ItemOBJ/ATower_Stone", -5.5f, -2),
                  At("ItemOBJ/Cannon_Iron", 5.5f, -2), At("Actor/CuteGiant", 0, -3, 150),
                  At("CreatureOBJ/ZB_Green", -2.5f, 3, 170), At("CreatureOBJ/ZB_Gray", 1, 3.5f, 190),
                  At("CreatureOBJ/ZB_Bulky", 3.5f, 2.5f, 200)},
                 true};
  if (name == "intro-4")
    return Scene{dirt,
                 {At("ItemOBJ/Campfire_Grill", -2.5f, 0), At("ItemOBJ/Purifier", 3, -0.5f, -20),
                  At("Actor/SuperGrandpa", 0.5f, -1.5f, 160), Thing("ItemOBJ/Meat_Raw", -4, 2.5f),
                  Thing("ItemOBJ/Fish_Raw", -2, 2.8f), Thing("ItemOBJ/WBucket_Dirty", 2, 2.5f), Thing("ItemOBJ/WBucket_Clean", 4, 2.3f)},
                 false, 13};
  if (name == "intro-5")
    return Scene{cave,
                 {At("CreatureOBJ/Spider_CaveBoss", -3.5f, -1, -20), At("CreatureOBJ/Webworm_CaveBoss", 4, -1.5f, 30),
                  At("CreatureOBJ/Larva", 0, 2, 10), At("ItemOBJ/Chest_Gold", 1.5f, 3.5f, -15),
                  At("NaturalOBJ/Rock_Diamond", -6, 2.5f), At("NaturalOBJ/CobwebMobTrap", 6, 2.5f)},
                 false, 18};
  if (name == "intro-6")
    return Scene{altar,
                 {At("ItemOBJ/Altar", 0, -1.5f), At("CreatureOBJ/Wolf_Boss", -3.5f, 0.5f, -40),
                  At("Actor/PopCrooner", 2.5f, 2, 200), At("NaturalOBJ/Tombstone", 5, -2),
                  At("NaturalOBJ/AnimalSkull", -5.5f, 2.5f, 30), At("ItemOBJ/StreetLampA", 4, -3)}};
  if (name == "intro-7")
    return Scene{Color(0.86f, 0.52f, 0.32f),
                 {At("ItemOBJ/LevelKey", 0, 1.5f, 20, 8), At("NaturalOBJ/TreeDesert_Small", 1.5f, -3), At("NaturalOBJ/TreeDesert_Big", -5, -2.5f),
                  At("NaturalOBJ/Cactus", 4.5f, -2), At("NaturalOBJ/Cactus_Small", 2.5f, -3.5f),
                  At("NaturalOBJ/Rock_Sand", -3, 1.5f), At("CreatureOBJ/Snake", 4, 2, -60)}};
  // The level cards: each landscape with a few of its natural objects and one animal.
  if (name == "level-Forest")
    return Scene{LevelGround("Forest"),
                 {At("NaturalOBJ/Tree_Big", -2.5f, -1.5f), At("NaturalOBJ/Tree_Small", 2.5f, -2),
                  At("NaturalOBJ/Rock_Stone", 2, 1.5f), At("NaturalOBJ/FlowerY", -2, 2), At("CreatureOBJ/Pig", 0, 1, -30)},
                 false, 9};
  if (name == "level-Desert")
    return Scene{LevelGround("Desert"),
                 {At("NaturalOBJ/TreeDesert_Big", -2.5f, -1.5f), At("NaturalOBJ/Cactus", 2.5f, -1.5f),
                  At("NaturalOBJ/Cactus_Small", -2, 2), At("NaturalOBJ/Rock_Sand", 2.5f, 2),
                  At("CreatureOBJ/Snake", 0, 1, -30)},
                 false, 9};
  if (name == "level-Winter")
    return Scene{LevelGround("Winter"),
                 {At("NaturalOBJ/TreeWinter_Big", -2.5f, -1.5f), At("NaturalOBJ/TreeWinter_Small", 2.5f, -2),
                  At("NaturalOBJ/Rock_Iron", 2.3f, 2), At("CreatureOBJ/Wolf_Blue", 0, 1, -30)},
                 false, 9};
  if (name == "level-Lava")
    return Scene{LevelGround("Lava"),
                 {At("NaturalOBJ/TreeDark_Big", -2.5f, -1.5f), At("NaturalOBJ/TreeDark_Small", 2.5f, -2),
                  At("NaturalOBJ/Rock_Red", 2.3f, 2), At("NaturalOBJ/AnimalSpine_A", -2.3f, 2),
                  At("CreatureOBJ/Spider_Brown", 0, 1, -30)},
                 false, 9};
  // The new-game window's cards, upright, their landscape in the card's upper half
  // (its lower half holds the scores and marks): a stand of its trees and rock, one of
  // its animals in front; the Easy field is the Forest's gentlest corner, fruit,
  // flowers and a farm in the sun.
  const auto card = [](std::string_view level, std::vector<SceneModel> models) {
    return Scene{LevelGround(level), std::move(models), false, 6, Vector3(0, 1.4f, 2.2f)};
  };
  if (name == "card-Easy") {
    // A sunlit meadow by a farm: the Forest's ground, brighter and warmer.
    Scene easy = card("Forest", {At("NaturalOBJ/Tree_Apple", -1.3f, -1.9f), At("NaturalOBJ/Farm_Strawberry", 1.1f, -1.6f),
                                 At("NaturalOBJ/Farm_Watermelon", 2.4f, -1.2f), At("NaturalOBJ/FlowerY", -2.3f, 0.6f),
                                 At("NaturalOBJ/Farm_Carrot", 1.7f, 0.3f), At("NaturalOBJ/Farm_Pineapple", 2.6f, 1.3f),
                                 At("CreatureOBJ/Chicken", -0.3f, 0.9f, -40), At("CreatureOBJ/Rabbit", -1.6f, 6.2f, 30),
                                 At("NaturalOBJ/FlowerO", 1.6f, 6.4f)});
    easy.ground = Color(0.56f, 0.74f, 0.3f);
    return easy;
  }
  if (name == "card-Forest") {
    Scene forest = card("Forest", {At("NaturalOBJ/Tree_Big", -1.4f, -2.0f), At("NaturalOBJ/Tree_Small", 1.8f, -1.6f),
                           At("NaturalOBJ/MushroomB", -2.3f, 0.9f), At("NaturalOBJ/Rock_Coal", 2.1f, 0.8f, 30),
                           At("CreatureOBJ/Deer", 0, 0.8f, -50), At("NaturalOBJ/Weed", 1.5f, 6.3f)});
    forest.pools.push_back({Vector3(-0.7f, 0, -0.3f), 1.8f, 0.9f, kWater});
    return forest;
  }
  if (name == "card-Desert")
    return card("Desert", {At("NaturalOBJ/TreeDesert_Small", -1.5f, -1.9f), At("NaturalOBJ/Cactus", 1.7f, -1.5f),
                           At("NaturalOBJ/AnimalSkull", -2.2f, 1.0f, 40), At("NaturalOBJ/Rock_Gold", 2.2f, 0.8f),
                           At("CreatureOBJ/Scarab", 0, 0.9f, -30), At("NaturalOBJ/Cactus_Small", -1.4f, 6.3f)});
  if (name == "card-Winter")
    return card("Winter", {At("NaturalOBJ/TreeWinter_Big", 1.4f, -2.0f), At("NaturalOBJ/TreeWinter_Small", -1.7f, -1.6f),
                           At("NaturalOBJ/Rock_Silver", -2.1f, 0.9f), At("CreatureOBJ/Squirrel_Marmot", 2.2f, 1.1f, 20),
                           At("CreatureOBJ/Deer_Blue", 0, 0.7f, -40), At("NaturalOBJ/Rock_Stone", 1.5f, 6.3f)});
  if (name == "card-Lava") {
    Scene lava = card("Lava", {At("NaturalOBJ/TreeDark_Big", -1.4f, -2.0f), At("NaturalOBJ/ThornVineA", 1.8f, -1.5f),
                         At("NaturalOBJ/AnimalSpine_B", -2.2f, 1.0f, 30), At("NaturalOBJ/Rock_Red", 2.2f, 0.9f),
                         At("CreatureOBJ/Bushman_Fire", 0, 0.8f, -30), At("NaturalOBJ/Rock_Coal", -1.5f, 6.3f)});
    lava.pools.push_back({Vector3(0.8f, 0, -0.5f), 2.6f, 1.4f, kLava});
    lava.pools.push_back({Vector3(1.2f, 0, 4.6f), 2.4f, 1.6f, kLava});
    return lava;
  }
  return std::nullopt;
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) names.push_back("intro-" + std::to_string(i));
  for (const char* level : {"Forest", "Desert", "Winter", "Lava"}) names.push_back(std::string("level-") + level);
  for (const char* level : {"Easy", "Forest", "Desert", "Winter", "Lava"}) names.push_back(std::string("card-") + level);
  return names;
}

}  // namespace dvapp
