/*
 * Checks when a placed altar earns its achievement and when its candles burn. Each test begins in
 * a new game and places item 82, then steps a frame, because the altar decides both matters in its
 * first frame and not on placement. The local games service counts the reports, the preference
 * FirstAltar holds the once-only mark, and BossSystem holds the state of the summoning. An altar
 * taken back goes to the builder's pool, so a later placement can show the same object again.
 */
#include <gtest/gtest.h>

#include "engine/platform/LocalGamesService.h"
#include "engine/storage/Prefs.h"
#include "game/building/Altar.h"
#include "game/building/BuildFixture.h"
#include "game/core/GameMngr.h"
#include "game/services/Leaderboard.h"
#include "game/world/BossSystem.h"

namespace {

using engine::Vector3;

class AltarTest : public dvtest::BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    NewGameStanding();
  }
  static engine::LocalGamesService& Service() { return engine::LocalGamesService::Get(); }
  static int Reports() {
    // The service has no entry before the first report, which counts as zero.
    const auto found = Service().FindAchievement(dv::Leaderboard::instance->achieveList[0]);
    return found ? found->reports : 0;
  }
  static dv::Altar& AltarOf(dv::BuildItem* s) { return *s->GetComponent<dv::Altar>(); }
  static bool Lit(dv::Altar& a) { return a.candleObj && a.candleObj->activeSelf(); }
  static void TakeBack(dv::BuildItem& s) {
    // Ten hits of 10 at most, so an altar that never goes inactive cannot hang the test.
    for (int i = 0; i < 10 && s.gameObject().activeSelf(); ++i) s.KeepHpHurt(10);
  }
};

TEST_F(AltarTest, TheFirstAltarOfANormalGameEarnsTheAchievementOnce) {
  Service().SignIn({});
  dv::BuildItem* first = Place(Row(82), Tile(2, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstAltar", 0), 0) << "its first frame decides";
  Step();
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstAltar", 0), 1);
  TakeBack(*first);
  Place(Drops().back().item, Tile(2, 0));  // the pool's altar shown again
  Place(Row(82), Tile(4, 0));               // and a second one
  Step();
  EXPECT_EQ(Reports(), 1);
}

TEST_F(AltarTest, TheAchievementIsMarkedAlsoSignedOutAndNeverInACustomGame) {
  struct Case {
    bool signedIn, normalGame;
    int reports, stored;
  };
  // The service's count is never cleared between cases, so none of them may earn a report. Signed
  // out in a normal game, the altar still sets the mark, and a later sign-in would find it already
  // set.
  for (const Case c : {Case{false, true, 0, 1}, Case{true, false, 0, 0}, Case{false, false, 0, 0}}) {
    SCOPED_TRACE(c.signedIn * 10 + c.normalGame);
    // The first case leaves the mark at 1, which would hide what the later cases store.
    engine::PlayerPrefs::SetInt("FirstAltar", 0);
    if (c.signedIn)
      Service().SignIn({});
    else
      Service().SignOut();
    Game().defaultGame = c.normalGame;
    Place(Row(82), Tile(2, 2));
    Step();
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstAltar", 0), c.stored);
    // Frees the tile for the next case's altar.
    for (auto& entry : Builder().buildScriptPool)
      if (entry && entry->gameObject().activeSelf() && entry->item.itemID == 82) TakeBack(*entry);
  }
  Game().defaultGame = true;
}

TEST_F(AltarTest, CandlesBurnOnlyForTheSummoningsAltarAndAReusedAltarComesBackUnlit) {
  dv::BuildItem* built = Place(Row(82), Tile(2, 0));
  dv::Altar& altar = AltarOf(built);
  ASSERT_TRUE(altar.candleObj) << "found among its children";
  ASSERT_TRUE(altar.effectPoint);
  Step();
  EXPECT_FALSE(Lit(altar));
  altar.CastSpell();
  EXPECT_TRUE(Lit(altar));
  EXPECT_TRUE(dv::BossSystem::instance->casting);
  altar.CastSpell();
  EXPECT_FALSE(Lit(altar)) << "a second cast cancels the ritual";
  EXPECT_FALSE(dv::BossSystem::instance->casting);

  // The boss called, the altar is taken back with its candles burning.
  Player().noDamage = true;
  altar.CastSpell();
  // Long enough for the ritual to finish and the boss to be called.
  Seconds(5.5f, kStep);
  ASSERT_TRUE(dv::BossSystem::instance->calledBoss);
  EXPECT_TRUE(Lit(altar));
  TakeBack(*built);
  EXPECT_FALSE(dv::BossSystem::instance->calledBoss);
  EXPECT_FALSE(dv::BossSystem::instance->curAltarObj);
  Place(Drops().back().item, Tile(2, 0));
  // The old pointer being active again proves that the pool reused this very object, so the next
  // check is about state left from its earlier use.
  ASSERT_TRUE(built->gameObject().activeSelf());
  EXPECT_FALSE(Lit(altar)) << "reused, its candles out";

  // A continued game's called boss makes a new altar its own before its first frame.
  dv::BuildItem* loaded = Builder().CreateBuildObjPool(82, Tile(4, 0));
  // Must be set before the step, since the altar's first frame looks at it to decide whether to
  // light.
  dv::BossSystem::instance->curAltarObj = &loaded->gameObject();
  Step();
  EXPECT_TRUE(Lit(AltarOf(loaded)));
  dv::BossSystem::instance->curAltarObj = {};
}

}  // namespace
