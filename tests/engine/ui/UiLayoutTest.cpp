#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeArea.h"
#include "UiTestKit.h"

using namespace engine;
using uitest::Place;

namespace {

class UiLayoutTest : public uitest::UiFixture {};

TEST_F(UiLayoutTest, ScalerMatchesWidthHeightOrABlend) {
  struct Case {
    CanvasScaler::ScaleMode mode;
    Vector2 reference;
    float match;
    float constant;
    Vector2 screen;
    float scale;
  };
  const Case cases[] = {
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1280, 720}, 0.0f, 1, {1920, 1080}, 1.5f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1280, 720}, 0.0f, 1, {2560, 1080}, 2.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1280, 720}, 1.0f, 1, {2560, 1080}, 1.5f},
      // Twice as wide and half as high: halfway on the log scale is no scaling at all.
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0.5f, 1, {1600, 300}, 1.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0.5f, 1, {3200, 2400}, 4.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {0, 0}, 0.5f, 1, {1920, 1080}, 1.0f},
      {CanvasScaler::ScaleMode::ConstantPixelSize, {1280, 720}, 0.0f, 2, {1920, 1080}, 2.0f},
      {CanvasScaler::ScaleMode::ConstantPixelSize, {1280, 720}, 0.0f, 0, {1920, 1080}, 0.01f},
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.uiScaleMode = c.mode;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    scaler.scaleFactor = c.constant;
    EXPECT_NEAR(scaler.ScaleFor(c.screen.x, c.screen.y), c.scale, 1e-4f)
        << "reference " << c.reference.x << "x" << c.reference.y << " match " << c.match << " screen "
        << c.screen.x << "x" << c.screen.y;
  }
}

// One layout, laid out again for each screen: a badge in the top-right corner, a bar
// stretched along the bottom with margins, and a badge kept inside the safe area.
TEST_F(UiLayoutTest, ElementsFollowTheScreenItsScaleAndItsSafeArea) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 1;  // match the height
  Transform* root = &canvas->transform();
  RectTransform* badge = uitest::Element("Badge", root, Place{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
  RectTransform* bar = uitest::Element("Bar", root, Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 80}});
  RectTransform* safe = uitest::Element("Safe", root, uitest::Stretch());
  safe->gameObject().AddComponent<SafeArea>();
  RectTransform* safeBadge = uitest::Element("SafeBadge", safe, Place{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});

  struct Case {
    int width, height;
    Rect safeArea;  // zero size: the whole screen
    Rect badge, bar, safeBadge;
  };
  // The canvas scale is 1.5 for all three (1080 / 720); canvas units times 1.5 are pixels.
  const Case cases[] = {
      {1920, 1080, {}, {1755, 990, 150, 75}, {30, 30, 1860, 120}, {1755, 990, 150, 75}},
      {2340, 1080, {}, {2175, 990, 150, 75}, {30, 30, 2280, 120}, {2175, 990, 150, 75}},
      // Notches of 100 pixels at both sides and 30 at the bottom.
      {2340, 1080, {100, 30, 2140, 1050}, {2175, 990, 150, 75}, {30, 30, 2280, 120}, {2075, 990, 150, 75}},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    if (c.safeArea.width > 0) Screen::SetSafeArea(c.safeArea);
    const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-5f) << screen;
    EXPECT_TRUE(uitest::Near(badge->worldRect(), c.badge)) << screen << " badge " << uitest::Describe(badge->worldRect());
    EXPECT_TRUE(uitest::Near(bar->worldRect(), c.bar)) << screen << " bar " << uitest::Describe(bar->worldRect());
    EXPECT_TRUE(uitest::Near(safeBadge->worldRect(), c.safeBadge))
        << screen << " safe badge " << uitest::Describe(safeBadge->worldRect());
    // Laying out again keeps what the game set.
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-10, -10)) << screen;
    EXPECT_EQ(bar->sizeDelta(), Vector2(-40, 80)) << screen;
  }
}

TEST_F(UiLayoutTest, OffsetsSizeDeltaAndAnchoredPositionDescribeOneRectangle) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  RectTransform* panel = uitest::Element("Panel", &canvas->transform(), uitest::At({100, 100}, {400, 300}));
  RectTransform* inner = uitest::Element("Inner", panel, uitest::Stretch());
  // The margins a very wide screen gets: 36 clear at the sides, 10 at the bottom.
  inner->SetOffsetMin({36, 10});
  inner->SetOffsetMax({-36, 0});
  EXPECT_EQ(inner->offsetMin(), Vector2(36, 10));
  EXPECT_EQ(inner->offsetMax(), Vector2(-36, 0));
  EXPECT_EQ(inner->sizeDelta(), Vector2(-72, -10));
  EXPECT_EQ(inner->anchoredPosition(), Vector2(0, 5));
  EXPECT_TRUE(uitest::Near(inner->worldRect(), {136, 110, 328, 290})) << uitest::Describe(inner->worldRect());

  // The panel grows; the inner rectangle keeps its margins.
  panel->SetSizeDelta({500, 300});
  EXPECT_TRUE(uitest::Near(inner->worldRect(), {136, 110, 428, 290})) << uitest::Describe(inner->worldRect());

  // Moving through the transform (a flying icon) and through the anchors agree.
  RectTransform* icon = uitest::Element("Icon", panel, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
  icon->SetPosition({700, 400, 0});
  EXPECT_EQ(icon->anchoredPosition(), Vector2(700 - 350, 400 - 250));
  icon->SetAnchoredPosition({-250, -150});
  EXPECT_EQ(icon->position(), Vector3(100, 100, 0));
}

TEST_F(UiLayoutTest, PivotChangeKeepsAnchoredPositionAndChildrenFollow) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  RectTransform* panel = uitest::Element("Panel", &canvas->transform(), uitest::At({200, 200}, {200, 100}));
  RectTransform* child = uitest::Element("Child", panel, uitest::At({10, 10}, {20, 20}));
  panel->SetPivot({1, 1});
  // The panel's pivot point stays where it was, so the rectangle now hangs below-left of it.
  EXPECT_TRUE(uitest::Near(panel->worldRect(), {0, 100, 200, 100})) << uitest::Describe(panel->worldRect());
  EXPECT_TRUE(uitest::Near(child->worldRect(), {10, 110, 20, 20})) << uitest::Describe(child->worldRect());
}

TEST_F(UiLayoutTest, RotatedAndScaledElementCornersAndScreenPoints) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  RectTransform* needle = uitest::Element("Needle", &canvas->transform(),
                                          Place{{0, 0}, {0, 0}, {0.5f, 0}, {300, 300}, {20, 100}});
  needle->SetLocalEulerAngles({0, 0, -90});  // a quarter turn clockwise
  needle->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(uitest::Near(needle->worldRect(), {300, 280, 200, 40})) << uitest::Describe(needle->worldRect());
  EXPECT_TRUE(needle->ContainsScreenPoint({450, 300}));
  EXPECT_FALSE(needle->ContainsScreenPoint({300, 400}));
  needle->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(needle->ContainsScreenPoint({300, 300})) << "an element scaled to nothing takes no point";
}

}  // namespace
