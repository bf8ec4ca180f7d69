/*
 * Plays levels in simulated time and checks what the weather does to pools, heat loss, sound,
 * effects, meteors and the save record. A test calls Handover first and Play after it; where a
 * saved slot is wanted, Handover takes 1 and SavedSlot fills the record between the two, because
 * Play reads it. After Play the tests set the weather's fields or start a spell by hand and let
 * frames run. NewRun ends the game under way, so the pools are fetched again after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "game/building/defence/Meteor.h"
#include "game/core/MapMngr.h"
#include "game/core/WeatherMngr.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/world/WaterAndIce.h"
#include "support/GameFixture.h"

namespace {

using Zone = dv::GameMngr::Zone;

class WeatherMngr : public dvtest::GameFixture {
 protected:
  static dv::WeatherMngr& Weather() { return *DV().weatherMngr; }
  // The order is that of waterScripts, which is also the order of the saved waterList: entry 0
  // belongs to pool 0.
  static std::vector<dv::WaterAndIce*> Pools() {
    std::vector<dv::WaterAndIce*> out;
    for (const auto& ref : Weather().waterScripts) out.push_back(ref.Get());
    return out;
  }
  // Restarts the cycle with spells of a second, a shower of one quick meteor.
  static void CompressTime() {
    // The cycle already running is stopped before its times change, so that a wait begun with the
    // old times does not linger.
    Weather().StopRoutine("CalculateWeather");
    // Equal bounds leave no spread: a cycle is 0.5 s dry and 0.5 s of weather, and a shower's one
    // meteor is due after 0.25 s.
    Weather().rainNextTime = {0.5f, 0.5f};
    Weather().rainingTime = {0.5f, 0.5f};
    Weather().meteorAmount = 1;
    Weather().meteorGenTime = {0.25f, 0.25f};
    Weather().StartChangeWeather();
  }
};

// Counts the spells of each kind as they begin and holds the counts against a band around the
// share: 20 in 100 gives 8 to 32 and 35 in 100 gives 20 to 50, about three standard deviations (4
// and 4.8) to either side.
TEST_F(WeatherMngr, EachLevelsSpellsAreRainSnowOrByDayOnLavaMeteorShowersInItsShares) {
  struct Case {
    int level;
    bool night;
    int rainMin, rainMax, snowMin, snowMax, showerMin, showerMax;
  };
  // 100 spells each; the shares are 100, 0 and 0 on Forest, Desert and Easy, 20 in 100
  // rain on Winter, 35 in 100 showers by day and snow by night on Lava.
  const Case cases[] = {
      {0, false, 100, 100, 0, 0, 0, 0},  {1, false, 100, 100, 0, 0, 0, 0},  {4, false, 100, 100, 0, 0, 0, 0},
      {2, false, 8, 32, 68, 92, 0, 0},   {3, false, 50, 80, 0, 0, 20, 50},  {3, true, 50, 80, 20, 50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.night ? " by night" : " by day"));
    // Each row starts afresh with the same seed, so its counts repeat from run to run and do not
    // hang on the rows before it.
    FreshMachine();
    engine::Random::SetSeed(11);
    Handover(1, c.level);
    // By day from its start (time 0.5), or at night with 115 s of it left (Lava's
    // day lasts 200 s, its night 120 s).
    SavedSlot(Slot(c.level), 1, c.night ? 205.0f : 0.5f);
    Play(c.level);
    // A hundred spells of meteors would end the game: its game over stops time.
    Player().noDamage = true;
    CompressTime();
    int rain = 0, snow = 0, shower = 0;
    bool wasRaining = false, wasSnowing = false, wasFalling = false;
    // Four frames make a one-second cycle, so 400 frames hold 100 spells.
    for (int frame = 0; frame < 400; ++frame) {
      Frames(1, kFrame);
      // The 100 s must stay within one part of the day, since Lava's choice depends on it: from
      // 0.5 they end near 100.5 of the day's 200 s, from 205 near 305 of the full 320.
      ASSERT_EQ(Game().isNight, c.night);
      // A flag counts in the frame where it turns on, so a spell seen in two frames adds 1 and not
      // 2.
      rain += Weather().raining && !wasRaining;
      snow += Weather().snowing && !wasSnowing;
      shower += Weather().fallMeteor && !wasFalling;
      wasRaining = Weather().raining, wasSnowing = Weather().snowing, wasFalling = Weather().fallMeteor;
    }
    EXPECT_EQ(rain + snow + shower, 100);
    EXPECT_GE(rain, c.rainMin);
    EXPECT_LE(rain, c.rainMax);
    EXPECT_GE(snow, c.snowMin);
    EXPECT_LE(snow, c.snowMax);
    EXPECT_GE(shower, c.showerMin);
    EXPECT_LE(shower, c.showerMax);
  }
}

TEST_F(WeatherMngr, RainFillsBy5AndSnowBy1Point5Every10SecondsUpToEachPoolsCapacity) {
  Handover(0, 0);
  Play(0);
  std::vector<dv::WaterAndIce*> pools = Pools();
  ASSERT_EQ(pools.size(), DV().mapMngr->waterLists.size());
  ASSERT_GE(pools.size(), 3u);
  dv::WaterAndIce& low = *pools[0];
  dv::WaterAndIce& nearlyFull = *pools[1];
  dv::WaterAndIce& full = *pools[2];
  low.ForceSetWater(0, false);
  nearlyFull.ForceSetWater(nearlyFull.maxAmount - 1, false);
  EXPECT_TRUE(low.empty);
  // An empty pool's surface lies at -1.2, a step below the -1 that a filled pool's height tends to
  // as its amount nears 0.
  EXPECT_FLOAT_EQ(low.waterTr->localPosition().y, -1.2f);

  Weather().StartRaining(true);
  Weather().StartRaining(true);  // the filling runs once, however often rain starts
  EXPECT_TRUE(Weather().rainEffectObj->activeSelf());
  ASSERT_NE(dv::SoundMngr::instance, nullptr);
  EXPECT_EQ(dv::SoundMngr::instance->raining, dv::SoundMngr::instance->onFXSound) << "the rain loop, with sound on";
  PlaySeconds(10);
  // Two fillings side by side would have made this 10.
  EXPECT_FLOAT_EQ(low.curAmount, 5);
  EXPECT_FALSE(low.empty);
  // The height is the filled share less 1, so 5 in a pool of 50 would stand at -0.9 and a full
  // pool at 0.
  EXPECT_FLOAT_EQ(low.waterTr->localPosition().y, 5 / low.maxAmount - 1);
  EXPECT_EQ(nearlyFull.curAmount, nearlyFull.maxAmount) << "exactly to the capacity";
  EXPECT_EQ(full.curAmount, full.maxAmount);
  Weather().StartRaining(false);
  EXPECT_FALSE(Weather().rainEffectObj->activeSelf());
  EXPECT_FALSE(dv::SoundMngr::instance->raining);
  PlaySeconds(20);
  EXPECT_FLOAT_EQ(low.curAmount, 5) << "no filling after the rain";

  Weather().StartSnowing(true);
  EXPECT_FLOAT_EQ(Clock().deductAmount[2], Weather().BaseHeatAmount() * 3.5f);
  PlaySeconds(10);
  EXPECT_FLOAT_EQ(low.curAmount, 6.5f);
  Weather().StartSnowing(false);
  EXPECT_FLOAT_EQ(Clock().deductAmount[2], Weather().BaseHeatAmount());
  EXPECT_FALSE(low.freeze) << "the Forest's water does not freeze";
}

TEST_F(WeatherMngr, WintersWaterStartsAsIceAndASnowfallEndingInTheCaveFreezesItAgain) {
  Handover(0, 2);
  Play(2);
  for (dv::WaterAndIce* pool : Pools()) {
    EXPECT_TRUE(pool->freeze);
    EXPECT_EQ(pool->gameObject().layer(), dv::WaterAndIce::kIceLayer);
    // Thawing and halving the pools makes the later checks count: freeze has to be set anew, and
    // there is room for the snow's 1.5.
    pool->ForceSetWater(pool->maxAmount / 2, false);
    EXPECT_EQ(pool->gameObject().layer(), dv::WaterAndIce::kWaterLayer);
  }
  Weather().StartSnowing(true);
  EXPECT_TRUE(Weather().snowEffectObj->activeSelf());
  Game().curZone = Zone::Cave;
  // The zone call hides the effects and lifts the chill but does not end the snowfall, which goes
  // on filling the pools in the cave.
  Weather().ChangeWeatherForZone();
  EXPECT_FALSE(Weather().snowEffectObj->activeSelf());
  EXPECT_FALSE(Weather().natureFx->activeSelf());
  EXPECT_FLOAT_EQ(Clock().deductAmount[2], Weather().BaseHeatAmount()) << "no snow chill in the cave";
  PlaySeconds(10);
  Weather().StartSnowing(false);
  for (dv::WaterAndIce* pool : Pools()) {
    EXPECT_TRUE(pool->freeze);
    EXPECT_FLOAT_EQ(pool->curAmount, pool->maxAmount / 2 + 1.5f) << "ice keeps its water";
  }
  Game().curZone = Zone::Field;
  Weather().ChangeWeatherForZone();
  EXPECT_TRUE(Weather().natureFx->activeSelf());
  EXPECT_FALSE(Weather().snowEffectObj->activeSelf()) << "the snow is over";
}

TEST_F(WeatherMngr, TheSharesComeBackAndASaveInTheCaveKeepsNoShower) {
  Handover(0, 0);
  Play(0);
  std::vector<dv::WaterAndIce*> pools = Pools();
  pools[0]->ForceSetWater(3, true);
  pools[1]->ForceSetWater(0, false);
  Weather().fallMeteor = true;
  Game().curZone = Zone::Cave;
  Weather().SaveAll();
  EXPECT_FALSE(Game().REFSaveData->fallMeteor);
  Game().curZone = Zone::Field;
  Weather().SaveAll();
  EXPECT_TRUE(Game().REFSaveData->fallMeteor);
  const std::vector<dv::WaterData> saved = Game().REFSaveData->waterList;
  ASSERT_EQ(saved.size(), pools.size());
  EXPECT_EQ(saved[0].amount, 3);
  EXPECT_TRUE(saved[0].freeze);

  // Write, read, write.
  NewRun();
  Handover(1, 0);
  // SavedSlot hands back the record itself, so it can still be changed until Play reads it.
  dv::SaveData& slot = SavedSlot(Slot(0), 2, 400);
  slot.waterList = saved;
  slot.fallMeteor = false;
  Play(0);
  EXPECT_TRUE(Pools()[0]->freeze);
  EXPECT_TRUE(Pools()[1]->empty);
  Weather().SaveAll();
  const std::vector<dv::WaterData> again = Game().REFSaveData->waterList;
  ASSERT_EQ(again.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(again[i].amount, saved[i].amount);
    EXPECT_EQ(again[i].freeze, saved[i].freeze);
  }

  // Lists of another length and amounts that are none or out of range.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  NewRun();
  Handover(1, 0);
  // NaN keeps the pool's own amount and also drops the entry's freeze flag, -4 becomes 0, 1e9
  // becomes the capacity and 2 is taken as it is.
  SavedSlot(Slot(0), 2, 400).waterList = {{nan, true}, {-4, false}, {1e9f, false}, {2, false}, {5, true}, {6, true}};
  Play(0);
  pools = Pools();
  EXPECT_EQ(pools[0]->curAmount, pools[0]->maxAmount) << "no amount: the pool as set up";
  EXPECT_FALSE(pools[0]->freeze);
  EXPECT_EQ(pools[1]->curAmount, 0);
  EXPECT_EQ(pools[2]->curAmount, pools[2]->maxAmount);
  EXPECT_EQ(pools[3]->curAmount, 2);
  Weather().SaveAll();
  EXPECT_EQ(Game().REFSaveData->waterList.size(), pools.size()) << "one entry per pool";
}

TEST_F(WeatherMngr, AContinuedGameStartsDryButResumesASavedShowerOf20Meteors) {
  Handover(1, 3);
  SavedSlot(Slot(3), 2, 400).fallMeteor = true;
  Play(3);
  Player().noDamage = true;  // twenty strikes would end the game and stop time
  EXPECT_FALSE(Weather().raining || Weather().snowing);
  EXPECT_TRUE(Weather().fallMeteor);
  // The record stores whether a shower was falling, not how many meteors were left, so it starts
  // again with 20.
  EXPECT_EQ(Weather().tempMeteorAmount, 20);
  int shown = 0;
  for (int frame = 0; frame < 4 * 70 && Weather().fallMeteor; ++frame) {
    const int before = Weather().tempMeteorAmount;
    Frames(1, kFrame);
    // The drops add up to 20 less the last count, so a sum of 20 means that the counter reached 0.
    shown += before - Weather().tempMeteorAmount;
  }
  EXPECT_FALSE(Weather().fallMeteor);
  EXPECT_EQ(shown, 20);
  // Every meteor fell on the player's side of larger x and z, within 2.
  const engine::Vector3 player = DV().playerTr->position();
  // The argument true takes in hidden meteors, as those that have struck are. The parent marks the
  // place on the ground while the meteor moves above it.
  for (dv::Meteor* meteor : engine::World::Get().FindObjectsOfType<dv::Meteor>(true)) {
    const engine::Vector3 at = meteor->transform().parent()->position();
    EXPECT_GE(at.x, player.x);
    EXPECT_LE(at.x, player.x + 2);
    EXPECT_GE(at.z, player.z);
    EXPECT_LE(at.z, player.z + 2);
    EXPECT_EQ(at.y, 0);
  }
}

TEST_F(WeatherMngr, AMeteorStrikesThePlayerWithin2Point5After1Point75SecondsAndGoesAway) {
  Handover(0, 3);
  Play(3);
  PlaySeconds(6);  // a new game's player lies unhurt for its first seconds
  if (!DV().player->GetComponent<engine::Collider>())
    DV().player->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  const float hp = Player().hp;
  Frames(1, 0.05f);  // the fall's first step, taken at once, goes by the last frame's time
  const engine::Vector3 at = DV().playerTr->position();
  dv::EffectMngr::instance->SetActiveObject(dv::Meteor::kEffectID, at + engine::Vector3(3.5f, 0, 0));  // out of reach
  // This one is 1.41 away, inside the reach of 2.5; the other, at 3.5, stays outside it even with
  // 0.5 for the player's radius.
  dv::EffectMngr::instance->SetActiveObject(dv::Meteor::kEffectID, at + engine::Vector3(1, 0, 1));
  Frames(33, 0.05f);  // 1.7 s: still falling
  EXPECT_EQ(Player().hp, hp);
  // With the first step the fall has taken 34 steps, or 1.7 s; two more make 1.8 s. Staying one
  // step clear of 1.75 on both sides keeps rounding out of the result.
  Frames(2, 0.05f);
  EXPECT_EQ(Player().hp, hp - 20) << "one strike, from the near meteor only";
  Frames(20, 0.05f);
  EXPECT_EQ(Player().hp, hp - 20);
  const std::vector<dv::Meteor*> meteors = engine::World::Get().FindObjectsOfType<dv::Meteor>(true);
  ASSERT_GE(meteors.size(), 2u);
  for (const dv::Meteor* m : meteors) EXPECT_FALSE(m->transform().parent()->gameObject().activeSelf());
  // A hidden meteor is the next one shown, from 7 above its new place.
  dv::EffectMngr::instance->SetActiveObject(dv::Meteor::kEffectID, at);
  EXPECT_EQ(engine::World::Get().FindObjectsOfType<dv::Meteor>(true).size(), meteors.size());
  const auto shown = engine::World::Get().FindObjectsOfType<dv::Meteor>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0]->transform().position().y, 7, 0.25f);
}

TEST_F(WeatherMngr, LeavingTheFieldEndsAShowerAtItsNextMeteor) {
  Handover(1, 3);
  SavedSlot(Slot(3), 2, 400).fallMeteor = true;
  Play(3);
  Player().noDamage = true;  // twenty strikes would end the game and stop time
  PlaySeconds(4);
  const int left = Weather().tempMeteorAmount;
  ASSERT_LT(left, 20);
  // ChangeWeatherForZone is not called: the shower itself has to notice the zone when its next
  // meteor is due.
  Game().curZone = Zone::Cave;
  PlaySeconds(3.25f);
  EXPECT_FALSE(Weather().fallMeteor);
  EXPECT_EQ(Weather().tempMeteorAmount, left) << "no meteor in the cave";
}

}  // namespace
