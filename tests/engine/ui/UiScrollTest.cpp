/*
 * Drives a horizontal scroll list by code and by scripted touches, and checks where its content
 * comes to stand. Each test builds its scene with MakeList and then judges it mainly by ContentX:
 * 0 is the start, and the view's width less the content's, 200 - 1000 = -800, is the end. MakeList
 * has to run first, since it fills in the pointer ContentX reads. Play feeds the touches frame by
 * frame, while Frames and Seconds let the list move on with no new input.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "UiTestKit.h"

using namespace engine;
using uitest::At;
using uitest::Place;

namespace {

// A horizontal list: a 200 x 100 view at (100, 100) over content 1000 wide.
class UiScrollTest : public uitest::UiFixture {
 protected:
  ScrollRect* MakeList(ScrollRect::MovementType movement, float contentWidth = 1000) {
    Canvas* canvas = uitest::PixelCanvas("Canvas");
    Image* view = uitest::ImageElement("View", &canvas->transform(), At({100, 100}, {200, 100}));
    // Anchor and pivot both lie on the left side, so the anchored x is the gap between the left
    // edges of view and content; the height stretches with the view.
    content = uitest::Element("Content", &view->transform(), Place{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {contentWidth, 0}});
    Image* item = uitest::ImageElement("Item", content, At({10, 10}, {80, 80}));
    auto* button = item->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++itemClicks; });
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = movement;
    return scroll;
  }
  float ContentX() const { return content->anchoredPosition().x; }
  RectTransform* content = nullptr;
  int itemClicks = 0;
};

TEST_F(UiScrollTest, NormalisedPositionPlacesTheContentAndReadsBack) {
  ScrollRect* scroll = MakeList(ScrollRect::MovementType::Elastic);
  struct Case {
    float normalised;
    float contentX;
  };
  // The content can travel 1000 - 200 = 800 to the left, so 0.25 stands for -200. The last row
  // checks the way back.
  const Case cases[] = {{0, 0}, {1, -800}, {0.25f, -200}, {0.5f, -400}, {0, 0}};
  for (const Case& c : cases) {
    scroll->SetHorizontalNormalizedPosition(c.normalised);
    EXPECT_NEAR(ContentX(), c.contentX, 0.01f) << "set " << c.normalised;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalised, 1e-4f) << "set " << c.normalised;
  }
  // Moved by hand, the content reports where it stands.
  content->SetAnchoredPosition({-600, 0});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-4f);
}

TEST_F(UiScrollTest, ContentNoWiderThanTheViewDoesNotScroll) {
  ScrollRect* scroll = MakeList(ScrollRect::MovementType::Elastic, 150);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_EQ(ContentX(), 0.0f);
}

TEST_F(UiScrollTest, AFlingGlidesAndSlowsToAStopInsideTheBounds) {
  ScrollRect* scroll = MakeList(ScrollRect::MovementType::Elastic);
  // The finger lands on the item, which spans x 110 to 190 on the screen, and moves 150 to the
  // left in three frames.
  Play(InputScript().TouchDown(0, {180, 150}).TouchMove(0, {30, 150}, 3).TouchUp(0));
  const float atRelease = ContentX();
  EXPECT_LT(atRelease, -50.0f);
  EXPECT_LT(scroll->velocity().x, 0.0f);
  Frames(10);
  const float gliding = ContentX();
  EXPECT_LT(gliding, atRelease) << "the content goes on moving after the release";
  Frames(10);
  EXPECT_LT(ContentX() - gliding, 0.0f);
  // Both distances are negative, so the greater one is the shorter glide.
  EXPECT_GT(ContentX() - gliding, gliding - atRelease) << "and slows down";
  Seconds(5);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  EXPECT_GE(ContentX(), -800.01f);
  EXPECT_LE(ContentX(), 0.0f);
  EXPECT_EQ(itemClicks, 0) << "a drag that began on an item takes the press away from it";
}

TEST_F(UiScrollTest, PulledPastItsStartContentSpringsBackOrStops) {
  struct Case {
    ScrollRect::MovementType movement;
    bool overshoots;
  };
  const Case cases[] = {{ScrollRect::MovementType::Elastic, true}, {ScrollRect::MovementType::Clamped, false}};
  for (const Case& c : cases) {
    // Each row needs its own world, or the first list would still lie under the second and share
    // its touches.
    ResetWorld();
    MakeList(c.movement);
    // The script ends without a release, so the checks below see the content while the finger
    // still holds it 100 to the right.
    Play(InputScript().TouchDown(0, {150, 150}).TouchMove(0, {250, 150}, 5));
    if (c.overshoots) {
      EXPECT_GT(ContentX(), 10.0f) << "elastic content follows the finger past its start";
      EXPECT_LT(ContentX(), 90.0f) << "but less than the finger moved";
    } else {
      EXPECT_EQ(ContentX(), 0.0f) << "clamped content stops at its start";
    }
    Play(InputScript().TouchUp(0));
    Seconds(1);
    EXPECT_NEAR(ContentX(), 0.0f, 0.5f);
  }
}

TEST_F(UiScrollTest, ATapOnAnItemStillClicksIt) {
  MakeList(ScrollRect::MovementType::Elastic);
  Play(InputScript().TouchDown(0, {150, 150}).TouchUp(0));
  EXPECT_EQ(itemClicks, 1);
}

}  // namespace
