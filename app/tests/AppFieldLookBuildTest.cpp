// What the player builds, places, holds and finds on the ground: every item of the
// table is drawn from a model file of its own; the structures and placed things
// keep the colliders, layers, tags and named children the game plays with; kinds
// of structure differ in outline and the tiers of one kind in material; the tools,
// weapons and other items a player must tell apart differ in outline or colour;
// the warnings and the small effects read at the camera's distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Gallery.h"
#include "app/core/ModelLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ItemDatabase.h"
#include "game/scenes/Scenes.h"
#include "support/LookRules.h"
#include "support/ZoneFixture.h"

namespace {

using Row = dv::ItemDatabase::Row;
using Type = dv::Item::ItemType;

// What the structure templates wrap: structures, placed consumables and saplings.
bool IsPlaced(const Row& row) {
  if (!row.canInstall) return false;
  return row.itemType == Type::Structure || row.itemType == Type::Consumable ||
         (row.itemType == Type::Seed && row.itemID != 126);
}

// The kind of an item and whether the name tells its tier's material: "Wall_Iron"
// is a wall of iron; the three top tiers of the attack towers are Tesla towers and
// those of the cannons mortars. The phases of the power tower, the street lamps,
// the tents, the fires and the skill towers are one kind each, in variants.
struct Kind {
  std::string name;
  bool tier = false;
};
Kind KindOf(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kMaterials = {"Wood", "Stone", "Iron", "Silver", "Gold",
                                                                 "Dia",  "Mit",   "Ada",  "Ori"};
  for (std::string_view prefix : {"TransTower_", "StreetLamp", "Tent", "Campfire", "Tower_"})
    if (name.starts_with(prefix)) return {std::string(prefix)};
  const size_t cut = name.rfind('_');
  if (cut == std::string_view::npos) return {std::string(name)};
  const std::string_view base = name.substr(0, cut), tier = name.substr(cut + 1);
  for (std::string_view material : kMaterials) {
    if (tier != material) continue;
    const bool top = tier == "Mit" || tier == "Ada" || tier == "Ori";
    if (top && base == "ATower") return {"Tesla", true};
    if (top && base == "Cannon") return {"Mortar", true};
    return {std::string(base), true};
  }
  return {std::string(name)};
}

// Two looks a player must tell apart: the tiers of one kind by their materials'
// colours; kinds of structure by outline; anything else by outline or colour.
void ExpectToldApart(const std::string& nameA, const dvapp::LookPicture& a, const std::string& nameB,
                     const dvapp::LookPicture& b, bool outlineOnly) {
  const Kind kindA = KindOf(nameA), kindB = KindOf(nameB);
  const std::string what = nameA + " and " + nameB;
  const float deltaE = dvapp::DeltaE(a.mean, b.mean);
  const float iou = dvapp::SilhouetteIoU(a, b);
  if (kindA.name == kindB.name && kindA.tier && kindB.tier) {
    EXPECT_GE(deltaE, 20.0f) << what << " are tiers of one colour";
  } else if (kindA.name != kindB.name && outlineOnly) {
    EXPECT_LE(iou, 0.8f) << what << " share an outline";
  } else if (iou > 0.8f) {
    EXPECT_GE(deltaE, 20.0f) << what << " share an outline (" << iou << ") and a colour";
  }
}

class AppFieldLookBuild : public dvapptest::LookFixture {
 protected:
  void SetUp() override {
    LookFixture::SetUp();
    dv::RegisterStructureTemplates();
  }

  struct Seen {
    std::string name;
    dvapp::LookPicture look;
  };
  // The look of every distinct item name the filter takes, as the game builds it.
  template <class Filter>
  std::vector<Seen> LooksOf(Filter take) {
    std::vector<Seen> seen;
    std::set<std::string> names;
    for (const Row& row : dv::ItemDatabase::Rows()) {
      if (!take(row) || !names.insert(std::string(row.itemName)).second) continue;
      const std::string path = "ItemOBJ/" + std::string(row.itemName);
      seen.push_back({std::string(row.itemName), Look(path)});
      EXPECT_GT(seen.back().look.CoveredCount(), 0) << path;
    }
    return seen;
  }
};

TEST_F(AppFieldLookBuild, EveryItemIsDrawnFromAModelFileOfItsOwn) {
  std::set<std::string> inGallery;
  for (const std::string& path : dvapp::GalleryPaths()) inGallery.insert(path);
  for (const Row& row : dv::ItemDatabase::Rows()) {
    const std::string path = "ItemOBJ/" + std::string(row.itemName);
    std::string error;
    EXPECT_NE(engine::ModelFiles::Load(path, &error), nullptr) << path << ": " << error;
    EXPECT_TRUE(inGallery.count(path)) << path;
    // What the hand holds and the ground shows is the first mesh of the built item.
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr) << path;
    const auto* filter = instance->GetComponentInChildren<engine::MeshFilter>(true);
    ASSERT_TRUE(filter && filter->mesh) << path;
    EXPECT_FALSE(filter->mesh->parts.empty()) << path << " shows its plain stand-in shape";
  }
}

// The model is only drawn: the sizes the game plays with stay the plain shape's.
TEST_F(AppFieldLookBuild, PlacedThingsKeepTheirCollidersLayersAndNamedChildren) {
  struct Case {
    const char* name;
    engine::Vector3 size, centre;  // the body's collider
    const char* tag;
    std::vector<const char*> children;
  };
  const engine::Vector3 cube(1.0f), cubeCentre(0, 0.5f, 0);
  const std::vector<Case> cases = {
      {"Wall_Wood", cube, cubeCentre, "Structure", {"Canvas_HpBar", "Canvas_HpBar/HpGauge"}},
      {"Wall_Ori", cube, cubeCentre, "Structure", {"Canvas_HpBar"}},
      {"Door_Iron", cube, cubeCentre, "Structure", {"Canvas_HpBar", "Canvas_Warning", "OpenLeaf"}},
      {"ATower_Wood", cube, cubeCentre, "Structure", {"CenterObj", "CenterObj/TCannon/Muzzle"}},
      {"Cannon_Gold", cube, cubeCentre, "Structure", {"CenterObj/MovingObj/Muzzle"}},
      {"ATower_Ada", cube, cubeCentre, "Structure", {"CenterObj/TCannon/Muzzle"}},
      {"Cannon_Ori", cube, cubeCentre, "Structure", {"CenterObj/MovingObj/Muzzle"}},
      {"Tower_HPBuff", cube, cubeCentre, "Structure", {"CenterObj/MovingObj"}},
      {"Trap_Iron", cube, cubeCentre, "Structure", {"TrapVolume"}},
      {"Altar", cube, cubeCentre, "Structure", {"CandleObj", "EffectPoint"}},
      {"Campfire_Grill", cube, cubeCentre, "Structure", {"CookingVolume"}},
      {"Bank", cube, cubeCentre, "Structure", {"Canvas_Bank"}},
      {"Torch", engine::Vector3(0.4f), {0, 0.2f, 0}, "InstallConsum", {}},
      {"LandMine", {0.9f, 0.6f, 0.9f}, {0, 0.3f, 0}, "InstallConsum", {}},
      {"PlantApple", {0.3f, 0.4f, 0.3f}, {0, 0.2f, 0}, "TorchPlant", {}},
  };
  for (const Case& c : cases) {
    const std::string path = "ItemOBJ/" + std::string(c.name);
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr) << path;
    const auto* box = instance->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << path;
    EXPECT_EQ(box->size(), c.size) << path;
    EXPECT_EQ(box->center(), c.centre) << path;
    EXPECT_EQ(instance->tag(), c.tag) << path;
    for (const char* child : c.children) EXPECT_NE(instance->transform().Find(child), nullptr) << path << ": " << child;
  }
  // Every structure's hp bar floats over the cell's height, as before.
  for (const Row& row : dv::ItemDatabase::Rows()) {
    if (row.itemType != Type::Structure || !row.canInstall) continue;
    engine::GameObject* instance = Build("ItemOBJ/" + std::string(row.itemName));
    ASSERT_NE(instance, nullptr);
    const engine::Transform* bar = instance->transform().Find("Canvas_HpBar");
    ASSERT_NE(bar, nullptr) << row.itemName;
    EXPECT_FLOAT_EQ(bar->localPosition().y, 1.5f) << row.itemName;
    EXPECT_EQ(instance->GetComponent<engine::BoxCollider>()->size(), cube) << row.itemName;
  }
}

// A model that stands on its origin is drawn standing on the ground, not sunk by half.
TEST_F(AppFieldLookBuild, PlacedModelsStandOnTheGround) {
  for (const char* name : {"Wall_Wood", "Storage", "Torch", "Plant"}) {
    engine::GameObject* instance = Build("ItemOBJ/" + std::string(name));
    ASSERT_NE(instance, nullptr) << name;
    const auto* filter = instance->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh && !filter->mesh->parts.empty()) << name;
    float low = 1e9f;
    for (const engine::MeshPart& part : filter->mesh->parts) {
      // How far the turned part reaches down from its centre.
      const glm::mat3 turn = glm::mat3_cast(part.rotation);
      float reach = 0;
      for (int k = 0; k < 3; ++k) reach += std::abs(turn[k][1]) * part.size[k] * 0.5f;
      low = std::min(low, filter->mesh->offset.y + part.position.y - reach);
    }
    EXPECT_NEAR(low, 0.0f, 0.02f) << name;
  }
}

TEST_F(AppFieldLookBuild, KindsOfStructureDifferInOutlineAndTiersInMaterial) {
  const std::vector<Seen> seen = LooksOf(IsPlaced);
  ASSERT_GT(seen.size(), 60u);
  for (size_t a = 0; a < seen.size(); ++a)
    for (size_t b = a + 1; b < seen.size(); ++b)
      ExpectToldApart(seen[a].name, seen[a].look, seen[b].name, seen[b].look, true);
}

// What is held or lies on the ground: two items of different kinds differ in outline
// or in colour; the tiers of a tool or weapon differ in the colour of its head.
TEST_F(AppFieldLookBuild, HeldAndDroppedItemsAreToldApart) {
  const std::vector<Seen> seen = LooksOf([](const Row& row) { return !IsPlaced(row); });
  ASSERT_GT(seen.size(), 90u);
  for (size_t a = 0; a < seen.size(); ++a)
    for (size_t b = a + 1; b < seen.size(); ++b)
      ExpectToldApart(seen[a].name, seen[a].look, seen[b].name, seen[b].look, false);
}

// The warnings of a blow to come (the red circle under a boss's strike, the cave
// bosses' squares and rings) stand far apart from every ground they are drawn on,
// the brightest and the darkest alike, seen through as they are.
class AppFieldLookWarnings : public dvtest::ZoneFixture {};

TEST_F(AppFieldLookWarnings, RedWarningAreasStandApartFromEveryGround) {
  std::vector<engine::Color> grounds;
  const auto shownGrounds = [&grounds] {
    for (engine::GameObject* ground : engine::FindGameObjectsWithTag("DIRT")) {
      const auto* filter = ground->GetComponent<engine::MeshFilter>();
      if (filter && filter->mesh) grounds.push_back(filter->mesh->color);
    }
  };
  for (int level = 1; level <= 4; ++level) {
    Handover(0, level);
    Play(level);
    shownGrounds();
  }
  // The cave's floor, where its bosses strike.
  ReadyGame();
  EnterCave();
  shownGrounds();
  ASSERT_GE(grounds.size(), 5u) << "each level's ground and the cave's";

  struct Warning {
    std::string what;
    engine::Color color;
  };
  std::vector<Warning> warnings;
  const engine::ModelPtr circle = engine::Resources::LoadModel("Effect/RedArea_Circle");
  ASSERT_TRUE(circle && circle->material);
  warnings.push_back({"the strike circle", circle->material->color});
  for (const char* boss : {"Webworm_CaveBoss", "Spider_CaveBoss", "Dragon_CaveBoss"}) {
    engine::GameObject* instance = dvapp::InstantiateStill(engine::Resources::LoadModel("CreatureOBJ/" + std::string(boss)));
    ASSERT_NE(instance, nullptr) << boss;
    for (const char* area : {"RedAreaSquare", "RedAreaCircle"})
      if (const engine::Transform* part = instance->transform().Find(area))
        if (const auto* renderer = part->gameObject().GetComponent<engine::MeshRenderer>())
          warnings.push_back({std::string(boss) + " " + area, renderer->sharedMaterial->color});
  }
  ASSERT_GE(warnings.size(), 5u);

  for (const Warning& warning : warnings)
    for (const engine::Color& ground : grounds) {
      const float a = warning.color.a;
      const engine::Color shown{a * warning.color.r + (1 - a) * ground.r, a * warning.color.g + (1 - a) * ground.g,
                                a * warning.color.b + (1 - a) * ground.b};
      EXPECT_GE(dvapp::DeltaE(shown, ground), 55.0f)
          << warning.what << " over the ground " << ground.r << ", " << ground.g << ", " << ground.b;
    }
}

// A hit, dust, smoke, a spatter or a splash seen from the level's camera spans a
// good many of the 720 rows of the screen, however briefly it shows.
TEST_F(AppFieldLookWarnings, SmallEffectsReadAtTheCamerasDistance) {
  Handover(0, 1);
  Play(1);
  engine::GameObject* eye = engine::FindWithTag("MainCamera");
  ASSERT_NE(eye, nullptr);
  const auto* camera = eye->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  ASSERT_FALSE(camera->orthographic);
  const float distance = glm::length(eye->transform().position() - Player().transform().position());
  const float metresOnScreen = 2 * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  for (const char* name : {"Hit_Default", "Dust_Small", "Smoke_Small", "Lava_Spatter", "Water_Wave", "Water_Spatter",
                           "Water_Burst", "Blood_Black", "Haze_Cooking"}) {
    const engine::ModelPtr effect = engine::Resources::LoadModel("Effect/" + std::string(name));
    ASSERT_TRUE(effect && effect->mesh) << name;
    const float across = std::max(effect->mesh->size.x, effect->mesh->size.z);
    EXPECT_GE(across / metresOnScreen * 720.0f, 24.0f) << name << " is " << across << " m across";
  }
}

}  // namespace
