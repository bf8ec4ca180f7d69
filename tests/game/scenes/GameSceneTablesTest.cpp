/*
 * Loads the game scene twice and checks that its data tables come out the same both times. Take
 * reads the tables from components found by tag and copies sizes, two names and box totals into a
 * Snapshot, so the first load stays comparable after the second.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/localisation/Language.h"
#include "game/scenes/Scenes.h"
#include "support/Headless.h"

using namespace engine;

namespace {

using GameSceneTables = dvtest::Headless;

struct Snapshot {
  size_t items = 0, blueprints = 0, repairs = 0, creatures = 0, naturals = 0;
  std::string firstName, lastName;
  std::vector<int> boxTotals;
  // Compares all members, so a field added here joins the second-load check once Take fills it.
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  Snapshot s;
  auto* items = FindWithTag("ItemDatabase")->GetComponent<dv::ItemDatabase>();
  s.items = items->items.size();
  // front() and back() need a non-empty table, so Take must run after the scene has built it.
  s.firstName = items->items.front().itemDesc;
  s.lastName = items->items.back().itemDesc;
  auto* bp = FindWithTag("BlueprintDatabase")->GetComponent<dv::BlueprintDatabase>();
  s.blueprints = bp->blueprints.size();
  s.repairs = bp->repairPrints.size();
  s.creatures = FindWithTag("NPCMngr")->GetComponent<dv::CreatureDatabase>()->creatures.size();
  s.naturals = FindWithTag("NaturalMngr")->GetComponent<dv::NaturalDatabase>()->naturalObjects.size();
  for (auto& box : FindWithTag("ItemDatabase")->GetComponent<dv::RandomBoxDatabase>()->randomBoxes)
    s.boxTotals.push_back(box.totalPer);
  return s;
}

TEST_F(GameSceneTables, TheTablesAreBuiltWithTheSceneAndASecondGameGetsTheSameOnes) {
  dv::RegisterScenes();
  SceneManager::LoadScene(dv::kGameScene);
  Frames(1);
  const Snapshot first = Take();
  EXPECT_EQ(first.items, 176u);
  EXPECT_EQ(first.blueprints, 92u);
  EXPECT_EQ(first.repairs, 33u);
  EXPECT_EQ(first.creatures, 68u);
  EXPECT_EQ(first.naturals, 75u);
  EXPECT_EQ(first.boxTotals, (std::vector<int>{165, 68, 186}));
  ASSERT_NE(dv::Language::instance, nullptr);
  ASSERT_NE(dv::PetHatDatabase::instance, nullptr);
  // A Ref turns false when its object is destroyed, so the later comparison also notices a holder
  // that was rebuilt.
  Ref<dv::Language> language(dv::Language::instance);

  SceneManager::LoadScene(dv::kGameScene);
  Frames(1);
  EXPECT_EQ(Take(), first);
  EXPECT_EQ(language.Get(), dv::Language::instance) << "the run-long holders stay";
}

}  // namespace
