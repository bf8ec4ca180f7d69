/*
 * Checks the two ways the game talks to the player: message lines that stack up on the screen, and
 * a speech bubble that holds one line at a time. Both read their texts from tables filled in the
 * game's language, so the table tests compare entries with the language rows. The other tests
 * request a line, step frames or seconds, and check position, text, icon, sound and lifetime.
 * Message lines are reused in a ring of five through messageIndex, while onSpeech marks the bubble
 * as busy.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/interface/MessageMngr.h"
#include "game/interface/MessageTextScript.h"
#include "game/interface/SpeechBubble.h"
#include "game/localisation/Language.h"
#include "game/interface/FeedbackFixture.h"

namespace {

class Messages : public dvtest::FeedbackFixture {
 protected:
  static dv::MessageMngr& Mngr() { return *dv::MessageMngr::instance; }
  static dv::MessageTextScript& Line(int i) { return *Mngr().messageScript.at(static_cast<size_t>(i)); }
  static float Height(int i) { return Line(i).transform().localPosition().y; }
  static bool Shown(int i) { return Line(i).gameObject().activeSelf(); }
  // Text returns a pointer that is dereferenced unchecked, so the row must exist.
  static std::string Row(int row) { return *dv::Language::Text(0, row, 0); }
};

TEST_F(Messages, TheTableHas28MessagesInTheGamesLanguage) {
  NewGame();
  ASSERT_EQ(Mngr().totalMessageInfo.size(), 28u);
  struct Case {
    int id, sound, row;
    float width;
  };
  // The rows don't simply follow the ids: message 6 is row 48 (42 + 6), message 14 is row 53 (39 +
  // 14), and 27 jumps to row 232.
  for (const Case c : {Case{0, 1, 42, 0}, Case{4, 1, 46, 70}, Case{6, 0, 48, 20}, Case{14, 2, 53, 80},
                       Case{20, 2, 59, 100}, Case{23, 0, 62, 980}, Case{26, 1, 65, 0}, Case{27, 0, 232, 80}}) {
    const dv::MessageInfo& info = Mngr().totalMessageInfo[static_cast<size_t>(c.id)];
    EXPECT_EQ(info.ID, c.id);
    EXPECT_EQ(info.soundID, c.sound) << c.id;
    EXPECT_EQ(info.message, Row(c.row)) << c.id;
    EXPECT_FLOAT_EQ(info.length, c.width) << c.id;
  }
  // These three hold a single space, so they show no words.
  for (int id : {10, 11, 12}) EXPECT_EQ(Mngr().totalMessageInfo[static_cast<size_t>(id)].message, " ");
}

TEST_F(Messages, SixInARowReuseTheFirstLineAndPushTheOthersUp) {
  NewGame();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown(i)) << "the lines start hidden";
  for (int n = 0; n < 5; ++n) Mngr().ShowMessage(1);
  Seconds(3.0f);
  Mngr().ShowMessage(6);  // the sixth, on the first line again
  Frames(120);            // long enough for every slide
  EXPECT_FLOAT_EQ(Height(0), -52);
  EXPECT_FLOAT_EQ(Height(1), 156);
  EXPECT_FLOAT_EQ(Height(2), 104);
  EXPECT_FLOAT_EQ(Height(3), 52);
  EXPECT_FLOAT_EQ(Height(4), 0);
  EXPECT_EQ(Mngr().messageIndex, 1);
  EXPECT_EQ(Line(0).message->text, Mngr().totalMessageInfo[6].message);
  // The others end 6 s after their own message; the reused line's 6 s began anew.
  Seconds(1.1f);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(Shown(i)) << i;
  EXPECT_TRUE(Shown(0));
  Seconds(3.0f);
  EXPECT_FALSE(Shown(0));
}

TEST_F(Messages, ALineSlidesTwoUnitsAFrameAndGoesOnWhileTheGameIsPaused) {
  NewGame();
  Mngr().ShowMessage(8);
  engine::Time::timeScale = 0;
  // The slide from -52 to 0 is 52 units, or 26 raises of 2. The first happens within this call,
  // which leaves 25 frames to count.
  Mngr().ShowMessage(8);  // pushes the first to 0
  int frames = 0;
  while (Height(0) < 0 && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 25) << "26 raises of 2 units, the first at once";
  EXPECT_FLOAT_EQ(Height(0), 0);
  // The slide runs by frames but the lifetime by game time, so even 600 frames at time scale 0
  // don't use it up.
  Frames(600);
  EXPECT_TRUE(Shown(0)) << "its life waits for running game time";
  engine::Time::timeScale = 1;
  Seconds(6.1f);
  EXPECT_FALSE(Shown(0));
}

TEST_F(Messages, EachKindPlaysItsSoundWithItsIconAndAFreeTextIsSilentWithTheDangerIcon) {
  NewGame();
  struct Case {
    int id;
    const char* clip;
    const char* icon;
  };
  const Case cases[] = {{1, "error", "StateIcon_Warning"},
                        {6, "success", "StateIcon_Check"},
                        {11, "success", "StateIcon_Check"},
                        {14, "warning", "StateIcon_Danger"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine::Audio::Recorder().Clear();
    // Read before the call, because showing a message moves the index on to the next line.
    const int line = Mngr().messageIndex;
    Mngr().ShowMessage(c.id);
    EXPECT_EQ(Heard(c.clip), 1);
    ASSERT_NE(Line(line).icon->sprite, nullptr);
    EXPECT_EQ(Line(line).icon->sprite->name, c.icon);
    EXPECT_EQ(Line(line).message->text, Mngr().totalMessageInfo[static_cast<size_t>(c.id)].message);
  }
  engine::Audio::Recorder().Clear();
  const int line = Mngr().messageIndex;
  Mngr().ShowMessage("Not saved, File storage error!", 50);
  EXPECT_TRUE(engine::Audio::Recorder().events.empty());
  EXPECT_EQ(Line(line).icon->sprite->name, "StateIcon_Danger");
  EXPECT_EQ(Line(line).message->text, "Not saved, File storage error!");
  EXPECT_FLOAT_EQ(Line(line).imageTr->sizeDelta().x, 50);

  // The ids run from 0 to 27, so these are the nearest bad values on either side. The index has
  // moved just once since it was read, for the free text.
  Mngr().ShowMessage(28);
  Mngr().ShowMessage(-1);
  EXPECT_TRUE(LoggedContaining("message 28 is not in the table"));
  EXPECT_EQ(Mngr().messageIndex, (line + 1) % 5) << "nothing shown for a bad id";
}

class Speech : public dvtest::FeedbackFixture {
 protected:
  static dv::SpeechBubble& Bubble() { return *dv::SpeechBubble::instance; }
  static bool Showing() { return Bubble().speechBubble->activeSelf(); }
  static std::string Said() { return Bubble().speechText->text; }
  // Ids run from 0 to 22; at() throws for others instead of reading past the table.
  static std::string Line(int id) { return Bubble().totalSpeechInfo.at(static_cast<size_t>(id)).message; }
};

TEST_F(Speech, TheTableHas23LinesWithTheirWidths) {
  NewGame();
  ASSERT_EQ(Bubble().totalSpeechInfo.size(), 23u);
  EXPECT_EQ(Line(0), *dv::Language::Text(0, 20, 0));
  EXPECT_EQ(Line(12), *dv::Language::Text(0, 208, 0));
  EXPECT_EQ(Line(19), *dv::Language::Text(0, 216, 0));
  EXPECT_EQ(Line(21), *dv::Language::Text(0, 55, 0));
  EXPECT_EQ(Line(22), *dv::Language::Text(0, 235, 0));
  EXPECT_FLOAT_EQ(Bubble().totalSpeechInfo[19].length, 320);
  EXPECT_FLOAT_EQ(Bubble().totalSpeechInfo[5].length, 120);
}

TEST_F(Speech, OfTwoRequestsInOneFrameOnlyTheFirstIsSaidForItsTime) {
  NewGame();
  const float height = Bubble().imageTr->sizeDelta().y;
  Bubble().OnSpeechBubble(3);
  // The first request has already marked the bubble busy, so this one is dropped, not queued.
  Bubble().OnSpeechBubble(4);
  EXPECT_EQ(Said(), Line(3));
  EXPECT_FALSE(Showing()) << "shown 0.01 s later";
  Seconds(0.05f);
  EXPECT_TRUE(Showing());
  EXPECT_FLOAT_EQ(Bubble().imageTr->sizeDelta().x, 150);
  EXPECT_FLOAT_EQ(Bubble().imageTr->sizeDelta().y, height) << "only the width follows the table";
  // 2.75 s after the request the bubble is still up, and at 2.85 s it is gone, which brackets its
  // 2.8 s.
  Seconds(2.7f);
  EXPECT_TRUE(Showing());
  Seconds(0.1f);
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(Bubble().onSpeech);
}

TEST_F(Speech, AForcedLineReplacesTheShowingOneAndAWaitedOneComesAfterItsWait) {
  NewGame();
  Bubble().OnSpeechBubble(1);
  Seconds(1.0f);
  Bubble().ForceOnSpeechBubble(15);
  EXPECT_FALSE(Showing()) << "hidden at once";
  EXPECT_EQ(Said(), Line(15));
  // The replaced line had 1.8 s left, so a bubble still up at 2.75 s shows that the old line's
  // timer no longer hides it.
  Seconds(2.75f);
  EXPECT_TRUE(Showing()) << "a full 2.8 s for the new line";
  Seconds(0.1f);
  EXPECT_FALSE(Showing());

  Bubble().StartRoutine(Bubble().ForceOnSpeechBubbleWaitTime(18, 2.2f));
  Seconds(2.0f);
  Bubble().OnSpeechBubble(2);
  Seconds(0.25f);
  EXPECT_EQ(Said(), Line(18)) << "said although another line was showing";

  // Bad ids are refused even when forced, and the line being said stays as it was.
  Bubble().ForceOnSpeechBubble(23);
  Bubble().ForceOnSpeechBubble(-1);
  EXPECT_TRUE(LoggedContaining("line 23 is not in the table"));
  EXPECT_EQ(Said(), Line(18));
}

}  // namespace
