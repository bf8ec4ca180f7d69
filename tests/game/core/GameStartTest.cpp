/*
 * Starts the game scene in its different modes and checks the state it begins with, from the game
 * state and registry to player, pet, inventory, counters and log. A test writes the hand-over
 * preferences and, to continue a game, a saved record; Play then sets up the scene and runs one
 * frame, so a new game's clock reads kFrame and not 0. Modes 0 and 2 begin anew, while 1 and 3
 * continue a record if it is marked saved. Preferences and records outlast a single game, which is
 * why FreshMachine separates the rounds of a loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/building/BuildMngr.h"
#include "game/building/HomeSystem.h"
#include "game/core/BalanceMngr.h"
#include "game/data/PetHatDatabase.h"
#include "game/localisation/Language.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PetAIBase.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

// Adds readers for the label, the inventory slots and the counters. They go through the live
// singletons, so they can be used only after Play.
class GameStart : public dvtest::GameFixture {
 protected:
  static std::string Label() {
    engine::Text* label = Game().modeText.Get();
    if (!label) return "(no label)";
    // A hidden label is reported as hidden whatever text it still carries, and a missing one gets
    // its own answer, so a failed check tells the two apart.
    return label->gameObject().activeSelf() ? label->text : "(hidden)";
  }
  static std::vector<int> SlotIDs(size_t first) {
    std::vector<int> ids;
    // An empty slot reads as -1, which keeps gaps between items visible in the list.
    for (size_t i = 0; i < first; ++i) ids.push_back(dv::Inventory::instance->SlotItem(static_cast<int>(i)).itemID);
    return ids;
  }
  static const engine::Text& Counter(const engine::Ref<engine::Text>& text) { return *text.Get(); }
};

bool Near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < 1e-4f; }

// A continued game's own share: another character, hat and pet than the lobby's.
void FillContinued(dv::SaveData& slot) {
  // Character, hat and pet differ from the 1, 16 and 0 that the mode test hands over from the
  // lobby, so a value taken from the wrong source fails. The player's height of 2 shows whether
  // the pet copies it or goes to the ground.
  slot.totalCoin = 1234;
  slot.actorIndex = 3;
  slot.hatIndex = 24;
  slot.petIndex = 5;
  slot.revivalAmount = 2;
  slot.rubyRevivalCount = 3;
  slot.growBeard = true;
  slot.nextGrowBeardDay = 33;
  slot.playerPos = {5, 2, 7};
}

TEST_F(GameStart, EachModeTakesItsRecordAndSetsUpTheGameState) {
  struct Case {
    int loadLevel;
    int bgLevel;
    bool prepared;  // the slot holds a saved game
    bool defaultGame;
    bool continued;
    const char* label;
    const char* event;
  };
  // In normal games levels 0 and 4 show a label while 2 and 3 hide it; the custom games here show
  // theirs whatever the level. The event's prefix follows the kind of game and its number is the
  // level.
  const Case cases[] = {
      {0, 0, false, true, false, "Normal", "StartLevelIndex_0"},
      {0, 2, false, true, false, "(hidden)", "StartLevelIndex_2"},
      {1, 4, true, true, true, "Easy", "StartLevelIndex_4"},
      {1, 3, true, true, true, "(hidden)", "StartLevelIndex_3"},
      {2, 0, false, false, false, "Custom Game", "CustomGameIndex_0"},
      {3, 1, true, false, true, "Custom Game", "CustomGameIndex_1"},
      {-1, 3, false, false, false, "Custom Game", "CustomGameIndex_3"},  // any other value is a custom game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("LoadLevel " + std::to_string(c.loadLevel) + ", BGLevel " + std::to_string(c.bgLevel));
    FreshMachine();
    Handover(c.loadLevel, c.bgLevel, 1, 16, 0);
    // Normal games have one record per level, custom games a single one shared by the levels.
    dv::SaveData& record = c.defaultGame ? Slot(c.bgLevel) : CustomSlot();
    if (c.prepared) {
      SavedSlot(record, 30, 500.5f);
      FillContinued(record);
    }
    Play(c.bgLevel);

    dv::GameMngr& game = Game();
    EXPECT_EQ(game.defaultGame, c.defaultGame);
    EXPECT_EQ(game.loadLevel, c.continued);
    EXPECT_EQ(game.levelIndex, c.bgLevel);
    EXPECT_EQ(Label(), c.label);
    // Compared by address, because a copy with equal values would pass a comparison of contents
    // while later saves missed the store.
    EXPECT_EQ(game.REFSaveData, &record) << "the store's own record, not a copy";
    EXPECT_EQ(game.curZone, dv::GameMngr::Zone::Field);
    EXPECT_TRUE(game.isPlay);

    // The registry, with the player the game state made.
    dv::DVSystem& registry = DV();
    EXPECT_NE(registry.balanceMngr, nullptr);
    EXPECT_NE(registry.timeMngr, nullptr);
    EXPECT_NE(registry.homeSystem, nullptr);
    EXPECT_NE(registry.database, nullptr);
    ASSERT_NE(registry.player, nullptr);
    EXPECT_EQ(registry.player, engine::FindWithTag("Player"));
    EXPECT_EQ(registry.playerCtrl, registry.player->GetComponent<dv::PlayerCtrl>());
    EXPECT_EQ(registry.playerTr, &registry.player->transform());
    ASSERT_TRUE(registry.pet);
    ASSERT_TRUE(registry.homeSystem->homeFlag);
    EXPECT_FALSE(registry.homeSystem->homeFlag->activeSelf()) << "no home yet";

    const dv::BalanceMngr& level = *registry.balanceMngr;
    if (c.continued) {
      EXPECT_EQ(game.dayCount, 30);
      EXPECT_TRUE(game.fullMoon) << "day 30 is a full moon";
      EXPECT_EQ(Counter(game.scoreText).text, "1234") << "plain until the first coin change";
      EXPECT_EQ(game.actorIndex, 3);
      EXPECT_EQ(game.hatIndex, 24);
      EXPECT_EQ(game.petIndex, 5);
      EXPECT_EQ(game.revivalAmount, 2);
      EXPECT_EQ(game.rubyRevivalCount, 3);
      EXPECT_TRUE(game.growBeard);
      EXPECT_EQ(game.nextGrowBeardDay, 33);
      EXPECT_TRUE(Near(registry.playerTr->position(), {5, 2, 7}));
      EXPECT_TRUE(Near(registry.pet->transform().position(), {6, 0, 7})) << "on the ground, one unit east";
      EXPECT_TRUE(Player().beardObj->activeSelf());
      EXPECT_FLOAT_EQ(Player().hp, 100);
      EXPECT_FLOAT_EQ(Player().hunger, 120);
    } else {
      EXPECT_EQ(game.dayCount, 1);
      EXPECT_FALSE(game.isNight);
      EXPECT_FALSE(game.fullMoon);
      EXPECT_EQ(Counter(game.scoreText).text, "0");
      EXPECT_EQ(game.actorIndex, 1);
      EXPECT_EQ(game.hatIndex, 16);
      EXPECT_EQ(game.petIndex, 0);
      // A new game takes its free revivals and its first beard day from the level's balance, where
      // a continued one takes them from the record.
      EXPECT_EQ(game.revivalAmount, level.CFRevival);
      EXPECT_EQ(game.rubyRevivalCount, 1);
      EXPECT_FALSE(game.growBeard);
      EXPECT_EQ(game.nextGrowBeardDay, level.growBeardDay);
      EXPECT_TRUE(Near(registry.playerTr->position(), {0, 0, 0}));
      EXPECT_TRUE(Near(registry.pet->transform().position(), {1, 0, 0}));
      EXPECT_FALSE(Player().beardObj->activeSelf());
      if (c.defaultGame) {
        EXPECT_EQ(record.startVersion, 1) << "a new normal game marks its slot";
      }
    }
    const std::vector<std::string>& events = engine::LocalAnalytics::Get().events();
    // Comparing the whole list also rules out a second event from the same start.
    EXPECT_EQ(events, std::vector<std::string>{c.event});
  }
}

TEST_F(GameStart, ThePlayerTakesItsStatsFromTheCharacterAndTheHat) {
  struct Case {
    int actor;
    int hat;
    float hp;  // the character's maximum plus the hat's
    float attack;
    float hungerMax;
    // In the rows below hunger starts at its maximum, so its start value repeats hungerMax.
    float start[4];  // heat, hunger, water, poo
    float speed;
    float elecMax;  // the power budget's maximum
  };
  const Case cases[] = {
      {0, -1, 150, 20, 150, {150, 150, 150, 20}, 3, 20},
      {1, 16, 125, 15, 150, {150, 150, 150, 20}, 3.5f, 20},  // Hunger hat: hit points only
      {3, 40, 320, 40, 200, {150, 200, 200, 20}, 2.5f, 20},  // Power hat: hit points and attack
      {6, 20, 205, 25, 170, {150, 170, 170, 20}, 2.8f, 50},  // ElecPower hat: the power budget
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("actor " + std::to_string(c.actor) + ", hat " + std::to_string(c.hat));
    FreshMachine();
    Handover(0, 0, c.actor, c.hat);
    Play(0);

    const dv::PlayerCtrl& player = Player();
    EXPECT_EQ(player.actor.actorID, c.actor);
    EXPECT_FLOAT_EQ(player.hp_Innate, c.hp);
    // Innate, maximum and current hit points agree at the start, so the hat's share must be in
    // each of them exactly once.
    EXPECT_FLOAT_EQ(player.hp_Max, c.hp);
    EXPECT_FLOAT_EQ(player.hp, c.hp);
    EXPECT_FLOAT_EQ(player.attackP, c.attack);
    EXPECT_FLOAT_EQ(player.hunger_Max, c.hungerMax);
    EXPECT_FLOAT_EQ(player.heat, c.start[0]);
    EXPECT_FLOAT_EQ(player.hunger, c.start[1]);
    EXPECT_FLOAT_EQ(player.water, c.start[2]);
    EXPECT_FLOAT_EQ(player.poo, c.start[3]);
    EXPECT_FLOAT_EQ(player.speed, c.speed);
    EXPECT_TRUE(player.isLive);

    const engine::MeshFilter* holder = player.hatMesh.Get();
    ASSERT_NE(holder, nullptr);
    const auto* holderRenderer = holder->gameObject().GetComponent<engine::MeshRenderer>();
    if (c.hat < 0) {
      EXPECT_FALSE(DV().hat) << "no hat, no hat object";
      // The holder is there with or without a hat; switching its renderer off is what keeps it
      // from being drawn.
      EXPECT_FALSE(holderRenderer->enabled);
    } else {
      ASSERT_TRUE(DV().hat);
      EXPECT_FALSE(DV().hat->activeSelf()) << "the hat's model only lends its mesh";
      EXPECT_EQ(holder->mesh, dv::PetHatDatabase::instance->HatAt(c.hat)->hatModel->mesh);
      EXPECT_TRUE(holderRenderer->enabled);
    }
    EXPECT_FALSE(DV().pet) << "no pet chosen, no pet";

    // The power budget is read after this call. Hat 20 raises its maximum from 20 to 50, while
    // nothing is used yet.
    dv::BuildMngr::instance->FirstAllSetting();
    EXPECT_FLOAT_EQ(dv::BuildMngr::instance->maxElec, c.elecMax);
    EXPECT_FLOAT_EQ(dv::BuildMngr::instance->curElec, 0);
  }
}

TEST_F(GameStart, AGameStartedDirectlyHasItsHatAndPetNamesInTheStoredLanguage) {
  for (const int language : {0, 3}) {
    SCOPED_TRACE("language " + std::to_string(language));
    FreshMachine();
    // Language 3 is tested besides 0 to show that the stored choice counts and not just the
    // default. No lobby has run before, so the game scene itself has to fill in the names.
    engine::PlayerPrefs::SetInt(dv::GameMngr::kLanguageKey, language);
    Handover(0, 0, 0, 2, 1);
    Play(0);
    const dv::PetHatDatabase& table = *dv::PetHatDatabase::instance;
    for (const dv::Hat& hat : table.hats) {
      const std::string* name = dv::Language::Text(0, hat.nameIndex, language);
      ASSERT_NE(name, nullptr);
      // Without this check an empty name would pass if the language table held an empty text too.
      EXPECT_FALSE(hat.hatName.empty()) << "hat " << hat.hatID;
      EXPECT_EQ(hat.hatName, *name);
    }
    for (const dv::Pet& pet : table.pets) {
      EXPECT_FALSE(pet.petName.empty()) << "pet " << pet.petID;
      EXPECT_EQ(pet.petName, *dv::Language::Text(0, pet.nameIndex, language));
    }
  }
}

TEST_F(GameStart, ThePetFollowsOneUnitEastOfThePlayerOnTheGround) {
  Handover(1, 0);
  // The record may be filled after the hand-over, as long as both are done before Play.
  dv::SaveData& slot = SavedSlot(Slot(0), 3, 700);
  slot.petIndex = 12;
  slot.playerPos = {-4, 1.5f, 9};  // on higher ground
  Play(0);

  ASSERT_TRUE(DV().pet);
  // One unit east turns x from -4 into -3 and z stays 9, while the height drops from 1.5 to 0.
  EXPECT_TRUE(Near(DV().pet->transform().position(), {-3, 0, 9}));
  const auto* ai = DV().pet->GetComponent<dv::PetAIBase>();
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->enabled());
  EXPECT_EQ(ai->pet.petID, 12);
  EXPECT_TRUE(ai->playerPet);
  EXPECT_EQ(ai->playerTr.Get(), DV().player);
}

TEST_F(GameStart, AContinuedGameMayWearTheLobbysHatAndPetButKeepsItsCharacter) {
  struct Case {
    int useCurrent;
    int lobbyHat, lobbyPet;
    int hat, pet;
  };
  // The lobby's character is 4 and the record's is 2, and all rows expect 2. In the last row -1 is
  // a choice in its own right: the game starts without hat and pet although the record names 5 and
  // 3.
  const Case cases[] = {
      {0, 7, 9, 5, 3},    // the saved choice
      {1, 7, 9, 7, 9},    // the lobby's choice
      {1, -1, -1, -1, -1},  // the lobby's choice of none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("use current " + std::to_string(c.useCurrent) + ", lobby hat " + std::to_string(c.lobbyHat));
    FreshMachine();
    Handover(1, 2, 4, c.lobbyHat, c.lobbyPet);
    engine::PlayerPrefs::SetInt("UseCurHatPetInContinueGame", c.useCurrent);
    dv::SaveData& slot = SavedSlot(Slot(2), 4, 1400);
    slot.actorIndex = 2;
    slot.hatIndex = 5;
    slot.petIndex = 3;
    Play(2);
    EXPECT_EQ(Game().actorIndex, 2);
    EXPECT_EQ(Game().hatIndex, c.hat);
    EXPECT_EQ(Game().petIndex, c.pet);
    EXPECT_EQ(static_cast<bool>(DV().hat), c.hat >= 0);
    EXPECT_EQ(static_cast<bool>(DV().pet), c.pet >= 0);
  }
}

TEST_F(GameStart, TheCountersShowTheBalancesAndTheOwnedPetsAreRead) {
  struct Case {
    const char* storedRubies;  // nullptr: nothing stored
    const char* rubyText;
  };
  // The amounts cover none, one and two thousands separators. A stored text that is no number
  // counts as 0, just like a missing one.
  const Case cases[] = {{nullptr, "0"}, {"0", "0"}, {"1234", "1,234"}, {"1234567", "1,234,567"}, {"lots", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedRubies ? c.storedRubies : "(none)");
    FreshMachine();
    Handover(0, 1);
    if (c.storedRubies) dv::SecretPlayerPrefs::SetString("RubyAmount", c.storedRubies);
    Play(1);
    EXPECT_EQ(Counter(Game().rubyAmountText).text, c.rubyText);
    EXPECT_EQ(Counter(Game().scoreText).text, "0");
    EXPECT_EQ(Game().petIsOpen, std::vector<int>(dv::PetHatDatabase::kPetCount, 0)) << "nothing stored, nothing owned";
  }

  // A stored list shorter than the table owns its prefix; the eggs hatch the boss pets.
  FreshMachine();
  dv::SecretPlayerPrefs::SetString("PetIsOpenList", R"({"Items":[1,0,1]})");
  Handover(0, 0);
  Play(0);
  const std::vector<int>& owned = Game().petIsOpen;
  // The stored list has three entries, yet the game's list has the full length of the table; pets
  // beyond the stored part read as not owned.
  ASSERT_EQ(owned.size(), static_cast<size_t>(dv::PetHatDatabase::kPetCount));
  EXPECT_EQ(owned[0], 1);
  EXPECT_EQ(owned[1], 0);
  EXPECT_EQ(owned[2], 1);
  EXPECT_EQ(owned[3], 0);
  EXPECT_TRUE(Game().CheckUnlockPet(160));
  // CheckUnlockPet leaves the pet it found in finalOpenPetID, here pet 47 for item 160. An item
  // that hatches nothing must set it to -1, or an earlier result would linger.
  EXPECT_EQ(Game().finalOpenPetID, 47);
  Game().petIsOpen[47] = 1;
  EXPECT_FALSE(Game().CheckUnlockPet(160)) << "an owned pet is not unlocked again";
  EXPECT_FALSE(Game().CheckUnlockPet(100));
  EXPECT_EQ(Game().finalOpenPetID, -1);
}

TEST_F(GameStart, StoredIndicesOutsideTheirTablesFallBackToTheDefaults) {
  // From the hand-over preferences of a new game.
  Handover(0, 9, 99, 500, -7);
  // Level 9, character 99 and language 42 fall back to entry 0. Hat 500 and pet -7 become -1,
  // which means none.
  engine::PlayerPrefs::SetInt("Language", 42);
  Play(0);
  EXPECT_EQ(Game().levelIndex, 0);
  EXPECT_EQ(Label(), "Normal");
  EXPECT_EQ(Game().languageIndex, 0);
  EXPECT_EQ(Game().actorIndex, 0);
  EXPECT_EQ(Player().actor.actorID, 0);
  EXPECT_EQ(Game().hatIndex, -1);
  EXPECT_EQ(Game().petIndex, -1);
  EXPECT_FALSE(DV().hat);
  EXPECT_FALSE(DV().pet);
  EXPECT_EQ(Clock().dayTime, 220) << "the Forest's day";
  Frames(8, kFrame);
  // The clock counts the one frame of Play and the eight run here.
  EXPECT_FLOAT_EQ(Clock().curTime, 9 * kFrame);

  // From a saved record.
  FreshMachine();
  Handover(1, 1);
  // NaN fails every ordered comparison, so a test such as time < 0 would let it through. The start
  // has to catch it, or the clock would stay NaN whatever is added to it.
  dv::SaveData& slot = SavedSlot(Slot(1), 6, std::numeric_limits<float>::quiet_NaN());
  slot.actorIndex = -3;
  slot.hatIndex = 99;
  slot.petIndex = 1000;
  slot.playerPos = {250, 0, 10};  // a side zone is never saved
  slot.hp = std::numeric_limits<float>::infinity();
  slot.hunger = -40;
  // Only the first entry is valid as it stands. Item 999 is unknown and item 6 has an amount of 0,
  // so both slots come back empty, and 500 of item 7 are cut to 99. A rejected entry leaves its
  // slot empty, so item 7 stays in the fourth.
  slot.invenItems = {dv::ItemData(5, 7, 0, 0), dv::ItemData(999, 3, 0, 0), dv::ItemData(6, 0, 0, 0),
                     dv::ItemData(7, 500, 0, 0)};
  Play(1);
  EXPECT_TRUE(Game().loadLevel);
  EXPECT_EQ(Game().actorIndex, 0);
  EXPECT_EQ(Game().hatIndex, -1);
  EXPECT_EQ(Game().petIndex, -1);
  EXPECT_TRUE(Near(DV().playerTr->position(), {0, 0, 0}));
  EXPECT_FLOAT_EQ(Player().hunger, 0) << "kept within the gauge";
  // No number is the character's start; the empty hunger then wears it down at once.
  EXPECT_TRUE(Player().startDying);
  // The infinite value is replaced by the maximum and the first frame then takes 5 % of it.
  // Character 0 without a hat has 150 in the stats test, which would leave 142.5.
  EXPECT_FLOAT_EQ(Player().hp, Player().hp_Max * 0.95f);
  EXPECT_FLOAT_EQ(Clock().curTime, kFrame) << "no time: a game that has not begun";
  EXPECT_EQ(SlotIDs(4), (std::vector<int>{5, -1, -1, 7}));
  EXPECT_EQ(dv::Inventory::instance->SlotItem(0).itemValue, 7);
  EXPECT_EQ(dv::Inventory::instance->SlotItem(3).itemValue, 99);
}

TEST_F(GameStart, ContinuingASlotThatHoldsNoGameStartsANewGameInIt) {
  struct Case {
    int loadLevel;
    int level;
  };
  // 1 and 3 are the modes that ask for a continued game, one with a normal record and one with the
  // custom one.
  for (const Case c : {Case{1, 2}, Case{3, 0}}) {
    SCOPED_TRACE("LoadLevel " + std::to_string(c.loadLevel));
    FreshMachine();
    Handover(c.loadLevel, c.level, 1);
    dv::SaveData& record = c.loadLevel == 1 ? Slot(c.level) : CustomSlot();
    // What a game over leaves: an emptied record that is not marked saved.
    SavedSlot(record, 40, 9000);
    record.customSetting.dayTime = 4;
    // Remove takes away the saved mark but leaves the custom settings, so the 4 written just
    // before must still be there after the start.
    record.Remove();
    ASSERT_FALSE(record.saved);
    Play(c.level);

    EXPECT_EQ(Game().REFSaveData, &record);
    EXPECT_EQ(record.customSetting.dayTime, 4) << "taken as it is, not cleared";
    // The preferences ask to continue, but the record is not marked saved, and that decides.
    EXPECT_FALSE(Game().loadLevel) << "every manager sets itself up as in a new game";
    EXPECT_EQ(Game().defaultGame, c.loadLevel == 1);
    EXPECT_EQ(Game().dayCount, 1);
    EXPECT_EQ(Game().actorIndex, 1);
    // Day 40 and the 9,000 s of the old game must not leak into the new one: it has full gauges,
    // day 1 and a clock of one frame.
    EXPECT_FLOAT_EQ(Player().hp, Player().hp_Max);
    EXPECT_FLOAT_EQ(Player().hunger, Player().actor.hunger);
    EXPECT_FALSE(Player().startDying);
    EXPECT_FLOAT_EQ(Clock().curTime, kFrame);
    EXPECT_FALSE(Game().isNight);
    EXPECT_EQ(SlotIDs(1), std::vector<int>{93}) << "a new game's start item";
    if (c.loadLevel == 1) {
      EXPECT_EQ(record.startVersion, 1);
    }
  }
}

TEST_F(GameStart, TheInventoryGrantsTheStartItemsOfANewGameAndRestoresAContinuedOne) {
  Handover(0, 0, 1);
  // Flag 0 brings item 116 and flag 3 brings item 112, three of it, placed after the character's
  // own item 93.
  engine::PlayerPrefs::SetInt("AddItem0", 1);
  engine::PlayerPrefs::SetInt("AddItem3", 1);
  Play(0);
  EXPECT_EQ(SlotIDs(4), (std::vector<int>{93, 116, 112, -1})) << "the character's item, then the flags' items";
  EXPECT_EQ(dv::Inventory::instance->SlotItem(2).itemValue, 3);
  // The flags are cleared once used; left at 1 they would grant the items again in the next new
  // game.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AddItem0", -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AddItem3", -1), 0);

  FreshMachine();
  Handover(1, 0, 1);
  engine::PlayerPrefs::SetInt("AddItem1", 1);
  // The entry with id -1 is an empty slot and keeps its place, so item 30 returns to the third
  // slot. Its last value, 12, comes back as curDur.
  SavedSlot(Slot(0), 2, 400).invenItems = {dv::ItemData(5, 7, 0, 0), dv::ItemData(-1, 0, 0, 0),
                                           dv::ItemData(30, 1, 0, 12)};
  Play(0);
  EXPECT_EQ(SlotIDs(4), (std::vector<int>{5, -1, 30, -1})) << "nothing granted in a continued game";
  EXPECT_FLOAT_EQ(dv::Inventory::instance->SlotItem(2).curDur, 12);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AddItem1", -1), 0) << "the flags are spent all the same";
}

TEST_F(GameStart, WhatDoesNotFitIntoTheInventoryLandsOnTheGroundInFrontOfThePlayer) {
  Handover(0, 0);
  Play(0);
  dv::DropItemMngr* drops = dv::DropItemMngr::instance;
  ASSERT_NE(drops, nullptr) << "the game scene has its drop manager";
  dv::Inventory& inventory = *dv::Inventory::instance;
  // Iron chestplates do not stack, so each fills one slot for good.
  while (inventory.AddItem(16)) {
  }
  // The drops are expected at the pivot's x and z with a fixed height of 0.5, whatever the height
  // of the pivot itself.
  const engine::Vector3 pivot = engine::FindWithTag("BuildAreaPivot")->transform().position();
  engine::GameObject* box = engine::FindWithTag("ItemDatabase");
  // Opening the box goes through the same full inventory, so all 30 units take the way to the
  // ground and none disappears.
  box->GetComponent<dv::RandomBoxDatabase>()->RandomBoxItemChoice(116);
  ASSERT_EQ(drops->ShownItems().size(), 30u) << "the resource box gives 30 units, none of which fits";
  for (const dv::DroppedItem* d : drops->ShownItems())
    EXPECT_EQ(d->transform().position(), engine::Vector3(pivot.x, 0.5f, pivot.z));

  // Several ids at once, in their order, at a point of the caller's.
  drops->OffAllDropItem();
  const engine::Vector3 at{3, 1, -2};
  // The earlier 30 drops have been put away, so the count starts from none. The repeated id 5 must
  // give a drop of its own instead of merging with the first.
  drops->DropItem(std::vector<int>{5, 6, 5}, at);
  const auto shown = drops->ShownItems();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->item.itemID, 5);
  EXPECT_EQ(shown[1]->item.itemID, 6);
  EXPECT_EQ(shown[2]->item.itemID, 5);
  EXPECT_EQ(shown[2]->transform().position(), at);
}

TEST_F(GameStart, TheStartIsLoggedToTheLocalAnalytics) {
  Handover(0, 3);
  Play(3);
  Handover(2, 1);
  // The hand-over is written before NewRun and still steers the second start, so preferences
  // outlast a run. The log file does as well and gains a line, while events() starts empty and
  // holds only the second run's entry.
  NewRun();
  Play(1);
  std::ifstream log(dataDir() / engine::LocalAnalytics::kFileName);
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(text.str(), "StartLevelIndex_3\nCustomGameIndex_1\n") << "the file keeps the earlier run's line";
  EXPECT_EQ(engine::LocalAnalytics::Get().events(), std::vector<std::string>{"CustomGameIndex_1"});
}

}  // namespace
