/*
 * Checks what a save keeps of the unicorn and the called boss, and how a later run takes it up. A
 * test sets the creatures out, saves, begins a new run and loads, or else fills a slot by hand to
 * feed in places that may be unusable. The order is fixed: the slot must be complete before
 * Handover() and Play(), since the loaded game is built from it.
 */
#include <gtest/gtest.h>

#include "game/building/Altar.h"

#include "game/world/BossSystem.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class CreatureSave : public CreatureFixture {
 protected:
  // The defaulted comparison is exact for each coordinate, so a place that shifted slightly
  // between saving and loading makes two shares differ.
  struct Share {
    bool calledBoss;
    Vector3 bossPos;
    Vector3 unicornPos;
    bool operator==(const Share&) const = default;
  };
  // Makes the creatures write their part into the save data and returns a copy, so a later save
  // does not alter a share taken earlier.
  static Share Saved() {
    NPC().SaveAll();
    const dv::SaveData& r = *Game().REFSaveData;
    return {r.calledBoss, r.bossPos, r.unicornPos};
  }
  // Looked up anew at each call, which lets the tests use it on both sides of NewRun() without
  // holding on to a creature of the earlier run.
  static dv::CreatureBase& Unicorn() { return *NPC().animalObjPool[static_cast<size_t>(NPC().unicornIndex)]; }
  static dv::CreatureBase& Boss() { return *NPC().animalObjPool[static_cast<size_t>(NPC().fieldBossIndex)]; }
};

TEST_F(CreatureSave, ASaveMadeAtNightComesBackAndSavesTheSame) {
  NewGame(0);
  Player().noDamage = true;
  Game().dayCount = 12;
  Game().isNight = true;
  NPC().SpawnUnicorn();  // the chance may say no: the unicorn is shown by hand then
  if (!Shown(&Unicorn())) {
    Unicorn().transform().SetPosition({20, 0, -30});
    Unicorn().gameObject().SetActive(true);
  }
  dv::BossSystem::instance->calledBoss = true;
  Boss().transform().SetPosition({-25, 0, 40});
  Boss().gameObject().SetActive(true);
  PlaySeconds(0.5f);
  const Share first = Saved();
  ASSERT_TRUE(first.calledBoss);
  // (1, 1, 1) is the saved mark for no unicorn out, so a real place has to differ from it.
  ASSERT_NE(first.unicornPos, Vector3(1, 1, 1));

  NewRun();
  // The time comes to 12 * 340 - 30 = 4050, and with it the loaded game has to come up at night,
  // as the check on isNight confirms.
  dv::SaveData& slot = SavedSlot(Slot(0), 12, 12 * 340.0f - 30);
  slot.calledBoss = first.calledBoss;
  slot.bossPos = first.bossPos;
  slot.unicornPos = first.unicornPos;
  Handover(1, 0);
  Play(0);
  Player().noDamage = true;
  ASSERT_TRUE(Game().isNight);
  EXPECT_TRUE(Shown(&Unicorn()));
  EXPECT_TRUE(Shown(&Boss()));
  EXPECT_TRUE(dv::BossSystem::instance->calledBoss);
  EXPECT_NEAR(NPC().zombiePowerPer, 1.3f, 1e-5f);
  // Saved again before they walk on: the same share.
  EXPECT_EQ(Saved(), first);
  // Continued at night, the wave runs again.
  PlaySeconds(3);
  EXPECT_FALSE(ZombiesOut().empty());
}

TEST_F(CreatureSave, TheGamesOwnSaveKeepsTheUnicornAndTheCalledBossForTheNextRun) {
  NewGame(0);
  Player().noDamage = true;
  Unicorn().transform().SetPosition({20, 0, -30});
  Unicorn().gameObject().SetActive(true);
  dv::BossSystem::instance->calledBoss = true;
  Boss().transform().SetPosition({-25, 0, 40});
  Boss().gameObject().SetActive(true);
  PlaySeconds(0.5f);
  // Read after the half second of play, because the creatures may have moved from where they were
  // put. No slot is filled by hand here: the next run has only what the game itself wrote.
  const Vector3 unicornAt = Unicorn().transform().position(), bossAt = Boss().transform().position();
  Game().CallSaveGame([] {});

  NewRun();
  Handover(1, 0);
  Play(0);
  EXPECT_TRUE(Shown(&Unicorn()));
  EXPECT_EQ(Unicorn().transform().position(), unicornAt);
  EXPECT_TRUE(Shown(&Boss()));
  EXPECT_TRUE(dv::BossSystem::instance->calledBoss);
  EXPECT_EQ(Boss().transform().position(), bossAt);
}

TEST_F(CreatureSave, SavedPlacesAndTheAltarAreCheckedBeforeUse) {
  struct Case {
    const char* what;
    Vector3 unicorn;
    int altar;
    bool unicornShown;
    bool altarKept = false;
  };
  // The altar number is an index into the two saved structures: 0 is the wall, 1 the altar, 7 is
  // past the end and -1 stands for none. NaN needs its own case because every ordering comparison
  // with it is false, so a test for "too far" alone would let it through.
  const Case cases[] = {
      {"no unicorn out", {1, 1, 1}, -1, false},
      {"a unicorn on the field", {10, 0, 12}, -1, true},
      {"a unicorn far off the field", {5000, 0, 0}, -1, false},
      {"a unicorn at no number", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, -1, false},
      {"an altar that is no structure", {1, 1, 1}, 7, false},
      {"an altar that names a wall", {1, 1, 1}, 0, false},
      {"the altar itself", {1, 1, 1}, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine();
    dv::SaveData& slot = SavedSlot(Slot(0), 3, 100);
    slot.buildObjs = {dv::BuildData(60, {10, 0, 10}, 100), dv::BuildData(82, {12, 0, 10}, 1000)};
    slot.unicornPos = c.unicorn;
    // The boss counts as called in each case that names an altar, good or bad.
    slot.calledBoss = c.altar != -1;
    slot.bossPos = {3000, 0, 0};  // off the field: placed anew
    slot.altarIndex = c.altar;
    Handover(1, 0);
    Play(0);
    EXPECT_EQ(Shown(&Unicorn()), c.unicornShown);
    if (c.unicornShown) { EXPECT_EQ(Unicorn().transform().position(), c.unicorn); }
    if (slot.calledBoss) {
      EXPECT_TRUE(Shown(&Boss()));
      // The saved x of 3000 must not survive; the boss has to stand within the map, give or take
      // one unit.
      EXPECT_LT(std::abs(Boss().transform().position().x), static_cast<float>(NPC().mapSize) + 1);
      const engine::GameObject* altar = dv::BossSystem::instance->curAltarObj.Get();
      // A bad index costs only the altar: the boss is still out, with no altar attached.
      EXPECT_EQ(altar != nullptr, c.altarKept);
      if (altar) { EXPECT_NE(altar->GetComponent<dv::Altar>(), nullptr); }
    }
  }
}

}  // namespace
}  // namespace dvtest
