/*
 * Checks how the map manager fades the light between day and night, places its blocks and picks
 * the camera's background. A test hands over the kind of game and the level, plays the scene, then
 * calls the manager or runs frames and reads the ambient light, the block positions, the camera or
 * the save record. Handover comes before the scene starts, with 0 as its first argument for a new
 * game and 1 for a continued one. A continued game also needs its save slot filled before Play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/render/Lighting.h"
#include "game/core/MapMngr.h"
#include "game/world/NaturalMngr.h"
#include "support/GameFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

// The fixture has the same name as the class it tests, so inside it the game's own type must be
// written dv::MapMngr. The helpers reach into the running scene and need one to have been started.
class MapMngr : public dvtest::GameFixture {
 protected:
  static dv::MapMngr& Map() { return *DV().mapMngr; }
  static Color Ambient() { return engine::RenderSettings::ambientLight; }
  static std::vector<Vector3> BlockPositions() {
    std::vector<Vector3> out;
    for (const auto& block : Map().mapBlocks) out.push_back(block->transform().position());
    return out;
  }
  // Plays frames of `dt` until the fade is over and answers the distinct ambient
  // colours it showed before its end colour.
  static std::vector<Color> Blends(float dt) {
    // The call that starts a fade has already set its first blend, so that colour opens the list
    // and the fade must be started before this is called. The guard ends the loop if the fade does
    // not.
    std::vector<Color> seen{Ambient()};
    for (int guard = 0; Map().fading && guard < 10000; ++guard) {
      Frames(1, dt);
      // A blend stays for several frames, so equal neighbours are dropped. Asking again whether
      // the fade runs keeps the end colour out of the list.
      if (Map().fading && !(Ambient() == seen.back())) seen.push_back(Ambient());
    }
    return seen;
  }
};

TEST_F(MapMngr, TheNightColourIsTheDaysLessHalfGreyOver1Point4AndFadesTakeStepsByTheFrameRate) {
  Handover(0, 0);
  Play(0);
  const Color day = Map().dayLightColor;
  EXPECT_EQ(day, Color(0.8f, 0.8f, 0.8f)) << "the Forest's ambient light at creation";
  EXPECT_FLOAT_EQ(Map().nightLightColor.r, 0.8f - 0.5f / 1.4f);
  EXPECT_FLOAT_EQ(Map().nightLightColor.a, 1 - 1 / 1.4f);

  struct Case {
    bool night;
    float dt;
    size_t blends;
  };
  // From the night colour's red (0.443) up to the day's (0.8) by frame time x 2 each 0.1 s.
  const Case cases[] = {{true, 1.0f / 30, 6}, {true, 1.0f / 60, 11}, {false, 1.0f / 30, 6}, {false, 1.0f / 60, 11}};
  // At 1/30 s a step adds 0.067, which gives 0.443, 0.510, 0.576, 0.643, 0.710 and 0.776; the next
  // would pass 0.8, so six blends show. At 1/60 s a step adds 0.033 and eleven fit.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.night ? "night" : "day") + " at " + std::to_string(c.dt));
    engine::RenderSettings::ambientLight = c.night ? day : Map().nightLightColor;
    if (c.night)
      Map().ChangeLightColor_FieldNight(true);
    else
      Map().ChangeLightColor_FieldDay(true);
    EXPECT_TRUE(Map().fading);
    const std::vector<Color> blends = Blends(c.dt);
    EXPECT_EQ(blends.size(), c.blends);
    const Color first = c.night ? engine::Lerp(day, Map().nightLightColor, Map().nightLightColor.r)
                                : engine::Lerp(Map().nightLightColor, day, Map().nightLightColor.r);
    EXPECT_EQ(blends.front(), first) << "the factor starts at the night colour's red, not 0";
    EXPECT_FALSE(Map().fading);
    EXPECT_EQ(Ambient(), c.night ? Map().nightLightColor : day);
  }
}

TEST_F(MapMngr, AFullMoonAtOrAboveTheDaysRedEndsAtOnceAndTheCaveStopsAFade) {
  Handover(0, 0);
  Play(0);
  Game().fullMoon = true;
  // Its red equals the day's 0.8, so a factor that starts there has nothing left to climb and the
  // fade ends within the call, before a frame is played.
  Game().fullMoonLightColor = {0.8f, 0.9f, 1.0f};
  Map().ChangeLightColor_FieldNight(true);
  EXPECT_FALSE(Map().fading);
  EXPECT_EQ(Ambient(), Game().fullMoonLightColor);

  Game().fullMoon = false;
  engine::RenderSettings::ambientLight = Map().dayLightColor;
  Map().ChangeLightColor_FieldNight(true);
  // Four frames are 0.13 s, well inside a fade of six blends held for 0.1 s each, so the cave
  // interrupts it midway.
  Frames(4, 1.0f / 30);
  ASSERT_TRUE(Map().fading);
  Map().ChangeLightColor_Cave();
  EXPECT_FALSE(Map().fading);
  Frames(60, 1.0f / 30);
  EXPECT_EQ(Ambient(), Game().caveLightColor) << "the fade does not come back over the cave's light";
}

TEST_F(MapMngr, ANewGameShufflesTheBlocksWhereItsLevelAsksAndOnlyThere) {
  // The Forest keeps its layout; the Desert shuffles: n down to 2, k from [0, n).
  Handover(0, 0);
  Play(0);
  const std::vector<Vector3> placed = BlockPositions();
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(Map().mapPositions, placed);
  Map().SaveAll();
  EXPECT_EQ(Game().REFSaveData->mapPositions, placed) << "the save records the places as they are";

  FreshMachine();
  Handover(0, 1);
  // The scene is started by hand instead of through Play, so that the blocks can be read where the
  // scene put them before the first frame shuffles them.
  dv::RegisterScenes();
  engine::Random::SetSeed(7);
  dv::StartGame(1);
  std::vector<Vector3> expected;
  for (const auto& block : Map().mapBlocks) expected.push_back(block->transform().position());
  // Seeding again before each shuffle gives the expected one and the game's own the same draws.
  // This holds only while the shuffle makes the first random draws of that frame.
  engine::Random::SetSeed(7);
  for (int n = static_cast<int>(expected.size()); n >= 2; --n) std::swap(expected[engine::Random::Range(0, n)], expected[n - 1]);
  engine::Random::SetSeed(7);
  Frames(1, kFrame);
  EXPECT_EQ(Map().mapPositions, expected);
  EXPECT_EQ(BlockPositions(), expected);
  // The blocks stood before the tile map was cast: every pool's tile is filled where it now is.
  ASSERT_NE(dv::NaturalMngr::instance, nullptr);
  for (const auto& pool : Map().waterLists) {
    const Vector3 at = pool->transform().position();
    EXPECT_TRUE(dv::NaturalMngr::instance->IsTile(at.x, at.z));
    EXPECT_FALSE(dv::NaturalMngr::instance->CheckEmptyTilePosition(at.x, at.z)) << at.x << ", " << at.z;
  }
}

TEST_F(MapMngr, AContinuedGameRestoresItsLayoutAndAShortOrDamagedOneKeepsTheRestInPlace) {
  Handover(0, 0);
  Play(0);
  const std::vector<Vector3> scene = BlockPositions();  // the Forest's blocks as the scene places them
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The scene's places in reverse order: with the whole record every block has to move, so one
  // left in place cannot pass for a restored one.
  const Vector3 a = scene[3], b = scene[2], c = scene[1], d = scene[0];

  struct Case {
    const char* name;
    std::vector<Vector3> record;
    std::vector<Vector3> blocks;
  };
  const Case cases[] = {
      {"whole", {a, b, c, d}, {a, b, c, d}},
      {"short", {a, b}, {a, b, scene[2], scene[3]}},
      {"long", {a, b, c, d, a}, {a, b, c, d}},
      {"damaged", {a, Vector3(nan, 0, 0), c, d}, {a, scene[1], c, d}},
      {"none", {}, scene},
  };
  // Places are restored index by index. A missing or NaN entry leaves its block where the scene
  // put it, and a fifth entry for four blocks is ignored. In the damaged row blocks 1 and 2
  // therefore both stand at scene[1].
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    NewRun();
    Handover(1, 0);
    SavedSlot(Slot(0), 3, 900).mapPositions = k.record;
    Play(0);
    EXPECT_EQ(BlockPositions(), k.blocks);
    EXPECT_EQ(Map().mapPositions, k.blocks);
    // Write, read, write: the share comes back as it went.
    Map().SaveAll();
    const std::vector<Vector3> first = Game().REFSaveData->mapPositions;
    EXPECT_EQ(first, k.blocks);
    NewRun();
    Handover(1, 0);
    SavedSlot(Slot(0), 3, 900).mapPositions = first;
    Play(0);
    Map().SaveAll();
    EXPECT_EQ(Game().REFSaveData->mapPositions, first);
  }
}

TEST_F(MapMngr, TheBackgroundFollowsTheFullMoonInTheFieldOnly) {
  Handover(1, 0);
  // 14 cycles of 340 s and 230 s more, which is ten seconds past the 220 s of daylight.
  SavedSlot(Slot(0), 15, 14 * 340 + 230);  // the night of a full-moon day
  Play(0);
  ASSERT_TRUE(Game().fullMoon && Game().isNight);
  EXPECT_EQ(Map().mainCamera->backgroundColor, Map().BGFullMoonColor);
  PlayUntil(15 * 340 + 1);  // the morning of day 16 ends the full moon
  EXPECT_FALSE(Game().fullMoon);
  EXPECT_EQ(Map().mainCamera->backgroundColor, Map().BGColor);

  Game().fullMoon = true;  // a full-moon day's daytime: the flag alone decides
  Map().ChangeOriginalBGColor();
  EXPECT_EQ(Map().mainCamera->backgroundColor, Map().BGFullMoonColor);
  Game().curZone = dv::GameMngr::Zone::Cave;
  Map().ChangeBGColor(Color::black);
  Map().ChangeOriginalBGColor();
  EXPECT_EQ(Map().mainCamera->backgroundColor, Color::black) << "outside the field nothing changes";
}

}  // namespace
