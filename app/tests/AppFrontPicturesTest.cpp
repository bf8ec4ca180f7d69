// The front end's own pictures: the intro's radio whole and broken, its shadow and
// twinkle, the radio's shake, and the game's title in lettering of its own, with the
// stand-in and one log line when the title's font is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "app/core/EmojiFont.h"
#include "app/core/InterfacePictures.h"
#include "app/core/ModelLook.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/frontend/FrontendFixture.h"
#include "game/frontend/IntroScene.h"
#include "game/scenes/Scenes.h"

namespace {

using dvapp::InterfacePictures;

struct Stats {
  int opaque = 0, warm = 0, dark = 0;
  double luminance = 0;  // mean over the opaque pixels
};

Stats Measure(const engine::Picture& p) {
  Stats s;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    const uint8_t* c = &p.rgba[i];
    if (c[3] < 200) continue;
    ++s.opaque;
    s.luminance += 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
    s.warm += c[0] > 200 && c[1] > 80 && c[1] < c[0] && c[2] < 110;
    s.dark += std::max({c[0], c[1], c[2]}) < 70;
  }
  if (s.opaque) s.luminance /= s.opaque;
  return s;
}

// Intersection over union of two pictures' covered pixels (alpha over a half).
float CoverIoU(const engine::Picture& a, const engine::Picture& b) {
  int both = 0, either = 0;
  for (size_t i = 3; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
    const bool ia = a.rgba[i] > 128, ib = b.rgba[i] > 128;
    both += ia && ib, either += ia || ib;
  }
  return either ? static_cast<float>(both) / either : 1.0f;
}

// The share of the pixels covered in either picture that the two show differently.
float ShareDiffering(const engine::Picture& a, const engine::Picture& b) {
  int differ = 0, either = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    if (a.rgba[i + 3] < 128 && b.rgba[i + 3] < 128) continue;
    ++either;
    int most = std::abs(a.rgba[i + 3] - b.rgba[i + 3]);
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    differ += most > 48;
  }
  return either ? static_cast<float>(differ) / either : 0.0f;
}

// Where the lettering's dark ink (outline and depth, its browns) lies against its
// face (the warm pixels): the mean offset of the ink within `reach` pixels of the
// face from the face's own mean place. The world round the title is too far off to count.
engine::Vector2 InkOffset(const engine::Picture& p, int reach) {
  auto pixel = [&](int x, int y) -> const uint8_t* {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return nullptr;
    return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  };
  auto warm = [](const uint8_t* c) { return c && c[3] > 200 && c[0] > 200 && c[1] > 80 && c[1] < c[0] && c[2] < 110; };
  auto ink = [&](const uint8_t* c) { return c && c[3] > 200 && !warm(c) && c[0] < 200 && c[0] > c[1] + 10; };
  double fx = 0, fy = 0, ix = 0, iy = 0;
  int faces = 0, inks = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* c = pixel(x, y);
      if (warm(c)) {
        fx += x, fy += y, ++faces;
        continue;
      }
      if (!ink(c)) continue;
      bool near = false;
      for (int d = reach / 3; d <= reach && !near; d += std::max(1, reach / 3))
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = warm(pixel(x + dx * d, y + dy * d));
      if (near) ix += x, iy += y, ++inks;
    }
  if (!faces || !inks) return {0, 0};
  return {static_cast<float>(ix / inks - fx / faces), static_cast<float>(iy / inks - fy / faces)};
}

class AppFrontPictures : public dvtest::FrontendFixture {
 protected:
  InterfacePictures table = InterfacePictures::Load();
  int WarningsAbout(const std::string& part) const {
    return static_cast<int>(std::count_if(logged.begin(), logged.end(),
                                          [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }
};

TEST_F(AppFrontPictures, TheRadioAndItsBrokenFormArePicturesOfTheirOwn) {
  const engine::PicturePtr radio = table.PictureOf("Radio"), broken = table.PictureOf("RadioBreak");
  ASSERT_NE(radio, nullptr);
  ASSERT_NE(broken, nullptr);
  // Shaped as the rect they fill (260 x 150), so neither is stretched.
  EXPECT_NEAR(static_cast<float>(radio->width) / radio->height, 260.0f / 150.0f, 0.02f);
  EXPECT_EQ(broken->width, radio->width);
  const Stats whole = Measure(*radio), wreck = Measure(*broken);
  EXPECT_GT(whole.opaque, radio->width * radio->height / 8) << "the radio fills a good share of its picture";
  EXPECT_LT(CoverIoU(*radio, *broken), 0.85f) << "the broken radio has a silhouette of its own";
  EXPECT_LT(wreck.luminance, whole.luminance * 0.8) << "the broken radio is darker";

  // The shadow: dark, densest in the middle, fading to nothing at its edge.
  const engine::PicturePtr shadow = table.PictureOf("RadioShadow");
  ASSERT_NE(shadow, nullptr);
  auto at = [&](int x, int y) { return &shadow->rgba[(static_cast<size_t>(y) * shadow->width + x) * 4]; };
  const int w = shadow->width, h = shadow->height;
  EXPECT_LT(std::max({at(w / 2, h / 2)[0], at(w / 2, h / 2)[1], at(w / 2, h / 2)[2]}), 40);
  EXPECT_GT(at(w / 2, h / 2)[3], 120);
  EXPECT_LT(at(w / 2, h * 7 / 8)[3], at(w / 2, h * 5 / 8)[3]);
  EXPECT_LT(at(w / 2, h * 5 / 8)[3], at(w / 2, h / 2)[3]);
  EXPECT_EQ(at(0, 0)[3], 0);
  EXPECT_NE(table.PictureOf("RadioTwinkle"), nullptr);
}

TEST_F(AppFrontPictures, TheTitlesCarryTheirLetteringWithDepthAndOutline) {
  struct Case {
    const char* name;
    int width, height;  // the rect that shows it
  };
  const Case cases[] = {{"Logo_English", 640, 200}, {"Logo_Korean", 640, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::PicturePtr title = table.PictureOf(c.name);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->width, c.width);
    EXPECT_EQ(title->height, c.height);
    const Stats s = Measure(*title);
    EXPECT_GT(s.warm, s.opaque / 6) << "gold to orange letters";
    EXPECT_GT(s.dark, s.opaque / 12) << "a dark outline";
    // The depth steps down and right: the dark ink round the face lies, on the mean,
    // below and right of it.
    const engine::Vector2 ink = InkOffset(*title, 12);
    EXPECT_GT(ink.x, 1.5f);
    EXPECT_GT(ink.y, 1.5f);
  }
  // The two languages' titles are different lettering.
  const engine::PicturePtr english = table.PictureOf("Logo_English"), korean = table.PictureOf("Logo_Korean");
  ASSERT_TRUE(english && korean);
  EXPECT_GT(ShareDiffering(*english, *korean), 0.15f);
  EXPECT_EQ(table.Find("Logo"), table.Find("Logo_English")) << "the splash shows the English title";
}

TEST_F(AppFrontPictures, ATitleWhoseFontIsMissingIsAStandInWithOneLogLine) {
  const std::filesystem::path file = dataDir() / "pictures.json";
  std::ofstream(file) << R"({"pictures": {
      "Title_Gone": {"title": "DELVESTEAD", "font": ")" << (dataDir() / "NoSuchBold.ttf").string() << R"(", "size": [320, 100]},
      "Title_Here": {"title": "DELVESTEAD", "font": "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"}}})";
  InterfacePictures book = InterfacePictures::Load(file);
  const size_t before = logged.size();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(book.PictureOf("Title_Gone"), nullptr);
  EXPECT_EQ(logged.size() - before, 1u) << "one line in all";
  EXPECT_EQ(WarningsAbout("NoSuchBold.ttf"), 1);
  EXPECT_NE(book.PictureOf("Title_Here"), nullptr) << "the other row is kept";
}

TEST_F(AppFrontPictures, TheLargePicturesArePaintedAheadOnceAndSharedByTheirNames) {
  const std::filesystem::path file = dataDir() / "pictures.json";
  std::ofstream(file) << R"({"pictures": {
      "Card": {"scene": "card-Forest", "size": [38, 60]},
      "CardToo": {"same": "Card"},
      "Set": {"model": "Front/Radio", "size": [52, 30]},
      "Mark": {"emoji": "1F512"},
      "Panel": {"plain": "a panel"}}})";
  InterfacePictures book = InterfacePictures::Load(file);
  // The scene and the sized model, one a call, then nothing more: the small kinds
  // are painted as they are shown.
  int painted = 0;
  while (book.PaintNextAhead() && painted < 10) ++painted;
  EXPECT_EQ(painted, 2);
  const engine::PicturePtr card = book.PictureOf("Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(book.PictureOf("CardToo"), card) << "a name showing the same row shows the same picture";
  EXPECT_EQ(book.PictureOf("Card"), card) << "painted ahead, not again";
  EXPECT_NE(book.PictureOf("Set"), nullptr);

  // In the real table the splash's title is the lobby's English one, painted once.
  EXPECT_EQ(table.PictureOf("Logo"), table.PictureOf("Logo_English"));
}

TEST_F(AppFrontPictures, TheShakeWobblesTheRadioAndEndsAtRest) {
  Load(dv::kIntroScene);
  auto* intro = engine::World::Get().FindObjectOfType<dv::IntroScene>();
  ASSERT_NE(intro, nullptr);
  Seconds(1.0f);  // past the shake the intro opens with
  for (engine::GameObject* radio : {intro->radioImg.Get(), intro->radioBreakImg.Get()}) {
    ASSERT_NE(radio, nullptr);
    SCOPED_TRACE(radio->name());
    radio->SetActive(true);
    Frames(2);
    engine::Transform& t = radio->transform();
    const engine::Vector3 rest = t.localPosition();
    radio->GetComponent<engine::Animator>()->SetTrigger("Shake");
    float turned = 0, moved = 0;
    for (int frame = 0; frame < 40; ++frame) {
      Frames(1);
      const engine::Quaternion q = t.localRotation();
      turned = std::max(turned, glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w)))));
      moved = std::max(moved, glm::length(t.localPosition() - rest));
    }
    EXPECT_GT(turned, 3.0f) << "the picture turns";
    EXPECT_GT(moved, 5.0f) << "and jumps";
    EXPECT_LT(glm::length(t.localPosition() - rest), 0.01f) << "back where it was laid out";
    EXPECT_GT(std::abs(t.localRotation().w), 0.9999f) << "upright again";
  }
}

}  // namespace
