// The front end's landscape pictures, painted from small scenes of the game's
// models: every intro picture group and every level card has a picture of its own,
// the intro's pictures are scenes of their own that show the models they place, and
// a night scene is darker, bluer and closed in by the dark at its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/core/EmojiFont.h"
#include "app/core/InterfacePictures.h"
#include "app/core/ModelLook.h"
#include "app/core/ScenePicture.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/frontend/FrontendFixture.h"
#include "game/frontend/CustomModeSettingMngr.h"
#include "game/frontend/IntroScene.h"
#include "game/frontend/LobbyManager.h"
#include "game/scenes/Scenes.h"

namespace {

using dvapp::InterfacePictures;
using engine::Color;
using engine::Picture;

Color At(const Picture& p, size_t i) {
  return {p.rgba[i * 4] / 255.0f, p.rgba[i * 4 + 1] / 255.0f, p.rgba[i * 4 + 2] / 255.0f, 1};
}

// The share of pixels, both pictures shrunk to 32 x 32, whose colours lie more than
// 20 delta E apart.
float ShareApart(const Picture& a, const Picture& b) {
  const Picture pa = dvapp::Resample(a, 32, 32), pb = dvapp::Resample(b, 32, 32);
  int apart = 0;
  for (size_t i = 0; i < 32 * 32; ++i) apart += dvapp::DeltaE(At(pa, i), At(pb, i)) > 20.0f;
  return static_cast<float>(apart) / (32.0f * 32.0f);
}

// The mean colour of the pixels whose distance from the middle, as a share of the
// half-diagonal, lies in [from, to).
Color MeanWithin(const Picture& p, float from, float to) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const float u = (x + 0.5f) / p.width * 2 - 1, v = (y + 0.5f) / p.height * 2 - 1;
      const float d = std::sqrt(u * u + v * v) / std::sqrt(2.0f);
      if (d < from || d >= to) continue;
      const Color c = At(p, static_cast<size_t>(y * p.width + x));
      r += c.r, g += c.g, b += c.b;
      ++n;
    }
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}
float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class AppScenePictures : public dvtest::FrontendFixture {
 protected:
  InterfacePictures table_ = InterfacePictures::Load();
  // The sprite names the lobby's custom game hands its map block, starting so.
  static std::vector<std::string> SpritesNamed(const std::string& prefix) {
    std::set<std::string> names;
    for (const auto* custom : engine::World::Get().FindObjectsOfType<dv::CustomModeSettingMngr>(true))
      for (const engine::SpritePtr& sprite : custom->mapBlockSpriteList)
        if (sprite && sprite->name.rfind(prefix, 0) == 0) names.insert(sprite->name);
    return {names.begin(), names.end()};
  }
  void ExpectScenePictures(const std::vector<std::string>& names, size_t count) {
    EXPECT_EQ(names.size(), count);
    for (const std::string& name : names) {
      const InterfacePictures::Source* source = table_.Find(name);
      ASSERT_NE(source, nullptr) << name << " is not in the picture table";
      EXPECT_FALSE(source->scene.empty()) << name << " is not painted from a scene";
      const engine::PicturePtr picture = table_.PictureOf(name);
      ASSERT_NE(picture, nullptr) << name << " shows the stand-in";
      EXPECT_EQ(picture->width, source->width) << name;
    }
  }
};

TEST_F(AppScenePictures, EveryIntroGroupAndLevelCardHasAPictureOfItsOwn) {
  // The intro's picture groups, each its own sprite.
  Load(dv::kIntroScene);
  Frames(2);
  const dv::IntroScene* intro = engine::World::Get().FindObjectOfType<dv::IntroScene>();
  ASSERT_NE(intro, nullptr);
  ASSERT_GE(intro->imageGroupList.size(), 8u);
  std::vector<std::string> groups;
  for (size_t i = 0; i < 8; ++i) {
    const auto* image = intro->imageGroupList[i]->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite) << "group " << i;
    groups.push_back(image->sprite->name);
  }
  EXPECT_EQ(std::set<std::string>(groups.begin(), groups.end()).size(), 8u) << "two groups share a sprite";
  ExpectScenePictures(groups, 8);

  // The custom game's map blocks (the lobby's level cards); the level's own picture
  // is its map block's.
  Visit();
  EXPECT_EQ(SpritesNamed("Map_").size(), 4u);
  std::vector<std::string> maps, levels;
  for (const char* level : {"Forest", "Desert", "Winter", "Lava"}) {
    maps.push_back(std::string("Map_") + level);
    levels.push_back(std::string("Level_") + level);
  }
  ExpectScenePictures(maps, 4);
  ExpectScenePictures(levels, 4);
  for (size_t i = 1; i < maps.size(); ++i)
    EXPECT_GT(ShareApart(*table_.PictureOf(maps[0]), *table_.PictureOf(maps[i])), 0.3f) << maps[i];

  // The new-game window's cards: each the upright picture of its own landscape, apart
  // from the others and from its map block.
  std::vector<std::string> cards;
  for (const auto* image : engine::World::Get().FindObjectsOfType<engine::Image>(true))
    if (image->sprite && image->sprite->name.rfind("LevelCard_", 0) == 0) cards.push_back(image->sprite->name);
  std::sort(cards.begin(), cards.end());
  ExpectScenePictures(cards, 5);
  for (size_t i = 0; i < cards.size(); ++i) {
    const Picture& card = *table_.PictureOf(cards[i]);
    EXPECT_GT(card.height, card.width) << cards[i];
    for (size_t j = i + 1; j < cards.size(); ++j)
      EXPECT_GT(ShareApart(card, *table_.PictureOf(cards[j])), 0.2f) << cards[i] << " and " << cards[j];
  }
  for (const std::string& map : maps)
    EXPECT_NE(table_.Find(map), table_.Find("LevelCard_" + map.substr(4))) << map;
}

TEST_F(AppScenePictures, EachIntroPictureIsASceneOfItsOwnShowingItsModels) {
  std::vector<engine::PicturePtr> pictures;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "intro-" + std::to_string(i);
    const std::optional<dvapp::Scene> scene = dvapp::NamedScene(name);
    ASSERT_TRUE(scene) << name;
    const dvapp::ScenePainting painting = dvapp::PaintScene(*scene, 240, 113);
    EXPECT_TRUE(painting.missing.empty()) << name << " lacks " << painting.missing.front();
    ASSERT_NE(painting.picture, nullptr);
    // Every model it places shows, and together they are a good part of the picture.
    float total = 0;
    for (size_t m = 0; m < scene->models.size(); ++m) {
      EXPECT_GT(painting.shares[m], 0.0008f) << name << ": " << scene->models[m].model << " hardly shows";
      total += painting.shares[m];
    }
    EXPECT_GT(total, 0.05f) << name << " is mostly bare ground";
    pictures.push_back(painting.picture);
  }
  for (size_t a = 0; a < pictures.size(); ++a)
    for (size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_GT(ShareApart(*pictures[a], *pictures[b]), 0.3f) << "intro-" << a << " and intro-" << b << " look alike";
}

TEST_F(AppScenePictures, ANightSceneIsDarkerAndBluerAndClosedInAtItsEdges) {
  dvapp::Scene scene = *dvapp::NamedScene("level-Forest");
  scene.night = false;
  const engine::PicturePtr day = dvapp::PaintScene(scene, 160, 120).picture;
  scene.night = true;
  const engine::PicturePtr night = dvapp::PaintScene(scene, 160, 120).picture;
  ASSERT_TRUE(day && night);
  const Color dayMean = MeanWithin(*day, 0, 2), nightMean = MeanWithin(*night, 0, 2);
  EXPECT_LT(Luma(nightMean), 0.5f * Luma(dayMean));
  EXPECT_GT(nightMean.b / (nightMean.r + nightMean.g + nightMean.b), dayMean.b / (dayMean.r + dayMean.g + dayMean.b));
  // The middle keeps some light; the corners sink into the dark.
  const Color middle = MeanWithin(*night, 0, 0.3f), corners = MeanWithin(*night, 0.9f, 2);
  EXPECT_LT(Luma(corners), 0.5f * Luma(middle));
  const Color dayMiddle = MeanWithin(*day, 0, 0.3f), dayCorners = MeanWithin(*day, 0.9f, 2);
  EXPECT_GT(Luma(dayCorners), 0.6f * Luma(dayMiddle)) << "by day the edges are lit like the middle";
}

TEST_F(AppScenePictures, AMissingSceneIsAStandInWithOneLogLineAndAMissingModelIsLeftOut) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "scene-pictures-test.json";
  std::ofstream(file) << R"({"pictures": {"Known": {"scene": "level-Desert"}, "Unknown": {"scene": "no-such-scene"},
                           "Tiny": {"scene": "level-Desert", "size": [0, 10]}}})";
  InterfacePictures table = InterfacePictures::Load(file);
  std::filesystem::remove(file);
  EXPECT_EQ(table.Find("Tiny"), nullptr) << "a size of nothing is a broken row";
  const engine::PicturePtr known = table.PictureOf("Known");
  ASSERT_NE(known, nullptr);
  EXPECT_EQ(known->width, InterfacePictures::kSceneWidth);
  EXPECT_EQ(known->height, InterfacePictures::kSceneHeight);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(table.PictureOf("Unknown"), nullptr);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& line) { return line.find("\"Unknown\"") != std::string::npos; }),
            1);

  dvapp::Scene scene = *dvapp::NamedScene("level-Desert");
  scene.models.push_back({"NaturalOBJ/NoSuchTree", {0, 0, 0}});
  const dvapp::ScenePainting painting = dvapp::PaintScene(scene, 64, 48);
  ASSERT_NE(painting.picture, nullptr);
  EXPECT_EQ(painting.missing, std::vector<std::string>{"NaturalOBJ/NoSuchTree"});
  EXPECT_EQ(painting.shares.back(), 0.0f);
}

}  // namespace
