// The looks of the night's and the cave's enemies: the zombies, the zombified spider
// and wolf, the moles, the bushmen, the cave mobs, the grave ghost and the cave bosses.
// Each has a model file of its own that its clips can move, keeps the objects play
// finds by name, and is told apart from the others by outline or colour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/core/ModelLook.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Joint.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/creatures/MonsterCtrl.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CreatureResources.h"
#include "support/Headless.h"
#include "support/LookRules.h"

namespace {

using dvapp::DeltaE;
using dvapp::LookPicture;
using dvapp::SilhouetteIoU;

// Each creature of the group, the clip table it plays and whether it is a person
// (people may share more of their outline when their colours differ).
struct Row {
  const char* name;
  const char* clips;
  bool person;
};
const std::vector<Row> kRows = {
    {"Spider_ZB", "creatures/Zombie", false},          {"Wolf_ZB", "creatures/Zombie", false},
    {"ZB_Green", "creatures/Zombie", true},            {"ZB_Gray", "creatures/Zombie", true},
    {"ZB_Bulky", "creatures/Zombie", true},            {"ZB_Stony", "creatures/Zombie", true},
    {"ZB_Boomber", "creatures/ZB_Boomber", true},      {"Mole", "creatures/Zombie", false},
    {"MoleStand", "creatures/Zombie", true},           {"Bushman_Fire", "creatures/Animal", true},
    {"Bushman_Flower", "creatures/Animal", true},      {"Bushman_Snake", "creatures/Animal", true},
    {"Bushman_Devil", "creatures/Animal", true},       {"MushroomMon", "creatures/Animal", false},
    {"MushroomMon_Purple", "creatures/Animal", false}, {"MushroomMon_Red", "creatures/Animal", false},
    {"MushroomMon_Brown", "creatures/Animal", false},  {"Larva", "creatures/Animal", false},
    {"Larva_Purple", "creatures/Animal", false},       {"Webworm", "creatures/Animal", false},
    {"Webworm_Green", "creatures/Animal", false},      {"Scarab", "creatures/Animal", false},
    {"Scarab_Blue", "creatures/Animal", false},        {"Scarab_Gold", "creatures/Animal", false},
    {"Scarab_Dia", "creatures/Animal", false},         {"StagBeetle", "creatures/Animal", false},
    {"StagBeetle_Green", "creatures/Animal", false},   {"RhinoBeetle_Red", "creatures/Animal", false},
    {"RhinoBeetle_Black", "creatures/Animal", false},  {"GraveGhost", "creatures/Ghost", false},
    {"Webworm_CaveBoss", "creatures/Webworm", false},  {"Spider_CaveBoss", "creatures/Spider", false},
    {"Dragon_CaveBoss", "creatures/Dragon", false},    {"DragonSkel_CaveBoss", "creatures/Dragon", false},
    {"Spider_CaveBaby", "creatures/Animal", false},
};

// One path per kind, and the colour variants of each kind.
const std::vector<std::string> kKinds = {
    "Spider_ZB",  "Wolf_ZB",      "ZB_Green",         "ZB_Gray",         "ZB_Bulky",
    "ZB_Stony",   "ZB_Boomber",   "Mole",             "MoleStand",       "Bushman_Fire",
    "Bushman_Flower", "Bushman_Snake", "Bushman_Devil", "MushroomMon", "Larva",
    "Webworm",    "Scarab",       "StagBeetle",       "RhinoBeetle_Red", "GraveGhost",
    "Webworm_CaveBoss", "Spider_CaveBoss", "Dragon_CaveBoss", "DragonSkel_CaveBoss", "Spider_CaveBaby"};
const std::vector<std::vector<std::string>> kVariants = {
    {"MushroomMon", "MushroomMon_Purple", "MushroomMon_Red", "MushroomMon_Brown"},
    {"Larva", "Larva_Purple"},
    {"Webworm", "Webworm_Green"},
    {"Scarab", "Scarab_Blue", "Scarab_Gold", "Scarab_Dia"},
    {"StagBeetle", "StagBeetle_Green"},
    {"RhinoBeetle_Red", "RhinoBeetle_Black"},
};

std::string PathOf(const std::string& name) { return "CreatureOBJ/" + name; }

bool IsPerson(const std::string& name) {
  for (const Row& row : kRows)
    if (name == row.name) return row.person;
  return false;
}

class AppModelLookNight : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    dv::RegisterCreatureResources();
  }
  engine::GameObject* Build(const std::string& name) {
    engine::ModelPtr model = engine::Resources::LoadModel(PathOf(name));
    EXPECT_NE(model, nullptr) << name;
    return dvapp::InstantiateStill(model);
  }
  LookPicture Look(const std::string& name) {
    engine::GameObject* instance = Build(name);
    return instance ? dvapp::RenderLook(*instance, dvapp::GalleryYawOf(PathOf(name))) : LookPicture{};
  }
  static engine::Animation* Clips(engine::GameObject& instance) {
    return instance.GetComponentInChildren<engine::Animation>(true);
  }
};

TEST_F(AppModelLookNight, EveryCreatureOfTheGroupHasAGoodModelFileOfItsOwn) {
  std::set<std::string> tableNames;
  for (const auto& row : dv::CreatureDatabase::Rows()) tableNames.insert(row.name);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(tableNames.count(row.name));
    ASSERT_TRUE(engine::ModelFiles::Exists(PathOf(row.name)));
    std::string error;
    engine::ModelFilePtr file = engine::ModelFiles::Load(PathOf(row.name), &error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_FALSE(file->joints.empty());
    // Cheap enough for a crowd: the zombies come by the hundred at night.
    if (std::string(row.clips) == "creatures/Zombie" || std::string(row.clips) == "creatures/ZB_Boomber") {
      EXPECT_LE(file->parts.size(), 24u);
    }
  }
}

// One clip table serves many models: every joint the group's own tables pose is in
// each model that plays them, and each model's walk moves some of its joints.
TEST_F(AppModelLookNight, TheClipsPoseJointsTheModelsHave) {
  const std::set<std::string> ownTables = {"creatures/Zombie", "creatures/ZB_Boomber", "creatures/Ghost",
                                           "creatures/Spider", "creatures/Webworm", "creatures/Dragon"};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    engine::ModelFilePtr file = engine::ModelFiles::Load(PathOf(row.name));
    ASSERT_NE(file, nullptr);
    auto clips = engine::AnimationAssets::LoadClips(row.clips);
    ASSERT_TRUE(clips.has_value());
    bool walkMovesIt = false;
    for (const auto& clip : *clips)
      for (const engine::PoseTrack& track : clip->poses) {
        const bool has = file->FindJoint(track.joint) >= 0;
        if (ownTables.count(row.clips)) {
          EXPECT_TRUE(has) << clip->name << " poses " << track.joint;
        }
        if (clip->name == "Walk" && has) walkMovesIt = true;
      }
    EXPECT_TRUE(walkMovesIt);
  }
}

// What play finds by name stays: the model and its renderer, the waypoint marker, the
// thrower's hand where the plain shape had it, and the cave bosses' warning areas and
// fire points; no joint takes one of their names.
TEST_F(AppModelLookNight, TheObjectsPlayFindsByNameAreKept) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    engine::GameObject* instance = Build(row.name);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->transform().Find("Model"), nullptr);
    EXPECT_NE(instance->transform().Find("Model/Mesh3D"), nullptr);
    EXPECT_NE(instance->transform().Find("NextWayPoint"), nullptr);
    engine::ModelFilePtr file = engine::ModelFiles::Load(PathOf(row.name));
    ASSERT_NE(file, nullptr);
    for (const engine::ModelJoint& joint : file->joints) {
      EXPECT_EQ(joint.name.rfind("Bip01", 0), std::string::npos) << joint.name;
      for (const char* taken : {"Model", "Mesh3D", "NextWayPoint", "RedAreaSquare", "RedAreaCircle", "SquareCollObj",
                                "Effect_FireShot", "Effect_FireLong", "TornadoPos", "Aurora"})
        EXPECT_NE(joint.name, taken);
    }
  }
  // The thrower's stones leave from the stand-in's hand: 0.6 of its width beside, 0.75 of its height up.
  engine::GameObject* thrower = Build("ZB_Stony");
  ASSERT_NE(thrower, nullptr);
  engine::Transform* hand = thrower->transform().Find(dv::MonsterCtrl::kHandPath);
  ASSERT_NE(hand, nullptr);
  const engine::Vector3 at = hand->position() - thrower->transform().position();
  EXPECT_NEAR(at.x, 0.6f * 0.6f, 1e-4f);
  EXPECT_NEAR(at.y, 0.75f * 1.2f, 1e-4f);
  EXPECT_NEAR(at.z, 0.0f, 1e-4f);

  const std::vector<std::pair<std::string, std::vector<std::string>>> bosses = {
      {"Webworm_CaveBoss", {"RedAreaSquare", "RedAreaCircle"}},
      {"Spider_CaveBoss", {"RedAreaCircle"}},
      {"Dragon_CaveBoss", {"RedAreaSquare", "SquareCollObj", "Effect_FireShot", "Effect_FireLong", "LongFirePos0",
                           "LongFirePos4", "TornadoPos"}},
      {"DragonSkel_CaveBoss", {"RedAreaSquare", "SquareCollObj", "Effect_FireShot", "Effect_FireLong", "TornadoPos"}},
  };
  for (const auto& [name, parts] : bosses) {
    engine::GameObject* boss = Build(name);
    ASSERT_NE(boss, nullptr);
    for (const std::string& part : parts) EXPECT_NE(boss->transform().Find(part), nullptr) << name << " " << part;
  }
}

TEST_F(AppModelLookNight, DifferentKindsHaveDifferentSilhouettesOrPeopleDifferentColours) {
  std::vector<LookPicture> looks;
  for (const std::string& kind : kKinds) looks.push_back(Look(kind));
  for (size_t a = 0; a < looks.size(); ++a) {
    EXPECT_GT(looks[a].CoveredCount(), 500) << kKinds[a];
    for (size_t b = a + 1; b < looks.size(); ++b) {
      const float iou = SilhouetteIoU(looks[a], looks[b]);
      if (IsPerson(kKinds[a]) && IsPerson(kKinds[b]) && iou <= 0.9f) {
        if (iou > 0.8f) {
          EXPECT_GE(DeltaE(looks[a].mean, looks[b].mean), 20.0f) << kKinds[a] << " and " << kKinds[b];
        }
        continue;
      }
      EXPECT_LE(iou, 0.8f) << kKinds[a] << " and " << kKinds[b];
    }
  }
}

TEST_F(AppModelLookNight, ColourVariantsOfOneKindDifferInColour) {
  for (const auto& family : kVariants)
    for (size_t a = 0; a < family.size(); ++a)
      for (size_t b = a + 1; b < family.size(); ++b)
        EXPECT_GE(DeltaE(Look(family[a]).mean, Look(family[b]).mean), 20.0f) << family[a] << " and " << family[b];
}

TEST_F(AppModelLookNight, AWalkChangesTheSilhouetteAndTheRestPoseIsTheModelsOwn) {
  for (const std::string& kind : kKinds) {
    SCOPED_TRACE(kind);
    engine::GameObject* instance = Build(kind);
    ASSERT_NE(instance, nullptr);
    dvapptest::ExpectAtRest(*instance);
    dvapptest::ExpectAWalkMoves(*instance, dvapp::GalleryYawOf(PathOf(kind)));
  }
}

// A death falls by the pose: at the end of "Dead" the body is no longer upright as at rest.
TEST_F(AppModelLookNight, ADeathFallsByThePose) {
  for (const std::string& kind : kKinds) {
    SCOPED_TRACE(kind);
    engine::GameObject* instance = Build(kind);
    ASSERT_NE(instance, nullptr);
    engine::Animation* animation = Clips(*instance);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->PosesJoints("Dead"));
    const float yaw = dvapp::GalleryYawOf(PathOf(kind));
    const LookPicture rest = dvapp::RenderLook(*instance, yaw);
    dvapptest::PoseAt(*instance, "Dead", 1.0f);
    EXPECT_LT(SilhouetteIoU(rest, dvapp::RenderLook(*instance, yaw)), 0.9f);
  }
}

// The grave ghost is see-through: every part lets the ground show through it.
TEST_F(AppModelLookNight, TheGhostIsSeeThrough) {
  engine::ModelFilePtr ghost = engine::ModelFiles::Load(PathOf("GraveGhost"));
  ASSERT_NE(ghost, nullptr);
  for (const engine::MeshPart& part : ghost->parts) EXPECT_LT(part.color.a, 1.0f);
}

}  // namespace
