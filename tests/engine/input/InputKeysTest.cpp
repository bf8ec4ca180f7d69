/*
 * Checks how key presses show up frame by frame, and how the raw axes follow from the held keys.
 * Keys come from a played script or are fed one by one, and what was fed is looked at only after a
 * frame has run.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class InputKeysTest : public dvtest::Headless {};

// Joins the states that hold in this frame in a fixed order, so a fresh press reads "down held".
// The last space is cut off, and a key with no state reads "-".
std::string KeyState(KeyCode key) {
  std::string s;
  if (Input::GetKeyDown(key)) s += "down ";
  if (Input::GetKey(key)) s += "held ";
  if (Input::GetKeyUp(key)) s += "up ";
  return s.empty() ? "-" : s.substr(0, s.size() - 1);
}

TEST_F(InputKeysTest, KeysGoDownAreHeldAndComeUp) {
  // Each step of the script takes a frame of its own: W goes down in frame 1, Space goes down in
  // frame 3, W comes up in frame 4 and Space in frame 5.
  InputSource::Play(InputScript()
                        .KeyDown(KeyCode::W)
                        .Wait(1)
                        .KeyDown(KeyCode::Space)
                        .KeyUp(KeyCode::W)
                        .KeyUp(KeyCode::Space)
                        .Wait(1));
  struct Frame {
    std::string w, space;
  };
  const Frame frames[] = {
      {"down held", "-"}, {"held", "-"}, {"held", "down held"}, {"up", "held"}, {"-", "up"}, {"-", "-"},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    Frames(1);
    EXPECT_EQ(KeyState(KeyCode::W), frames[i].w) << "frame " << i + 1;
    EXPECT_EQ(KeyState(KeyCode::Space), frames[i].space) << "frame " << i + 1;
  }
}

TEST_F(InputKeysTest, RawAxesComeFromTheMovementKeysAndTheArrows) {
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  };
  // Opposite keys cancel to 0, and two keys for the same side still give 1 and not 2. Diagonals
  // are not shortened: W with D reads 1 and 1.
  const Case cases[] = {
      {{}, 0, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::A}, -1, 0},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::RightArrow}, 1, 0},
      {{KeyCode::LeftArrow, KeyCode::A}, -1, 0},
      {{KeyCode::W}, 0, 1},
      {{KeyCode::S}, 0, -1},
      {{KeyCode::UpArrow, KeyCode::DownArrow}, 0, 0},
      {{KeyCode::W, KeyCode::D}, 1, 1},
      {{KeyCode::S, KeyCode::LeftArrow}, -1, -1},
  };
  for (const Case& c : cases) {
    // Without the reset, keys held in one case would still count in the next.
    FrameLoop::ResetAll();
    for (KeyCode k : c.held) InputSource::FeedKey(k, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.held.size() << " keys";
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.held.size() << " keys";
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f) << "an axis nobody defined";
  }
}

TEST_F(InputKeysTest, AQuickTapIsSeenDownThenUpAndRepeatsAreIgnored) {
  // Both changes arrive before a single frame, so the release is held back until the next one.
  // Otherwise the press would be missed.
  InputSource::FeedKey(KeyCode::Escape, true);
  InputSource::FeedKey(KeyCode::Escape, false);
  InputSource::FeedKey(KeyCode::Backspace, false);  // up without a down
  Frames(1);
  EXPECT_EQ(KeyState(KeyCode::Escape), "down held");
  EXPECT_EQ(KeyState(KeyCode::Backspace), "-");
  Frames(1);
  EXPECT_EQ(KeyState(KeyCode::Escape), "up");

  InputSource::FeedKey(KeyCode::A, true);
  Frames(1);
  InputSource::FeedKey(KeyCode::A, true);  // the platform's key repeat
  Frames(1);
  EXPECT_EQ(KeyState(KeyCode::A), "held") << "a repeat is no new press";
  // Neither value names a usable key, and feeding them must leave the held A as it was.
  InputSource::FeedKey(KeyCode::None, true);
  InputSource::FeedKey(static_cast<KeyCode>(999), true);
  Frames(1);
  EXPECT_EQ(KeyState(KeyCode::A), "held");
}

}  // namespace
