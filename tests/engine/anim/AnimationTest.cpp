/*
 * Drives the Animation component, which plays clips by name without a controller, and checks its
 * wrap modes, sampling, fades, layers and events. The fixture loads a table of six clips onto one
 * object with an EventEar; a test then plays, fades or blends clips, lets time pass and looks at
 * the clip states and at what the ear heard. Clip states keep their settings between plays, so
 * tests that reuse a state put back what they changed. One test builds its clip in code to check
 * the clip that plays by itself when its object is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AnimTestKit.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Event times are shares of the length: WalkLeft comes at 0.25 of 0.8 s, so at 0.2 s, and
// WalkRight at 0.6 s. "Dead" leaves out "loop" while "Collapse" says false, and the wrap mode test
// depends on that difference.
constexpr const char* kCharacter = R"({
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Walk", "length": 0.8, "loop": true,
     "events": [{"time": 0.25, "function": "WalkLeft"}, {"time": 0.75, "function": "WalkRight"}]},
    {"name": "Attack", "length": 0.5, "loop": true, "events": [{"time": 0.5, "function": "CheckSwingSound"}]},
    {"name": "Dead", "length": 1.0, "events": [{"time": 1.0, "function": "DeadOn"}]},
    {"name": "GetUp", "length": 2.0, "loop": false,
     "events": [{"time": 0.2, "function": "LieDown"}, {"time": 0.9, "function": "Getup"}]},
    {"name": "Collapse", "length": 1.5, "loop": false,
     "events": [{"time": 0.0, "function": "StartCollapse"}, {"time": 1.0, "function": "FinalCollapse"}]}
  ]
})";
// The last three names belong to the clip built in code further down, not to the table.
const std::vector<std::string> kNames = {"WalkLeft", "WalkRight", "CheckSwingSound", "DeadOn",
                                         "LieDown",  "Getup",     "StartCollapse",   "FinalCollapse",
                                         "UnfoldSound", "ArrivedFloor", "FinishDrop"};

class AnimationTest : public dvtest::AnimFixture {
 protected:
  // The file must be written before AddClips reads it. A fatal failure here makes gtest skip the
  // test body, so the tests can use the pointers without checking them.
  void SetUp() override {
    AnimFixture::SetUp();
    WriteAnim("test/character", kCharacter);
    model = GameObject::Create("Model");
    ear = model->AddComponent<dvtest::EventEar>();
    ear->Listen(kNames);
    animation = model->AddComponent<Animation>();
    ASSERT_TRUE(animation->AddClips("test/character"));
  }
  // Counts since the ear was last cleared, not since the latest Play.
  int Heard(const std::string& name) const {
    return static_cast<int>(std::count_if(ear->heard.begin(), ear->heard.end(),
                                          [&](const auto& h) { return h.name == name; }));
  }

  GameObject* model = nullptr;
  dvtest::EventEar* ear = nullptr;
  Animation* animation = nullptr;
};

// All rows use the one Animation of the fixture, so each starts by undoing what the row before it
// left.
TEST_F(AnimationTest, ClipsPlayAndStopByTheirWrapMode) {
  struct Case {
    const char* what;
    const char* clip;
    WrapMode stateWrap;      // Default: leave the state's own
    WrapMode componentWrap;  // the Animation's, for states of wrap mode Default
    float seconds;
    bool playing;
    float normalizedTime;
    int deadOn;  // times the end event of "Dead" was heard
  };
  // Normalized time keeps counting past 1 while a clip loops or is held: 2.5 s of the 1 s Idle
  // reads 2.5, not 0.5. A clip that ends by itself goes back to 0. Dead reaches its end event once
  // within 1.2 s, whether it stops, holds or loops. Collapse lasts 1.5 s, so by 1.6 s it has
  // stopped although the component says Loop.
  const Case cases[] = {
      {"a looping clip goes round", "Idle", WrapMode::Default, WrapMode::Default, 2.5f, true, 2.5f, 0},
      {"a clip of no wrap mode plays once, then stops at its start", "Dead", WrapMode::Default, WrapMode::Default,
       1.2f, false, 0.0f, 1},
      {"holding the last frame keeps it playing", "Dead", WrapMode::ClampForever, WrapMode::Default, 1.2f, true,
       1.2f, 1},
      {"the component's wrap mode serves clips of none", "Dead", WrapMode::Default, WrapMode::Loop, 1.2f, true, 1.2f,
       1},
      {"a clip's own wrap mode wins over the component's", "Collapse", WrapMode::Default, WrapMode::Loop, 1.6f, false,
       0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    animation->Stop();
    ear->heard.clear();
    AnimationState* state = animation->GetState(c.clip);
    ASSERT_NE(state, nullptr);
    // Default in a row means the clip's own mode, written back explicitly. Without this the
    // ClampForever of the third row would stay on "Dead" and hide the component's Loop in the
    // fourth.
    state->wrapMode = c.stateWrap == WrapMode::Default ? state->clip().wrapMode : c.stateWrap;
    animation->wrapMode = c.componentWrap;
    ASSERT_TRUE(animation->Play(c.clip));
    Seconds(c.seconds);
    EXPECT_EQ(animation->IsPlaying(c.clip), c.playing);
    EXPECT_EQ(animation->isPlaying(), c.playing);
    EXPECT_NEAR(state->normalizedTime(), c.normalizedTime, 2e-3f);
    EXPECT_EQ(Heard("DeadOn"), c.deadOn);
  }
  // Held at its end, set back to once: it stops at the next frame.
  animation->wrapMode = WrapMode::Default;
  // The component was set back to Default just above because the last row left it on Loop.
  animation->GetState("Dead")->wrapMode = WrapMode::ClampForever;
  animation->Play("Dead");
  Seconds(1.5f);
  ASSERT_TRUE(animation->IsPlaying("Dead"));
  // At 1.5 s the clip is already past its 1 s length, so Once ends it in the very next frame.
  animation->GetState("Dead")->wrapMode = WrapMode::Once;
  Frames(1);
  EXPECT_FALSE(animation->IsPlaying("Dead"));
}

TEST_F(AnimationTest, SettingAClipsTimeAndSamplingMovesNothingAndFiresNothing) {
  AnimationState* collapse = animation->GetState("Collapse");
  // 0.75 of 1.5 s, hence the normalized 0.5 below. The clip is not playing, and Sample must list
  // it all the same, marked as not enabled.
  collapse->SetTime(0.75f);
  animation->Sample();
  auto sampled = std::find_if(animation->sampled().begin(), animation->sampled().end(),
                              [](const SampledClip& s) { return s.name == "Collapse"; });
  ASSERT_NE(sampled, animation->sampled().end());
  EXPECT_FLOAT_EQ(sampled->normalizedTime, 0.5f);
  EXPECT_FALSE(sampled->enabled);
  // Half a second passes and the time must not move, since setting a time does not start the clip.
  Frames(30);
  EXPECT_FLOAT_EQ(collapse->time(), 0.75f);
  EXPECT_TRUE(ear->heard.empty());

  // Stood whole again, then collapsing: the start event comes in the first frame, the end one at the end.
  collapse->SetTime(0);
  animation->Sample();
  animation->Play("Collapse");
  Frames(1);
  EXPECT_EQ(ear->Names(), std::vector<std::string>{"StartCollapse"});
  Seconds(1.5f);
  EXPECT_EQ(ear->Names(), (std::vector<std::string>{"StartCollapse", "FinalCollapse"}));
  EXPECT_FALSE(animation->IsPlaying("Collapse"));
}

TEST_F(AnimationTest, CrossFadeFadesItsLayerAndLeavesTheOthers) {
  // Puts Attack on a layer of its own, so that a fade or a play on one layer can be told apart
  // from its effect on the other.
  animation->GetState("Attack")->layer = 3;
  animation->Play("Walk");
  // Past WalkLeft at 0.2 s but just short of WalkRight at 0.6 s, so WalkRight falls inside the
  // fade that follows.
  Seconds(0.55f);
  ASSERT_EQ(Heard("WalkLeft"), 1);
  animation->CrossFade("Idle", 0.2f);
  // Half of the 0.2 s fade: both clips play at about half weight, and Walk is now at 0.65 s.
  Seconds(0.1f);
  EXPECT_TRUE(animation->IsPlaying("Walk"));
  EXPECT_TRUE(animation->IsPlaying("Idle"));
  EXPECT_NEAR(animation->GetState("Walk")->weight(), 0.5f, 0.02f);
  EXPECT_NEAR(animation->GetState("Idle")->weight(), 0.5f, 0.02f);
  EXPECT_EQ(Heard("WalkRight"), 1);  // a clip that fades out still calls its events
  // 0.25 s in all, so the fade is over. The clip that faded out is stopped, not left running at
  // weight 0.
  Seconds(0.15f);
  EXPECT_FALSE(animation->IsPlaying("Walk"));
  EXPECT_FLOAT_EQ(animation->GetState("Idle")->weight(), 1.0f);

  // A higher layer plays over the idle one without stopping it.
  animation->Play("Attack");
  // Attack loops every 0.5 s with its event at 0.25 s; the next would come at 0.75 s, so exactly
  // one is heard.
  Seconds(0.55f);
  EXPECT_TRUE(animation->IsPlaying("Idle"));
  EXPECT_EQ(Heard("CheckSwingSound"), 1);
  // A fade to the state that already plays, asked every frame, does not rewind it.
  const float before = animation->GetState("Idle")->normalizedTime();
  // Thirty frames are half a second, half of Idle's length. If each call started the clip again,
  // its time would stay near 0.
  for (int i = 0; i < 30; ++i) {
    animation->CrossFade("Idle", 0.2f);
    Frames(1);
  }
  EXPECT_NEAR(animation->GetState("Idle")->normalizedTime(), before + 0.5f, 2e-3f);
  EXPECT_TRUE(animation->IsPlaying("Attack"));
}

TEST_F(AnimationTest, AnEventCanHoldItsClipWhereItIs) {
  Time::maximumDeltaTime = 5;
  // LieDown is at 0.2 of 2 s, so at 0.4 s. Setting the speed to 0 there must drop the other 2.6 s
  // of the frame, and the clip must stand at 0.2 and not at the frame's end.
  ear->then = [this](const std::string& name) {
    if (name == "LieDown") animation->GetState("GetUp")->speed = 0;
  };
  animation->Play("GetUp");
  Frames(1, 3.0f);  // one long frame: the clip stops at the lying frame
  EXPECT_EQ(ear->Names(), std::vector<std::string>{"LieDown"});
  EXPECT_FLOAT_EQ(animation->GetState("GetUp")->normalizedTime(), 0.2f);
  animation->GetState("GetUp")->speed = 0.5f;  // 0.7 of 2 s at half speed: 2.8 s more
  // 0.1 s short of the 2.8 s needed; the next step goes 0.1 s beyond it.
  Seconds(2.7f);
  EXPECT_EQ(Heard("Getup"), 0);
  Seconds(0.2f);
  EXPECT_EQ(Heard("Getup"), 1);
}

TEST_F(AnimationTest, TheDefaultClipPlaysAtEveryShowing) {
  // Built in code and handed over as the default clip, so no table is needed. The empty braces in
  // its events mean no argument.
  auto drop = std::make_shared<AnimationClip>();
  drop->name = "Drop";
  drop->length = 1.0f;
  drop->events = {{0.1f, "UnfoldSound", {}}, {0.5f, "ArrivedFloor", {}}, {1.0f, "FinishDrop", {}}};
  GameObject* box = GameObject::Create("SupplyBox");
  auto* boxEar = box->AddComponent<dvtest::EventEar>();
  boxEar->Listen(kNames);
  {
    ConstructionBatch batch;  // as a scene builder sets it up: the clip is in place before it is enabled
    box->AddComponent<Animation>()->clip = drop;
  }
  // Play is never called on this box: enabling the component with a clip in place is what starts
  // it.
  Seconds(1.1f);
  const std::vector<std::string> once = {"UnfoldSound", "ArrivedFloor", "FinishDrop"};
  EXPECT_EQ(boxEar->Names(), once);

  // Hidden half-way, it starts over when shown again.
  box->SetActive(false);
  box->SetActive(true);
  // At 0.3 s only UnfoldSound (0.1 s) has come, and ArrivedFloor (0.5 s) has not.
  Seconds(0.3f);
  box->SetActive(false);
  box->SetActive(true);
  Seconds(1.1f);
  std::vector<std::string> all = once;
  // The first UnfoldSound is from the showing cut short, the other three from the full one after
  // it. A clip that carried on where it was hidden would not give the second UnfoldSound.
  all.insert(all.end(), {"UnfoldSound", "UnfoldSound", "ArrivedFloor", "FinishDrop"});
  EXPECT_EQ(boxEar->Names(), all);
}

TEST_F(AnimationTest, UnknownClipsAndTablesAreReported) {
  EXPECT_EQ(animation->GetClipCount(), 6);
  EXPECT_FALSE(animation->Play("Jump"));
  EXPECT_FALSE(animation->CrossFade("Jump"));
  // Play and CrossFade both failed on the same name, but the report is made once for the name and
  // not for each call.
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("no clip \"Jump\"") != std::string::npos; }),
            1);
  EXPECT_FALSE(animation->Play());  // no default clip
  EXPECT_FALSE(animation->AddClips("test/none"));
  EXPECT_TRUE(LoggedContaining("none.json"));
  // A table that cannot be loaded leaves the clips already there untouched.
  EXPECT_EQ(animation->GetClipCount(), 6);
}

TEST_F(AnimationTest, ABlendOnAHigherLayerTakesFullWeightAtOnceAndTheLowerLayerPlaysOn) {
  animation->GetState("Walk")->layer = 1;
  animation->GetState("Dead")->layer = 5;
  animation->Play("Walk");
  // A blend over 0 s takes effect inside the call, so the weight is checked before a frame has
  // run.
  ASSERT_TRUE(animation->Blend("Dead", 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(animation->GetState("Dead")->weight(), 1.0f);
  // Walk has passed WalkLeft at 0.2 s but not WalkRight, and Dead is half-way through its 1 s, so
  // both are still playing.
  Seconds(0.5f);
  EXPECT_TRUE(animation->IsPlaying("Walk"));
  EXPECT_TRUE(animation->IsPlaying("Dead"));
  EXPECT_EQ(Heard("WalkLeft"), 1);
  // A blend over time moves the weight, without stopping what the layer plays.
  ASSERT_TRUE(animation->Blend("Walk", 0.0f, 1.0f));
  Seconds(0.5f);
  EXPECT_NEAR(animation->GetState("Walk")->weight(), 0.5f, 0.05f);
  EXPECT_FALSE(animation->Blend("Nothing", 1.0f, 0.0f));
}

}  // namespace
