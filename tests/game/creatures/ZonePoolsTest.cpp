// The monster, ghost, faction and cave pools of the creature manager, and a cave
// boss's kill.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/LocalGamesService.h"
#include "engine/random/Random.h"
#include "support/ZoneFixture.h"

namespace {

using engine::Vector3;

class ZonePools : public dvtest::ZoneFixture {
 protected:
  static int ShownGhosts() {
    int n = 0;
    for (const dv::CreatureBase* c : NPC().mobScriptPool) n += Shown(c) && c->creature.creatureID == 62;
    return n;
  }
};

// A monster of an id with a hidden member shows that member where it stood; with
// none a new one comes near the player.
TEST_F(ZonePools, MonstersAreReusedByTheirId) {
  ReadyGame();
  NPC().SpawnMonster(17);
  ASSERT_EQ(NPC().mobScriptPool.size(), 1u);
  dv::CreatureBase& first = *NPC().mobScriptPool[0];
  EXPECT_TRUE(Shown(&first));
  first.gameObject().SetActive(false);
  first.transform().SetPosition({7, 0, 7});
  NPC().SpawnMonster(17);
  EXPECT_EQ(NPC().mobScriptPool.size(), 1u);
  EXPECT_TRUE(Shown(&first));
  EXPECT_EQ(first.transform().position(), Vector3(7, 0, 7));
  NPC().SpawnMonster(18);
  EXPECT_EQ(NPC().mobScriptPool.size(), 2u);
  NPC().ForceOffAllMonster();
  for (const dv::CreatureBase* c : NPC().mobScriptPool) EXPECT_FALSE(Shown(c));
}

// A tombstone's ghost: within 10 units, at night always, by day on 35 of 100
// draws; a hidden ghost rises again instead of a new one.
TEST_F(ZonePools, AGhostRisesByDistanceDayDrawAndNight) {
  ReadyGame();
  const Vector3 player = DV().playerTr->position();
  struct Case {
    const char* name;
    float away;
    bool night;
    int draws, risen;
  };
  const Case cases[] = {
      {"10 units off by night", 10, true, 50, 0},
      {"near by night", 9.5f, true, 50, 50},
      {"near by day", 5, false, 2000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().isNight = c.night;
    int risen = 0;
    for (int i = 0; i < c.draws; ++i) {
      NPC().SpawnGraveGhost(player + Vector3(c.away, 0, 0));
      risen += ShownGhosts();
      for (dv::CreatureBase* ghost : NPC().mobScriptPool) ghost->gameObject().SetActive(false);
    }
    if (c.risen >= 0) {
      EXPECT_EQ(risen, c.risen);
    } else {
      EXPECT_NEAR(risen / static_cast<double>(c.draws), 0.35, 0.04);
    }
    EXPECT_LE(NPC().mobScriptPool.size(), 1u) << "one ghost serves every rising";
  }
}

// The warriors stand round their flag; only the living are saved, only warrior
// rows come back, and none without the flag.
TEST_F(ZonePools, WarriorsAreSavedAliveAndComeBackRoundTheFlag) {
  ReadyGame();
  const auto& warriors = NPC().factionScripPool;
  ASSERT_EQ(warriors.size(), DV().balanceMngr->factionIDs.size());
  const Vector3 flag = Field().factionFlagObj->transform().position();
  for (const dv::CreatureBase* w : warriors) {
    EXPECT_TRUE(Shown(w));
    EXPECT_LE(std::abs(w->transform().position().x - flag.x), 5.5f);
    EXPECT_LE(std::abs(w->transform().position().z - flag.z), 5.5f);
  }
  warriors[0]->gameObject().SetActive(false);
  Game().CallSaveGame([] {});
  ASSERT_EQ(Slot(0).factionIDs.size(), warriors.size() - 1);
  for (const dv::NaturalData& saved : Slot(0).factionIDs) EXPECT_EQ(saved.pos, Vector3(0.0f));
  const size_t alive = warriors.size() - 1;

  NewRun();
  Slot(0).factionIDs.push_back({45, {0, 0, 0}});  // the unicorn is no warrior
  Handover(1, 0);
  Play(0);
  EXPECT_EQ(NPC().factionScripPool.size(), alive);
  EXPECT_TRUE(LoggedContaining("is no warrior"));
  for (const dv::CreatureBase* w : NPC().factionScripPool) EXPECT_TRUE(Shown(w));

  NewRun();
  Slot(0).isFactionFlag = false;
  Handover(1, 0);
  Play(0);
  EXPECT_TRUE(NPC().factionScripPool.empty());
}

// Cave creatures come back from their pool by id with a fresh heading.
TEST_F(ZonePools, CaveCreaturesAreReusedByTheirId) {
  ReadyGame();
  dv::CreatureBase* larva = NPC().ReturnOnCaveMonster({510, 0, 5}, 50);
  ASSERT_NE(larva, nullptr);
  EXPECT_EQ(NPC().caveMobScriptPool.back(), larva);
  NPC().AllOffCaveMonsters();
  EXPECT_FALSE(Shown(larva));
  EXPECT_EQ(NPC().ReturnOnCaveMonster({520, 0, -5}, 50), larva);
  EXPECT_EQ(Distance2D(larva->transform().position(), {520, 0, -5}), 0.0f);
  EXPECT_EQ(NPC().caveMobScriptPool.size(), 1u);
}

// A cave boss's kill: the achievement only in a normal game, the event always,
// the save first and then 2 or 3 batches of 3 to 7 pieces of one reward item.
TEST_F(ZonePools, ACaveBossKillSavesFirstAndThenPaysItsReward) {
  for (const int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    FreshMachine();
    engine::LocalGamesService::Get().SignIn({});
    Handover(mode, 0);
    Play(0);
    KeepPlayerUnharmed();
    engine::LocalAnalytics::Get().ClearEvents();
    Drops().OffAllDropItem();
    dv::CreatureBase* boss = NPC().ReturnOnCaveMonster({520, 0, 0}, 64);
    ASSERT_NE(boss, nullptr);
    boss->creature.dropItems.clear();  // only the reward falls
    Game().dayCount = 7;
    boss->Hurt(1e9f);
    const dv::SaveData& saved = mode == 0 ? Slot(0) : CustomSlot();
    EXPECT_EQ(saved.dayCount, 7) << "saved before the reward";
    EXPECT_EQ(Events("CaveBoss_Spider"), 1);
    EXPECT_EQ(engine::LocalGamesService::Get().Achievements().size(), mode == 0 ? 1u : 0u);
    PlaySeconds(1);
    std::map<int, int> reward;
    for (const dv::DroppedItem* drop : Drops().ShownItems())
      if (drop->transform().position().x > 200) ++reward[drop->item.itemID];
    int pieces = 0;
    for (const auto& [id, n] : reward) {
      EXPECT_TRUE(id == 10 || id == 11 || id == 12 || (id >= 138 && id <= 140)) << id;
      pieces += n;
    }
    EXPECT_GE(pieces, 2 * 3);
    EXPECT_LE(pieces, 3 * 7);
    EXPECT_LE(reward.size(), 3u);
  }
}

}  // namespace
