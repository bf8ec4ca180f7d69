/*
 * Fits a pet's root object with its working parts, then adds the controller its kind calls for and
 * fills in the links that only some kinds use. A controller already on the object is kept, so
 * asking twice adds no second one. The agent and the controller are left switched off. The ring
 * for the boss skill is prepared once and shared by the boss pets.
 */
#include "game/player/pets/PetModel.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/interface/LifeTime.h"
#include "game/player/pets/PetAudioCtrl.h"
#include "game/player/pets/PetCtrl_BossPet.h"
#include "game/player/pets/PetCtrl_Combat.h"
#include "game/player/pets/PetCtrl_Drop.h"
#include "game/player/pets/PetCtrl_Heal.h"
#include "game/player/pets/PetCtrl_Repair.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using Type = Pet::PetType;

// The two baby dragons breathe fire in their skill.
bool Breathes(int petID) { return petID == 47 || petID == 48; }

// The id counts only for boss pets: 47 as a BossPet gets the dragon table, while 47 of another
// kind gets the common one.
const char* ClipTableOf(Type type, int petID) {
  if (type != Type::BossPet) return "pet/Pet";
  return Breathes(petID) ? "pet/BossDragon" : "pet/BossPet";
}

// The boss pets' skill: a ring on the ground that hides itself once the waves are through.
engine::ModelPtr SkillEffect() {
  // Built on the first call and kept for the rest of the run, so later pets get the same model.
  static engine::ModelPtr model = [] {
    auto shape = engine::Resources::MakeShapeModel("Pet/SkillWave", engine::PrimitiveShape::Cylinder, {3, 0.1f, 3},
                                                   {0.95f, 0.55f, 0.2f});
    auto ring = std::make_shared<engine::Model>(*shape);
    // Mesh and material are captured by value, because `shape` is gone once this initialiser
    // returns while the builder runs at each later spawn.
    ring->build = [mesh = shape->mesh, material = shape->material] {
      engine::GameObject* go = engine::GameObject::Create("PetSkillWave");
      go->AddComponent<engine::MeshFilter>()->mesh = mesh;
      go->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
      go->AddComponent<LifeTime>()->lifeTime = 1.2f;
      return go;
    };
    return ring;
  }();
  return model;
}

engine::GameObject* Child(engine::GameObject& root, const char* name, const engine::Vector3& at) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform().SetParent(&root.transform(), false);
  child->transform().SetLocalPosition(at);
  return child;
}

}  // namespace

PetAIBase* AddPetController(engine::GameObject& pet, Type type) {
  if (PetAIBase* existing = pet.GetComponent<PetAIBase>()) return existing;
  switch (type) {
    case Type::DropItem: return pet.AddComponent<PetCtrl_Drop>();
    case Type::Repair: return pet.AddComponent<PetCtrl_Repair>();
    case Type::Combat: return pet.AddComponent<PetCtrl_Combat>();
    case Type::BossPet: return pet.AddComponent<PetCtrl_BossPet>();
    // No row has another kind; such a pet follows and heals.
    default: return pet.AddComponent<PetCtrl_Heal>();
  }
}

void AddPetParts(engine::GameObject& root, Type type, int petID) {
  root.AddComponent<engine::NavAgent>()->SetEnabled(false);
  Child(root, "FXPos", {0, 0.8f, 0});
  engine::Transform* body = root.transform().Find("Model");
  // A root without a "Model" child gets an empty one, so the animation and the audio relay have an
  // object to sit on.
  engine::GameObject* animated = body ? &body->gameObject() : Child(root, "Model", {0, 0, 0});
  auto* animation = animated->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClips(ClipTableOf(type, petID));
  animated->AddComponent<PetAudioCtrl>()->attackAudio = SceneClip("pet_attack");

  PetAIBase* controller = AddPetController(root, type);
  controller->SetEnabled(false);
  // The drop and heal kinds keep the mask they were constructed with.
  if (type == Type::Repair) controller->targetMask = engine::LayerMask(kStructureLayer);
  if (type == Type::Combat || type == Type::BossPet) controller->targetMask = engine::LayerMask(kCreatureLayer);
  // This asks what the controller really is, not what `type` says: one that was already on the
  // root may be of another kind, and only a boss controller has these fields.
  if (auto* boss = dynamic_cast<PetCtrl_BossPet*>(controller)) {
    // In front of it: the pet turns its forward towards what it strikes.
    boss->effectPos = &Child(root, "EffectPos", {0, 0.5f, 1.0f})->transform();
    boss->effectPrefab = SkillEffect();
    boss->skill_Sound = SceneClip("pet_skill");
  }
}

}  // namespace dv
