/*
 * Checks what a new morning sets off, how coins and rubies are shown and stored, and how a pet is
 * won and changed. The tests start a scene, write the managers' state directly (day, clock,
 * balances, zone) and call the method in question, so no days have to be played through. Results
 * are read from the live managers, the save record in memory and the stored preferences. Loops
 * that must not see what an earlier row stored begin each row with FreshMachine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/creatures/NPCMngr.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/JsonHelper.h"
#include "game/interface/UIMngr.h"
#include "game/player/PetAIBase.h"
#include "game/world/PopupEventMngr.h"
#include "support/GameFixture.h"

namespace {

using dv::SecretPlayerPrefs;

class Morning : public dvtest::GameFixture {
 protected:
  static dv::PopupEventMngr& Popups() { return *DV().PopupMngr; }
  static std::string Counter(const engine::Ref<engine::Text>& text) { return text->text; }
  static const dv::PetAIBase* PetAI() {
    // Answers null both when there is no pet and when the pet has no such component, so a test
    // must check it before use.
    engine::GameObject* pet = DV().pet.Get();
    return pet ? pet->GetComponent<dv::PetAIBase>() : nullptr;
  }
};

TEST_F(Morning, EachMorningBringsItsEventsInOrderAndSavesTheGame) {
  struct Case {
    int day;
    bool unicorn;
    bool fullMoon;
    bool popup;
  };
  const Case cases[] = {
      {4, false, false, true},  {5, false, false, false}, {10, true, false, true},
      {15, false, true, false}, {16, false, false, true}, {20, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    FreshMachine();
    Handover(0, 0);
    Play(0);
    // Every draw wins, so what is asked for shows.
    dv::NPCMngr::instance->unicornSpawnPer = 101;
    Popups().eventPer = 101;
    // Day 16 starts with the full moon still set, so the false expected below shows that this
    // morning ended it. Day 15 starts without one and must gain it.
    Game().fullMoon = c.day == 16;
    // A used-up amount, so that the zero expected afterwards can only come from the morning's
    // reset.
    dv::UIMngr::instance->bankCurAmount = 2;
    // The first second of the day in cycles of 340 s: day 10 begins at 340 x 9 + 1 = 3,061. Clock
    // and day count are set together so that the save made by the morning holds a matching pair.
    Clock().curTime = 340.0 * (c.day - 1) + 1;
    Game().dayCount = c.day;
    Game().Morning();

    EXPECT_EQ(dv::NPCMngr::instance->IsUnicornOut(), c.unicorn);
    EXPECT_EQ(Game().fullMoon, c.fullMoon);
    EXPECT_EQ(Popups().IsRoutineRunning("CountingEvent"), c.popup);
    EXPECT_EQ(dv::UIMngr::instance->bankCurAmount, 0) << "the bank's day starts anew";
    EXPECT_TRUE(Game().REFSaveData->saved);
    EXPECT_EQ(Game().REFSaveData->dayCount, c.day);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoadLevel", -1), 1);
  }
}

TEST_F(Morning, TheUnicornKeepsItsOwnChanceByTheLengthOfACustomDay) {
  struct Case {
    int seconds;
    int per;
  };
  // The pairs sit on both sides of each step: the chance is 25 below 200 s, 27 up to 279, 30 up to
  // 449 and 35 from 450 on.
  for (const Case c : {Case{199, 25}, Case{200, 27}, Case{279, 27}, Case{280, 30}, Case{449, 30}, Case{450, 35}})
    EXPECT_EQ(dv::NPCMngr::CustomUnicornPer(c.seconds), c.per) << c.seconds << " s";
  Handover(2, 0);
  Play(0);
  // The length that counts is day and night together, not the daylight alone.
  EXPECT_EQ(dv::NPCMngr::instance->unicornSpawnPer, dv::NPCMngr::CustomUnicornPer(Clock().dayTime + Clock().night));
}

TEST_F(Morning, TheWalletShowsGroupedThousandsAndCountsOnlyTheCoinsGained) {
  Handover(0, 0);
  Play(0);
  struct Case {
    int start;
    int amount;
    const char* shown;
    int gained;
  };
  const Case cases[] = {{1000, -250, "750", 0}, {0, 1000, "1,000", 1000}, {250, -250, "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
    Game().secretCoin.Set(c.start);
    // Cleared for each row because it adds up gains over a game; spending 250 must leave it at 0
    // and not bring it below.
    Game().addCoin = 0;
    Game().UpdateCoinAmount(c.amount);
    EXPECT_EQ(Game().secretCoin.GetInt(), c.start + c.amount);
    EXPECT_EQ(Counter(Game().scoreText), c.shown);
    EXPECT_EQ(Game().addCoin, c.gained);
  }

  // Rubies are stored at once only when asked; every save stores them.
  Game().secretRuby.Set(0);
  Game().UpdateRubyAmount(1234, true);
  EXPECT_EQ(Counter(Game().rubyAmountText), "1,234");
  EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", ""), "1234");
  // 1,234 - 34 shows 1,200 at once, but with false the stored balance stays at 1234 until the next
  // save writes it.
  Game().UpdateRubyAmount(-34, false);
  EXPECT_EQ(Counter(Game().rubyAmountText), "1,200");
  EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", ""), "1234");
  Game().CallSaveGame([] {});
  EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", ""), "1200");
}

TEST_F(Morning, AMonsterEggWinsItsBossPetInANormalGameOnly) {
  for (const bool normal : {true, false}) {
    SCOPED_TRACE(normal ? "normal" : "custom");
    FreshMachine();
    Handover(normal ? 0 : 2, 0);
    Play(0);
    ASSERT_EQ(Game().petIsOpen[47], 0);
    // Egg 160 stands for pet 47. In a custom game the call answers false and leaves the list, the
    // stored copy and the window as they were.
    EXPECT_EQ(Game().CallOpenPet(160), normal);
    EXPECT_EQ(Game().petIsOpen[47], normal ? 1 : 0);
    const auto stored = dv::JsonHelper::FromJson(SecretPlayerPrefs::GetString("PetIsOpenList", "null"));
    // A custom game may have stored no list at all, so presence and length are tested before the
    // entry is read; a missing list then counts as not won.
    EXPECT_EQ(stored.has_value() && stored->size() > 47 && (*stored)[47] == 1, normal);
    EXPECT_EQ(dv::UIMngr::instance->getBossPetWindow->activeSelf(), normal);
    if (!normal) continue;

    // Taking it makes it the pet, closes the window and saves.
    Game().ChangePet();
    // Called without an id, ChangePet takes the pet that was just won.
    EXPECT_EQ(Game().petIndex, 47);
    EXPECT_FALSE(dv::UIMngr::instance->getBossPetWindow->activeSelf());
    ASSERT_NE(PetAI(), nullptr);
    EXPECT_EQ(Game().REFSaveData->petIndex, 47);
    EXPECT_FALSE(Game().CallOpenPet(160)) << "an owned pet unlocks nothing";
  }
}

TEST_F(Morning, AChangedPetComesBesideThePlayerInASideZoneAndOutOfViewOnTheField) {
  Handover(0, 0);
  Play(0);
  Game().petIsOpen[3] = 1;
  Game().petIsOpen[5] = 1;

  Game().curZone = dv::GameMngr::Zone::Cave;
  DV().playerTr->SetPosition({500, 0, 4});
  Game().ChangePet(3);
  ASSERT_NE(DV().pet.Get(), nullptr);
  const engine::GameObject* first = DV().pet.Get();
  // In a side zone the pet stands one unit along x from the player: 500 + 1 = 501, with y and z
  // unchanged.
  EXPECT_EQ(first->transform().position(), engine::Vector3(501, 0, 4));
  EXPECT_EQ(Game().petIndex, 3);

  Game().curZone = dv::GameMngr::Zone::Field;
  DV().playerTr->SetPosition({2, 0, -3});
  Game().ChangePet(5);
  ASSERT_NE(DV().pet.Get(), first);
  // The old object is only switched off and not destroyed, which is why the pointer taken before
  // the change can still be read here.
  EXPECT_FALSE(first->activeSelf()) << "the old pet is hidden";
  const engine::Vector3 at = DV().pet->transform().position();
  const float dx = std::abs(at.x - 2), dz = std::abs(at.z + 3);
  // The pet lands in a square ring around the player: at least 11 and under 20 away on one axis,
  // and no more than 20 on the other. The player stands at (2, -3), hence the - 2 and + 3 in the
  // distances.
  EXPECT_TRUE((dx >= 11 && dx < 20 && dz <= 20) || (dz >= 11 && dz < 20 && dx <= 20)) << at.x << ", " << at.z;
  EXPECT_EQ(at.y, 0);

  // Ids that are no owned pet of the table change nothing.
  for (const int id : {-1, 4, 49, 1000}) {
    Game().ChangePet(id);
    EXPECT_EQ(Game().petIndex, 5) << "pet " << id;
  }
}

}  // namespace
