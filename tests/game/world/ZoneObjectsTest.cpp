// The billboards' advertisement and consolation, and the cave entry rock's coming,
// footprint and opening.
#include <gtest/gtest.h>

#include "engine/platform/LocalRewardedVideo.h"
#include "engine/json/Json.h"
#include "engine/resources/Settings.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/MessageTextScript.h"
#include "game/inventory/Inventory.h"
#include "game/services/OvaroAdsScript.h"
#include "support/ZoneFixture.h"

namespace {

using engine::Vector3;

// Breaks billboards and the cave entry rock with single blows of chosen strength in a running
// game, then reads the result off the field: drops, coins, messages, tiles and saved slot. The
// helpers set the scene, with the advertisement's outcome fixed in advance and the tool in hand
// chosen. Each test clears the ground before the blow it measures, because the drop lists are
// compared whole. Where an outcome comes later, frames must run between the blow and the checks.
class ZoneObjects : public dvtest::ZoneFixture {
 protected:
  static void Ads(const char* outcome) {
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, engine::OrderedJson::array({2}));
    engine::Settings::Override(engine::LocalRewardedVideo::kOutcomeSetting, outcome);
    engine::Settings::Override(engine::LocalRewardedVideo::kShowSecondsSetting, 0.0);
  }
  // Compares shown text with the table's text for the id, so two ids with the same wording would
  // not be told apart. Hidden lines are skipped, whatever text they hold.
  static bool MessageShown(int id) {
    const dv::MessageMngr& messages = *dv::MessageMngr::instance;
    for (const dv::MessageTextScript* line : messages.messageScript)
      if (line && line->gameObject().activeSelf() && line->message &&
          line->message->text == messages.totalMessageInfo.at(static_cast<size_t>(id)).message)
        return true;
    return false;
  }
  static dv::NaturalObject& Billboard(int i) { return *Field().billboardObjPool.at(static_cast<size_t>(i)); }
  // Selects slot 2 and fills it, so the next blow is struck with that item. A negative id empties
  // the hand instead of indexing the table.
  static void Hold(int itemID) {
    dv::Inventory& inventory = *dv::Inventory::instance;
    inventory.selectActSlotIndex = 2;
    inventory.SlotItem(2) = itemID < 0 ? dv::Item() : DV().database->items.at(static_cast<size_t>(itemID));
  }
};

// A blow below 900 asks for the advertisement at time scale 0; its outcome, when
// it comes, gives the reward, the consolation or nothing. From 900 on the
// consolation comes at once.
TEST_F(ZoneObjects, ABillboardTradesItsAdvertisementForItsDrop) {
  struct Case {
    const char* name;
    float lastBlow;
    const char* outcome;
    bool asksForAd, reward, stone, message, moved;
  };
  // 899 and 900 sit on either side of the limit. The last row sets "rewarded" too, yet expects the
  // stone, which shows that no advertisement was consulted.
  const Case cases[] = {
      {"899, watched", 899, "rewarded", true, true, false, false, true},
      {"899, failed", 899, "failed", true, false, true, true, true},
      {"899, skipped", 899, "skipped", true, false, false, false, false},
      {"900", 900, "rewarded", false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshMachine();
    Ads(c.outcome);
    ReadyGame();
    dv::NaturalObject& board = Billboard(2);
    // Copied before the blow, since a billboard that comes back stands elsewhere.
    const Vector3 at = board.transform().position();
    Drops().OffAllDropItem();
    ClearCoins();
    // Hit points equal to the blow make one hit the breaking one, at exactly the strength under
    // test.
    board.hp = c.lastBlow;
    board.HurtFromPlayer(c.lastBlow);
    EXPECT_EQ(Field().billboardCurIndex, 2);
    // Read before any frame runs, because the outcome sets the time scale back to 1.
    EXPECT_EQ(engine::Time::timeScale == 0, c.asksForAd);
    Frames(3, kFrame);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "play always resumes";
    const std::vector<int> dropped = DroppedIds();
    // Checked both ways: a row without the reward must also not show the full list.
    EXPECT_EQ(dropped == Row(42).dropItems, c.reward);
    EXPECT_EQ(!DroppedCoins().empty(), c.reward) << "20 to 50 coins";
    if (c.reward) { EXPECT_GE(DroppedCoins().front(), 20); }
    EXPECT_EQ(dropped == std::vector<int>{6}, c.stone);
    EXPECT_EQ(MessageShown(26), c.message);
    EXPECT_TRUE(board.gameObject().activeSelf());
    EXPECT_EQ(board.transform().position() != at, c.moved);
    if (c.moved) {
      EXPECT_FALSE(TileFree(board.transform().position()));
      EXPECT_GT(board.hp, 0.0f) << "shown again with its hit points back";
    } else {
      EXPECT_TRUE(TileFree(at)) << "a skipped one waits broken, its tile free";
    }
  }
}

// While an advertisement plays a billboard asks for none; an outcome acts on the
// billboard broken last, and only while it shows.
TEST_F(ZoneObjects, ABillboardWaitsWhileAnAdvertisementPlays) {
  Ads("rewarded");
  ReadyGame();
  dv::OvaroAdsScript::instance->cfPlay = true;
  // The blow is 800, under the limit of 900, so it would ask for an advertisement if none were
  // playing.
  Billboard(0).HurtFromPlayer(1e3f - 200);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  dv::OvaroAdsScript::instance->cfPlay = false;

  Drops().OffAllDropItem();
  Billboard(1).HurtFromPlayer(899);
  EXPECT_EQ(Field().billboardCurIndex, 1) << "the second break is the one kept";
  // Hidden after the request but before the frames that bring the outcome.
  Billboard(1).gameObject().SetActive(false);
  Frames(3, kFrame);
  EXPECT_TRUE(DroppedIds().empty()) << "a hidden billboard gets no outcome";
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// The rock's chance on its mornings: 58 of 101 in a normal game, by the day and
// night's length in a custom game, 20 more from day 50; a rock standing blocks another.
TEST_F(ZoneObjects, TheRocksChanceFollowsTheDayAndTheGame) {
  struct Case {
    int seconds;
    int chance;
  };
  // The pairs straddle the steps at 200, 280 and 450 seconds.
  for (const Case c : {Case{199, 50}, Case{200, 55}, Case{279, 55}, Case{280, 58}, Case{449, 58}, Case{450, 62}})
    EXPECT_EQ(dv::NaturalMngr::CustomCaveSpawnPer(c.seconds), c.chance) << c.seconds;

  ReadyGame();
  EXPECT_EQ(Field().caveSpawnPer, 58);
  auto placedOf = [](int day, int mornings) {
    int placed = 0;
    Game().dayCount = day;
    for (int i = 0; i < mornings; ++i) {
      Field().SpawnCaveEntryRock();
      if (Field().onCaveEntry) {
        ++placed;
        // The rock is taken away before the next morning, as one left standing would block it.
        Field().caveEntryRock->FinalCollapse();
      }
    }
    return placed;
  };
  engine::Random::InitState(5);
  const int early = placedOf(45, 2000), late = placedOf(50, 2000);
  // 58 of 101 is about 0.574, or some 1149 rocks in 2000 mornings; 78 of 101 is about 0.772. A
  // tolerance of 0.04 keeps the two ranges apart.
  EXPECT_NEAR(early / 2000.0, 58 / 101.0, 0.04);
  EXPECT_NEAR(late / 2000.0, 78 / 101.0, 0.04);
  EXPECT_EQ(Field().caveRockIndex, 70);

  PlaceRock();
  const Vector3 at = Field().caveEntryRock->transform().position();
  // At 101 of 101 the roll cannot fail, so only the standing rock can prevent another.
  Field().caveSpawnPer = 101;
  Field().SpawnCaveEntryRock();
  EXPECT_EQ(Field().caveEntryRock->transform().position(), at) << "one rock at a time";
}

// The rock needs a free 3 by 2 footprint at the field's edge, and gives way only
// to a drill or a bomb; broken, it drops its list and opens its entrance.
TEST_F(ZoneObjects, TheRockStandsOnAFreeFootprintAndOpensToADrill) {
  ReadyGame();
  for (int i = 0; i < 20; ++i) {
    const auto at = Field().SearchEmptyPosEdgeMap();
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(at);
    const int x = static_cast<int>(at->x), z = static_cast<int>(at->z);
    EXPECT_TRUE(Field().ConfirmAroundEmpty(x, z));
    const int m = DV().balanceMngr->mapSize;
    EXPECT_TRUE(std::abs(x) >= m - 33 || std::abs(z) >= m - 33) << "in the edge band";
  }
  // Passing false marks a tile free and true marks it filled. The patch is cleared first so that
  // the one tile filled next decides all four answers.
  for (int x = 18; x <= 24; ++x)
    for (int z = 18; z <= 24; ++z) Field().SetEmptyTilePosition(static_cast<float>(x), static_cast<float>(z), false);
  Field().SetEmptyTilePosition(21, 21, true);
  EXPECT_FALSE(Field().ConfirmAroundEmpty(20, 20)) << "x 19 to 21, z 20 to 21 holds the filled tile";
  // The footprint runs from x - 1 to x + 1 and from z to z + 1. Here that is x 21 to 23, z 21 to
  // 22, which takes in the filled tile; (20, 22) starts one row above it and (23, 20) one column
  // beside it.
  EXPECT_FALSE(Field().ConfirmAroundEmpty(22, 21));
  EXPECT_TRUE(Field().ConfirmAroundEmpty(20, 22));
  EXPECT_TRUE(Field().ConfirmAroundEmpty(23, 20));

  dv::CaveEntryRock& rock = PlaceRock();
  dv::NaturalObject& natural = *rock.GetComponent<dv::NaturalObject>();
  const Vector3 at = rock.transform().position();
  EXPECT_FALSE(TileFree(at));
  EXPECT_FALSE(rock.opened);
  EXPECT_FALSE(rock.entryEffect->activeSelf());
  Hold(38);  // a pickaxe
  // The same huge blow is struck with both tools, so the tool and not the strength makes the
  // difference.
  natural.HurtFromPlayer(1e6f);
  EXPECT_FALSE(rock.opened);
  // Drops and recorded sounds are cleared between the blows, so what is counted below comes from
  // the drill.
  Drops().OffAllDropItem();
  engine::Audio::Recorder().Clear();
  Hold(154);  // a drill
  natural.HurtFromPlayer(1e6f);
  EXPECT_TRUE(rock.opened);
  EXPECT_TRUE(rock.entryEffect->activeSelf());
  EXPECT_EQ(DroppedIds(), Row(70).dropItems);
  EXPECT_EQ(Plays("openPortal"), 1);
  EXPECT_FALSE(TileFree(at)) << "the open entrance keeps its tile";
  // Saved after the opening, so the slot must carry both the place and the opened state.
  Game().CallSaveGame([] {});
  EXPECT_EQ(Slot(0).caveRockPos, at);
  EXPECT_TRUE(Slot(0).openedCaveRock);
}

}  // namespace
