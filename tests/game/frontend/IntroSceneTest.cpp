// The intro: sixteen pages forward and back, the radio's ending, the start.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/frontend/IntroScene.h"
#include "game/frontend/FrontendFixture.h"

namespace {

// Plays the intro scene in simulated time and checks what it shows and stores. SetUp loads the
// scene afresh for each test and keeps a pointer to its IntroScene, and Now condenses the current
// page into a Look. The step test compares that Look with kDown and kGroup, two tables indexed by
// page, first going forward and then back. The opening needs more than 5.5 seconds before touches
// count, so the tests let 5.7 seconds pass before they step.
class Intro : public dvtest::FrontendFixture {
 protected:
  void SetUp() override {
    FrontendFixture::SetUp();
    Load(dv::kIntroScene);
    intro = engine::World::Get().FindObjectOfType<dv::IntroScene>();
    ASSERT_NE(intro, nullptr);
  }
  // What a page shows: the radio's height (true: down), the picture group shown (-1
  // none), the arrows.
  struct Look {
    bool down;
    int group;
    bool left;
    bool right;
  };
  Look Now() const {
    // The radio counts as down only at a height of exactly 0, so a page that leaves it a fraction
    // off reads as up.
    Look look{intro->radioGroupTr->position().y == 0.0f, -1, intro->arrowLeft->activeSelf(),
              intro->arrowRight->activeSelf()};
    for (size_t i = 0; i < intro->imageGroupList.size(); ++i)
      if (intro->imageGroupList[i]->activeSelf()) {
        // Finding a second active group fails the expectation but does not stop the loop, so the
        // Look then carries the highest active index.
        EXPECT_EQ(look.group, -1) << "one group at a time";
        look.group = static_cast<int>(i);
      }
    return look;
  }
  dv::IntroScene* intro = nullptr;
};

// After the step to page p: radio down, the group shown, the left and right arrows.
constexpr bool kDown[16] = {false, false, false, false, true, true, true, true,
                            true,  true,  true,  true,  true, true, false, false};
// Pages 10 and 11 share group 5, while page 9 between groups 4 and 5 shows none.
constexpr int kGroup[16] = {-1, -1, -1, -1, 0, 1, 2, 3, 4, -1, 5, 5, 6, 7, -1, -1};

TEST_F(Intro, TouchesWaitForTheRadio) {
  Seconds(5.5f);
  EXPECT_FALSE(intro->touchArea->activeSelf());
  // Blanking the text first proves that page 0's words are written again in the next 0.2 seconds,
  // not left over from before.
  intro->mentText->text = "";
  Seconds(0.2f);
  ASSERT_TRUE(intro->touchArea->activeSelf());
  EXPECT_TRUE(intro->touchArea_Left->activeSelf());
  EXPECT_EQ(intro->mentText->text, intro->stringList[0]);
  EXPECT_TRUE(intro->mentText->enabled());
  EXPECT_EQ(Plays("radioConnect"), 1);
}

TEST_F(Intro, EachStepForwardAndBackShowsItsPage) {
  Seconds(5.7f);
  // Page 1 and pages 4 to 8 join two rows.
  EXPECT_NE(intro->stringList[1].find('\n'), std::string::npos);
  EXPECT_EQ(intro->stringList[2].find('\n'), std::string::npos);
  EXPECT_FALSE(intro->stringList[15].empty());
  EXPECT_FALSE(intro->startButtonText->text.empty());

  // The opening has already played sounds, so the record is emptied to let the counts below start
  // at zero.
  engine::Audio::Recorder().Clear();
  intro->BackButton();
  EXPECT_EQ(intro->Step, 0);
  EXPECT_EQ(Plays("buttonDown"), 0) << "back on page 0 does nothing";
  for (int page = 1; page <= 15; ++page) {
    SCOPED_TRACE("forward to " + std::to_string(page));
    Click("IntroCanvas/TouchArea");
    EXPECT_EQ(intro->Step, page);
    EXPECT_EQ(intro->mentText->text, intro->stringList[static_cast<size_t>(page)]);
    const Look look = Now();
    EXPECT_EQ(look.down, kDown[page]);
    EXPECT_EQ(look.group, kGroup[page]);
    EXPECT_TRUE(look.left);
    EXPECT_EQ(look.right, page < 15);
    EXPECT_EQ(intro->radioTwinkle->activeSelf(), page < 4);
  }
  EXPECT_EQ(Plays("buttonDown"), 15);
  EXPECT_FALSE(intro->touchArea->activeSelf());
  // The touch area is hidden by now; the direct call shows that TouchScreen itself stops at page
  // 15.
  intro->TouchScreen();
  EXPECT_EQ(intro->Step, 15);
  EXPECT_EQ(Plays("buttonDown"), 15) << "forward on page 15 does nothing";

  // Back from 15 while the radio breaks stops the ending at once.
  Seconds(2.5f);
  EXPECT_TRUE(intro->radioBreakImg->activeSelf());
  EXPECT_EQ(intro->mentText->text, "...");
  intro->BackButton();
  EXPECT_EQ(intro->Step, 14);
  EXPECT_TRUE(intro->radioImg->activeSelf());
  EXPECT_FALSE(intro->radioBreakImg->activeSelf());
  EXPECT_TRUE(intro->touchArea->activeSelf());
  EXPECT_TRUE(intro->audioLoop->isPlaying());
  // The ending needs a little over 5 seconds from page 15 to bring up the start button. By now 2.5
  // + 4 = 6.5 seconds have passed, so a button still hidden proves the ending was stopped.
  Seconds(4.0f);
  EXPECT_FALSE(intro->startButton->activeSelf());

  // The second group stays from page 11 to 10 and comes back from 12 to 11.
  for (int page = 13; page >= 0; --page) {
    SCOPED_TRACE("back to " + std::to_string(page));
    Click("IntroCanvas/TouchArea_Left");
    EXPECT_EQ(intro->Step, page);
    EXPECT_EQ(intro->mentText->text, intro->stringList[static_cast<size_t>(page)]);
    const Look look = Now();
    EXPECT_EQ(look.down, kDown[page]);
    EXPECT_EQ(look.group, kGroup[page]);
    EXPECT_EQ(look.left, page > 0);
    EXPECT_FALSE(intro->radioTwinkle->activeSelf()) << "the twinkle stays hidden once gone";
  }
}

TEST_F(Intro, TheStartButtonStoresTheIntroAndLoadsTheLevelDirectly) {
  engine::PlayerPrefs::SetInt("BGLevel", 3);
  Seconds(5.7f);
  // All fifteen steps run without a frame between them, so the ending's time counts from this
  // point.
  for (int page = 1; page <= 15; ++page) intro->TouchScreen();
  Seconds(5.0f);
  EXPECT_FALSE(intro->startButton->activeSelf());
  Seconds(0.2f);
  ASSERT_TRUE(intro->startButton->activeSelf());
  // Reaching the end stores nothing yet; only the click on the start button marks the intro as
  // seen.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IntroScene", 0), 0);
  Click("IntroCanvas/StartButton");
  Frames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IntroScene", 0), 1);
  // The stored BGLevel of 3 picks the Lava scene, and the game scene is loaded along with it.
  EXPECT_EQ(Active(), dv::kLavaScene);
  EXPECT_TRUE(engine::SceneManager::IsLoaded(dv::kGameScene));
  EXPECT_FALSE(engine::SceneManager::IsLoaded(dv::kLoadingScene));
}

}  // namespace
