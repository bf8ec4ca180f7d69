// Every model the game loads, taken together: each path of the tables has a model
// file of its own that loads, and no two kinds of creature look alike, whichever
// group of creatures they belong to.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Gallery.h"
#include "app/core/ModelLook.h"
#include "engine/resources/ModelFile.h"
#include "engine/resources/Resources.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CreatureResources.h"
#include "support/Headless.h"
#include "support/LookRules.h"

namespace {

// A creature's kind is its name without the colour or size after it: "Wolf_BlueBig" is
// a wolf, "Scarab_Dia" a scarab; a zombie's name is its kind, and so is a boss's.
std::string CreatureKind(std::string_view name) {
  if (name.starts_with("ZB_")) return std::string(name);
  static constexpr std::array<std::string_view, 14> kVariants = {
      "Blue", "Black", "Brown", "Big", "BrownBig", "BlueBig", "Purple",
      "Red",  "Green", "Gold",  "Dia", "Marmot",   "Formosan", "Horn"};
  const size_t last = name.rfind('_');
  if (last == std::string_view::npos) return std::string(name);
  for (std::string_view suffix : kVariants)
    if (name.substr(last + 1) == suffix) return std::string(name.substr(0, last));
  return std::string(name);
}

class AppModelLookAll : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    dv::RegisterCreatureResources();
    dv::RegisterActorResources();
  }
};

TEST_F(AppModelLookAll, EveryModelPathTheGameLoadsHasAGoodFileOfItsOwn) {
  const std::vector<std::string> paths = dvapp::GalleryPaths();
  ASSERT_GT(paths.size(), 170u);
  for (const std::string& path : paths) {
    // The lobby's characters are drawn from the characters' own files.
    const std::string file = path.starts_with("Actor_Lobby/Lobby_") ? "Actor/" + path.substr(18) : path;
    std::string error;
    EXPECT_NE(engine::ModelFiles::Load(file, &error), nullptr) << path << ": " << error;
  }
}

TEST_F(AppModelLookAll, NoTwoKindsOfCreatureLookAlike) {
  struct Kind {
    std::string path;
    bool person;
    dvapp::LookPicture look;
  };
  std::vector<Kind> kinds;
  std::map<std::string, bool> seen;
  for (const auto& row : dv::CreatureDatabase::Rows()) {
    if (!seen.emplace(CreatureKind(row.name), true).second) continue;
    const std::string path = "CreatureOBJ/" + std::string(row.name);
    engine::GameObject* instance = dvapp::InstantiateStill(engine::Resources::LoadModel(path));
    ASSERT_NE(instance, nullptr) << path;
    kinds.push_back({path, dvapptest::IsPerson(row.name), dvapp::RenderLook(*instance, dvapp::GalleryYawOf(path))});
  }
  ASSERT_GT(kinds.size(), 30u);
  for (size_t a = 0; a < kinds.size(); ++a)
    for (size_t b = a + 1; b < kinds.size(); ++b)
      dvapptest::ExpectApart(kinds[a].look, kinds[b].look, kinds[a].person && kinds[b].person,
                             kinds[a].path + " and " + kinds[b].path);
}

}  // namespace
