/*
 * Plays a small controller with known clip events and compares what a listener hears, by name,
 * order, time and argument, with lists worked out by hand. The fixture writes the controller file,
 * and an EventEar on the animated object records the events while Frames and Seconds push game
 * time forward. The later tests hide or cull the object, or change it from inside a handler, and
 * check that events and clip time stop together. Most expectations rest on the clip lengths and
 * event times in the controller text, so changing those means working out the lists again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnimTestKit.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// swing: 0.5 s, looping, events at its start, middle and end.
// once: 0.4 s, played at speed 2 (0.2 s a pass), events at a quarter and at the end.
constexpr const char* kEvents = R"({
  "clips": [
    {"name": "swing", "length": 0.5, "loop": true,
     "events": [{"time": 0.0, "function": "Start"},
                {"time": 0.5, "function": "Hit", "int": 7},
                {"time": 1.0, "function": "End"}]},
    {"name": "once", "length": 0.4, "loop": false,
     "events": [{"time": 0.25, "function": "Mark", "string": "a"},
                {"time": 1.0, "function": "Done", "float": 2.5}]}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Swing",
     "states": [
       {"name": "Swing", "clip": "swing"},
       {"name": "Once", "clip": "once", "speed": 2},
       {"name": "Chain", "clip": "once", "speed": 2}
     ],
     "transitions": [{"from": "Chain", "to": "Swing", "exitTime": 1.0}]}
  ]
})";
// An ear hears just the names it was given, so an event added to the controller has to be added
// here too, or the lists below will not show it.
const std::vector<std::string> kNames = {"Start", "Hit", "End", "Mark", "Done"};
using Names = std::vector<std::string>;

class AnimEventsTest : public dvtest::AnimFixture {
 protected:
  // The base SetUp goes first: it makes the temporary assets folder that WriteAnim writes into and
  // the loader reads from.
  void SetUp() override {
    AnimFixture::SetUp();
    WriteAnim("test/events", kEvents);
    Time::maximumDeltaTime = 5;  // lets a test take one long frame
    model = GameObject::Create("Model");
    ear = model->AddComponent<dvtest::EventEar>();
    ear->Listen(kNames);
  }
  // Uses EXPECT rather than ASSERT because a gtest ASSERT needs a function that returns void.
  // After a failed load the animator is still returned and the test goes on.
  Animator* AddAnimator(GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    EXPECT_TRUE(a->SetController("test/events"));
    return a;
  }

  GameObject* model = nullptr;
  dvtest::EventEar* ear = nullptr;
};

// Each row builds its own object after a reset, so the fixture's model and ear play no part here.
TEST_F(AnimEventsTest, EachEventFiresOncePerPassAtItsTime) {
  struct Case {
    const char* what;
    const char* state;
    float frame;  // seconds of one frame
    float seconds;
    float timeScale;
    Names expected;
  };
  // Swing lasts 0.5 s, so 1.3 s is 2.6 passes: two full passes give six events and the third has
  // got past its start and middle, eight in all. The second and third rows must agree, since frame
  // length may not change what is heard. Chain takes 0.4 / 2 = 0.2 s, then leaves for Swing with
  // 0.8 s of the same frame left, which is 1.6 passes and five more events.
  const Case cases[] = {
      {"a looping clip at 60 frames a second", "Swing", 1 / 60.0f, 0.6f, 1, {"Start", "Hit", "End", "Start"}},
      {"two and a half loops in one frame", "Swing", 1.3f, 1.3f, 1,
       {"Start", "Hit", "End", "Start", "Hit", "End", "Start", "Hit"}},
      {"the same time in small frames", "Swing", 1 / 60.0f, 1.3f, 1,
       {"Start", "Hit", "End", "Start", "Hit", "End", "Start", "Hit"}},
      {"a clip that plays once fires once, at its speed", "Once", 1 / 60.0f, 1.0f, 1, {"Mark", "Done"}},
      {"an exit time inside one long frame", "Chain", 1.0f, 1.0f, 1,
       {"Mark", "Done", "Start", "Hit", "End", "Start", "Hit"}},
      {"nothing at time scale 0", "Swing", 1 / 60.0f, 1.0f, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameLoop::ResetAll();
    // Set again after the reset, so that the frames of 1.0 and 1.3 s are taken whole.
    Time::maximumDeltaTime = 5;
    GameObject* object = GameObject::Create("Model");
    auto* listener = object->AddComponent<dvtest::EventEar>();
    listener->Listen(kNames);
    Animator* animator = AddAnimator(object);
    animator->Play(c.state, 0, 0);
    Time::timeScale = c.timeScale;
    // Rounded, not cut: 0.6 s over a float 1/60 may come out just under 36, and a plain cast would
    // then lose a frame.
    Frames(static_cast<int>(std::lround(c.seconds / c.frame)), c.frame);
    EXPECT_EQ(listener->Names(), c.expected);
    // Silence alone would not show that the clip stood still, so its time must also be exactly
    // where Play put it.
    if (c.timeScale == 0) {
      EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    }
  }
}

TEST_F(AnimEventsTest, EventsArriveInTheFrameOfTheirTimeWithTheirArguments) {
  Animator* animator = AddAnimator(model);
  animator->Play("Swing");
  Seconds(0.6f);
  const float frame = 1 / 60.0f;
  // The end of the first pass and the start of the second both fall at 0.5 s, hence the value
  // twice.
  const float times[] = {0.0f, 0.25f, 0.5f, 0.5f};
  // Stops the test here if the count is wrong, because the loop and the checks after it index into
  // the list.
  ASSERT_EQ(ear->heard.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(ear->heard[i].name);
    // An event may not come before its time, and may come up to one frame after it, as it is
    // stamped with the time of the frame that reached it. The 1e-4 takes up rounding in the summed
    // frame times.
    EXPECT_GE(ear->heard[i].time, times[i] - 1e-4f);
    EXPECT_LE(ear->heard[i].time, times[i] + frame + 1e-4f);
  }
  EXPECT_EQ(ear->heard[0].argument, "");
  EXPECT_EQ(ear->heard[1].argument, "int 7");

  animator->Play("Once");
  // At speed 2 the clip ends after 0.2 s, so Mark (0.05 s) and Done (0.2 s) both fit in and the
  // count goes from 4 to 6. Swing must add nothing once it has been left.
  Seconds(0.3f);
  ASSERT_EQ(ear->heard.size(), 6u);
  EXPECT_EQ(ear->heard[4].argument, "text a");
  EXPECT_EQ(ear->heard[5].argument, "float 2.500000");
}

// The handler runs while the animator is still working through a long frame, so the events left in
// that frame must follow the new state of things and not the old plan.
TEST_F(AnimEventsTest, AHandlerMayChangeTheAnimatorInTheMiddleOfAFrame) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> onHit;
    Names expected;
  };
  // Hit comes 0.25 s into the frame. In the first row the other 1.05 s go to Once, which needs 0.2
  // s, so Mark and Done arrive in the same frame. The other rows end the playing at Hit, and End
  // must not follow.
  const Case cases[] = {
      {"plays another state", [](Animator& a) { a.Play("Once", 0, 0); }, {"Start", "Hit", "Mark", "Done"}},
      {"stops the animator", [](Animator& a) { a.speed = 0; }, {"Start", "Hit"}},
      {"hides the object", [](Animator& a) { a.gameObject().SetActive(false); }, {"Start", "Hit"}},
      {"destroys the object", [](Animator& a) { Destroy(&a.gameObject()); }, {"Start", "Hit"}},
      {"takes the controller away", [](Animator& a) { a.SetController(AnimatorControllerPtr{}); }, {"Start", "Hit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = GameObject::Create("Model");
    auto* listener = object->AddComponent<dvtest::EventEar>();
    listener->Listen(kNames);
    Animator* animator = AddAnimator(object);
    Names got;  // kept here: the object may not outlive the frame
    listener->then = [animator, &c, &got](const std::string& name) {
      got.push_back(name);
      if (name == "Hit") c.onHit(*animator);
    };
    Frames(1, 1.3f);  // one long frame that would otherwise hold eight events
    EXPECT_EQ(got, c.expected);
    // Two more frames run over what the handler left behind, such as a destroyed object or an
    // animator with no controller.
    Frames(2);
  }
}

// The same seven rows run for Animator and for Animation, which have separate culling settings but
// must agree on when they stand still.
TEST_F(AnimEventsTest, CullingStopsAnAnimationWhileNoRendererOfItIsSeen) {
  enum class Where { None, Self, Child };
  struct Case {
    const char* what;
    bool cull;
    Where renderer;
    bool rendererEnabled;
    bool childShown;
    bool fires;
  };
  const Case cases[] = {
      {"always animate, nothing to see", false, Where::None, true, true, true},
      {"culled, nothing to see", true, Where::None, true, true, false},
      {"culled, its own renderer shown", true, Where::Self, true, true, true},
      {"culled, a child's renderer shown", true, Where::Child, true, true, true},
      {"culled, the renderer switched off", true, Where::Self, false, true, false},
      {"culled, the renderer's child hidden", true, Where::Child, true, false, false},
      {"always animate, the renderer switched off", false, Where::Self, false, true, true},
  };
  // The clip player's culling asks what the main camera sees: one looks at the origin.
  GameObject* eye = GameObject::Create("Main Camera");
  // The tag is what makes this the main camera. It stays in place for all fourteen runs.
  eye->SetTag("MainCamera");
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  for (bool legacy : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(legacy ? "Animation: " : "Animator: ") + c.what);
      GameObject* object = GameObject::Create("Model");
      auto* listener = object->AddComponent<dvtest::EventEar>();
      listener->Listen(kNames);
      // Stays null in the rows without a renderer, where rendererEnabled has no effect; childShown
      // matters only in the Child rows.
      Renderer* renderer = nullptr;
      if (c.renderer == Where::Self) renderer = object->AddComponent<MeshRenderer>();
      if (c.renderer == Where::Child) {
        GameObject* mesh = GameObject::Create("Mesh3D");
        mesh->transform().SetParent(&object->transform());
        renderer = mesh->AddComponent<MeshRenderer>();
        mesh->SetActive(c.childShown);
      }
      if (renderer) renderer->enabled = c.rendererEnabled;
      // Hides which player is under test, so one check serves both. It holds a bare pointer to the
      // component and must not be called after the object is destroyed below.
      std::function<float()> time;
      if (legacy) {
        auto* animation = object->AddComponent<Animation>();
        ASSERT_TRUE(animation->AddClips("test/events"));
        animation->cullingType = c.cull ? AnimationCullingType::BasedOnRenderers : AnimationCullingType::AlwaysAnimate;
        animation->Play("swing");
        time = [animation] { return animation->GetState("swing")->normalizedTime(); };
      } else {
        Animator* animator = AddAnimator(object);
        animator->cullingMode = c.cull ? AnimatorCullingMode::CullCompletely : AnimatorCullingMode::AlwaysAnimate;
        time = [animator] { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; };
      }
      // Long enough for Start at 0 s and Hit at 0.25 s. A culled player must have no events and a
      // time still at 0, so it may not advance silently either.
      Seconds(0.3f);
      EXPECT_EQ(!listener->heard.empty(), c.fires);
      EXPECT_EQ(time() > 0, c.fires);
      Destroy(object);
      Frames(1);
    }
  }
}

TEST_F(AnimEventsTest, ACulledClipPlayerStandsStillWhereTheMainCameraDoesNotLook) {
  struct Case {
    const char* what;
    bool camera;
    Vector3 at;
    bool fires;
  };
  // The camera stands at z = -10 and looks towards the origin. The second object is 10 units
  // behind it; the third is 10 ahead but 50 to the side, nearly 79 degrees off the line of view.
  // With no main camera the clip counts as unseen.
  const Case cases[] = {
      {"in front of the camera", true, {0, 0, 0}, true},
      {"behind the camera", true, {0, 0, -20}, false},
      {"far to the side", true, {50, 0, 0}, false},
      {"no main camera", false, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* eye = nullptr;
    if (c.camera) {
      eye = GameObject::Create("Main Camera");
      eye->SetTag("MainCamera");
      eye->transform().SetPosition({0, 0, -10});
      eye->AddComponent<Camera>();
    }
    GameObject* object = GameObject::Create("Model");
    object->transform().SetPosition(c.at);
    object->AddComponent<MeshRenderer>();
    auto* listener = object->AddComponent<dvtest::EventEar>();
    listener->Listen(kNames);
    auto* animation = object->AddComponent<Animation>();
    ASSERT_TRUE(animation->AddClips("test/events"));
    animation->cullingType = AnimationCullingType::BasedOnRenderers;
    animation->Play("swing");
    Seconds(0.3f);
    EXPECT_EQ(!listener->heard.empty(), c.fires);
    Destroy(object);
    // The camera has to go as well, or the last row would still find one. The frame after it lets
    // both removals take effect.
    if (eye) Destroy(eye);
    Frames(1);
  }
}

TEST_F(AnimEventsTest, AnEventNobodyHandlesIsReportedOnce) {
  // Has an animator but no ear, so nothing receives its events.
  GameObject* quiet = GameObject::Create("Quiet");
  AddAnimator(quiet);
  // 1.2 s is 2.4 passes, so Start comes up three times, at 0, 0.5 and 1.0 s, and still only one
  // line may be logged.
  Seconds(1.2f);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) {
                            return l.find("event \"Start\" of clip \"swing\" on \"Quiet\" has no receiver") !=
                                   std::string::npos;
                          }),
            1);
}

}  // namespace
