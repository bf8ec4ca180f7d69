// The field's animals, the gold pig, the unicorn and the field bosses as the player
// sees them: every one of them has a model file of its own, the kinds a player must
// tell apart have different outlines, colour variants differ in colour, size
// variants and bosses are bigger, and their clips move joints they have.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/ModelLook.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Joint.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ActorDatabase.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CreatureResources.h"
#include "support/Headless.h"
#include "support/LookRules.h"

namespace {

using dvapp::DeltaE;
using dvapp::LookPicture;
using dvapp::SilhouetteIoU;

// The creature rows of the field's animals and the special animals.
bool InGroup(int id) { return id <= 14 || (id >= 22 && id <= 26) || (id >= 31 && id <= 41) || id == 44 || id == 45; }

std::string PathOf(std::string_view name) { return "CreatureOBJ/" + std::string(name); }

// One path per kind a player must tell apart. The horned deer stands its ground where
// the others flee, and the unicorn opens the fever zone: each has an outline of its own.
const std::vector<std::string> kKinds = {
    "CreatureOBJ/Chicken",  "CreatureOBJ/Pig",      "CreatureOBJ/Snake", "CreatureOBJ/Spider",
    "CreatureOBJ/Wolf",     "CreatureOBJ/Rabbit",   "CreatureOBJ/Squirrel", "CreatureOBJ/Deer",
    "CreatureOBJ/Deer_Horn", "CreatureOBJ/Deer_Unicorn", "CreatureOBJ/Buffalo"};

// Colour variants of one kind (the gold pig and the bosses among them: a boss is its
// kind in a colour of its own).
const std::vector<std::vector<std::string>> kColourFamilies = {
    {"CreatureOBJ/Pig", "CreatureOBJ/Pig_Black", "CreatureOBJ/Pig_Gold", "CreatureOBJ/Pig_Boss"},
    {"CreatureOBJ/Snake", "CreatureOBJ/Snake_Purple", "CreatureOBJ/Snake_Boss"},
    {"CreatureOBJ/Spider", "CreatureOBJ/Spider_Brown", "CreatureOBJ/Spider_Boss"},
    {"CreatureOBJ/Wolf", "CreatureOBJ/Wolf_Blue", "CreatureOBJ/Wolf_Boss"},
    {"CreatureOBJ/Rabbit", "CreatureOBJ/Rabbit_Brown", "CreatureOBJ/Rabbit_Black"},
    {"CreatureOBJ/Squirrel", "CreatureOBJ/Squirrel_Black", "CreatureOBJ/Squirrel_Marmot"},
    {"CreatureOBJ/Deer", "CreatureOBJ/Deer_Formosan", "CreatureOBJ/Deer_Blue"},
    {"CreatureOBJ/Deer_Horn", "CreatureOBJ/Deer_BlueBig"},
};

// A size variant or a boss and the model it is a bigger one of, with how much bigger
// at least.
struct Bigger {
  std::string path, of;
  float atLeast;
};
const std::vector<Bigger> kBigger = {
    {"CreatureOBJ/Spider_Big", "CreatureOBJ/Spider", 1.2f},
    {"CreatureOBJ/Spider_BrownBig", "CreatureOBJ/Spider_Brown", 1.2f},
    {"CreatureOBJ/Wolf_Big", "CreatureOBJ/Wolf", 1.2f},
    {"CreatureOBJ/Wolf_BlueBig", "CreatureOBJ/Wolf_Blue", 1.2f},
    {"CreatureOBJ/Deer_BlueBig", "CreatureOBJ/Deer_Horn", 1.2f},
    {"CreatureOBJ/Pig_Boss", "CreatureOBJ/Pig", 2.0f},
    {"CreatureOBJ/Wolf_Boss", "CreatureOBJ/Wolf", 2.0f},
    {"CreatureOBJ/Snake_Boss", "CreatureOBJ/Snake", 2.0f},
    {"CreatureOBJ/Spider_Boss", "CreatureOBJ/Spider", 2.0f},
    {"CreatureOBJ/Buffalo", "CreatureOBJ/Pig", 2.0f},
};

class AppModelLookAnimals : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    dv::RegisterCreatureResources();
    dv::RegisterActorResources();
  }
  static engine::GameObject* Build(const std::string& path) {
    engine::ModelPtr model = engine::Resources::LoadModel(path);
    EXPECT_NE(model, nullptr) << path;
    return dvapp::InstantiateStill(model);
  }
  static LookPicture Look(const std::string& path) {
    engine::GameObject* instance = Build(path);
    return instance ? dvapp::RenderLook(*instance, dvapp::GalleryYawOf(path)) : LookPicture{};
  }
  // The lowest and the tallest point of the model's parts as posed now, in metres
  // above its origin.
  static std::pair<float, float> Heights(const engine::GameObject& instance) {
    float low = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (engine::MeshRenderer* renderer : instance.GetComponentsInChildren<engine::MeshRenderer>()) {
      const auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>();
      if (!filter || !filter->mesh) continue;
      std::vector<glm::mat4> parts;
      engine::PartMatrices(*renderer, *filter->mesh, parts);
      for (const glm::mat4& m : parts)
        for (float x : {-0.5f, 0.5f})
          for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
              const float at = (m * glm::vec4(x, y, z, 1)).y;
              low = std::min(low, at);
              top = std::max(top, at);
            }
    }
    return {low, top};
  }
  static float Top(const engine::GameObject& instance) { return Heights(instance).second; }
  // The mean height of the centres of the parts on the "Body" joint as posed now.
  static float BodyHeight(const engine::GameObject& instance) {
    engine::Transform* mesh = instance.transform().Find("Model/Mesh3D");
    if (!mesh) return 0;
    const auto* renderer = mesh->gameObject().GetComponent<engine::MeshRenderer>();
    const auto* filter = mesh->gameObject().GetComponent<engine::MeshFilter>();
    std::vector<glm::mat4> parts;
    engine::PartMatrices(*renderer, *filter->mesh, parts);
    float sum = 0;
    int n = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
      const int joint = filter->mesh->parts[i].joint;
      if (joint < 0 || static_cast<size_t>(joint) >= renderer->bones.size()) continue;
      const engine::Transform* bone = renderer->bones[static_cast<size_t>(joint)].Get();
      if (!bone || bone->gameObject().name() != "Body") continue;
      sum += parts[i][3].y;
      ++n;
    }
    return n ? sum / static_cast<float>(n) : 0;
  }
};

TEST_F(AppModelLookAnimals, EveryAnimalOfTheTableHasAModelOfItsOwnWithTheObjectsTheCodeFinds) {
  int rows = 0;
  for (const auto& row : dv::CreatureDatabase::Rows()) {
    if (!InGroup(row.id)) continue;
    ++rows;
    const std::string path = PathOf(row.name);
    SCOPED_TRACE(path);
    std::string error;
    engine::ModelFilePtr file = engine::ModelFiles::Load(path, &error);
    ASSERT_NE(file, nullptr) << (error.empty() ? "no model file" : error);
    EXPECT_FALSE(file->joints.empty());
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), row.name);
    EXPECT_NE(instance->transform().Find("NextWayPoint"), nullptr);
    ASSERT_NE(instance->transform().Find("Model"), nullptr);
    EXPECT_NE(instance->transform().Find("Model")->gameObject().GetComponent<engine::Animation>(), nullptr);
    engine::Transform* mesh = instance->transform().Find("Model/Mesh3D");
    ASSERT_NE(mesh, nullptr);
    // Drawn from the file's parts on its joints, not the stand-in capsule.
    const auto* filter = mesh->gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh, nullptr);
    EXPECT_EQ(filter->mesh->parts.size(), file->parts.size());
    EXPECT_EQ(mesh->gameObject().GetComponent<engine::MeshRenderer>()->bones.size(), file->joints.size());
    std::set<std::string> joints;
    for (engine::Joint* joint : instance->transform().Find("Model")->gameObject().GetComponentsInChildren<engine::Joint>(true))
      joints.insert(joint->gameObject().name());
    for (const engine::ModelJoint& joint : file->joints) EXPECT_TRUE(joints.count(joint.name)) << joint.name;
  }
  EXPECT_EQ(rows, 33);
}

// Every joint a clip of an animal's table names is a joint of some model that plays
// that table, and each animal's own clips move joints it has: its walk, its blow
// and its fall.
TEST_F(AppModelLookAnimals, TheClipsNameJointsTheirModelsHave) {
  std::map<const engine::AnimationClip*, std::set<std::string>> jointsOfPlayers;
  std::set<const engine::AnimationClip*> groupClips;
  for (const auto& row : dv::CreatureDatabase::Rows()) {
    const std::string path = PathOf(row.name);
    engine::ModelFilePtr file = engine::ModelFiles::Load(path);
    if (!file) continue;
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr);
    auto* animation = instance->GetComponentInChildren<engine::Animation>(true);
    ASSERT_NE(animation, nullptr);
    for (const char* clip : {"Idle", "Walk", "Attack", "Hurt", "Dead"}) {
      const engine::AnimationState* state = animation->GetState(clip);
      if (!state) continue;
      for (const engine::ModelJoint& joint : file->joints) jointsOfPlayers[&state->clip()].insert(joint.name);
      if (InGroup(row.id)) {
        groupClips.insert(&state->clip());
        if (std::string_view(clip) != "Idle") {
          EXPECT_TRUE(animation->PosesJoints(clip)) << path << " " << clip;
        }
      }
    }
  }
  ASSERT_FALSE(groupClips.empty());
  for (const engine::AnimationClip* clip : groupClips)
    for (const engine::PoseTrack& track : clip->poses)
      EXPECT_TRUE(jointsOfPlayers[clip].count(track.joint)) << clip->name << " names " << track.joint;
}

TEST_F(AppModelLookAnimals, DifferentKindsHaveDifferentOutlinesAndDifferFromThePeople) {
  std::vector<std::string> paths = kKinds;
  const size_t animals = paths.size();
  // The people: every character with a model file and the zombie.
  for (const auto& row : dv::ActorDatabase::Rows())
    if (engine::ModelFiles::Exists("Actor/" + std::string(row.fileName))) paths.push_back("Actor/" + std::string(row.fileName));
  paths.push_back("CreatureOBJ/ZB_Green");
  std::vector<LookPicture> looks;
  for (const std::string& path : paths) looks.push_back(Look(path));
  for (size_t a = 0; a < animals; ++a) {
    EXPECT_GT(looks[a].CoveredCount(), 500) << paths[a];
    for (size_t b = a + 1; b < paths.size(); ++b) {
      const float iou = SilhouetteIoU(looks[a], looks[b]);
      EXPECT_LE(iou, 0.8f) << paths[a] << " and " << paths[b];
    }
  }
}

TEST_F(AppModelLookAnimals, ColourVariantsDifferInColour) {
  for (const auto& family : kColourFamilies) {
    std::vector<LookPicture> looks;
    for (const std::string& path : family) looks.push_back(Look(path));
    for (size_t a = 0; a < family.size(); ++a)
      for (size_t b = a + 1; b < family.size(); ++b) {
        EXPECT_GE(DeltaE(looks[a].mean, looks[b].mean), 20.0f) << family[a] << " and " << family[b];
      }
  }
}

TEST_F(AppModelLookAnimals, BigVariantsAndBossesStandTallerThanTheirKind) {
  for (const Bigger& big : kBigger) {
    engine::GameObject* a = Build(big.path);
    engine::GameObject* b = Build(big.of);
    ASSERT_TRUE(a && b) << big.path;
    EXPECT_GE(Top(*a), Top(*b) * big.atLeast) << big.path << " beside " << big.of;
  }
}

// A walk moves the outline (legs, or the snake's body wave), at rest every joint
// stands as its file has it, and a death lays the body down on the ground.
TEST_F(AppModelLookAnimals, AWalkChangesTheOutlineAndADeathLaysTheBodyDown) {
  std::vector<std::string> paths = kKinds;
  for (const char* more : {"CreatureOBJ/Pig_Gold", "CreatureOBJ/Pig_Boss", "CreatureOBJ/Wolf_Boss",
                           "CreatureOBJ/Snake_Boss", "CreatureOBJ/Spider_Boss", "CreatureOBJ/Squirrel_Marmot"})
    paths.push_back(more);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr);
    dvapptest::ExpectAtRest(*instance);
    const float standing = Top(*instance);
    dvapptest::ExpectAWalkMoves(*instance, dvapp::GalleryYawOf(path));
    // Dead, the body lies on the ground: it neither floats above it nor stands.
    const float bodyStanding = BodyHeight(*instance);
    ASSERT_GT(bodyStanding, 0);
    dvapptest::PoseAt(*instance, "Dead", 1.0f);
    if (bodyStanding < standing / 3)  // a snake lies low already, and stays so
      EXPECT_LE(BodyHeight(*instance), bodyStanding * 1.05f);
    else
      EXPECT_LT(BodyHeight(*instance), bodyStanding * 0.75f);
    EXPECT_LE(Heights(*instance).first, 0.08f * standing);
  }
}

}  // namespace
