// The loading marks, the size reset, the wide-screen margin and the frame-rate
// displays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Format.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/interface/FrameRate.h"
#include "game/interface/LoadingBars.h"
#include "game/interface/ScreenFit.h"
#include "support/Headless.h"

namespace dvtest {
namespace {

using engine::GameObject;

class SmallWidgets : public Headless {
 protected:
  // A turn of -8 reads back as 352, and 352 - 360 gives -8 again. Readings up to 0.5 are passed
  // through as they are, so a small positive rounding error at rest stays near 0 and does not
  // become almost -360.
  static float TurnZ(const engine::Transform& t) {
    // Angles come back in [0, 360): the marks turn the negative way.
    const float z = t.localEulerAngles().z;
    return z > 0.5f ? z - 360 : z;
  }
};

TEST_F(SmallWidgets, TheSaveMarkTurnsEightDegreesAFrameEvenWhenTimeStandsAndHidesAfterSevenTenths) {
  GameObject* bar = GameObject::Create("SaveLoadingBar");
  GameObject* mark = GameObject::Create("Mark");
  mark->transform().SetParent(&bar->transform(), false);
  // Hidden before the component is added, so that the first pass of the loop is a real showing and
  // not a continuation of the set-up.
  bar->SetActive(false);
  auto* spin = bar->AddComponent<dv::SaveLoadingBar>();

  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    bar->SetActive(true);
    // No frame has run since SetActive(true), so the first step of -8 was taken during the
    // activation itself.
    EXPECT_FLOAT_EQ(spin->loadingTime, -8) << "every showing starts from 0 and turns at once";
    EXPECT_NEAR(TurnZ(mark->transform()), -8, 0.01f);
    engine::Time::timeScale = 0;
    // Four more steps of -8 bring -8 to -40, although the time scale is 0.
    Frames(4);
    EXPECT_FLOAT_EQ(spin->loadingTime, -40) << "the spin counts frames";
    engine::Time::timeScale = 1;
    // The frames with time stopped do not count towards hiding. After 0.6 s of game time the bar
    // still shows, and at 0.75 s it has passed its 0.7 s and is gone.
    Seconds(0.6f);
    EXPECT_TRUE(bar->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(bar->activeSelf());
  }
}

TEST_F(SmallWidgets, TheSaveMarkComesBackToNoTurnAfterAFullCircle) {
  GameObject* bar = GameObject::Create("SaveLoadingBar");
  GameObject* mark = GameObject::Create("Mark");
  mark->transform().SetParent(&bar->transform(), false);
  auto* spin = bar->AddComponent<dv::SaveLoadingBar>();
  engine::Time::timeScale = 0;  // so it does not hide itself first
  // 45 steps of 8 degrees make -360, the last angle turned to.
  for (int i = 0; i < 50 && spin->loadingTime > -360; ++i) Frames(1);
  // Multiples of 8 are exact in a float, so the loop's comparison with -360 meets no rounding. Its
  // bound of 50 frames ends the test if the angle never gets there.
  EXPECT_FLOAT_EQ(spin->loadingTime, -360);
  EXPECT_NEAR(TurnZ(mark->transform()), 0, 0.01f) << "a full turn looks like none";
  Frames(1);
  // The step after -360 lands on 0, not on -368. The full turn and the zero are separate steps
  // that look alike, so one round shows 46 values and the mark seems to rest for a frame.
  EXPECT_FLOAT_EQ(spin->loadingTime, 0);
  EXPECT_NEAR(TurnZ(mark->transform()), 0, 0.01f);
  Frames(1);
  EXPECT_FLOAT_EQ(spin->loadingTime, -8);
  engine::Time::timeScale = 1;
}

TEST_F(SmallWidgets, TheRotatingMarkTurnsByGameTimeUntilHiddenAndRestartsWhenShown) {
  GameObject* mark = GameObject::Create("Mark");
  auto* spin = mark->AddComponent<dv::RotationLoadingBar>();
  Seconds(0.5f);
  // Half a second at 300 degrees a second is 150. The tolerance of 6 degrees equals 0.02 s of
  // turning.
  EXPECT_NEAR(spin->curAngle, -150, 6) << "300 degrees a second, clockwise";
  EXPECT_NEAR(TurnZ(mark->transform()), spin->curAngle, 0.01f);
  engine::Time::timeScale = 0;
  const float stood = spin->curAngle;
  Frames(10);
  EXPECT_FLOAT_EQ(spin->curAngle, stood);
  engine::Time::timeScale = 1;
  // With the first half second this makes 1.3 s of turning, or 390 degrees. Without the restart
  // the angle would stand near -390.
  Seconds(0.8f);
  EXPECT_GT(spin->curAngle, -360) << "past a full circle it starts again";
  mark->SetActive(false);
  mark->SetActive(true);
  // No frame runs between the showing and this check, so the angle is a single step as long as the
  // last frame.
  EXPECT_NEAR(spin->curAngle, -300 * engine::Time::deltaTime, 0.01f) << "a new showing starts from 0";
}

TEST_F(SmallWidgets, AnElementHiddenAtAnySizeComesBackWhole) {
  GameObject* window = GameObject::Create("Window");
  window->AddComponent<dv::ResetSize>();
  window->transform().SetLocalScale({0.3f, 0.3f, 1});
  window->SetActive(false);
  // Checked while the window is still hidden: the scale goes back to 1 on hiding, not at the next
  // showing.
  EXPECT_EQ(window->transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(SmallWidgets, OnlyAScreenMoreThanTwiceAsWideAsHighGetsTheMargins) {
  struct Case {
    int width, height;
    bool margins;
  };
  // 2160 x 1080 is exactly twice as wide as high and stays without margins, so the comparison is
  // strict. 2340 x 1080, about 2.17, gets them.
  for (const Case c : {Case{2340, 1080, true}, Case{1920, 1080, false}, Case{2160, 1080, false}, Case{3000, 1000, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    GameObject* element = GameObject::Create<engine::RectTransform>("Buttons");
    auto* rect = dynamic_cast<engine::RectTransform*>(&element->transform());
    // Anchors stretched over the whole parent with zero offsets make the offsets equal to the
    // margins. This has to be done before CanvasRatio is added, because the checks follow without
    // a frame in between.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    element->AddComponent<dv::CanvasRatio>();
    // The margins are 36 from the left and right edges and 10 from the bottom. The right one is
    // negative because offsetMax is measured from the upper right anchor.
    EXPECT_EQ(rect->offsetMin(), c.margins ? engine::Vector2(36, 10) : engine::Vector2(0, 0));
    EXPECT_EQ(rect->offsetMax(), c.margins ? engine::Vector2(-36, 0) : engine::Vector2(0, 0));
  }
}

TEST_F(SmallWidgets, TheRateTextShowsTwiceASecond) {
  GameObject* label = GameObject::Create<engine::RectTransform>("FPS");
  auto* text = label->AddComponent<engine::Text>();
  text->text = "-";
  auto* fps = label->AddComponent<dv::FPSDisplay>();
  // 18 frames make 0.45 s, short of the half second, so the placeholder is still there. The next
  // 0.1 s passes the mark, and frames of 0.025 s give a rate of 1 / 0.025 = 40.
  Seconds(0.45f, 0.025f);
  EXPECT_EQ(text->text, "-");
  Seconds(0.1f, 0.025f);
  EXPECT_FLOAT_EQ(fps->fps, 40);
  EXPECT_EQ(text->text, engine::FormatFloat(40));
}

TEST_F(SmallWidgets, TheFrameCheckerDrawsItsLineAndKeepsTheWorstRateForFifteenSeconds) {
  engine::Screen::SetSize(1920, 1080);
  dv::FrameChecker& checker = dv::FrameChecker::Toggle();
  EXPECT_EQ(checker.style.fontSize, 43);
  EXPECT_EQ(checker.rect.width, 1920);
  EXPECT_EQ(checker.rect.height, 43);
  EXPECT_EQ(checker.gameObject().scene(), -1) << "kept across scene loads";

  Seconds(3, 0.02f);
  // The shown frame time is smoothed, so it needs these 3 s of even frames to settle at 0.02.
  EXPECT_NEAR(checker.deltaTime, 0.02f, 0.0005f);
  ASSERT_EQ(engine::Overlay::labels().size(), 1u);
  const engine::OverlayLabel& line = engine::Overlay::labels()[0];
  EXPECT_EQ(line.fontSize, 43);
  EXPECT_EQ(line.color, engine::Color(0, 1, 1));
  EXPECT_EQ(line.text, engine::FormatF1(checker.msec) + "ms (" + engine::FormatF1(checker.fps) +
                           ") //worst : " + engine::FormatF1(checker.worstFps));
  EXPECT_NEAR(checker.fps, 50, 0.5f);
  EXPECT_NEAR(checker.worstFps, 50, 0.5f);

  Seconds(3, 0.05f);  // slower frames lower the worst
  EXPECT_NEAR(checker.worstFps, 20, 0.5f);
  Seconds(9.5f, 0.02f);  // 15.5 s: the worst was reset, and the smoothed rate is back at 50
  EXPECT_NEAR(checker.worstFps, 50, 0.5f);

  engine::Time::timeScale = 0;
  Frames(200);
  EXPECT_TRUE(std::isfinite(checker.fps)) << "no game time is no division by it";
  EXPECT_NEAR(checker.worstFps, 50, 0.5f);
  engine::Time::timeScale = 1;

  dv::FrameChecker::Toggle();
  EXPECT_FALSE(checker.gameObject().activeSelf());
  // The line is gone from the overlay once a frame has run after the hiding.
  Frames(1);
  EXPECT_TRUE(engine::Overlay::labels().empty());
  EXPECT_EQ(&dv::FrameChecker::Toggle(), &checker) << "shown again, the same checker";
}

// The checker measures frames, not the game: a slowed or stopped game (the pause
// and game-over windows stop time) shows the same real frame time.
TEST_F(SmallWidgets, TheFrameCheckerShowsTheRealFrameTimeWhateverTheTimeScale) {
  engine::Screen::SetSize(1280, 720);
  dv::FrameChecker& checker = dv::FrameChecker::Toggle();
  for (const float scale : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE("time scale " + engine::FormatF1(scale));
    // Both values start out wrong for a 0.025 s frame, so each pass has to reach the right ones
    // itself. The worst rate starts above 40 because slower frames can only lower it until its
    // reset.
    checker.deltaTime = 0;
    checker.worstFps = 100;
    engine::Time::timeScale = scale;
    Frames(150, 0.025f);
    EXPECT_NEAR(checker.deltaTime, 0.025f, 0.0001f);
    ASSERT_EQ(engine::Overlay::labels().size(), 1u);
    // 0.025 s is 25.0 ms and 1 / 0.025 is 40.0 frames a second, the same text at all three time
    // scales.
    EXPECT_EQ(engine::Overlay::labels()[0].text, "25.0ms (40.0) //worst : 40.0");
    EXPECT_EQ(engine::Overlay::labels()[0].rect.y, 0) << "at the top of the screen";
  }
  engine::Time::timeScale = 1;
}

}  // namespace
}  // namespace dvtest
