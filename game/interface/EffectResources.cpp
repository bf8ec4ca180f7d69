#include "game/interface/EffectResources.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Effects.h"
#include "engine/resources/Resources.h"
#include "game/building/defence/Bullet_Guide.h"
#include "game/building/defence/Bullet_Straight.h"
#include "game/building/defence/Bullet_Throw.h"
#include "game/building/defence/Meteor.h"
#include "game/building/defence/NuclearMissile.h"
#include "game/building/defence/PCBullet_Straight.h"
#include "game/building/defence/Tesla_Electric.h"
#include "game/building/defence/Tornado.h"
#include "game/creatures/WebwormPoison.h"
#include "game/interface/AreaCircle.h"
#include "game/interface/EndFalse.h"
#include "game/interface/FollowTarget.h"
#include "game/interface/LifeTime.h"
#include "game/interface/ObjectPool.h"
#include "game/scenes/Scenes.h"
#include "game/world/BoneExtract.h"

namespace dv {
namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::Vector3;

// How an effect ends: by its life time, by its clip's end event, by the caller who
// kept it, by its own fall or path, or as a projectile of its kind: homing,
// straight at its target, thrown on an arc, thrown by the player at a heading,
// or a lightning beam.
enum class Ends { Timed, Clip, Kept, Own, Homing, Flying, Thrown, Darting, Lightning };
using Bullet = ProjectileBase::BulletType;

struct Look {
  const char* name;
  Ends ends;
  float time;        // the life time, or the clip: 0.3 "Flash", 0.6 "Burst", 1 "Blast"
  PrimitiveShape shape;
  float size;
  Color color;
  int particles;     // a burst of this many when shown; 0 none
  Bullet bullet = Bullet::AttackTower;
  bool attackable = true;  // false: a marker that deals nothing on contact
  float particleSize = 0;  // the particles' size; 0: from the effect's size
};

constexpr Color kWhite{1, 1, 1}, kGrey{0.6f, 0.6f, 0.6f}, kDust{0.75f, 0.65f, 0.5f}, kWater{0.35f, 0.6f, 1.0f},
    kFire{1.0f, 0.5f, 0.15f}, kGreen{0.4f, 0.9f, 0.4f}, kRed{0.9f, 0.15f, 0.15f}, kGold{1.0f, 0.85f, 0.3f},
    kPurple{0.7f, 0.4f, 0.9f}, kDark{0.15f, 0.12f, 0.12f},
    // A bright, full red: it stands out from the grass, the sand, the snow and the dark rock alike.
    kBlood{0.92f, 0.06f, 0.08f},
    // Smoke a shade darker than the sand and the snow it rises over; splashes a deep blue.
    kSmoke{0.42f, 0.42f, 0.46f}, kSplash{0.2f, 0.5f, 1.0f},
    // The warning of a blow to come: the fullest red, over any ground.
    kWarn{1.0f, 0.08f, 0.05f};

// By effect id.
const Look kLooks[] = {
    {"Bullet_GuidedA", Ends::Homing, 0, PrimitiveShape::Sphere, 0.25f, kGold, 0},
    {"Bullet_GuidedB", Ends::Homing, 0, PrimitiveShape::Sphere, 0.3f, kGold, 0},
    {"Bullet_GuidedC", Ends::Homing, 0, PrimitiveShape::Sphere, 0.35f, kGold, 0},
    {"Bullet_CannonA", Ends::Flying, 0, PrimitiveShape::Sphere, 0.3f, kDark, 0},
    {"Bullet_CannonB", Ends::Flying, 0, PrimitiveShape::Sphere, 0.35f, kDark, 0},
    {"Bullet_CannonC", Ends::Flying, 0, PrimitiveShape::Sphere, 0.4f, kDark, 0},
    {"MagicZone_Heal", Ends::Timed, 5, PrimitiveShape::Cylinder, 3, kGreen, 10},
    {"MagicZone_Power", Ends::Timed, 5, PrimitiveShape::Cylinder, 3, kRed, 10},
    {"MagicZone_Speed", Ends::Timed, 5, PrimitiveShape::Cylinder, 3, kWater, 10},
    {"EntryEffect_Dust", Ends::Clip, 1, PrimitiveShape::Sphere, 1.5f, kDust, 20},
    {"EntryEffect_Wave", Ends::Clip, 1, PrimitiveShape::Cylinder, 2, kWater, 10},
    {"Hit_Default", Ends::Clip, 0.3f, PrimitiveShape::Sphere, 0.7f, kWhite, 8},
    {"Dust_Small", Ends::Clip, 0.6f, PrimitiveShape::Sphere, 0.8f, kDust, 8},
    {"Smoke_Small", Ends::Clip, 1, PrimitiveShape::Sphere, 1.0f, kSmoke, 8},
    {"Lava_Spatter", Ends::Clip, 0.6f, PrimitiveShape::Sphere, 0.9f, kFire, 10},
    {"Water_Wave", Ends::Clip, 1, PrimitiveShape::Cylinder, 1.6f, kSplash, 6},
    {"Water_Spatter", Ends::Clip, 0.6f, PrimitiveShape::Sphere, 0.9f, kSplash, 10},
    {"Water_Steam", Ends::Timed, 2, PrimitiveShape::Sphere, 0.8f, kWhite, 12},
    {"Water_Burst", Ends::Clip, 1, PrimitiveShape::Cylinder, 1.5f, kSplash, 20},
    {"Haze_Area", Ends::Timed, 2, PrimitiveShape::Sphere, 2, kWhite, 12},
    {"Smoke_Extract", Ends::Kept, 0, PrimitiveShape::Sphere, 1, kPurple, 12},
    {"CoughEffect", Ends::Clip, 1, PrimitiveShape::Sphere, 0.3f, kGrey, 6},
    {"Haze", Ends::Kept, 0, PrimitiveShape::Sphere, 1, kGrey, 0},
    {"Stun_Whirl", Ends::Timed, 2, PrimitiveShape::Cylinder, 0.6f, kGold, 0},
    {"GaugeUp_HP", Ends::Clip, 1, PrimitiveShape::Sphere, 0.6f, kRed, 10},
    {"GaugeUp_Hunger", Ends::Clip, 1, PrimitiveShape::Sphere, 0.6f, kFire, 10},
    {"GaugeUp_Water", Ends::Clip, 1, PrimitiveShape::Sphere, 0.6f, kWater, 10},
    {"GaugeUp_Heat", Ends::Clip, 1, PrimitiveShape::Sphere, 0.6f, kGold, 10},
    // A splash on the ground round the one hit (so it hides nothing of its flash) and
    // large drops thrown up from it: big enough to see at the camera's distance.
    {"Blood_Black", Ends::Clip, 0.6f, PrimitiveShape::Cylinder, 1.2f, kBlood, 10, Bullet::AttackTower, true, 0.3f},
    {"Tornado", Ends::Own, 0, PrimitiveShape::Cone, 2, kGrey, 20},
    {"Star_Vanish", Ends::Clip, 1, PrimitiveShape::Sphere, 0.8f, kGold, 16},
    {"DefendSphere", Ends::Timed, 3, PrimitiveShape::Sphere, 2, kWater, 0},
    {"BrightDust_Decline", Ends::Kept, 0, PrimitiveShape::Cylinder, 1.5f, kGold, 0},
    {"Portal_Arrive", Ends::Clip, 1, PrimitiveShape::Cylinder, 1.5f, kPurple, 20},
    {"BossPosition", Ends::Homing, 0, PrimitiveShape::Sphere, 0.4f, kRed, 0, Bullet::AttackTower, false},
    {"NuclearMissile", Ends::Own, 0, PrimitiveShape::Capsule, 1, kGrey, 0},
    {"Dust_Big", Ends::Clip, 1, PrimitiveShape::Sphere, 2, kDust, 30},
    {"Bullet_Candy", Ends::Homing, 0, PrimitiveShape::Sphere, 0.3f, kPurple, 0, Bullet::Enemy},
    {"Explode_Boomber", Ends::Clip, 1, PrimitiveShape::Sphere, 2.5f, kFire, 30},
    {"StarBig_Fall", Ends::Clip, 1, PrimitiveShape::Sphere, 1.2f, kGold, 16},
    {"Meteor", Ends::Own, 0, PrimitiveShape::Sphere, 1.5f, kFire, 20},
    {"Explode_Meteor", Ends::Clip, 1, PrimitiveShape::Sphere, 3, kFire, 40},
    {"FootstepDust", Ends::Clip, 0.6f, PrimitiveShape::Sphere, 0.25f, kDust, 4},
    {"WhiteAnts", Ends::Timed, 2, PrimitiveShape::Plane, 1, kWhite, 8},
    {"Electric_Spark", Ends::Clip, 0.3f, PrimitiveShape::Sphere, 0.5f, kWater, 8},
    {"Tesla_Electric", Ends::Lightning, 0, PrimitiveShape::Capsule, 0.2f, kWater, 0},
    {"Bullet_MortarA", Ends::Thrown, 0, PrimitiveShape::Sphere, 0.35f, kDark, 0},
    {"Bullet_MortarB", Ends::Thrown, 0, PrimitiveShape::Sphere, 0.4f, kDark, 0},
    {"Bullet_MortarC", Ends::Thrown, 0, PrimitiveShape::Sphere, 0.45f, kDark, 0},
    {"Bomb_MortarA", Ends::Clip, 1, PrimitiveShape::Sphere, 2, kFire, 30},
    {"Bomb_MortarB", Ends::Clip, 1, PrimitiveShape::Sphere, 2.5f, kFire, 30},
    {"Bomb_MortarC", Ends::Clip, 1, PrimitiveShape::Sphere, 3, kFire, 30},
    {"Explode_Dynamite", Ends::Clip, 1, PrimitiveShape::Sphere, 3, kFire, 40},
    {"Pet_Heart", Ends::Clip, 1, PrimitiveShape::Sphere, 0.4f, kRed, 6},
    {"PCBullet_Dart_Y", Ends::Darting, 0, PrimitiveShape::Capsule, 0.2f, kGold, 0, Bullet::Player},
    {"PCBullet_Dart_R", Ends::Darting, 0, PrimitiveShape::Capsule, 0.2f, kRed, 0, Bullet::Player},
    {"PCBullet_Dart_B", Ends::Darting, 0, PrimitiveShape::Capsule, 0.2f, kWater, 0, Bullet::Player},
    {"PCBullet_Shuriken", Ends::Darting, 0, PrimitiveShape::Cylinder, 0.3f, kGrey, 0, Bullet::Player},
    {"PCBullet_Shuriken_Genji", Ends::Darting, 0, PrimitiveShape::Cylinder, 0.35f, kGreen, 0, Bullet::Player},
    {"RedArea_Circle", Ends::Timed, 1.5f, PrimitiveShape::Cylinder, 1, kWarn, 0},
    {"Webworm_Poison", Ends::Own, 0, PrimitiveShape::Cylinder, 3, kPurple, 8},
    {"Webworm_Spark", Ends::Clip, 0.3f, PrimitiveShape::Sphere, 0.5f, kPurple, 8},
    {"Dust_Dragon", Ends::Clip, 1, PrimitiveShape::Sphere, 2, kDust, 30},
    {"DragonFire_Pet", Ends::Clip, 1, PrimitiveShape::Cone, 1, kFire, 20},
    {"Haze_Cooking", Ends::Timed, 2, PrimitiveShape::Sphere, 1.2f, kWhite, 10},
};

const char* ClipOf(float time) { return time < 0.5f ? "Flash" : time < 1.0f ? "Burst" : "Blast"; }

engine::AnimationClipPtr EndClip(const char* name) {
  const auto clips = engine::AnimationAssets::LoadClips("effect/Effect");
  if (!clips) return nullptr;
  for (const engine::AnimationClipPtr& clip : *clips)
    if (clip->name == name) return clip;
  return nullptr;
}

engine::Vector3 SizeOf(const Look& look) {
  switch (look.shape) {
    case PrimitiveShape::Cylinder: return {look.size, 0.1f, look.size};  // a disc on the ground
    case PrimitiveShape::Plane: return {look.size, 0, look.size};
    default: return engine::Vector3(look.size);
  }
}

// The falling meteor: the pooled object stands at the strike point and the stone
// falls from 7 above it; the stone puts the whole effect away once it has sunk.
engine::GameObject* MakeMeteor(engine::GameObject& root, const engine::MeshPtr& mesh,
                               const engine::MaterialPtr& material) {
  engine::GameObject* stone = engine::GameObject::Create("MeteorStone");
  stone->transform().SetParent(&root.transform(), false);
  stone->transform().SetLocalPosition({0, 7, 0});
  stone->AddComponent<engine::MeshFilter>()->mesh = mesh;
  stone->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
  stone->AddComponent<Meteor>();
  root.AddComponent<FollowTarget>();
  return &root;
}

// The missile: the pooled object stays at the launch point, where the blast
// centres; its trail falls from 7 above it.
engine::GameObject* MakeMissile(engine::GameObject& root, const engine::MeshPtr& mesh,
                                const engine::MaterialPtr& material) {
  engine::GameObject* trail = engine::GameObject::Create("MissileTrail");
  trail->transform().SetParent(&root.transform(), false);
  trail->transform().SetLocalPosition({0, 7, 0});
  trail->AddComponent<engine::MeshFilter>()->mesh = mesh;
  trail->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
  trail->AddComponent<engine::TrailRenderer>()->startColor = {1, 0.8f, 0.5f};
  root.AddComponent<NuclearMissile>()->targetMask =
      (1u << kCreatureLayer) | (1u << kNaturalLayer) | (1u << kInstallLayer);
  root.AddComponent<FollowTarget>();
  return &root;
}

// The webworm's pool: laid at the webworm with its heading, it lies in front of
// it; it counts its own time and puts itself away.
engine::GameObject* MakePoison(engine::GameObject& root, const engine::MeshPtr& mesh,
                               const engine::MaterialPtr& material) {
  constexpr float kAhead = 2.9f, kSide = 3;
  engine::GameObject* pool = engine::GameObject::Create("Pool");
  pool->transform().SetParent(&root.transform(), false);
  pool->transform().SetLocalPosition({0, 0.02f, kAhead});
  pool->AddComponent<engine::MeshFilter>()->mesh = mesh;
  pool->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
  root.SetLayer(kRangeVolumeLayer);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetSize({kSide, 1, kSide});
  box->SetCenter({0, 0.5f, kAhead});
  box->SetIsTrigger(true);
  root.AddComponent<WebwormPoison>();
  root.AddComponent<FollowTarget>();
  return &root;
}

// Where structures stand: walls and towers, traps, fires, floors.
constexpr uint32_t kStructureLayers =
    (1u << kStructureLayer) | (1u << kTrapLayer) | (1u << kWarmObjectLayer) | (1u << kFloorStructureLayer);

// A projectile of the row's kind with its contact sphere (none for lightning) and
// trail (a line for lightning).
void MakeProjectile(engine::GameObject& go, const Look& row) {
  ProjectileBase* bullet = nullptr;
  switch (row.ends) {
    case Ends::Homing: bullet = go.AddComponent<Bullet_Guide>(); break;
    case Ends::Flying: bullet = go.AddComponent<Bullet_Straight>(); break;
    case Ends::Darting: bullet = go.AddComponent<PCBullet_Straight>(); break;
    case Ends::Thrown: {
      auto* shell = go.AddComponent<Bullet_Throw>();
      const std::string_view name(row.name);
      const int index = name.back() - 'A';
      // The three shells' blasts grow with their tiers: Bomb_MortarA to C.
      shell->effectID = 49 + index;
      shell->range = 2.0f + 0.5f * static_cast<float>(index);
      shell->targetMask = 1u << kCreatureLayer;
      bullet = shell;
      break;
    }
    case Ends::Lightning: {
      auto* line = go.AddComponent<engine::LineRenderer>();
      line->startColor = line->endColor = row.color;
      bullet = go.AddComponent<Tesla_Electric>();
      break;
    }
    default: return;
  }
  go.SetLayer(kProjectileLayer);
  bullet->bulletType = row.bullet;
  bullet->attackable = row.attackable;
  if (row.ends == Ends::Lightning) return;
  auto* trail = go.AddComponent<engine::TrailRenderer>();
  trail->startColor = row.color;
  trail->startWidth = row.size * 0.6f;
  bullet->trail = trail;
  auto* contact = go.AddComponent<engine::SphereCollider>();
  contact->SetRadius(row.size * 0.5f);
  contact->SetIsTrigger(true);
}

engine::ModelPtr MakeEffect(const Look& look) {
  auto model = std::make_shared<engine::Model>(
      *engine::Resources::MakeShapeModel("Effect/" + std::string(look.name), look.shape, SizeOf(look), look.color));
  engine::MeshPtr mesh = model->mesh;
  engine::MaterialPtr material = model->material;
  const Look row = look;
  model->build = [row, mesh, material] {
    engine::GameObject* go = engine::GameObject::Create(row.name);
    if (std::string_view(row.name) == "Meteor") return MakeMeteor(*go, mesh, material);
    if (std::string_view(row.name) == "NuclearMissile") return MakeMissile(*go, mesh, material);
    if (std::string_view(row.name) == "Webworm_Poison") return MakePoison(*go, mesh, material);
    go->AddComponent<engine::MeshFilter>()->mesh = mesh;
    go->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    if (row.particles > 0) {
      auto* particles = go->AddComponent<engine::ParticleSystem>();
      particles->duration = row.time > 0 ? row.time : 1.0f;
      particles->loop = row.ends == Ends::Timed || row.ends == Ends::Kept || row.ends == Ends::Own;
      particles->emissionRate = static_cast<float>(row.particles);
      particles->startLifetime = 0.5f;
      particles->startSpeed = row.size;
      particles->startSize = row.particleSize > 0 ? row.particleSize : 0.1f + row.size * 0.1f;
      particles->startColor = row.color;
      particles->Emit(row.particles);
    }
    switch (row.ends) {
      case Ends::Timed:
        go->AddComponent<LifeTime>()->lifeTime = row.time;
        go->AddComponent<FollowTarget>();
        if (std::string_view(row.name) == "RedArea_Circle") go->AddComponent<AreaCircle>();
        break;
      case Ends::Clip: {
        go->AddComponent<EndFalse>();
        auto* animation = go->AddComponent<engine::Animation>();
        animation->clip = EndClip(ClipOf(row.time));
        if (animation->clip) animation->AddClip(animation->clip);
        go->AddComponent<FollowTarget>();
        break;
      }
      case Ends::Kept:
        go->AddComponent<FollowTarget>();
        // The extract's smoke stays until its waves are over.
        if (std::string_view(row.name) == "Smoke_Extract") go->AddComponent<BoneExtract>();
        break;
      case Ends::Own:
        // The tornado: it travels and puts itself away.
        go->AddComponent<Tornado>()->targetMask = (1u << kPlayerLayer) | kStructureLayers;
        go->AddComponent<FollowTarget>();
        break;
      default: MakeProjectile(*go, row); break;
    }
    return go;
  };
  return model;
}

engine::ModelPtr MakePoolHolder() {
  auto model = std::make_shared<engine::Model>();
  model->path = "Effect/EffectPool";
  model->build = [] {
    engine::GameObject* go = engine::GameObject::Create("EffectPool");
    go->AddComponent<ObjectPool>();
    return go;
  };
  return model;
}

engine::ModelPtr ProvideEffect(std::string_view name) {
  if (name == "EffectPool") return MakePoolHolder();
  for (const Look& look : kLooks)
    if (name == look.name) return MakeEffect(look);
  return nullptr;
}

}  // namespace

void RegisterEffectResources() {
  if (engine::Resources::HasModelProvider("Effect/")) return;
  engine::Resources::AddModelProvider("Effect/", ProvideEffect);
}

}  // namespace dv
