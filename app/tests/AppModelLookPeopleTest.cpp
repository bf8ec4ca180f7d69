// The looks of the characters, the pets and the hats, measured on the CPU rasteriser of
// app/core/ModelLook: every one the tables name has a model file of its own, holds the
// objects the game finds on it, tells itself apart from the others, and moves as it
// walks; and no creature looks like a character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/ModelLook.h"
#include "support/LookRules.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Joint.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ActorDatabase.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CreatureResources.h"
#include "game/data/PetHatDatabase.h"
#include "game/scenes/Scenes.h"
#include "support/Headless.h"

namespace {

using dvapp::DeltaE;
using dvapp::LookPicture;
using dvapp::SilhouetteIoU;
using dvapptest::ExpectApart;
using dvapptest::IsPerson;

std::vector<std::string> ActorPaths() {
  std::vector<std::string> paths;
  for (const auto& row : dv::ActorDatabase::Rows()) paths.push_back("Actor/" + std::string(row.fileName));
  return paths;
}

std::vector<std::string> PetPaths() {
  std::vector<std::string> paths;
  for (const auto& row : dv::PetHatDatabase::PetRows()) paths.push_back("Pet/" + std::string(row.fileName));
  return paths;
}

std::vector<std::string> HatPaths() {
  std::vector<std::string> paths;
  for (const auto& row : dv::PetHatDatabase::HatRows()) paths.push_back("Hat/" + std::string(row.fileName));
  return paths;
}

// A pet's kind is its name without the colour or breed after its second part
// ("Pet/Pet_Chick_Y" and "Pet/Pet_Chick_G" are chicks; "Pet/Pet_Toucan" is its own).
std::string PetKind(const std::string& path) {
  const size_t first = path.find('_'), last = path.rfind('_');
  return first == last ? path : path.substr(0, last);
}

// A hat's kind is its name without the colour letter at its end ("CatW", "CatB": cat
// ears; "CapBear" is a cap of its own).
std::string HatKind(const std::string& path) {
  const size_t n = path.size();
  if (n > 2 && std::isupper(static_cast<unsigned char>(path[n - 1])) &&
      std::islower(static_cast<unsigned char>(path[n - 2])))
    return path.substr(0, n - 1);
  return path;
}

// The families of `paths` by `kindOf`, in the tables' order.
std::vector<std::vector<std::string>> Families(const std::vector<std::string>& paths,
                                               std::string (*kindOf)(const std::string&)) {
  std::vector<std::vector<std::string>> families;
  std::map<std::string, size_t> index;
  for (const std::string& path : paths) {
    auto [it, added] = index.emplace(kindOf(path), families.size());
    if (added) families.emplace_back();
    families[it->second].push_back(path);
  }
  return families;
}

class AppModelLookPeople : public dvapptest::LookFixture {
 protected:
  static std::set<std::string> JointsOf(const std::string& path) {
    std::set<std::string> names;
    if (engine::ModelFilePtr file = engine::ModelFiles::Load(path))
      for (const engine::ModelJoint& joint : file->joints) names.insert(joint.name);
    return names;
  }
};

// No path of the characters (in play and in the lobby), the pets or the hats falls back
// to the plain stand-in: each has a good file, and the model the game loads draws its parts.
TEST_F(AppModelLookPeople, EveryCharacterPetAndHatHasAModelFileOfItsOwn) {
  std::vector<std::string> paths = ActorPaths();
  for (const auto& row : dv::ActorDatabase::Rows()) paths.push_back("Actor_Lobby/Lobby_" + std::string(row.fileName));
  for (const std::string& path : PetPaths()) paths.push_back(path);
  for (const std::string& path : HatPaths()) paths.push_back(path);
  EXPECT_EQ(paths.size(), 2u * 7u + 49u + 44u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const bool lobby = path.rfind("Actor_Lobby/", 0) == 0;
    const std::string file = lobby ? "Actor/" + path.substr(path.find("Lobby_") + 6) : path;
    std::string error;
    EXPECT_NE(engine::ModelFiles::Load(file, &error), nullptr) << error;
    engine::ModelPtr model = engine::Resources::LoadModel(path);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->mesh, nullptr);
    EXPECT_FALSE(model->mesh->parts.empty());
    // Hats sit on the wearer's hat holder: parts only.
    if (path.rfind("Hat/", 0) == 0) { EXPECT_TRUE(JointsOf(path).empty()); }
  }
}

// The objects the game finds by name and tag stay on every character, in play and in the
// lobby; what it holds is in its hands, and the hat holder stays at the table's height.
TEST_F(AppModelLookPeople, ACharacterKeepsTheObjectsTheGameFindsAndHoldsItsThingsInItsHands) {
  for (const auto& row : dv::ActorDatabase::Rows()) {
    const std::string name = row.fileName;
    SCOPED_TRACE(name);
    const std::set<std::string> joints = JointsOf("Actor/" + name);
    for (const char* joint : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR", "HandL", "HandR", "Face", "Chin"})
      EXPECT_TRUE(joints.count(joint)) << joint;

    engine::ModelPtr model = engine::Resources::LoadModel("Actor/" + name);
    ASSERT_NE(model, nullptr);
    const float height = 1.6f * static_cast<float>(row.hpM) / 150.0f;
    EXPECT_FLOAT_EQ(model->mesh->size.y, height);
    engine::GameObject* player = dv::PlayerTemplate(model)();
    ASSERT_NE(player, nullptr);
    engine::Transform* body = player->transform().Find("Model");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->gameObject().GetComponent<engine::Animation>(), nullptr);
    for (const char* child : {"Model/Actor_Face", "Model/Actor_Beard", "Model/HatPos", "BuildPivot"})
      EXPECT_NE(player->transform().Find(child), nullptr) << child;
    engine::Transform* hat = player->transform().Find("Model/HatPos");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->gameObject().tag(), "HatPos");
    EXPECT_NEAR(hat->position().y, height, 1e-4f);
    // The face sits in front of the head, at its eyes.
    engine::Transform* face = player->transform().Find("Model/Actor_Face");
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->position().y, height * 0.6f);
    EXPECT_LT(face->position().y, height);
    EXPECT_LT(face->position().z, -0.1f);
    // The weapon in the right hand (+x, the character facing -z), the other thing in the left.
    for (auto [tag, hand] : {std::pair{"CarryWeapon", "HandR"}, std::pair{"CarryItem", "HandL"}}) {
      engine::GameObject* held = nullptr;
      for (engine::Transform* t : player->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject().tag() == tag) held = &t->gameObject();
      ASSERT_NE(held, nullptr) << tag;
      if (std::string(tag) == "CarryWeapon") { EXPECT_EQ(held->transform().localScale(), engine::Vector3(0.5f)); }
      ASSERT_NE(held->transform().parent(), nullptr);
      EXPECT_EQ(held->transform().parent()->gameObject().name(), hand) << tag;
      EXPECT_GT(held->transform().position().x * (std::string(hand) == "HandR" ? 1.0f : -1.0f), 0.1f) << tag;
    }

    engine::ModelPtr lobby = engine::Resources::LoadModel("Actor_Lobby/Lobby_" + name);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->mesh->parts.size(), model->mesh->parts.size());
    engine::GameObject* shown = dvapp::InstantiateStill(lobby);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->transform().Find("HatPos"), nullptr);
    EXPECT_NE(shown->transform().Find("Actor_Face"), nullptr);
  }
}

// A pet is found by its tag and shown at "Model/Mesh3D" (the collection and the capsule
// machine turn it there), its effects start at "FXPos", and its clip player is on "Model".
TEST_F(AppModelLookPeople, APetKeepsTheObjectsTheGameFinds) {
  for (const std::string& path : PetPaths()) {
    SCOPED_TRACE(path);
    engine::GameObject* pet = Build(path);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->tag(), "Pet");
    engine::Transform* mesh = pet->transform().Find("Model/Mesh3D");
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(pet->transform().Find("FXPos"), nullptr);
    EXPECT_NE(pet->transform().Find("Model")->gameObject().GetComponent<engine::Animation>(), nullptr);
    EXPECT_FALSE(JointsOf(path).empty());
  }
}

// Every joint a clip's pose track names is a joint of the models that play the table:
// every character's for the player's, one of the pets' for each pet table.
TEST_F(AppModelLookPeople, PoseTracksNameOnlyJointsTheirModelsHave) {
  std::map<std::string, std::set<std::string>> tables;  // table -> the joints of its models
  std::vector<std::set<std::string>> characters;
  for (const std::string& path : ActorPaths()) characters.push_back(JointsOf(path));
  for (const auto& row : dv::PetHatDatabase::PetRows()) {
    const bool boss = row.type == dv::Pet::PetType::BossPet;
    const std::string table = !boss ? "pet/Pet" : (row.id == 47 || row.id == 48) ? "pet/BossDragon" : "pet/BossPet";
    for (const std::string& joint : JointsOf("Pet/" + std::string(row.fileName))) tables[table].insert(joint);
  }
  ASSERT_EQ(tables.size(), 3u);
  const auto tracksOf = [](const std::string& table) {
    std::vector<std::pair<std::string, std::string>> tracks;  // clip, joint
    std::string error;
    auto clips = engine::AnimationAssets::LoadClips(table, &error);
    EXPECT_TRUE(clips.has_value()) << table << ": " << error;
    if (clips)
      for (const auto& clip : *clips)
        for (const auto& track : clip->poses) tracks.emplace_back(clip->name, track.joint);
    return tracks;
  };
  const auto player = tracksOf("player/Player");
  EXPECT_FALSE(player.empty());
  for (const auto& [clip, joint] : player)
    for (size_t c = 0; c < characters.size(); ++c)
      EXPECT_TRUE(characters[c].count(joint)) << "player/Player " << clip << ": " << joint << " on " << ActorPaths()[c];
  for (const auto& [table, joints] : tables) {
    const auto tracks = tracksOf(table);
    EXPECT_FALSE(tracks.empty()) << table;
    for (const auto& [clip, joint] : tracks) EXPECT_TRUE(joints.count(joint)) << table << " " << clip << ": " << joint;
  }
}

// Two characters may share a person's outline only with colours far apart; pets and hats
// of different kinds do not share an outline; the colours of one kind differ.
TEST_F(AppModelLookPeople, CharactersPetsAndHatsOfDifferentKindsDoNotLookAlike) {
  std::vector<LookPicture> people;
  const std::vector<std::string> actors = ActorPaths();
  for (const std::string& path : actors) people.push_back(Look(path));
  for (size_t a = 0; a < people.size(); ++a) {
    EXPECT_GT(people[a].CoveredCount(), 500) << actors[a];
    for (size_t b = a + 1; b < people.size(); ++b) ExpectApart(people[a], people[b], true, actors[a] + " and " + actors[b]);
  }
  for (const auto& [paths, kindOf, outlines] :
       {std::tuple{PetPaths(), &PetKind, true}, std::tuple{HatPaths(), &HatKind, false}}) {
    const auto families = Families(paths, kindOf);
    std::vector<LookPicture> kinds;
    for (const auto& family : families) {
      std::vector<LookPicture> looks;
      for (const std::string& path : family) looks.push_back(Look(path));
      for (size_t a = 0; a < looks.size(); ++a) {
        EXPECT_GT(looks[a].CoveredCount(), 300) << family[a];
        for (size_t b = a + 1; b < looks.size(); ++b)
          EXPECT_GE(DeltaE(looks[a].mean, looks[b].mean), 20.0f) << family[a] << " and " << family[b];
      }
      kinds.push_back(looks.front());
    }
    for (size_t a = 0; outlines && a < kinds.size(); ++a)
      for (size_t b = a + 1; b < kinds.size(); ++b)
        ExpectApart(kinds[a], kinds[b], false, families[a].front() + " and " + families[b].front());
  }
}

// A walk moves each character's and pet's limbs: two moments of it differ in outline,
// and at rest every joint stands as its file has it.
TEST_F(AppModelLookPeople, AWalkChangesTheSilhouetteAndTheRestPoseIsTheModelsOwn) {
  std::vector<std::string> paths = ActorPaths();
  for (const auto& family : Families(PetPaths(), &PetKind)) paths.push_back(family.front());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr);
    dvapptest::ExpectAtRest(*instance);
    dvapptest::ExpectAWalkMoves(*instance, dvapp::GalleryYawOf(path), path.rfind("Actor/", 0) == 0);
  }
}

// Each of the character's clips that is not a walk shows what it is: at a telling moment
// (the hand at the mouth, the rod held out, lying before getting up, ...) every character's
// outline is clearly not its rest one.
TEST_F(AppModelLookPeople, TheCharactersOtherClipsPoseThemAwayFromRest) {
  struct Moment {
    const char* clip;
    float time;
  };
  constexpr Moment moments[] = {{"Eat", 0.5f},   {"Dance", 0.0f}, {"Dance", 0.5f},
                                {"Fishing", 0.0f}, {"EndFishing", 0.35f},
                                {"GetUp", 0.05f}, {"GetUp", 0.4f}, {"GetUp", 0.65f},
                                {"Drilling", 0.0f}};
  for (const std::string& path : ActorPaths()) {
    engine::GameObject* instance = Build(path);
    ASSERT_NE(instance, nullptr) << path;
    const float yaw = dvapp::GalleryYawOf(path);
    const LookPicture rest = dvapp::RenderLook(*instance, yaw);
    for (const Moment& moment : moments) {
      dvapptest::PoseAt(*instance, moment.clip, moment.time, true);
      EXPECT_LT(SilhouetteIoU(rest, dvapp::RenderLook(*instance, yaw)), 0.95f)
          << path << " " << moment.clip << " at " << moment.time;
    }
  }
}

// No creature looks like a character: each creature with a model file against each
// character, by outline, and the zombies and bushmen (people too) by outline and colour.
// The creatures are those of the table whose files are there when the test runs.
TEST_F(AppModelLookPeople, NoCreatureLooksLikeACharacter) {
  std::vector<LookPicture> characters;
  const std::vector<std::string> actors = ActorPaths();
  for (const std::string& path : actors) characters.push_back(Look(path));
  int measured = 0;
  for (const auto& row : dv::CreatureDatabase::Rows()) {
    const std::string path = "CreatureOBJ/" + std::string(row.name);
    if (!engine::ModelFiles::Exists(path)) continue;
    ++measured;
    const LookPicture creature = Look(path);
    for (size_t c = 0; c < characters.size(); ++c) ExpectApart(creature, characters[c], IsPerson(row.name), path + " and " + actors[c]);
  }
  // The chickens, wolves and the green zombie were the first creatures to have files.
  EXPECT_GE(measured, 3);
}

}  // namespace
