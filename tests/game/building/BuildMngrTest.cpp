/*
 * Exercises the structure manager as the owner of pools of structures, saplings and placed
 * consumables, and of the power budget they share. Placing takes a hidden entry or adds one, marks
 * the tile and books the power; taking off by index undoes these and closes, spills or cancels
 * what depended on the structure. The tests follow that cycle for single structures, for the whole
 * cave and for the traps of a new easy game. Pool sizes and power are mostly compared with values
 * read beforehand, because the world may already hold entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "game/building/HomeSystem.h"
#include "game/building/InstallConsumable.h"
#include "game/building/Tent.h"
#include "game/building/workshops/Storage.h"
#include "game/interface/UIMngr.h"
#include "game/world/PlantScript.h"
#include "game/building/BuildFixture.h"

namespace {

using engine::Vector3;

class BuildMngrTest : public dvtest::BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    NewGameStanding();
  }
  static std::string PowerText() { return Builder().elecPowerText->text; }
  static bool PowerRed() { return Builder().elecPowerText->color == engine::Color::red; }
};

TEST_F(BuildMngrTest, ThePowerBudget) {
  dv::BuildMngr& b = Builder();
  EXPECT_EQ(PowerText(), "0 / 20");
  EXPECT_FALSE(PowerRed());
  struct Case {
    float cur, max, amount;
    bool allowed;
  };
  // An amount of 0 is allowed even when the budget is overdrawn (50 / 40); otherwise current plus
  // amount may reach the maximum but not pass it, so 30 + 10 fits 40 and 30 + 10.5 does not.
  const Case cases[] = {
      {0, 20, 0, true},  {30, 40, 10, true}, {30, 40, 10.5f, false}, {40, 40, 0, true},
      {40, 40, 1, false}, {50, 40, 0, true},  {50, 40, 5, false},    {0, 20, 20, true},
  };
  for (const Case& c : cases) {
    b.curElec = c.cur;
    b.maxElec = c.max;
    EXPECT_EQ(b.ConfirmElecPower(c.amount), c.allowed) << c.cur << " / " << c.max << " + " << c.amount;
  }

  // A tower of 10 uses exactly the rest: allowed, and the text turns red at 40 / 40.
  b.curElec = 30;
  b.maxElec = 40;
  dv::BuildItem* tower = Place(Row(67), Tile(2, 0));  // the stone attack tower, 10 power
  ASSERT_TRUE(tower);
  EXPECT_EQ(PowerText(), "40 / 40");
  // Red means nothing is left, not only overdrawn: the text turns at equality and goes back once
  // the maximum rises above the use.
  EXPECT_TRUE(PowerRed());
  EXPECT_FALSE(b.ConfirmElecPower(Row(66).elecPower));
  EXPECT_TRUE(Place(Row(60), Tile(3, 0))) << "a wall uses no power";

  // A power-tower stage moves the maximum; taking it away moves it back.
  dv::BuildItem* stage = Place(Row(120), Tile(4, 0));
  ASSERT_TRUE(stage);
  // The stage adds 20 to the maximum and leaves the power in use alone.
  EXPECT_FLOAT_EQ(b.maxElec, 60);
  EXPECT_FLOAT_EQ(b.curElec, 40);
  EXPECT_EQ(PowerText(), "40 / 60");
  EXPECT_FALSE(PowerRed());
  // The upgrade: the stage taken off, the next one put in its place.
  const Vector3 at = stage->transform().position();
  // Taking the old stage off first returns the maximum to 40, so the next stage's 50 gives 90;
  // with both counted it would be 110.
  b.OffBuildObject(stage->buildIndex);
  EXPECT_FLOAT_EQ(b.maxElec, 40);
  engine::GameObject* next = b.ReturnOnBuildObject(Row(121), at, 0);
  ASSERT_TRUE(next);
  EXPECT_FLOAT_EQ(b.maxElec, 90);
  EXPECT_FALSE(Free(at));
  b.OffBuildObject(tower->buildIndex);
  EXPECT_FLOAT_EQ(b.curElec, 30);
  // -1 and the pool's size are the nearest indices outside the valid range on either side.
  EXPECT_FALSE(b.OffBuildObject(-1));
  EXPECT_FALSE(b.OffBuildObject(static_cast<int>(b.buildObjPool.size())));
  EXPECT_FLOAT_EQ(b.curElec, 30) << "a bad index changes nothing";
}

TEST_F(BuildMngrTest, PlacingReusesTheFirstHiddenEntryOfTheSameItem) {
  dv::BuildMngr& b = Builder();
  // New entries are appended, so this size is also the index the first new structure gets.
  const size_t before = b.buildObjPool.size();
  dv::Item stack = Row(60, 5);  // stackable walls
  // Reduced hit points on the stack show that the placed unit takes over curHp rather than
  // starting at its maximum.
  stack.curHp = 500;
  const Vector3 first = Tile(2, 0);
  dv::BuildItem* wall = Place(stack, first);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->item.itemValue, 1) << "one unit of the stack stands";
  EXPECT_FLOAT_EQ(wall->item.curHp, 500);
  EXPECT_FLOAT_EQ(wall->hp, 500);
  EXPECT_TRUE(wall->hpBarObj->activeSelf()) << "below its maximum";
  EXPECT_FALSE(Free(first));
  EXPECT_EQ(wall->buildIndex, static_cast<int>(before));
  EXPECT_EQ(wall->gameObject().tag(), "Structure");
  EXPECT_EQ(wall->gameObject().layer(), dv::kStructureLayer);
  EXPECT_EQ(wall->buildType, dv::BuildItem::BuildType::Wall);

  dv::BuildItem* door = Place(Row(54), Tile(3, 0));
  ASSERT_TRUE(door);
  EXPECT_EQ(door->buildType, dv::BuildItem::BuildType::Door);
  // Both are hidden before the next placing, so the pool offers a wall and a door and the item's
  // id has to decide between them.
  b.OffBuildObject(wall->buildIndex);
  b.OffBuildObject(door->buildIndex);
  EXPECT_TRUE(Free(first)) << "hiding frees the tile";

  // A hidden wall is reused for a wall; a hidden door of another id is not.
  const Vector3 second = Tile(2, 1);
  dv::BuildItem* again = Place(Row(60), second);
  EXPECT_EQ(again, wall);
  EXPECT_FLOAT_EQ(again->hp, again->item.hp) << "a showing starts from the new item";
  dv::BuildItem* stone = Place(Row(55), Tile(3, 1));
  ASSERT_TRUE(stone);
  EXPECT_NE(stone, door);
  // Wall, door and the structure of row 55 were added; the second wall added nothing.
  EXPECT_EQ(b.buildObjPool.size(), before + 3);
  // The two pools run in parallel: one buildIndex addresses the object and its script, so they
  // must grow together.
  EXPECT_EQ(b.buildObjPool.size(), b.buildScriptPool.size());

  // Any hidden sapling serves any seed.
  const Vector3 plantAt = Tile(-2, 0);
  b.OnPlantObject(0, plantAt, 0);
  ASSERT_EQ(b.plantObjPool.size(), 1u);
  engine::GameObject* sapling = b.plantObjPool[0].Get();
  EXPECT_EQ(sapling->tag(), "TorchPlant");
  EXPECT_FALSE(Free(plantAt));
  b.OffPlantObject(*sapling);
  EXPECT_TRUE(Free(plantAt));
  ASSERT_FALSE(Drops().empty());
  EXPECT_EQ(Drops().back().item.itemID, 0) << "its seed falls";
  b.OnPlantObject(4, Tile(-2, 1), 1);
  EXPECT_EQ(b.plantObjPool.size(), 1u);
  // The reused sapling has to take the new seed's id, or it would still stand for seed 0.
  EXPECT_EQ(sapling->GetComponent<dv::PlantScript>()->outputTreeID, 4);

  // A placed consumable: reused by id; picked up, it frees its tile and drops where it lay.
  const Vector3 torchAt = Tile(-3, 0);
  b.OnInstallConsumableObject(90, torchAt);
  ASSERT_EQ(b.installConsumablePool.size(), 1u);
  dv::InstallConsumable* torch = b.installConsumablePool[0].Get();
  EXPECT_EQ(torch->index, 0);
  EXPECT_EQ(torch->gameObject().tag(), "InstallConsum");
  torch->KeepHpHurt();
  EXPECT_FALSE(torch->gameObject().activeSelf());
  EXPECT_TRUE(Free(torchAt));
  EXPECT_EQ(Drops().back().item.itemID, 90);
  EXPECT_EQ(Drops().back().point, torchAt);
  b.OnInstallConsumableObject(167, Tile(-3, 1));
  EXPECT_EQ(b.installConsumablePool.size(), 2u) << "a bomb does not reuse a torch";
  // The hidden torch is found behind no matching bomb, so the pool stays at two entries.
  b.OnInstallConsumableObject(90, Tile(-3, 2));
  EXPECT_EQ(b.installConsumablePool.size(), 2u);
  // Index 7 lies beyond the two entries and is refused with false.
  EXPECT_FALSE(b.DropInstallConsumableObject(7));
}

TEST_F(BuildMngrTest, RemovalClosesOnlyTheWindowOpenForThatStructure) {
  dv::BuildMngr& b = Builder();
  dv::UIMngr& ui = *dv::UIMngr::instance;
  dv::BuildItem* first = Place(Row(47), Tile(2, 0));
  dv::BuildItem* second = Place(Row(47), Tile(3, 0));
  ASSERT_TRUE(first && second);
  // Set by hand in place of walking up to it; the removal decides by this object whether the open
  // window belongs to the structure being taken off.
  ui.nearStructureGO = &first->gameObject();
  ui.ShowCrafting();
  ASSERT_TRUE(ui.openedWindow);
  b.OffBuildObject(second->buildIndex);
  EXPECT_TRUE(ui.openedWindow) << "open for the other worktable";
  b.OffBuildObject(first->buildIndex);
  EXPECT_FALSE(ui.openedWindow);

  // A chest spills what it holds; the home tent cancels the home.
  dv::BuildItem* chest = Place(Row(48), Tile(4, 0));
  // A slot other than the first shows that the spill looks through the chest; the stack of 7 falls
  // as one drop, not as seven.
  chest->GetComponent<dv::Storage>()->ForceSetSlot(3, Row(5, 7));
  const size_t drops = Drops().size();
  b.OffBuildObject(chest->buildIndex);
  EXPECT_FALSE(chest->gameObject().activeSelf());
  ASSERT_EQ(Drops().size(), drops + 1);
  EXPECT_EQ(Drops().back().item.itemValue, 7);
  dv::BuildItem* tent = Place(Row(45), Tile(5, 0));
  DV().homeSystem->ForceSetHome(&tent->gameObject());
  dvtest::PlayerFixture::Step();
  // Cleared after the home is set and a step has run, so the one message counted comes from the
  // removal.
  dv::feedback::ClearRecord();
  b.OffBuildObject(tent->buildIndex);
  EXPECT_FALSE(tent->gameObject().activeSelf());
  EXPECT_FALSE(DV().homeSystem->homeOBJ);
  EXPECT_EQ(Count("ShowMessage 9"), 1);
}

TEST_F(BuildMngrTest, LeavingTheCaveClearsWhatWasBuiltThere) {
  dv::BuildMngr& b = Builder();
  const float before = b.curElec;
  // These stand at x of 260 and more, which the manager treats as the cave, while the wall near
  // the player belongs to the field.
  dv::BuildItem* tower = Place(Row(66), {260, 0, 5});
  dv::BuildItem* chest = Place(Row(48), {261, 0, 5});
  dv::BuildItem* tent = Place(Row(45), {262, 0, 5});
  dv::BuildItem* home = Place(Row(60), Tile(2, 0));
  ASSERT_TRUE(tower && chest && tent && home);
  chest->GetComponent<dv::Storage>()->ForceSetSlot(0, Row(5, 3));
  DV().homeSystem->ForceSetHome(&tent->gameObject());
  b.OnInstallConsumableObject(90, {263, 0, 5});
  b.OnPlantObject(1, {264, 0, 5}, 0);
  // Taken after all placing and filling. Unlike a removal by OffBuildObject, clearing the cave
  // destroys the chest's contents instead of spilling them.
  const size_t drops = Drops().size();
  dv::feedback::ClearRecord();
  b.AllOffCaveBuildObject();
  EXPECT_FALSE(tower->gameObject().activeSelf());
  EXPECT_FALSE(chest->gameObject().activeSelf());
  EXPECT_EQ(chest->GetComponent<dv::Storage>()->Items[0].itemID, -1) << "emptied";
  EXPECT_FALSE(tent->gameObject().activeSelf());
  EXPECT_FALSE(DV().homeSystem->homeOBJ);
  EXPECT_EQ(Count("ShowMessage 9"), 1);
  EXPECT_FALSE(b.installConsumablePool[0]->gameObject().activeSelf());
  EXPECT_FALSE(b.plantObjPool[0]->activeSelf());
  EXPECT_TRUE(home->gameObject().activeSelf()) << "the field's stay";
  EXPECT_EQ(Drops().size(), drops) << "nothing dropped";
  // The tower's share of the power has been given back although the structures went all at once.
  EXPECT_FLOAT_EQ(b.curElec, before);
}

TEST_F(BuildMngrTest, AMonsterDrawsOneStructureOnce) {
  dv::BuildMngr& b = Builder();
  // Both pools are emptied together because they share their index; afterwards the test knows
  // every structure the choice can fall on.
  b.buildObjPool.clear();
  b.buildScriptPool.clear();
  EXPECT_EQ(b.ChoiceBuild(), nullptr);
  dv::BuildItem* wall = Place(Row(60), Tile(2, 0));
  ASSERT_TRUE(wall);
  EXPECT_EQ(b.ChoiceBuild(), &wall->gameObject());
  b.OffBuildObject(wall->buildIndex);
  EXPECT_EQ(b.ChoiceBuild(), nullptr) << "a hidden structure is no target";
  dv::BuildItem* fire = Place(Row(46), Tile(3, 0));
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->gameObject().layer(), dv::kWarmObjectLayer);
  // Asked twenty times, so a choice that varies from call to call has room to show itself.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b.ChoiceBuild(), nullptr) << "a campfire is not chosen";
}

TEST_F(BuildMngrTest, AFullFieldGivesNoFreeTileWithoutHanging) {
  dv::NaturalMngr& field = Field();
  // Takes all 49 tiles from -3 to 3 on both axes, the same range that SearchEmptyPos(3) is asked
  // to search.
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z) field.SetEmptyTilePosition(static_cast<float>(x), static_cast<float>(z), true);
  EXPECT_FALSE(Builder().SearchEmptyPos(3));
  // One free tile among 49, on the edge of the range: the search must reach the border and find it
  // on a single call.
  field.SetEmptyTilePosition(-3, 2, false);
  const std::optional<Vector3> spot = Builder().SearchEmptyPos(3);
  ASSERT_TRUE(spot);
  EXPECT_EQ(*spot, Vector3(-3, 0, 2));
}

// Adds no standing new game in its set-up, because the test starts its own games at chosen levels.
class EasyStart : public dvtest::BuildFixture {};

TEST_F(EasyStart, ANewEasyGameStartsWithTwoToFourWoodTraps) {
  struct Case {
    int level;
    bool traps;
  };
  for (const Case c : {Case{4, true}, Case{0, false}}) {
    for (int seed = 1; seed <= 2; ++seed) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
      FreshMachine();
      // The seed is set after the fresh start and before the world is built, so each run's random
      // placing can be repeated.
      engine::Random::InitState(seed);
      Handover(0, c.level);
      Play(c.level);
      int traps = 0;
      // Every entry of the pool must be a trap, so any other structure built at the start fails
      // the test too.
      for (const auto& entry : Builder().buildScriptPool) {
        const dv::BuildItem* trap = entry.Get();
        ASSERT_TRUE(trap);
        EXPECT_EQ(trap->item.itemID, 81);
        EXPECT_EQ(trap->gameObject().layer(), dv::kTrapLayer);
        const Vector3 at = trap->transform().position();
        EXPECT_LE(std::abs(at.x), 3);
        EXPECT_LE(std::abs(at.z), 3);
        EXPECT_FALSE(Free(at));
        ++traps;
      }
      if (c.traps) {
        EXPECT_GE(traps, 2);
        EXPECT_LE(traps, 4);
      } else {
        EXPECT_EQ(traps, 0);
      }
    }
  }
}

}  // namespace
