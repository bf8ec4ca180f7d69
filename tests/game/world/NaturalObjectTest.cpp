/*
 * Breaks natural objects with blows from the player, creatures and bombs, and checks what each
 * leaves behind. The objects come from the field's own pools or are made on free tiles near the
 * player; a blow goes in through one of the Hurt methods, and its result is read from the dropped
 * items, the tile map, the chunk lists and the object itself. Expected drops and full hit points
 * are taken from the object's data row, so the checks follow the table when it is rebalanced. The
 * drops are shared by the whole field, so they are cleared before a blow whose drops are compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerCtrl.h"
#include "game/inventory/drops/DroppedItem.h"
#include "support/FieldFixture.h"

namespace {

using engine::Vector3;
using Type = dv::Natural::NaturalType;

class NaturalObjectBreak : public dvtest::FieldFixture {
 protected:
  // Fills slot 2 and selects it, so the item counts as held. A negative id must be caught before
  // the cast, which would turn it into a huge index; it leaves an empty item in the slot.
  static void Hold(int itemID) {
    dv::Inventory& inventory = *dv::Inventory::instance;
    inventory.selectActSlotIndex = 2;
    inventory.SlotItem(2) = itemID < 0 ? dv::Item() : DV().database->items.at(static_cast<size_t>(itemID));
  }
  // A special rock of the cave by itself on the field, its first frame played.
  static dv::NaturalObject& SpecialRock(int id) {
    engine::GameObject* go = engine::Resources::Instantiate(Row(id).naturalModel, FreeTileNearPlayer(),
                                                            engine::QuaternionIdentity());
    auto* rock = go->GetComponent<dv::NaturalObject>();
    // The rock is made straight from its model and not by the field, so its id is set by hand.
    // That has to come before the first frame, after which its hit points are expected to match
    // the row of this id.
    rock->naturalID = id;
    Frames(1, kFrame);
    return *rock;
  }
};

// What each kind of object leaves when it breaks: its drops, its tile, its chunk
// list, its live mark and whether it still shows.
TEST_F(NaturalObjectBreak, EachKindBreaksByTheTable) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  auto near = [](int id, bool opti) { return Field().CreateTreeObject(id, FreeTileNearPlayer(), opti); };
  auto shown = [](const std::vector<dv::NaturalObject*>& pool, int id) {
    return FirstShown(pool, [id](auto& n) { return id < 0 || n.naturalID == id; });
  };
  struct Case {
    const char* name;
    std::function<dv::NaturalObject*()> make;
    bool drops;  // its row's drop list, in order
    bool tileFree, inList, live, shown;
  };
  // Each object is made only when its turn comes, so the free tile is sought after the earlier
  // cases have changed the map. Two columns need care: trees, cactus, weed and rock lose their
  // live mark, while meteor, box, flag, plots and billboard keep it though broken; and the
  // billboard alone still shows, even though its tile is freed.
  const Case cases[] = {
      {"big tree", [&] { return shown(field.treeScriptPool, 0); }, true, true, false, false, false},
      {"small tree (never a sapling)", [&] { return shown(field.treeScriptPool, 6); }, true, true, false, false, false},
      {"cactus", [&] { return near(10, true); }, false, true, false, false, false},
      {"weed", [&] { return near(26, true); }, true, true, false, false, false},
      {"rock", [&] { return shown(field.rockScriptPool, -1); }, true, true, false, false, false},
      {"meteor", [&] { return field.CreateMeteorObject(20, FreeTileNearPlayer()); }, true, true, false, true, false},
      {"box", [&] { return field.boxScriptPool.front(); }, true, true, false, true, false},
      {"faction flag", [&] { return field.factionFlagObj->GetComponent<dv::NaturalObject>(); }, true, true, false, true,
       false},
      {"fruit plot", [&] { return field.CreateFarmObject(47, FreeTileNearPlayer()); }, true, true, false, true, false},
      {"beanstalk (it opens the fever zone)", [&] { return field.CreateFarmObject(71, FreeTileNearPlayer()); },
       true, true, false, true, false},
      {"billboard", [&] { return field.billboardObjPool.at(1); }, false, true, false, true, true},
  };
  dv::NaturalObject* brokenRock = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dv::NaturalObject* natural = c.make();
    ASSERT_NE(natural, nullptr);
    Frames(1, kFrame);
    // Shown and on a taken tile before the blow, so that a hidden object or a free tile afterwards
    // can only come from the breaking.
    ASSERT_TRUE(Shown(natural));
    ASSERT_FALSE(TileFree(natural->transform().position()));
    Drops().OffAllDropItem();
    const float water = Player().water = 10;

    natural->HurtFromPlayer(natural->hp);  // exactly its hit points: 0 is not above 0

    // What fell on the field: the beanstalk's fever zone lays its own piles far east.
    std::vector<int> dropped;
    for (const dv::DroppedItem* drop : Drops().ShownItems())
      if (drop->transform().position().x < 200) dropped.push_back(drop->item.itemID);
    // A big tree may add its sapling (its own id) after the row's list.
    const std::vector<int> expected = c.drops ? Row(natural->naturalID).dropItems : std::vector<int>{};
    // The sapling comes by chance, so one extra drop is allowed, for ids below number5 only. If
    // the row lists two items and three fell, the last must be the tree's own id; it is taken off
    // and the other two are compared with the row in order.
    if (natural->naturalID < field.number5 && dropped.size() == expected.size() + 1) {
      EXPECT_EQ(dropped.back(), natural->naturalID);
      dropped.pop_back();
    }
    EXPECT_EQ(dropped, expected);
    EXPECT_EQ(TileFree(natural->transform().position()), c.tileFree);
    EXPECT_EQ(InChunkList(*natural), c.inList);
    EXPECT_EQ(natural->isLive, c.live);
    EXPECT_EQ(Shown(natural), c.shown);
    if (natural->naturalID == 10) {
      EXPECT_EQ(Player().water, water + 5) << "the player drinks the cactus";
    }
    if (natural->naturalID == 71) {
      EXPECT_EQ(natural->hp, 1);
    }
    if (natural->naturalID == 42) {
      // The billboard was taken from index 1 of its pool, and breaking it has to record that same
      // index.
      EXPECT_EQ(field.billboardCurIndex, 1);
    }
    if (std::string(c.name) == "rock") brokenRock = natural;
  }

  // A second blow on a broken object drops nothing.
  ASSERT_NE(brokenRock, nullptr);
  Drops().OffAllDropItem();
  brokenRock->HurtFromPlayer(1000);
  EXPECT_TRUE(DroppedIds().empty());
}

TEST_F(NaturalObjectBreak, ACactusFarFromThePlayerGivesNoWater) {
  NewGame(0);
  const Vector3 at = FreeTileNearPlayer(9);
  MovePlayer({at.x + 5, 0, at.z});  // exactly 5 units off: too far
  dv::NaturalObject* cactus = Field().CreateTreeObject(11, at, true);
  Frames(1, kFrame);
  Player().water = 10;
  cactus->HurtFromNPC(1000);
  EXPECT_EQ(Player().water, 10);
  // Shows that the cactus did break, so the unchanged water comes from the distance and not from a
  // blow that failed.
  EXPECT_FALSE(cactus->isLive);
}

TEST_F(NaturalObjectBreak, SpecialRocksYieldOnlyToADrillOrABomb) {
  NewGame(0);
  const float attack = 12;
  const float drill = DV().database->items.at(154).itemPower;  // 240
  struct Case {
    const char* name;
    int held;  // item in the selected slot, -1 none
    std::function<void(dv::NaturalObject&)> hit;
    float lost;
  };
  // The drill counts twice because the blow already carries its power and the rock adds that of
  // the held drill once more: 12 + 240 goes in and 12 + 2 x 240 = 492 is lost. The last case holds
  // the drill too, which shows that the held item does not open the rock to a creature's blow.
  const Case cases[] = {
      {"a pickaxe does nothing", 38, [&](auto& r) { r.HurtFromPlayer(attack + 40); }, 0},
      {"bare hands do nothing", -1, [&](auto& r) { r.HurtFromPlayer(attack); }, 0},
      {"a drill takes attack + 2 x its power", 154, [&](auto& r) { r.HurtFromPlayer(attack + drill); },
       attack + 2 * drill},
      {"a bomb takes its damage", -1, [&](auto& r) { r.HurtFromBomb(300); }, 300},
      {"a creature's wide attack never harms it", 154, [&](auto& r) { r.HurtFromNPC(500); }, 0},
  };
  for (int id : {64, 70}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", natural " + std::to_string(id));
      // A new rock for each case, so the loss is always measured from full hit points.
      dv::NaturalObject& rock = SpecialRock(id);
      EXPECT_EQ(rock.hp, Row(id).maxHp);
      Hold(c.held);
      c.hit(rock);
      EXPECT_FLOAT_EQ(Row(id).maxHp - rock.hp, c.lost);
    }
  }
}

TEST_F(NaturalObjectBreak, TreesFelledByMonstersDropNothingAndStayGone) {
  NewGame(0);
  dv::NaturalMngr& field = Field();
  dv::NaturalObject* tree = FirstShown(field.treeScriptPool, [](auto& n) { return n.naturalID == 0; });
  ASSERT_NE(tree, nullptr);
  Drops().OffAllDropItem();
  // The return value tells whether the tree still stands: all but one of its hit points gives
  // true, the last one brings it to 0 and gives false.
  EXPECT_TRUE(tree->HurtTreeFromNPC(tree->hp - 1));
  EXPECT_FALSE(tree->HurtTreeFromNPC(1));
  EXPECT_TRUE(DroppedIds().empty());
  EXPECT_FALSE(tree->isLive);
  EXPECT_FALSE(InChunkList(*tree));
  EXPECT_TRUE(TileFree(tree->transform().position()));
  // Its chunk hidden and shown again: it does not come back.
  const int chunk = tree->optiTileListIndex;
  Chunks().allOptiTiles[static_cast<size_t>(chunk)].SetVisible(false);
  Chunks().allOptiTiles[static_cast<size_t>(chunk)].SetVisible(true);
  EXPECT_FALSE(Shown(tree));

  // A planted tree felled so leaves the planted list, and removes nobody from a
  // chunk list by its default index.
  const size_t listed = field.naturalOptiList.at(0).size();
  field.OnTreeObject(28, FreeTileNearPlayer());
  dv::NaturalObject* planted = field.userCreatedTreePool.back();
  planted->optiTileListIndex = 0;
  EXPECT_FALSE(planted->HurtTreeFromNPC(1000));
  EXPECT_TRUE(field.userCreatedTreePool.empty());
  EXPECT_EQ(field.naturalOptiList.at(0).size(), listed);
}

TEST_F(NaturalObjectBreak, AHitFlashesAndTheLookComesBack) {
  NewGame(0);
  dv::NaturalObject* rock = FirstShown(Field().rockScriptPool, [](auto&) { return true; });
  ASSERT_NE(rock, nullptr);
  const engine::MaterialPtr look = rock->meshRender->sharedMaterial;
  // A blow of 1 leaves the rock standing, so the flash can be seen to end by itself.
  rock->HurtFromPlayer(1);
  EXPECT_EQ(rock->meshRender->sharedMaterial, Field().naturalBrightMTL);
  Seconds(0.2f);
  EXPECT_EQ(rock->meshRender->sharedMaterial, look) << "each kind keeps its own look";
  // Hidden while flashing, it is back to its look as well, with full hit points when shown again.
  rock->HurtFromPlayer(1);
  rock->gameObject().SetActive(false);
  // No time passes between hiding and this check, so hiding itself has to put the look back
  // instead of leaving it to the end of the flash.
  EXPECT_EQ(rock->meshRender->sharedMaterial, look);
  rock->gameObject().SetActive(true);
  EXPECT_EQ(rock->hp, Row(rock->naturalID).maxHp);
}

}  // namespace
