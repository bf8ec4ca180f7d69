/*
 * Builds the controller of a cave boss and the child objects its skills use. AddCaveBoss picks the
 * builder by creature id; the builder adds the controller to the root, hangs the parts under that
 * root and stores pointers to them in the controller's fields. Parts with a shape start hidden,
 * while bare position markers start active. Distances ahead of the boss are counted from the front
 * of its body, which is half its depth from the root, so the root must sit at the body's centre.
 */
#include "game/data/CaveBossResources.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Effects.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/creatures/CaveBoss_Dragon.h"
#include "game/creatures/CaveBoss_Spider.h"
#include "game/creatures/CaveBoss_Webworm.h"
#include "game/creatures/CreatureSkillCtrl.h"
#include "game/creatures/DragonStreetFire.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vector3;

// The boss's warning areas: the fullest red, mostly opaque, so they read on the cave's
// dark rock from the camera's height; the fire a hot orange.
constexpr Color kWarning{1.0f, 0.08f, 0.05f, 0.75f}, kFire{1.0f, 0.5f, 0.15f};

// A part of the model under `parent`, hidden at rest unless `shown`.
GameObject* Part(GameObject& parent, const std::string& name, const Vector3& at, bool shown = false) {
  GameObject* part = GameObject::Create(name);
  // The false makes the parent link keep local values, and the position set next is relative to
  // the parent, so the part moves and turns with the boss.
  part->transform().SetParent(&parent.transform(), false);
  part->transform().SetLocalPosition(at);
  part->SetActive(shown);
  return part;
}

// A part with a shape to see.
GameObject* ShapePart(GameObject& parent, const std::string& name, const Vector3& at, PrimitiveShape shape,
                      const Vector3& size, const Color& color) {
  // Shown is left at its default, so every shaped part starts hidden until something activates it.
  GameObject* part = Part(parent, name, at);
  engine::ModelPtr look = engine::Resources::MakeShapeModel("CreatureOBJ/Part/" + name, shape, size, color);
  part->AddComponent<engine::MeshFilter>()->mesh = look->mesh;
  part->AddComponent<engine::MeshRenderer>()->sharedMaterial = look->material;
  return part;
}

// A box in the fire colour that also gives off particles. They loop for as long as the object is
// active, so showing or hiding the object is enough to start or stop the fire.
GameObject* Flames(GameObject& parent, const std::string& name, const Vector3& at, const Vector3& size) {
  GameObject* flames = ShapePart(parent, name, at, PrimitiveShape::Box, size, kFire);
  auto* particles = flames->AddComponent<engine::ParticleSystem>();
  particles->loop = true;
  particles->emissionRate = 30;
  particles->startLifetime = 0.5f;
  particles->startSpeed = 2;
  particles->startColor = kFire;
  return flames;
}

// The fire breath's square reaches this far ahead of the dragon.
constexpr float kFireBoxLength = 6;
// Length and width are shared by the red warning and the trigger box, so the area the player sees
// is the area that is tested. Change them here and not in one of the two.
constexpr float kFireBoxWidth = 3;

// Only the depth of size is used. With a depth of 4, front is 2 and the fire square is centred at
// 2 + 3 = 5, covering 2 to 8 ahead of the root.
CaveBoss_Dragon* Dragon(GameObject& root, const Vector3& size) {
  auto* dragon = root.AddComponent<CaveBoss_Dragon>();
  const float front = size.z * 0.5f;
  const Vector3 boxCentre(0, 0.05f, front + kFireBoxLength * 0.5f);
  dragon->redAreaSquare = ShapePart(root, "RedAreaSquare", boxCentre, PrimitiveShape::Plane,
                                    {kFireBoxWidth, 0, kFireBoxLength}, kWarning);
  // Centred at height 1 and 2 high, the box reaches from the root's level up to 2. As a trigger it
  // detects overlaps without pushing anything away.
  GameObject* box = Part(root, "SquareCollObj", {boxCentre.x, 1, boxCentre.z});
  box->SetLayer(kRangeVolumeLayer);
  auto* trigger = box->AddComponent<engine::BoxCollider>();
  trigger->SetSize({kFireBoxWidth, 2, kFireBoxLength});
  trigger->SetIsTrigger(true);
  box->AddComponent<DragonStreetFire>();
  dragon->squareCollObj = box;
  dragon->effect_FireShot = Flames(root, "Effect_FireShot", {0, 1, boxCentre.z}, {1, 0.6f, kFireBoxLength});
  // Centred 6 ahead of the front and 12 long, so it begins at the body's front and ends 12 beyond
  // it.
  dragon->effect_FireLong = Flames(root, "Effect_FireLong", {0, 1, front + 6}, {0.8f, 0.5f, 12});
  // The long fire lands in a zigzag row ahead of the dragon, nearest first.
  for (int i = 0; i < 5; ++i) {
    // Even points lie at -1.2 and odd ones at 1.2. Point 0 is 2 ahead of the front, point 1 is 4.5
    // and point 4 is 12, which is where the long flames end.
    const float side = i % 2 == 0 ? -1.2f : 1.2f;
    dragon->longFirePosList.emplace_back(
        &Part(root, "LongFirePos" + std::to_string(i), {side, 0, front + 2 + 2.5f * static_cast<float>(i)}, true)
             ->transform());
  }
  dragon->tornadoPos = &Part(root, "TornadoPos", {0, 0, front + 1}, true)->transform();
  dragon->skill_Ani = {"SkillA", "SkillB", "SkillC", "SkillD"};
  dragon->sound_StreetFire = SceneClip("boss_fire");
  dragon->sound_WideFire = SceneClip("boss_longfire");
  dragon->sound_Fly = SceneClip("boss_fly");
  dragon->sound_Wing = SceneClip("boss_wing");
  dragon->sound_Thump = SceneClip("boss_thump");
  return dragon;
}

CaveBoss_Spider* Spider(GameObject& root) {
  auto* spider = root.AddComponent<CaveBoss_Spider>();
  // The range is a radius and the cylinder's size a diameter, hence the doubling. It is read from
  // the controller just added, so the warning follows a change to wideAttackRange.
  const float across = 2 * spider->wideAttackRange;
  spider->redAreaCircle =
      ShapePart(root, "RedAreaCircle", {0, 0.05f, 0}, PrimitiveShape::Cylinder, {across, 0.05f, across}, kWarning);
  spider->skill_Ani = {"SkillA", "SkillB"};
  spider->sound_ReadyCobweb = SceneClip("boss_warn");
  spider->sound_Cobweb = SceneClip("boss_cobweb");
  spider->sound_ReadyHatch = SceneClip("boss_warn");
  spider->sound_Hatch = SceneClip("boss_hatch");
  return spider;
}

// The square is 3 long and centred 2 ahead of the front, so it covers 0.5 to 3.5 beyond the body.
// The circle is twice turnAttackRange across, as a range is measured from the centre.
CaveBoss_Webworm* Webworm(GameObject& root, const Vector3& size) {
  auto* webworm = root.AddComponent<CaveBoss_Webworm>();
  webworm->redAreaSquare = ShapePart(root, "RedAreaSquare", {0, 0.05f, size.z * 0.5f + 2}, PrimitiveShape::Plane,
                                     {2.5f, 0, 3}, kWarning);
  const float across = 2 * webworm->turnAttackRange;
  webworm->redAreaCircle =
      ShapePart(root, "RedAreaCircle", {0, 0.05f, 0}, PrimitiveShape::Cylinder, {across, 0.05f, across}, kWarning);
  webworm->skill_Ani = {"SkillA", "SkillB"};
  webworm->sound_ReadyPoison = SceneClip("boss_warn");
  webworm->sound_SpitPoison = SceneClip("boss_spit");
  webworm->sound_Turning = SceneClip("boss_warn");
  webworm->sound_Thump = SceneClip("boss_thump");
  return webworm;
}

}  // namespace

// The controller belongs to root, so the returned pointer is good only while root lives. Ids 65
// and 66 share the dragon, and any id other than 63 or 64 gets it too, so a new boss needs its own
// case.
CreatureBase* AddCaveBoss(GameObject& root, GameObject& model, int id, const Vector3& size) {
  model.AddComponent<CreatureSkillCtrl>();
  switch (id) {
    case 63: return Webworm(root, size);
    case 64: return Spider(root);
    default: return Dragon(root, size);
  }
}

}  // namespace dv
