/*
 * Runs a real game level and steps its time to check two kinds of creature: the warriors posted
 * around a flag and the ghosts raised beside the player. A typical test starts a game, makes the
 * player unharmable, and then stages a situation by moving the player, a creature's waypoint
 * marker or a target directly. A hit or a spawn sets flags such as beginTracing and goBack, and
 * the creature's routines act on them only while PlaySeconds runs. The order of staging, trigger,
 * time and check therefore matters. The save test also carries a finished game over into a second
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/save/SaveData.h"
#include "game/creatures/AnimalCtrl_Bushman.h"
#include "game/creatures/GhostCtrl.h"
#include "game/inventory/Inventory.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class Guardians : public CreatureFixture {
 protected:
  static Vector3 PlayerAt() { return DV().playerTr->position(); }
  // Nothing on the ground: every shown item and coin pile put away.
  static void ClearDrops() {
    // ShownItems hands out pointers to const, while hiding an item needs a mutable one.
    for (const dv::DroppedItem* drop : Drops().ShownItems()) const_cast<dv::DroppedItem*>(drop)->gameObject().SetActive(false);
    ClearCoins();
  }
  // Distance in the ground plane. Height is dropped, because waypoint markers lie at y 0 while
  // creatures stand on the terrain. Offsets of 3 in x and 4 in z give 5, whatever the y values
  // are.
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
  // Dereferences the handle without a check, so a level with a flag must be running. The object
  // stays reachable after the flag has been switched off, which the broken-flag test uses.
  static engine::GameObject& Flag() { return *Field().factionFlagObj.Get(); }
  static std::vector<dv::AnimalCtrl_Bushman*> Warriors() {
    std::vector<dv::AnimalCtrl_Bushman*> out;
    // The cast is unchecked and holds only while this pool contains nothing but warriors.
    for (dv::CreatureBase* c : NPC().factionScripPool) out.push_back(static_cast<dv::AnimalCtrl_Bushman*>(c));
    return out;
  }
  // A new game whose warriors cannot see the player (and leave it unharmed).
  static void NewGameAwayFromTheFlag(int level) {
    NewGame(level);
    KeepPlayerUnharmed();
    // On failure ASSERT returns from this helper, before the next line would dereference a missing
    // flag.
    ASSERT_TRUE(Field().factionFlagObj) << "the level has a flag";
    MovePlayer(Flag().transform().position() + Vector3(40, 0, 0));
  }
  static std::vector<dv::GhostCtrl*> Ghosts() {
    std::vector<dv::GhostCtrl*> out;
    // This pool mixes kinds of creature, so the ID has to be compared before the unchecked cast to
    // GhostCtrl.
    for (dv::CreatureBase* c : NPC().mobScriptPool)
      if (c->creature.creatureID == dv::NPCMngr::kGraveGhostID) out.push_back(static_cast<dv::GhostCtrl*>(c));
    return out;
  }
  // A ghost risen at night beside the player.
  static dv::GhostCtrl& RaiseGhost(const Vector3& at) {
    Game().isNight = true;
    const size_t before = Ghosts().size();
    NPC().SpawnGraveGhost(at);
    std::vector<dv::GhostCtrl*> ghosts = Ghosts();
    // The pool may put a faded ghost back to use, so its size need not grow; it must not shrink.
    EXPECT_GE(ghosts.size(), before);
    // Tells the new ghost from older ones by its condition: a fading ghost is in Death, and one
    // already on its way runs Moving. Only a freshly risen ghost is shown, idle and not yet
    // moving.
    for (dv::GhostCtrl* g : ghosts)
      if (Shown(g) && g->creatureState == State::Idle && !g->IsRoutineRunning("Moving")) return *g;
    // ADD_FAILURE records the failure without leaving the function, so a reference still has to be
    // returned.
    ADD_FAILURE() << "no ghost rose";
    return *ghosts.front();
  }
  static void Hold(int itemID) {
    // Only the ID of the held slot changes and no equip step runs. That is enough for a ghost to
    // tell one weapon from another.
    dv::Inventory::instance->HeldItem().itemID = itemID;
  }
};

// ---- the faction warriors ----

TEST_F(Guardians, WarriorsGuardTheirFlagFromTheStart) {
  NewGameAwayFromTheFlag(0);
  const std::vector<dv::AnimalCtrl_Bushman*> warriors = Warriors();
  ASSERT_EQ(warriors.size(), DV().balanceMngr->factionIDs.size());
  const Vector3 flag = Flag().transform().position();
  PlaySeconds(45);
  for (const dv::AnimalCtrl_Bushman* w : warriors) {
    EXPECT_TRUE(Shown(w));
    // The limit counts separately on x and z. The farthest corner of the square lies about 5 *
    // 1.42 = 7.1 from the flag, and with 1 of slack the bound below is 8.1.
    EXPECT_FLOAT_EQ(w->limitDis, 5);
    // Its waypoint is always within 5 of the flag (or where it first stood).
    EXPECT_LE(Flat(w->curWaypointTr->position(), flag), 5 * 1.42f + 1);
    EXPECT_FALSE(w->beginTracing);
  }
}

TEST_F(Guardians, OneHitSendsEveryWarriorWithinItsTetherAfterThePlayer) {
  NewGameAwayFromTheFlag(0);
  PlaySeconds(1);
  const Vector3 flag = Flag().transform().position();
  MovePlayer(flag + Vector3(0, 0, 18));
  const std::vector<dv::AnimalCtrl_Bushman*> warriors = Warriors();
  // The answer to a hit depends on distance. Proving first that the whole group stands within 25
  // of the player keeps a staging error from looking like a failure of the call to arms.
  for (const dv::AnimalCtrl_Bushman* w : warriors) ASSERT_LT(Flat(w->transform().position(), PlayerAt()), 25);
  // Only the first warrior is struck; the loop then expects the flag and the marker to have
  // changed on the whole group before time has run.
  EXPECT_TRUE(warriors.front()->HurtFromPlayer(1));
  for (const dv::AnimalCtrl_Bushman* w : warriors) {
    EXPECT_TRUE(w->beginTracing);
    // Each is tethered where it stood.
    const Vector3 at = w->transform().position();
    EXPECT_EQ(w->curWaypointTr->position(), Vector3(at.x, 0, at.z));
  }
  PlaySeconds(1.5f);
  // Those already within reach may have gone on from Trace to Attack, so both states count as an
  // answer.
  for (const dv::AnimalCtrl_Bushman* w : warriors) EXPECT_TRUE(w->creatureState == State::Trace || w->creatureState == State::Attack);
}

TEST_F(Guardians, AWarriorHitWhileThePlayerIsBeyondItsTetherOnlyFlinches) {
  NewGameAwayFromTheFlag(0);
  PlaySeconds(1);
  dv::AnimalCtrl_Bushman& warrior = *Warriors().front();
  const float hp = warrior.hp;
  // Hurt answers true while the target survives and false when it dies or is already dead.
  EXPECT_TRUE(warrior.Hurt(10));  // a tower's hit
  EXPECT_EQ(warrior.creatureState, State::Hurt);
  EXPECT_FLOAT_EQ(warrior.hp, hp - 10);
  for (const dv::AnimalCtrl_Bushman* w : Warriors()) EXPECT_FALSE(w->beginTracing);
  // The flag hit is the same call to arms.
  dv::NaturalObject* flag = Flag().GetComponent<dv::NaturalObject>();
  flag->Hurt(1);
  for (const dv::AnimalCtrl_Bushman* w : Warriors()) EXPECT_FALSE(w->beginTracing);
  // Only the player's place changes between the two flag hits, from 40 away to 12, so distance
  // alone decides whether the warriors set out.
  MovePlayer(Flag().transform().position() + Vector3(0, 0, 12));
  flag->Hurt(1);
  for (const dv::AnimalCtrl_Bushman* w : Warriors()) EXPECT_TRUE(w->beginTracing);
}

TEST_F(Guardians, AChasingWarriorRunsBackPastItsTetherAndCannotBeProvokedOnTheWay) {
  NewGameAwayFromTheFlag(0);
  PlaySeconds(1);
  dv::AnimalCtrl_Bushman& warrior = *Warriors().front();
  MovePlayer(warrior.transform().position() + Vector3(0, 0, 10));
  warrior.StartTracing();
  ASSERT_TRUE(warrior.beginTracing);
  // Moves the marker instead of walking the warrior out: limitWaypointDist + 1 is just past the
  // limit. This must follow StartTracing, because the start of a chase puts the marker under the
  // warrior and would undo it.
  warrior.curWaypointTr->SetPosition(warrior.transform().position() + Vector3(warrior.creature.limitWaypointDist + 1, 0, 0));
  PlaySeconds(1);
  ASSERT_TRUE(warrior.goBack);
  // Normally a hit like this starts a chase. While goBack is set it must not, or the warrior could
  // be drawn away from its post for good.
  warrior.HurtFromPlayer(1);
  EXPECT_FALSE(warrior.beginTracing);
  PlaySeconds(1.25f);
  EXPECT_EQ(warrior.creatureState, State::Patrol);
  EXPECT_FLOAT_EQ(warrior.agent->speed(), warrior.runSpeed * 2.5f);
  ASSERT_NE(warrior.walkAni, nullptr);
  // Movement and clip are scaled apart: the agent runs at 2.5 times runSpeed, while the clip takes
  // runSpeed times walkAniSpeed times 2.
  EXPECT_FLOAT_EQ(warrior.walkAni->speed, warrior.runSpeed * warrior.walkAniSpeed * 2);
}

TEST_F(Guardians, AWarriorStrikesAStructureTwofold) {
  NewGameAwayFromTheFlag(0);
  dv::AnimalCtrl_Bushman& warrior = *Warriors().front();
  // So much health that the wall survives, which lets the damage be read as a plain difference.
  dv::BuildItem& wall = Wall(PlayerAt() + Vector3(0, 0, 30), 100000);
  // The target is set by hand and Attack called directly, so exactly one blow falls and no search
  // has to find the wall. With an attack power of 20 the wall would lose 40.
  warrior.nearBuildTr = &wall.transform();
  warrior.nearBuildScript = &wall;
  warrior.Attack();
  EXPECT_FLOAT_EQ(100000 - wall.hp, warrior.atkPower * 2);
}

// The dead never return: only the living are saved, and a continued game brings
// back just those, around the flag.
TEST_F(Guardians, OnlyTheLivingWarriorsAreSavedAndComeBack) {
  NewGameAwayFromTheFlag(0);
  PlaySeconds(1);
  const std::vector<dv::AnimalCtrl_Bushman*> warriors = Warriors();
  // Clears the ground just before the kill, so whatever lies there afterwards came from this
  // warrior.
  ClearDrops();
  EXPECT_FALSE(warriors.front()->Hurt(1e9f));
  EXPECT_FALSE(warriors.front()->Hurt(1)) << "no second death";
  EXPECT_FALSE(DroppedIds().empty()) << "its items and coins";
  PlaySeconds(4.25f);
  EXPECT_FALSE(Shown(warriors.front()));
  PlaySeconds(30);
  EXPECT_FALSE(Shown(warriors.front())) << "nothing respawns a warrior";
  Game().CallSaveGame([] {});
  // Read without running any time, so the data must be filled in before CallSaveGame returns. The
  // copy by value keeps it apart from the run that NewRun starts.
  const dv::SaveData saved = *Game().REFSaveData;
  ASSERT_TRUE(saved.isFactionFlag);
  ASSERT_EQ(saved.factionIDs.size(), warriors.size() - 1);

  NewRun();
  // The slot must hold the save before Handover names it and Play loads from it.
  Slot(0) = saved;
  Handover(1, 0);
  Play(0);
  KeepPlayerUnharmed();
  const std::vector<dv::AnimalCtrl_Bushman*> back = Warriors();
  ASSERT_EQ(back.size(), warriors.size() - 1);
  std::vector<int> ids, expected;
  for (const dv::AnimalCtrl_Bushman* w : back) {
    EXPECT_TRUE(Shown(w));
    EXPECT_LE(Flat(w->transform().position(), saved.factionFlagPos), 5 * 1.42f + 0.5f);
    ids.push_back(w->creature.creatureID);
  }
  for (const dv::NaturalData& d : saved.factionIDs) expected.push_back(d.itemID);
  // Compared as lists, so the order of the saved entries has to survive as well as the IDs.
  EXPECT_EQ(ids, expected);
}

TEST_F(Guardians, WarriorsOfABrokenFlagKeepToWhereItStood) {
  NewGameAwayFromTheFlag(0);
  // Taken while the flag still stands, as the reference for the points searched later.
  const Vector3 flag = Flag().transform().position();
  Field().OffFactionFlagObject();
  ASSERT_FALSE(Flag().activeSelf());
  // One point inside the square could be luck, so the search is asked twenty times.
  for (int i = 0; i < 20; ++i) {
    const auto at = Warriors().front()->SearchEmptyPos();
    // The search may come back empty; ASSERT ends the test before an empty result is dereferenced.
    ASSERT_TRUE(at.has_value());
    // Checked on each axis alone, with 0.5 of slack. A point at (5, 5) from the flag passes
    // although it is 7.1 away.
    EXPECT_LE(std::abs(at->x - flag.x), 5.5f);
    EXPECT_LE(std::abs(at->z - flag.z), 5.5f);
  }
}

// ---- the grave ghosts ----

TEST_F(Guardians, AGhostBoundForTheCaveRockGlidesThereAndFades) {
  NewGame(0);
  KeepPlayerUnharmed();
  const Vector3 p = PlayerAt();
  // Gives the ghost a destination. Without a rock it would fade as it rises whenever the player is
  // far off.
  Field().ForceSpawnCaveEntryRock(p + Vector3(12, 0, 0));
  ASSERT_NE(Field().caveEntryRock, nullptr);
  engine::GameObject* rock = &Field().caveEntryRock->gameObject();
  dv::GhostCtrl& ghost = RaiseGhost(p + Vector3(0, 0, 3));
  EXPECT_TRUE(ghost.isLive);
  PlaySeconds(0.5f);
  EXPECT_FALSE(ghost.IsRoutineRunning("FindBuildTarget")) << "a ghost never searches";
  EXPECT_FALSE(ghost.IsRoutineRunning("Moving")) << "nothing before the rising clip's event";
  PlaySeconds(1);
  ASSERT_TRUE(ghost.IsRoutineRunning("Moving"));
  EXPECT_EQ(ghost.creatureState, State::Patrol);
  EXPECT_FALSE(ghost.beginTracing);
  MovePlayer(rock->transform().position() + Vector3(1, 0, 1));  // beside the rock: it still goes in
  bool faded = false;
  float nearest = 1e9f;
  // The cap of 120 frames ends the loop when the ghost never arrives, and the ASSERT after it then
  // reports that.
  for (int i = 0; i < 120 && !faded; ++i) {
    PlaySeconds(kFrame);
    // Measured before isLive is read, so the position in the very frame of the fading still
    // counts.
    nearest = std::min(nearest, Flat(ghost.transform().position(), rock->transform().position()));
    faded = !ghost.isLive;
  }
  ASSERT_TRUE(faded);
  EXPECT_LE(nearest, 2.5f) << "it glided there itself; the agent did not hold it back";
  EXPECT_FALSE(ghost.beginTracing);
  PlaySeconds(1.25f);
  EXPECT_FALSE(Shown(&ghost));
}

TEST_F(Guardians, AGhostHitOnTheWayHauntsUntilItStraysOrLosesThePlayer) {
  struct Case {
    const char* name;
    Vector3 player;    // from the ghost, after the hit
    float markerAway;  // how far its tether point is put from it
    bool fades;
  };
  // Two separate limits apply to a haunting ghost: the player within 10 of it and the tether point
  // within 30. The values 11 and 31 each pass one limit while the other is kept.
  const Case cases[] = {
      {"near both", {2.5f, 0, 0}, 0, false},
      {"player beyond 10", {11, 0, 0}, 0, true},
      {"tether beyond 30", {2.5f, 0, 0}, 31, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    NewGame(0);
    KeepPlayerUnharmed();
    const Vector3 p = PlayerAt();
    // At 25 the rock is about twice as far as in the glide test, so after 2 s the ghost is still
    // under way and can be hit.
    Field().ForceSpawnCaveEntryRock(p + Vector3(25, 0, 0));
    ASSERT_NE(Field().caveEntryRock, nullptr);
    dv::GhostCtrl& ghost = RaiseGhost(p + Vector3(0, 0, 3));
    PlaySeconds(2);
    ASSERT_EQ(ghost.creatureState, State::Patrol);
    EXPECT_TRUE(ghost.HurtFromPlayer(1));
    EXPECT_TRUE(ghost.beginTracing);
    const Vector3 at = ghost.transform().position();
    EXPECT_EQ(ghost.curWaypointTr->position(), Vector3(at.x, 0, at.z)) << "tethered where it was hit";
    MovePlayer(at + c.player);
    // For 0 nothing is moved, because the hit has already put the marker under the ghost.
    if (c.markerAway > 0) ghost.curWaypointTr->SetPosition(at + Vector3(0, 0, c.markerAway));
    PlaySeconds(1);
    EXPECT_EQ(!ghost.isLive, c.fades);
    if (!c.fades) { EXPECT_TRUE(ghost.creatureState == State::Trace || ghost.creatureState == State::Attack); }
  }
}

TEST_F(Guardians, AGhostWithNoRockAndThePlayerFarFadesAsItRises) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::GhostCtrl& ghost = RaiseGhost(PlayerAt() + Vector3(0, 0, 3));
  // With no rock to go to and the player 20 away, the ghost has no goal left by the time its
  // rising ends.
  MovePlayer(PlayerAt() + Vector3(0, 0, 20));
  PlaySeconds(1.25f);
  EXPECT_FALSE(ghost.isLive);
  EXPECT_EQ(ghost.creatureState, State::Death);
  // Fading, it takes no more hits: it cannot fade twice.
  const float hp = ghost.hp;
  // The return value does not show whether damage landed; the unchanged hp below does.
  EXPECT_TRUE(ghost.HurtFromPlayer(1000)) << "the player's hit always answers true";
  EXPECT_FALSE(ghost.Hurt(1000));
  EXPECT_FLOAT_EQ(ghost.hp, hp);
  PlaySeconds(1.25f);
  EXPECT_FALSE(Shown(&ghost));
}

TEST_F(Guardians, TheEnchantedSwordHurtsAGhostAHundredfold) {
  NewGame(0);
  KeepPlayerUnharmed();
  dv::GhostCtrl& ghost = RaiseGhost(PlayerAt() + Vector3(0, 0, 3));
  PlaySeconds(1.5f);
  Hold(174);
  EXPECT_TRUE(ghost.HurtFromPlayer(3));
  // A new ghost has 300, and with an ordinary item in hand the 3 counts as 3.
  EXPECT_FLOAT_EQ(ghost.hp, 297);
  Hold(dv::GhostCtrl::kEnchantedSwordID);
  ClearDrops();
  // The same 3 now counts as 300, more than the 297 left, so one stroke is enough.
  EXPECT_TRUE(ghost.HurtFromPlayer(3));
  EXPECT_FALSE(ghost.isLive);
  EXPECT_TRUE(DroppedIds().empty()) << "a ghost drops nothing";
  PlaySeconds(1.25f);
  EXPECT_FALSE(Shown(&ghost));
}

// Fifty tombstones broken one after another: faded ghosts rise again, as new.
TEST_F(Guardians, GhostsOfFiftyTombstonesShareASmallPool) {
  NewGame(0);
  KeepPlayerUnharmed();
  for (int i = 0; i < 50; ++i) {
    dv::GhostCtrl& ghost = RaiseGhost(PlayerAt() + Vector3(0, 0, 3));
    EXPECT_TRUE(ghost.isLive);
    EXPECT_FLOAT_EQ(ghost.hp, 300);
    EXPECT_FALSE(ghost.beginTracing);
    // Even rounds let the ghost rise fully, while odd rounds strike it down before time has run,
    // so reuse is tried from both conditions.
    if (i % 2 == 0) {
      PlaySeconds(1.5f);
      EXPECT_TRUE(ghost.IsRoutineRunning("Moving")) << "it rose again";
    }
    ghost.Hurt(1e9f);
    // Rounds 4, 9, 14 and so on skip the wait, so the next ghost is raised while the last is still
    // fading. No two skips follow each other, so two ghosts are the most that are ever needed at
    // once.
    if (i % 5 != 4) PlaySeconds(1.5f);  // now and then the next stone breaks while one still fades
  }
  EXPECT_LE(Ghosts().size(), 2u);
}

}  // namespace
}  // namespace dvtest
