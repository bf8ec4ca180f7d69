// Free rubies over a clock the test sets: three a day, then a countdown that
// follows the wall clock.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/FreeRubyTimer.h"
#include "support/Headless.h"

namespace {

using dv::FreeRubyTimer;
using namespace std::chrono_literals;

// Checks the free-ruby button against two separate clocks: the wall clock, which stands still
// until a test changes now, and frame time, which Frames and Seconds advance. A visit builds a new
// button that takes its state from the stored count and time, so a test writes those preferences
// first. After the third ruby of a day the wait is 180 seconds; within a visit it runs down by
// frames, and a new visit or a resume works it out again from the wall clock.
class FreeRubies : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    // Noon, so that a few minutes either way stay on the same day.
    std::tm noon{};
    // The year counts from 1900 and the month from 0, so 4 is May.
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 4;
    noon.tm_mday = 12;
    noon.tm_hour = 12;
    // A negative value lets mktime work out whether summer time applies; a fixed one could shift
    // the hour.
    noon.tm_isdst = -1;
    now = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    // The lambda reads the member on each call, so changing now is all a test needs to do to move
    // the clock.
    engine::WallClock::SetForTests([this] { return now; });
  }
  // A lobby visit: a new button.
  FreeRubyTimer& Visit() {
    // The previous button goes away here, so a reference returned by an earlier visit must not be
    // used any more.
    if (timer) engine::Destroy(&timer->gameObject());
    engine::GameObject* button = engine::GameObject::Create("Btn_FreeRuby");
    engine::GameObject* on = engine::GameObject::Create("OnBox");
    engine::GameObject* off = engine::GameObject::Create("OffBox");
    on->transform().SetParent(&button->transform());
    off->transform().SetParent(&button->transform());
    text = engine::GameObject::Create("TimeText")->AddComponent<engine::Text>();
    text->transform().SetParent(&button->transform());
    timer = button->AddComponent<FreeRubyTimer>();
    // The boxes and the text have to be in place before the first frame below lets the timer work
    // with them.
    timer->onBox = on;
    timer->offBox = off;
    timer->timeText = text;
    Frames(1);
    return *timer;
  }
  // Runs frames of a second's sixtieth, noting every text shown, until the
  // button is available or `seconds` have passed.
  std::vector<std::string> CountDown(float seconds) {
    std::vector<std::string> shown;
    for (int i = 0; i < static_cast<int>(seconds * 60) && !timer->PossibleFreeRuby(); ++i) {
      Frames(1);
      // Records a text only when it differs from the last one, so about sixty frames of the same
      // second leave one entry.
      if (text->enabled() && (shown.empty() || shown.back() != text->text)) shown.push_back(text->text);
    }
    return shown;
  }

  std::chrono::system_clock::time_point now;
  FreeRubyTimer* timer = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(FreeRubies, ThreeADayThenACountdownToBelowOneSecond) {
  FreeRubyTimer& button = Visit();
  ASSERT_TRUE(button.PossibleFreeRuby()) << "never had one";
  button.StartCoolTime();
  EXPECT_TRUE(button.PossibleFreeRuby());
  button.StartCoolTime();
  EXPECT_TRUE(button.PossibleFreeRuby());
  button.StartCoolTime();
  EXPECT_FALSE(button.PossibleFreeRuby());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FreeRubyTimer::kTodayCountKey, 0), 3);

  // One second more than the full wait, as a margin; the loop ends by itself once the button is
  // available. The wall clock does not move here, so frames alone drive the countdown.
  const std::vector<std::string> shown = CountDown(181);
  ASSERT_FALSE(shown.empty());
  // After the first frame slightly less than 180 seconds remain, and the text drops the fraction.
  // Counting from 179 down to 1 gives the 179 entries, and 0 : 0 does not appear.
  EXPECT_EQ(shown.front(), "2 : 59");
  EXPECT_EQ(shown.back(), "0 : 1");
  EXPECT_EQ(shown.size(), 179u) << "each second once";
  const auto two = std::find(shown.begin(), shown.end(), "2 : 0");
  ASSERT_NE(two, shown.end());
  EXPECT_EQ(*(two + 1), "1 : 59");
  EXPECT_TRUE(button.PossibleFreeRuby());
  EXPECT_FALSE(text->enabled());
  EXPECT_NEAR(button.curRemainTime, 1.0f, 0.05f) << "it ends once less than a second is left";
}

TEST_F(FreeRubies, ALaterVisitFollowsTheWallClock) {
  engine::PlayerPrefs::SetInt(FreeRubyTimer::kTodayCountKey, 3);
  engine::PlayerPrefs::SetString(FreeRubyTimer::kLastTimeKey, engine::WallClock::ToText(now));
  // 100 of the 180 seconds have passed between the visits, which leaves 80.
  now += 100s;
  FreeRubyTimer& button = Visit();
  EXPECT_FALSE(button.PossibleFreeRuby());
  EXPECT_NEAR(button.curRemainTime, 80.0f, 0.1f);

  // The stored count of 3 belongs to the day before, so it is dropped and the next ruby is counted
  // as the first.
  now += 24h;
  FreeRubyTimer& tomorrow = Visit();
  EXPECT_TRUE(tomorrow.PossibleFreeRuby()) << "a new day starts the count again";
  EXPECT_EQ(tomorrow.lastCountToday, 0);
  tomorrow.StartCoolTime();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FreeRubyTimer::kTodayCountKey, 0), 1);
}

TEST_F(FreeRubies, AResumeSetsTheCountdownAnewFromTheStoredTime) {
  FreeRubyTimer& button = Visit();
  for (int i = 0; i < 3; ++i) button.StartCoolTime();
  // Moves both clocks by the same 30 seconds, as in a running program, leaving 150.
  now += 30s;
  Seconds(30);
  ASSERT_NEAR(button.curRemainTime, 150.0f, 0.1f);
  engine::ApplicationPause::Notify(true);
  // No frame runs during the pause, so a countdown driven by frames alone would still stand at
  // 150. Taken from the stored time it is 180 less 90.
  now += 60s;  // the program did not run
  engine::ApplicationPause::Notify(false);
  EXPECT_NEAR(button.curRemainTime, 90.0f, 0.1f);
  EXPECT_TRUE(button.updating);
}

TEST_F(FreeRubies, StoredStatesAtTheStartOfAVisit) {
  struct Case {
    const char* what;
    int count;
    std::string last;  // the stored time
    bool reachable;
    bool available;
  };
  const std::string justNow = engine::WallClock::ToText(now - 10s);
  // The limits around the wait: with two taken the time does not matter, 10 seconds ago is too
  // recent, and 200 seconds ago is past the 180. A time that cannot be read does not block the
  // button.
  const std::vector<Case> cases = {
      {"two today", 2, justNow, true, true},
      {"three today, 10 s ago", 3, justNow, true, false},
      {"three today, long ago", 3, engine::WallClock::ToText(now - 200s), true, true},
      {"a clock set back: longer", 3, engine::WallClock::ToText(now + 30s), true, false},
      {"an unreadable time", 3, "12/05/2026 11:59:50", true, true},
      {"no network", 0, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case overwrites all three inputs before its visit, so nothing is carried over from the
    // case before.
    engine::PlayerPrefs::SetInt(FreeRubyTimer::kTodayCountKey, c.count);
    engine::PlayerPrefs::SetString(FreeRubyTimer::kLastTimeKey, c.last);
    engine::Settings::Override(engine::Device::kNetworkReachableSetting, c.reachable);
    EXPECT_EQ(Visit().PossibleFreeRuby(), c.available);
  }
  // Looks at the button of the last case, so the one without network has to stay at the end of the
  // list.
  EXPECT_NEAR(timer->curRemainTime, 0.0f, 0.1f) << "offline: no countdown";
}

TEST_F(FreeRubies, TheStoredTimeReadsBackToTheSecond) {
  engine::WallClock::TimePoint back;
  // The text holds whole seconds. The test's noon has no fraction either, which is why the time
  // read back can be compared exactly.
  ASSERT_TRUE(engine::WallClock::FromText(engine::WallClock::ToText(now + 17s), back));
  EXPECT_EQ(back, now + 17s);
  // Besides plain nonsense, this covers a day and an hour that do not exist and a valid time with
  // a character left over.
  for (const char* bad : {"", "2026-02-30 10:00:00", "2026-05-12 25:00:00", "2026-05-12 10:00:00x", "yesterday"})
    EXPECT_FALSE(engine::WallClock::FromText(bad, back)) << bad;
}

}  // namespace
