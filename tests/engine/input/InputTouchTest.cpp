/*
 * Checks touches and the mouse that follows them, frame by frame, from played scripts and from
 * direct feeds. Seen turns the state of one frame into a line of text, and the tests compare the
 * lines in order. This way phases, positions, deltas and mouse buttons are checked together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class InputTouchTest : public dvtest::Headless {};

// A value outside the listed phases gives "?", which matches none of the expected lines.
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

// What one frame shows: the touches (finger, phase, position, delta) and the mouse.
std::string Seen() {
  // A touch reads like "0:Moved@20,15+10,5": finger, phase, position, then the change since the
  // frame before. Coordinates are cut to whole numbers, so the tests feed whole positions.
  std::string s = "touches";
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    s += " " + std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "@" + std::to_string(int(t.position.x)) + "," +
         std::to_string(int(t.position.y)) + "+" + std::to_string(int(t.deltaPosition.x)) + "," +
         std::to_string(int(t.deltaPosition.y));
  }
  s += " | mouse";
  if (Input::GetMouseButtonDown(0)) s += " down";
  if (Input::GetMouseButton(0)) s += " held";
  if (Input::GetMouseButtonUp(0)) s += " up";
  const Vector3 m = Input::mousePosition();
  s += " @" + std::to_string(int(m.x)) + "," + std::to_string(int(m.y));
  return s;
}

TEST_F(InputTouchTest, TouchesGoThroughTheirPhasesAndALiftedOneCountsInItsUpFrame) {
  struct Case {
    const char* what;
    InputScript script;
    std::vector<std::string> frames;
  };
  // A script step takes one frame. In the first case the move from 10,10 to 20,15 gives the delta
  // 10,5, and the lift, which names no position, stays at 20,15 with no delta. A mouse move
  // without the button makes no touch. With two fingers, the mouse comes up with finger 3 and
  // stays at 1,1, although finger 7 is still down.
  const Case cases[] = {
      {"one finger, with the mouse following it",
       InputScript().TouchDown(0, {10, 10}).Wait(1).TouchMove(0, {20, 15}).TouchUp(0).Wait(1),
       {"touches 0:Began@10,10+0,0 | mouse down held @10,10", "touches 0:Stationary@10,10+0,0 | mouse held @10,10",
        "touches 0:Moved@20,15+10,5 | mouse held @20,15", "touches 0:Ended@20,15+0,0 | mouse up @20,15",
        "touches | mouse @20,15"}},
      {"a cancelled touch", InputScript().TouchDown(0, {5, 5}).TouchUp(0, TouchPhase::Canceled).Wait(1),
       {"touches 0:Began@5,5+0,0 | mouse down held @5,5", "touches 0:Canceled@5,5+0,0 | mouse up @5,5",
        "touches | mouse @5,5"}},
      {"the mouse standing in as touch 0",
       InputScript().MouseMove({5, 5}).MouseDown().MouseMove({8, 9}).MouseUp().Wait(1),
       {"touches | mouse @5,5", "touches 0:Began@5,5+0,0 | mouse down held @5,5",
        "touches 0:Moved@8,9+3,4 | mouse held @8,9", "touches 0:Ended@8,9+0,0 | mouse up @8,9",
        "touches | mouse @8,9"}},
      // Fingers stay in the order they touched; the mouse follows the first one only.
      {"two fingers", InputScript().TouchDown(3, {1, 1}).TouchDown(7, {2, 2}).TouchUp(3).Wait(1).TouchUp(7).Wait(1),
       {"touches 3:Began@1,1+0,0 | mouse down held @1,1",
        "touches 3:Stationary@1,1+0,0 7:Began@2,2+0,0 | mouse held @1,1",
        "touches 3:Ended@1,1+0,0 7:Stationary@2,2+0,0 | mouse up @1,1", "touches 7:Stationary@2,2+0,0 | mouse @1,1",
        "touches 7:Ended@2,2+0,0 | mouse @1,1", "touches | mouse @1,1"}},
  };
  for (const Case& c : cases) {
    // The reset must come before Play, so that no finger or mouse position is left from the case
    // before.
    FrameLoop::ResetAll();
    InputSource::Play(c.script);
    std::vector<std::string> seen;
    // The expected list sets how many frames run, so its last entry must be the last state worth
    // checking.
    for (size_t i = 0; i < c.frames.size(); ++i) {
      Frames(1);
      seen.push_back(Seen());
    }
    // Comparing whole lists makes a failure print the complete sequence and not just one frame.
    EXPECT_EQ(seen, c.frames) << c.what;
  }
}

TEST_F(InputTouchTest, ABeginningAndAnEndFedBetweenTwoFramesAreSeenInTwoFrames) {
  // Four feeds before the first frame are spread over three. The beginning and the move merge into
  // one Began at 50,40 with no delta, the end waits for the second frame with the delta 60 - 50 =
  // 10, and the new beginning waits for the third.
  InputSource::FeedTouch(0, TouchPhase::Began, {40, 40});
  InputSource::FeedTouch(0, TouchPhase::Moved, {50, 40});
  InputSource::FeedTouch(0, TouchPhase::Ended, {60, 40});
  InputSource::FeedTouch(0, TouchPhase::Began, {70, 40});  // the same finger, down again
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    seen.push_back(Seen());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"touches 0:Began@50,40+0,0 | mouse down held @50,40",
                                            "touches 0:Ended@60,40+10,0 | mouse up @60,40",
                                            "touches 0:Began@70,40+0,0 | mouse down held @70,40",
                                            "touches 0:Stationary@70,40+0,0 | mouse held @70,40"}));
}

TEST_F(InputTouchTest, OddFeedsAreTakenSafely) {
  // A negative finger number and an end without a beginning must both leave the touch list empty.
  InputSource::FeedTouch(-5, TouchPhase::Began, {1, 1});  // not a finger
  InputSource::FeedTouch(2, TouchPhase::Ended, {1, 1});   // never down
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  InputSource::FeedTouch(4, TouchPhase::Moved, {9, 9});  // its beginning was lost: it begins now
  Frames(1);
  // An ASSERT, because the next line means the real touch, and an index with no touch would read
  // as Ended.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Ended) << "an index outside reads as a finished touch";
  EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Ended);
}

}  // namespace
