/*
 * Drives an Animator through one JSON controller, a door with a base layer and a half-weighted
 * upper layer, and checks where its state machine stands after a given stretch of time. The
 * fixture writes the controller file, loads it into a fresh object, and the tests then set
 * parameters or call Play and CrossFade, step frames and read back state names and normalized
 * times. Changed parameters show their effect on the states once frames have been stepped, so the
 * order is act, advance, then look. Most expected times are worked out from the clip lengths in
 * the JSON, which ties the numbers in the tests to that text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "AnimTestKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Changing a length, duration or threshold here shifts the expected times below. "Opening" lasts
// 0.5 s and "Shake" 0.4 s, so their normalized times run faster than seconds, while the 1.0 s
// clips read the same in both. Transitions without a "duration" switch at once. No transition
// leads into "Wave", so a test has to reach it by Play or CrossFade.
constexpr const char* kDoor = R"({
  "clips": [
    {"name": "closed", "length": 1.0, "loop": true},
    {"name": "opening", "length": 0.5},
    {"name": "open", "length": 1.0, "loop": true},
    {"name": "shake", "length": 0.4},
    {"name": "idle", "length": 1.0, "loop": true},
    {"name": "wave", "length": 0.5}
  ],
  "parameters": [
    {"name": "Open", "type": "bool"},
    {"name": "Knock", "type": "trigger"},
    {"name": "Slam", "type": "trigger"},
    {"name": "Count", "type": "int"},
    {"name": "Blend", "type": "float"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Closed",
     "states": [
       {"name": "Closed", "clip": "closed"},
       {"name": "Opening", "clip": "opening"},
       {"name": "Open", "clip": "open"},
       {"name": "Shake", "clip": "shake"}
     ],
     "transitions": [
       {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}], "duration": 0.1},
       {"from": "Opening", "to": "Open", "exitTime": 1.0},
       {"from": "Open", "to": "Closed", "conditions": [{"parameter": "Open", "mode": "ifNot"}], "duration": 0.2},
       {"from": "Open", "to": "Closed", "conditions": [{"parameter": "Slam"}]},
       {"from": "Any State", "to": "Shake", "conditions": [{"parameter": "Knock"}]},
       {"from": "Shake", "to": "Closed", "exitTime": 1.0},
       {"from": "Closed", "to": "Shake", "conditions": [{"parameter": "Count", "mode": "greater", "threshold": 2}]},
       {"from": "Closed", "to": "Shake", "exitTime": 0.5,
        "conditions": [{"parameter": "Blend", "mode": "greater", "threshold": 0.5}]}
     ]},
    {"name": "Upper", "weight": 0.5, "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Wave", "clip": "wave"}],
     "transitions": [{"from": "Wave", "to": "Idle", "exitTime": 1.0, "duration": 0.1}]}
  ]
})";

class AnimatorTest : public dvtest::AnimFixture {
 protected:
  // The file must be written before SetController, which finds it by name. A failed ASSERT in
  // SetUp makes gtest skip the test body, so no test runs on an animator without its controller.
  void SetUp() override {
    AnimFixture::SetUp();
    WriteAnim("test/door", kDoor);
    door = GameObject::Create("Door");
    animator = door->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("test/door"));
  }
  std::string Current(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
  // Gives an empty string when the layer has no fade running, which is what the table below
  // compares against.
  std::string Next(int layer = 0) const { return animator->GetNextAnimatorStateInfo(layer).name; }
  // Counts in clip lengths, not seconds: 0.1 s into "Shake" reads 0.1 / 0.4 = 0.25.
  float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  GameObject* door = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowParametersExitTimesAndDurations) {
  // One row: apply act to a fresh animator, let the given seconds pass, then compare the base
  // layer with the last three fields.
  struct Case {
    const char* what;
    std::function<void(Animator&)> act;
    float seconds;
    const char* current;
    const char* next;  // "" when no fade is under way
    float normalizedTime;
  };
  // The times follow from the lengths in kDoor. A fade target runs from the start of its fade, so
  // 0.2 s after "Open" is set, "Opening" stands at 0.2 / 0.5 = 0.4. At 0.6 s it has left at 0.5 s
  // and "Open" has had 0.1 s. With Blend at 0.8, "Closed" waits until 0.5 s, and "Shake" then gets
  // 0.2 of its 0.4 s, which is 0.5.
  const Case cases[] = {
      {"a bool starts a fade", [](Animator& a) { a.SetBool("Open", true); }, 0.05f, "Closed", "Opening", 0.05f},
      {"the fade ends after its duration", [](Animator& a) { a.SetBool("Open", true); }, 0.2f, "Opening", "", 0.4f},
      {"an exit time hands over inside a frame", [](Animator& a) { a.SetBool("Open", true); }, 0.6f, "Open", "",
       0.1f},
      {"the animator's speed scales states and fades",
       [](Animator& a) {
         // Speed 2 turns 0.3 s into 0.6 s of animator time, so this row must land exactly where
         // the previous one does.
         a.SetBool("Open", true);
         a.speed = 2;
       },
       0.3f, "Open", "", 0.1f},
      {"a trigger from any state", [](Animator& a) { a.SetTrigger("Knock"); }, 0.1f, "Shake", "", 0.25f},
      {"a once state leaves at its exit time", [](Animator& a) { a.SetTrigger("Knock"); }, 0.5f, "Closed", "", 0.1f},
      {"an int above its threshold", [](Animator& a) { a.SetInteger("Count", 3); }, 0.25f, "Shake", "", 0.625f},
      {"an int at its threshold is not above it", [](Animator& a) { a.SetInteger("Count", 2); }, 0.25f, "Closed", "",
       0.25f},
      {"an exit time with a condition waits for its point", [](Animator& a) { a.SetFloat("Blend", 0.8f); }, 0.7f,
       "Shake", "", 0.5f},
      {"an exit time whose condition fails is passed", [](Animator& a) { a.SetFloat("Blend", 0.2f); }, 0.7f, "Closed",
       "", 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading the controller again puts states and parameters back to their start; otherwise an
    // "Open" set by one row would still open the door in the next.
    animator->SetController(animator->runtimeAnimatorController());  // afresh
    // Speed is a field of the animator rather than of the controller, so the row that doubles it
    // would otherwise affect the rows after it.
    animator->speed = 1;
    c.act(*animator);
    Seconds(c.seconds);
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(Next(), c.next);
    EXPECT_EQ(animator->IsInTransition(0), *c.next != '\0');
    EXPECT_NEAR(Time(), c.normalizedTime, 2e-3f);
    // The other layer plays on by itself.
    EXPECT_EQ(Current(1), "Idle");
    // "Idle" is 1.0 s long and no row runs it past its end, so scaled seconds equal its normalized
    // time without wrapping.
    EXPECT_NEAR(Time(1), c.seconds * animator->speed, 2e-3f);
  }
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
  animator->SetTrigger("Slam");  // only the open door can be slammed
  Seconds(0.3f);
  EXPECT_EQ(Current(), "Closed");
  EXPECT_TRUE(animator->GetBool("Slam"));
  animator->ResetTrigger("Slam");
  EXPECT_FALSE(animator->GetBool("Slam"));

  animator->SetBool("Open", true);
  // The door needs 0.5 s to open, which leaves it 0.2 s into "Open", the state whose transition
  // listens for "Slam".
  Seconds(0.7f);
  ASSERT_EQ(Current(), "Open");
  animator->SetTrigger("Slam");
  // The "Slam" transition has no duration, so a single frame completes it and no fade is left to
  // wait for.
  Frames(1);
  EXPECT_EQ(Current(), "Closed");
  EXPECT_FALSE(animator->GetBool("Slam"));  // used up
  Frames(1);                                // the bool still holds: the door opens again
  EXPECT_EQ(Next(), "Opening");
}

TEST_F(AnimatorTest, CrossFadeReplacesOnlyItsOwnLayer) {
  animator->CrossFade("Wave", 0.1f, 1);
  Frames(3);
  EXPECT_EQ(Current(1), "Idle");
  EXPECT_EQ(Next(1), "Wave");
  EXPECT_EQ(Current(0), "Closed");
  EXPECT_FALSE(animator->IsInTransition(0));

  // With the three frames before it this makes 0.15 s of "Wave", or 0.3 of its 0.5 s clip. The 0.1
  // s fade is over by then, so "Wave" has become the current state.
  Seconds(0.1f);
  EXPECT_EQ(Current(1), "Wave");
  EXPECT_NEAR(Time(1), 0.3f, 2e-3f);
  // Asked again every frame, the fade target plays on rather than restarting.
  for (int i = 0; i < 12; ++i) {
    animator->CrossFade("Wave", 0.1f, 1);
    Frames(1);
  }
  EXPECT_NEAR(Time(1), 0.7f, 2e-3f);

  // Layer -1 finds the state's own layer; the fading upper layer is left alone.
  Seconds(0.2f);
  ASSERT_EQ(Next(1), "Idle");
  animator->CrossFade("Open", 0.2f);
  EXPECT_EQ(Next(0), "Open");
  EXPECT_EQ(Current(1), "Wave");
  EXPECT_EQ(Next(1), "Idle");

  // A new fade cuts the running one short: its target becomes the state faded from.
  Frames(2);
  // The 0.2 s fade to "Open" is still running here. The switch of current state is expected
  // straight after the call, before a frame passes.
  animator->CrossFade("Shake", 0.1f, 0);
  EXPECT_EQ(Current(0), "Open");
  EXPECT_EQ(Next(0), "Shake");
  Seconds(0.15f);
  EXPECT_EQ(Current(0), "Shake");
  EXPECT_EQ(Current(1), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndKeepsAStateThatAlreadyPlays) {
  animator->SetBool("Open", true);  // so the open door stays open
  animator->Play("Open");
  EXPECT_EQ(Current(), "Open");
  Seconds(0.5f);
  // Without a start time, Play on the state already playing changes nothing; the call below passes
  // 0.25 and does move it.
  animator->Play("Open");
  EXPECT_NEAR(Time(), 0.5f, 2e-3f);
  animator->Play("Open", 0, 0.25f);
  EXPECT_FLOAT_EQ(Time(), 0.25f);

  // The layer's name before the dot picks the layer, so the base layer keeps its own state.
  animator->Play("Upper.Wave");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Wave"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Upper.Wave"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(1).IsName("Base.Wave"));
  EXPECT_EQ(Current(0), "Open");

  // Asking twice must leave the state as it was and log the missing name once, so a caller that
  // repeats the request each frame does not flood the log.
  animator->Play("Nope");
  animator->Play("Nope");
  EXPECT_EQ(Current(0), "Open");
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("no state \"Nope\"") != std::string::npos; }),
            1);
}

// Stands for a window that asks for its opening each time it is shown.
class ShowTrigger : public Behaviour {
 public:
  // Still null during the first OnEnable, which runs inside AddComponent before the test can set
  // it; hence the check there.
  Animator* animator = nullptr;
  void OnEnable() override {
    if (animator) animator->SetTrigger("Knock");
  }
};

TEST_F(AnimatorTest, HidingTheObjectStartsItAfresh) {
  animator->SetBool("Open", true);
  animator->SetLayerWeight(1, 0.2f);
  Seconds(0.7f);
  ASSERT_EQ(Current(), "Open");

  door->SetActive(false);
  Frames(5);
  door->SetActive(true);
  // Hiding drops the state, its time and the parameters, and the layer weight returns to the 0.5
  // given in the JSON rather than the 0.2 set above.
  EXPECT_EQ(Current(), "Closed");
  EXPECT_FLOAT_EQ(Time(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Open"));
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);

  // A trigger set while the object is shown again is kept, whatever the order of the components.
  GameObject* panel = GameObject::Create("Panel");
  // Added ahead of the animator on purpose, so its OnEnable can come first; a reset done when the
  // animator is enabled would then wipe the trigger.
  auto* show = panel->AddComponent<ShowTrigger>();
  auto* panelAnimator = panel->AddComponent<Animator>();
  panelAnimator->SetController("test/door");
  show->animator = panelAnimator;
  panel->SetActive(false);
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(panelAnimator->GetCurrentAnimatorStateInfo(0).name, "Shake");
}

TEST_F(AnimatorTest, LayersAreFoundByNameAndWeighed) {
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
  EXPECT_EQ(animator->GetLayerIndex("Lower"), -1);
  EXPECT_TRUE(animator->HasState(1, "Wave"));
  EXPECT_FALSE(animator->HasState(0, "Wave"));
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
  // Weights are clamped to at most 1, so 2.0 reads back as 1.0.
  animator->SetLayerWeight(1, 2.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  animator->SetLayerWeight(0, 0.3f);  // the base layer always shows fully
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
}

}  // namespace
