// Item icons painted from the items' models: every item of the table has a picture
// of its own that fills its frame, no two items' pictures are alike (tiers of one
// tool or structure included), and an item without a model keeps a visible
// stand-in with a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/ItemIcons.h"
#include "app/core/ModelLook.h"
#include "engine/resources/Resources.h"
#include "game/data/ItemDatabase.h"
#include "game/data/ItemResources.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/scenes/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "support/Headless.h"

namespace {

using engine::Color;
using engine::Picture;
using engine::PicturePtr;

// The ground the pictures are compared over: what the bag draws its items on, its
// slot's face laid over the bag's window (and that over a dark world), read from the
// game's own bag.
Color Over(const Color& top, const Color& below) {
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
          top.b * top.a + below.b * (1 - top.a), 1};
}
// Starts a game and answers its bag's slot ground. The level's sprites were handed
// out without pictures: they are forgotten, so the test's own come with theirs.
Color BagSlotGround() {
  dv::RegisterScenes();
  dv::StartGame(0);
  engine::FrameLoop::StepFrames(1, 0.25f);
  const dv::Inventory& bag = *dv::Inventory::instance;
  const engine::Image* window = bag.mainInventory->GetComponent<engine::Image>();
  const engine::Transform* slot = bag.mainSlotGroup->transform().GetChild(0);
  const engine::Image* face = slot ? slot->gameObject().GetComponent<engine::Image>() : nullptr;
  EXPECT_NE(window, nullptr);
  EXPECT_NE(face, nullptr);
  engine::Resources::Clear();
  dv::RegisterItemResources();
  if (!window || !face) return Color(0, 0, 0, 1);
  return Over(face->color, Over(window->color, Color(0, 0, 0, 1)));
}

// The picture shrunk to `size` square (a box filter, colours weighted by alpha) and
// laid over `ground`.
std::vector<Color> OverGround(const Picture& picture, int size, const Color& ground) {
  std::vector<Color> out(static_cast<size_t>(size * size));
  const int step = picture.width / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < step; ++sy)
        for (int sx = 0; sx < step; ++sx) {
          const uint8_t* p = &picture.rgba[static_cast<size_t>(((y * step + sy) * picture.width + x * step + sx) * 4)];
          const float pa = p[3] / 255.0f;
          r += p[0] / 255.0f * pa, g += p[1] / 255.0f * pa, b += p[2] / 255.0f * pa, a += pa;
        }
      const float n = static_cast<float>(step * step);
      r /= n, g /= n, b /= n, a /= n;
      out[static_cast<size_t>(y * size + x)] = {r + ground.r * (1 - a), g + ground.g * (1 - a), b + ground.b * (1 - a), 1};
    }
  return out;
}

// The share of pixels, at 32 x 32 over the bag's slot, whose colours lie more than
// 20 delta E apart.
float ShareApart(const Picture& a, const Picture& b, const Color& ground) {
  const std::vector<Color> pa = OverGround(a, 32, ground), pb = OverGround(b, 32, ground);
  int apart = 0;
  for (size_t i = 0; i < pa.size(); ++i) apart += dvapp::DeltaE(pa[i], pb[i]) > 20.0f;
  return static_cast<float>(apart) / static_cast<float>(pa.size());
}
constexpr float kLeastApart = 0.15f;

float ShareCovered(const Picture& p) {
  int covered = 0;
  for (size_t i = 3; i < p.rgba.size(); i += 4) covered += p.rgba[i] >= 128;
  return static_cast<float>(covered) / static_cast<float>(p.width * p.height);
}

// How far the object reaches across its frame, the longer way (1: edge to edge).
float LongestSpan(const Picture& p) {
  int x0 = p.width, x1 = -1, y0 = p.height, y1 = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.rgba[static_cast<size_t>((y * p.width + x) * 4 + 3)] >= 128)
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  return static_cast<float>(std::max(x1 - x0 + 1, y1 - y0 + 1)) / static_cast<float>(std::max(p.width, p.height));
}

class AppItemIcon : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    // Sprites already answered without pictures are forgotten, and so are ours after.
    engine::Resources::Clear();
    dv::RegisterItemResources();
  }
  void TearDown() override {
    dv::SetItemIconPainter(nullptr);
    engine::Resources::Clear();
    Headless::TearDown();
  }
};

TEST_F(AppItemIcon, EveryItemHasAPictureOfItsOwnThatFillsItsFrame) {
  const Color ground = BagSlotGround();
  dvapp::UseItemIconPictures();
  std::map<std::string, PicturePtr> pictures;
  for (const auto& row : dv::ItemDatabase::Rows()) {
    const std::string name = row.itemName;
    if (pictures.count(name)) continue;
    const engine::SpritePtr sprite = engine::Resources::LoadSprite("Item_Icon", name);
    ASSERT_NE(sprite, nullptr) << name;
    ASSERT_NE(sprite->picture, nullptr) << name;
    const PicturePtr& picture = sprite->picture->Get();
    ASSERT_NE(picture, nullptr) << name << " shows a stand-in";
    EXPECT_EQ(picture->width, dvapp::kItemIconSize) << name;
    ASSERT_EQ(picture->rgba.size(), static_cast<size_t>(picture->width * picture->height * 4)) << name;
    // Large in its frame: the object reaches across nearly all of it the long way.
    // How much it covers depends on its build: a block nearly all, a sword about a
    // fifth, a fishing rod (a line across the frame) under a tenth.
    EXPECT_GE(LongestSpan(*picture), 0.85f) << name;
    EXPECT_GE(ShareCovered(*picture), 0.05f) << name;
    // The ground round the object stays clear, so the slot shows through.
    EXPECT_EQ(picture->rgba[3], 0) << name << "'s corner is not transparent";
    pictures.emplace(name, picture);
  }
  EXPECT_GE(pictures.size(), 170u);
  EXPECT_TRUE(logged.empty()) << logged.front();

  // No two items' pictures alike, the tiers of one tool or structure included.
  for (auto a = pictures.begin(); a != pictures.end(); ++a)
    for (auto b = std::next(a); b != pictures.end(); ++b) {
      const float apart = ShareApart(*a->second, *b->second, ground);
      EXPECT_GE(apart, kLeastApart) << a->first << " and " << b->first << " are alike: " << apart * 100
                                    << " % of pixels apart";
    }
}

TEST_F(AppItemIcon, TheMeasureTellsNoPictureApartFromItsTintOrItsBadge) {
  const Color ground = BagSlotGround();
  const PicturePtr axe = dvapp::PaintItemIcon("Axe_Stone");
  ASSERT_NE(axe, nullptr);
  // Tinted 5 % toward red.
  Picture tinted = *axe;
  for (size_t i = 0; i < tinted.rgba.size(); i += 4)
    tinted.rgba[i] = static_cast<uint8_t>(tinted.rgba[i] + (255 - tinted.rgba[i]) * 0.05f);
  // A gold badge, a quarter of the width, in the lower-right corner.
  Picture badged = *axe;
  for (int y = 48; y < 64; ++y)
    for (int x = 48; x < 64; ++x) {
      uint8_t* p = &badged.rgba[static_cast<size_t>((y * badged.width + x) * 4)];
      p[0] = 255, p[1] = 215, p[2] = 0, p[3] = 255;
    }
  EXPECT_LT(ShareApart(*axe, tinted, ground), kLeastApart);
  EXPECT_LT(ShareApart(*axe, badged, ground), kLeastApart);
  EXPECT_GT(ShareApart(*axe, badged, ground), 0.0f) << "the badge should show";
  EXPECT_FLOAT_EQ(ShareApart(*axe, *axe, ground), 0.0f);
}

TEST_F(AppItemIcon, PicturesArePaintedOnceAndOnlyWhenFirstLookedAt) {
  int painted = 0;
  dv::SetItemIconPainter([&](std::string_view name) {
    ++painted;
    return dvapp::PaintItemIcon(name);
  });
  std::vector<engine::SpritePtr> sprites;
  for (const auto& row : dv::ItemDatabase::Rows()) sprites.push_back(engine::Resources::LoadSprite("Item_Icon", row.itemName));
  EXPECT_EQ(painted, 0) << "handing out the icons should paint none";

  const engine::SpritePtr wood = engine::Resources::LoadSprite("Item_Icon", "Wood");
  const auto start = std::chrono::steady_clock::now();
  const PicturePtr first = wood->picture->Get();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("painting one icon took %.2f ms\n", ms);
  EXPECT_EQ(wood->picture->Get(), first);
  EXPECT_EQ(engine::Resources::LoadSprite("Item_Icon", "Wood")->picture->Get(), first);
  EXPECT_EQ(painted, 1);
}

// Painted ahead within a frame's budget rather than all at once when a window opens:
// what the interface asked for first, then the held item and the bag's, then the
// rest of the table; a look at a picture never paints it.
TEST_F(AppItemIcon, IconsArePaintedAheadTheAskedForAndTheBagsFirst) {
  BagSlotGround();  // a game with its bag, the sprites handed out anew
  dvapp::UseItemIconPictures();
  dvapp::IconPainting::Reset();
  dv::Inventory& bag = *dv::Inventory::instance;
  for (dv::SlotScript* slot : bag.slotScripts) slot->item = dv::Item{};
  bag.selectActSlotIndex = 6;
  bag.slotScripts.at(6)->item.itemName = "Pickax_Gold";
  bag.slotScripts.at(1)->item.itemName = "Torch";
  bag.slotScripts.at(20)->item.itemName = "Bomb";
  auto picture = [](const char* name) { return engine::Resources::LoadSprite("Item_Icon", name)->picture; };

  const auto asked = picture("Wall_Iron");
  EXPECT_EQ(asked->Peek(), nullptr);
  EXPECT_FALSE(asked->Painted()) << "a look paints nothing";
  dvapp::IconPainting::Want(asked);
  dvapp::IconPainting::Want(asked);

  using std::chrono::microseconds;
  const struct {
    const char* painted;
    std::vector<const char*> notYet;
  } steps[] = {
      {"Wall_Iron", {"Pickax_Gold", "Torch", "Bomb"}},
      {"Pickax_Gold", {"Torch", "Bomb"}},
      {"Torch", {"Bomb"}},
      {"Bomb", {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.painted);
    // However small the budget, one picture a step.
    EXPECT_EQ(dvapp::IconPainting::Step(microseconds(0)), 1);
    EXPECT_TRUE(picture(step.painted)->Painted());
    EXPECT_NE(picture(step.painted)->Peek(), nullptr);
    for (const char* name : step.notYet) EXPECT_FALSE(picture(name)->Painted()) << name;
    EXPECT_FALSE(picture("Apple")->Painted()) << "the table's rest waits for the player's own";
  }
  // Then the rest of the table, until none is left.
  int steps_ = 0, painted = 0;
  for (int n; (n = dvapp::IconPainting::Step(microseconds(0))) > 0 && steps_ < 1000; ++steps_) painted += n;
  EXPECT_GT(painted, 160);
  for (const auto& row : dv::ItemDatabase::Rows()) EXPECT_TRUE(picture(row.itemName)->Painted()) << row.itemName;
  EXPECT_EQ(dvapp::IconPainting::Step(std::chrono::milliseconds(2)), 0);
  // A budget is kept: a long one paints several in one step, stopping once it is spent.
  dvapp::IconPainting::Reset();
  engine::Resources::Clear();
  dv::RegisterItemResources();
  const auto start = std::chrono::steady_clock::now();
  const int several = dvapp::IconPainting::Step(std::chrono::milliseconds(30));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(several, 1);
  EXPECT_LT(ms, 30.0 + 20.0) << "one picture at most past the budget";
  dvapp::IconPainting::Reset();
}

TEST_F(AppItemIcon, AnItemWithoutAModelKeepsItsStandInAndSaysSo) {
  dv::SetItemIconPainter([](std::string_view) { return dvapp::PaintItemIcon("NoSuchItem"); });
  const engine::SpritePtr sprite = engine::Resources::LoadSprite("Item_Icon", "Wood");
  ASSERT_NE(sprite, nullptr);
  // The stand-in: the tinted shape the interface draws when there is no picture.
  EXPECT_GT(sprite->color.a, 0.0f);
  ASSERT_NE(sprite->picture, nullptr);
  EXPECT_EQ(sprite->picture->Get(), nullptr);
  EXPECT_EQ(sprite->picture->Get(), nullptr);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& line) { return line.find("NoSuchItem") != std::string::npos; }),
            1)
      << "one line naming the item, however often it is drawn";
}

}  // namespace
