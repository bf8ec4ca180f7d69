#include "game/data/CreatureResources.h"

#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/render/Effects.h"
#include "game/creatures/AnimalCtrl.h"
#include "game/creatures/AnimalCtrl_Bushman.h"
#include "game/creatures/AnimalCtrl_Cave.h"
#include "game/creatures/AnimalCtrl_CaveBossBaby.h"
#include "game/creatures/AnimalCtrl_Escape.h"
#include "game/creatures/AnimalCtrl_FieldBoss.h"
#include "game/creatures/AnimalCtrl_Unicorn.h"
#include "game/creatures/CreatureAudioCtrl.h"
#include "game/creatures/CreatureSkillCtrl.h"
#include "game/creatures/GhostCtrl.h"
#include "game/creatures/MonsterCtrl.h"
#include "game/data/CaveBossResources.h"
#include "game/data/CreatureDatabase.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using T = Creature::CreatureType;

// What the target search and the area hits look at: the player, trees and structures.
constexpr uint32_t kTargetMask = engine::LayerMask(kPlayerLayer, kNaturalLayer, kStructureLayer, kFloorStructureLayer);

struct Look {
  float scale;
  engine::Color color;
};

Look LookOf(T type) {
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

// The animals that flee when they start tracing; the others fight back. Small prey
// and the hornless deer run; pigs, horned deer and every hunter stand their ground.
bool RunsAway(int id) {
  switch (id) {
    case 0: case 1: case 2:    // chickens
    case 31: case 32: case 33:  // rabbits
    case 34: case 35: case 36:  // squirrels
    case 37: case 38: case 40:  // hornless deer
      return true;
    default:
      return false;
  }
}

const char* ClipTableOf(const CreatureDatabase::Row& row) {
  if (row.id == 21) return "creatures/ZB_Boomber";
  if (row.id == 63) return "creatures/Webworm";
  if (row.id == 64) return "creatures/Spider";
  if (row.id == 65 || row.id == 66) return "creatures/Dragon";
  if (row.type == T::Monster || row.type == T::Zombie) return "creatures/Zombie";
  if (row.type == T::Ghost) return "creatures/Ghost";
  if (row.id <= 2) return "creatures/Chicken";
  return "creatures/Animal";
}

// The family whose sounds a creature makes, by the start of its name; the zombies
// and the zombie beasts groan alike.
const char* SoundFamilyOf(const CreatureDatabase::Row& row) {
  if (row.type == T::CaveBoss || row.type == T::Ghost) return nullptr;
  const std::string_view name = row.name;
  if (name.starts_with("Mole")) return "mole";
  if (row.type == T::Monster || row.type == T::Zombie) return "zombie";
  struct Family {
    std::string_view prefix;
    const char* family;
  };
  static constexpr Family kFamilies[] = {
      {"Chicken", "chicken"},   {"Pig", "pig"},           {"Rabbit", "rabbit"},      {"Squirrel", "squirrel"},
      {"Deer", "deer"},         {"Buffalo", "buffalo"},   {"Wolf", "wolf"},          {"Snake", "snake"},
      {"Spider", "spider"},     {"Scarab", "beetle"},     {"StagBeetle", "beetle"},  {"RhinoBeetle", "beetle"},
      {"Bushman", "bushman"},   {"MushroomMon", "mushroom"}, {"Larva", "larva"},     {"Webworm", "larva"},
  };
  for (const Family& f : kFamilies)
    if (name.starts_with(f.prefix)) return f.family;
  return nullptr;
}

CreatureBase* AddController(engine::GameObject& root, engine::GameObject& model, const CreatureDatabase::Row& row,
                            const engine::Vector3& size) {
  switch (row.type) {
    case T::Monster:
    case T::Zombie: return root.AddComponent<MonsterCtrl>();
    case T::GoldPig: return root.AddComponent<AnimalCtrl_Escape>();
    case T::Unicorn: {
      // Its tone, the sparkle of each step and the glow while it is friendly.
      root.AddComponent<engine::AudioSource>();
      auto* unicorn = root.AddComponent<AnimalCtrl_Unicorn>();
      unicorn->runAway = true;
      unicorn->audioDo = SceneClip("unicorn_do");
      engine::GameObject* glow = engine::GameObject::Create("Aurora");
      glow->transform().SetParent(&root.transform(), false);
      auto* sparkle = glow->AddComponent<engine::ParticleSystem>();
      sparkle->playOnAwake = false;
      unicorn->auroraEffect = glow;
      unicorn->particleSystem = sparkle;
      return unicorn;
    }
    case T::FieldBoss: return root.AddComponent<AnimalCtrl_FieldBoss>();
    case T::CaveMob:
      if (row.id == AnimalCtrl_CaveBossBaby::kCreatureID) return root.AddComponent<AnimalCtrl_CaveBossBaby>();
      return root.AddComponent<AnimalCtrl_Cave>();
    case T::CaveBoss: return AddCaveBoss(root, model, row.id, size);
    case T::Faction: return root.AddComponent<AnimalCtrl_Bushman>();
    case T::Ghost: {
      auto* ghost = root.AddComponent<GhostCtrl>();
      ghost->sound_Dead = SceneClip("creature_death");
      ghost->sound_FadeAway = SceneClip("ghost_fade");
      return ghost;
    }
    default: {
      auto* animal = root.AddComponent<AnimalCtrl>();
      animal->runAway = RunsAway(row.id);
      return animal;
    }
  }
}

// The chain of bones from the model down to the right hand, named as the thrower looks
// for them; only the hand is placed, at the shoulder's height beside the body.
void AddHandBones(engine::GameObject& modelObj, const engine::Vector3& size) {
  engine::Transform* parent = &modelObj.transform();
  std::string_view path = MonsterCtrl::kHandPath;
  path.remove_prefix(path.find('/') + 1);  // the model itself
  while (!path.empty()) {
    const size_t slash = path.find('/');
    engine::GameObject* bone = engine::GameObject::Create(std::string(path.substr(0, slash)));
    bone->transform().SetParent(parent, false);
    parent = &bone->transform();
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
  }
  parent->SetLocalPosition(engine::Vector3(size.x * 0.6f, size.y * 0.75f, 0.0f));
}

engine::ModelPtr MakeCreatureModel(std::string_view name) {
  // Names are unique in the table, so the first row with the name is the one.
  for (const CreatureDatabase::Row& row : CreatureDatabase::Rows()) {
    if (name != row.name) continue;
    const Look look = LookOf(row.type);
    const engine::Vector3 size = engine::Vector3(0.6f, 1.2f, 0.6f) * look.scale;
    const engine::Vector3 centre(0.0f, size.y * 0.5f, 0.0f);
    // Stands on the ground at its origin.
    const std::string path = "CreatureOBJ/" + std::string(name);
    engine::ModelPtr shape =
        engine::Resources::MakeShapeModel(path, engine::PrimitiveShape::Capsule, size, look.color, centre);
    auto model = std::make_shared<engine::Model>(*shape);
    // The model's file when it has a good one: its parts carry the colours, so the
    // material is white and the groups' materials and the flash work on it alike.
    engine::ModelFilePtr file = engine::ModelFiles::Load(path);
    if (file) {
      model->mesh = engine::ModelFiles::MakeMesh(*file, std::string(name), size);
      auto white = std::make_shared<engine::Material>();
      white->name = std::string(name);
      model->material = white;
    }
    model->build = [mesh = model->mesh, material = model->material, file, row, size, centre] {
      engine::GameObject* root = engine::GameObject::Create(row.name);
      root->SetTag("Creature");
      root->SetLayer(kCreatureLayer);
      // The agent first: the controller's first pass, at its showing, already walks.
      auto* agent = root->AddComponent<engine::NavAgent>();
      agent->SetUpdateRotation(true);
      auto* collider = root->AddComponent<engine::SphereCollider>();
      collider->SetRadius(size.x * 0.5f);
      collider->SetCenter(centre);

      engine::GameObject* modelObj = engine::GameObject::Create("Model");
      modelObj->transform().SetParent(&root->transform(), false);
      auto* animation = modelObj->AddComponent<engine::Animation>();
      animation->playAutomatically = false;
      if (row.type == T::CaveBoss)
        CreatureSkillCtrl::AddBossClips(*animation, ClipTableOf(row), row.id);
      else
        animation->AddClips(ClipTableOf(row));
      // The body lies where it fell until it is put away.
      if (engine::AnimationState* dead = animation->GetState("Dead")) dead->wrapMode = engine::WrapMode::ClampForever;
      engine::GameObject* meshObj = engine::GameObject::Create("Mesh3D");
      meshObj->transform().SetParent(&modelObj->transform(), false);
      meshObj->AddComponent<engine::MeshFilter>()->mesh = mesh;
      auto* renderer = meshObj->AddComponent<engine::MeshRenderer>();
      renderer->sharedMaterial = material;
      // The joints hang under the model, where the clips find them; the renderer
      // shows their pose on its own object, so tipping it tips the posed body.
      if (file) {
        renderer->bones = engine::ModelFiles::BuildJoints(*file, modelObj->transform());
        renderer->boneRoot = &modelObj->transform();
      }
      auto* audio = modelObj->AddComponent<CreatureAudioCtrl>();
      const CreatureSoundNames sounds = CreatureSoundsOf(row);
      audio->crtAudio = {SceneClip(sounds.walk), SceneClip(sounds.attack), SceneClip(sounds.hurt),
                         SceneClip(sounds.death)};

      // The thrower's projectiles leave from its right hand, at the end of its arm's bones.
      // A model with the chain among its joints has them already.
      if (row.id == MonsterCtrl::kThrowerID && !(file && modelObj->transform().Find(MonsterCtrl::kHandPath + 6)))
        AddHandBones(*modelObj, size);

      engine::GameObject* marker = engine::GameObject::Create("NextWayPoint");
      marker->transform().SetParent(&root->transform(), false);

      CreatureBase* controller = AddController(*root, *modelObj, row, size);
      controller->targetMask = kTargetMask;
      return root;
    };
    return model;
  }
  return nullptr;
}

}  // namespace

CreatureSoundNames CreatureSoundsOf(const CreatureDatabase::Row& row) {
  const char* family = SoundFamilyOf(row);
  const std::string stem = family ? family : "creature";
  return {stem + "_walk", stem + "_attack", stem + "_hurt", stem + "_death"};
}

void RegisterCreatureResources() {
  // Once per run, and again after the registry was cleared.
  if (engine::Resources::HasModelProvider("CreatureOBJ/")) return;
  engine::Resources::AddModelProvider("CreatureOBJ/", MakeCreatureModel);
}

}  // namespace dv
