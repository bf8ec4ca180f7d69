/*
 * Checks the visual feedback laid over the game: the camera rig with its two angles and its shake,
 * the full-screen fade cover, a label that fades by itself, and a pulsing ring. The camera tests
 * start a whole game and reach the shake through DV(). The fade tests build a small canvas with a
 * button under the cover, run the fade routines on a second object and click the screen to learn
 * whether the cover takes the press. Time is advanced by hand, and some tests change the global
 * time scale or frame limit to reach the paused and long-frame cases.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/interface/CameraShake.h"
#include "game/interface/CircleSlashRotate.h"
#include "game/interface/FadeInOut.h"
#include "game/interface/FadeInOutSelf.h"
#include "game/interface/FeedbackFixture.h"

namespace {

using engine::Vector3;

class Camera : public dvtest::FeedbackFixture {
 protected:
  static dv::CameraShake& Shake() { return *DV().cameraShake; }
  static Vector3 At() { return Shake().transform().localPosition(); }
};

TEST_F(Camera, TheRigFollowsThePlayerAndBothAnglesLookAtIt) {
  NewGame();
  ASSERT_NE(DV().cameraShake, nullptr);
  EXPECT_EQ(Shake().gameObject().tag(), "MainCamera");
  engine::Transform& rig = *Shake().transform().parent();
  // Measured from the scene, so the test can ask for a constant distance without knowing its
  // numbers.
  const Vector3 offset = rig.position() - DV().playerTr->position();
  DV().playerTr->SetPosition({10, 0, 20});
  Frames(2);
  EXPECT_NEAR(glm::distance(rig.position(), Vector3(10, 0, 20) + offset), 0, 1e-4f);
  for (bool front : {true, false}) {
    Shake().ChangeCameraAngle(front);
    const engine::Transform& cam = Shake().transform();
    const Vector3 toPlayer = glm::normalize(DV().playerTr->position() - cam.position());
    // 0.99 is the cosine of about 8 degrees, so the camera may aim that far off the player's
    // origin.
    EXPECT_GT(glm::dot(cam.forward(), toPlayer), 0.99f) << (front ? "front" : "top");
  }
}

TEST_F(Camera, AShakeOf1Point2LastsSixSecondsAndEndsAtTheFrontAngle) {
  NewGame();
  Frames(1);  // the shake's first step runs down by the frame it is asked in
  // Starting from the top angle lets the test see that the shake itself turns the camera to the
  // front.
  Shake().ChangeCameraAngle(false);
  Shake().CallCameraShaking(1.2f, 0.05f);
  EXPECT_TRUE(Shake().frontAngle) << "a shake begins at the front angle";
  const Vector3 centre = Shake().oriPosition;
  engine::Audio::Recorder().Clear();
  Shake().CallChangeCameraAngle();
  EXPECT_TRUE(Shake().frontAngle) << "the angle button is refused while shaking";
  EXPECT_EQ(Heard("cameraChange"), 0);
  Shake().CallCameraShaking(5, 1);
  EXPECT_FLOAT_EQ(Shake().power, 0.05f) << "a second shake is dropped";
  float most = 0;
  // The time runs down by 0.2 a second, so 1.2 lasts 6 seconds: 355 frames leave it just running
  // and 10 more take it past the end.
  for (int f = 0; f < 355; ++f) {  // 5.92 s
    Frames(1);
    most = std::max(most, glm::distance(At(), centre));
  }
  EXPECT_TRUE(Shake().shaking);
  EXPECT_LE(most, 0.05f + 1e-5f);
  EXPECT_GT(most, 0.0f);
  Frames(10);
  EXPECT_FALSE(Shake().shaking);
  EXPECT_EQ(At(), centre);
  Shake().CallChangeCameraAngle();
  EXPECT_FALSE(Shake().frontAngle);
  EXPECT_EQ(Heard("cameraChange"), 1);
}

TEST_F(Camera, WhilePausedTheShakeMovesButDoesNotRunDown) {
  NewGame();
  Shake().CallCameraShaking(1, 0.05f);
  engine::Time::timeScale = 0;
  const float left = Shake().timeCount;
  Vector3 last = At();
  int moved = 0;
  for (int f = 0; f < 30; ++f) {
    Frames(1);
    if (At() != last) ++moved;
    last = At();
  }
  // With the time scale at 0 the countdown stands still, yet the position must change on each of
  // the 30 frames, so the movement cannot depend on scaled time.
  EXPECT_EQ(moved, 30);
  EXPECT_FLOAT_EQ(Shake().timeCount, left);
  // Forcing the front angle turns the camera back at once; the shake goes on.
  Shake().transform().SetLocalEulerAngles({0, 90, 0});
  Shake().ChangeCameraAngle(true);
  EXPECT_NEAR(glm::distance(Shake().transform().localEulerAngles(), Shake().oriRotaion), 0, 1e-3f);
  EXPECT_TRUE(Shake().shaking);
}

TEST_F(Camera, TheAngleButtonOnTheInterfaceTurnsTheCamera) {
  NewGame();
  engine::GameObject* button = engine::Find("Btn_Camera");
  ASSERT_NE(button, nullptr);
  button->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(Shake().frontAngle);
}

class Fades : public dvtest::FeedbackFixture {
 protected:
  void SetUp() override {
    FeedbackFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Made before the cover, so the cover lies over it and gets a press first unless it lets it
    // through.
    button = Full("Button", canvas->transform())->gameObject().AddComponent<engine::Button>();
    button->gameObject().AddComponent<engine::Image>();
    button->onClick.AddListener([this] { ++presses; });
    engine::RectTransform* cover = Full("FadeInOut", canvas->transform());
    Full("Cover", *cover)->gameObject().AddComponent<engine::Image>()->color = engine::Color::black;
    fade = cover->gameObject().AddComponent<dv::FadeInOut>();
    host = engine::GameObject::Create("Host")->AddComponent<dv::FadeInOut>();
    Frames(1);
  }
  static engine::RectTransform* Full(const char* name, engine::Transform& parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
    auto* rect = static_cast<engine::RectTransform*>(&go->transform());
    rect->SetParent(&parent, false);
    // Anchors at opposite corners with no size difference make the rect fill its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
  }
  void Click() {
    engine::InputScript script;
    // The middle of the 1280 x 720 screen, where the button and the cover overlap.
    script.Click({640, 360}).Wait(1);
    engine::InputSource::Play(script);
    Frames(script.frameCount());
  }
  float Alpha() const { return fade->thisImage->color.a; }

  engine::Button* button = nullptr;
  dv::FadeInOut* fade = nullptr;
  dv::FadeInOut* host = nullptr;  // any behaviour runs a fade as its own routine
  int presses = 0;
};

TEST_F(Fades, TheCoverStartsOffAndAFadeInCallsItsCallbackOnceWhenOpaque) {
  EXPECT_FALSE(fade->thisImage->enabled());
  Click();
  EXPECT_EQ(presses, 1);
  for (float frame : {1.0f / 60, 0.5f}) {
    SCOPED_TRACE(frame);
    int calls = 0;
    float alphaAtCall = -1;
    // The limit is raised so that the 0.5 s frame reaches the fade whole. The second round also
    // starts from the opaque cover the first one left, so the fade has to set alpha back to 0
    // itself.
    engine::Time::maximumDeltaTime = 1;
    host->StartRoutine(fade->FadeInScreen([&] {
      ++calls;
      alphaAtCall = Alpha();
    }));
    EXPECT_TRUE(fade->thisImage->enabled());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Frames(1, 0.1f);  // the wait
    Frames(1, frame);
    if (frame == 0.5f) { EXPECT_EQ(calls, 1) << "one long frame completes the fade"; }
    Frames(60, frame);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alphaAtCall, 1);
  }
  Click();
  EXPECT_EQ(presses, 1) << "the opaque cover takes the press";
}

TEST_F(Fades, AFadeOutEndsClearAndTheButtonUnderTheCoverTakesPresses) {
  host->StartRoutine(fade->FadeOutScreen());
  EXPECT_FLOAT_EQ(Alpha(), 1);
  Frames(1, 0.1f);
  Frames(1, 0.3f);
  EXPECT_GT(Alpha(), 0.5f);
  EXPECT_LT(Alpha(), 1.0f);
  // Three more seconds in steps of 0.3 overshoot the end, which must be cut off at 0.
  Frames(10, 0.3f);
  EXPECT_EQ(Alpha(), 0.0f) << "exactly 0, however far the last step went";
  EXPECT_TRUE(fade->thisImage->enabled()) << "the cover stays on";
  Click();
  EXPECT_EQ(presses, 1);
}

// A game paused in its first second freezes the uncovering (it runs on game
// time); the pause window's buttons under the cover must still take presses.
TEST_F(Fades, AFadeOutFrozenByThePauseLetsThePressesThrough) {
  host->StartRoutine(fade->FadeInScreen());
  Frames(30);
  host->StartRoutine(fade->FadeOutScreen());
  Frames(1, 0.1f);
  Frames(1, 0.1f);
  engine::Time::timeScale = 0;
  Frames(30);
  // The cover is still more than half opaque here, so presses must pass while the uncovering is
  // under way, not only once it is clear.
  EXPECT_GT(Alpha(), 0.5f) << "the fade stands still while paused";
  Click();
  EXPECT_EQ(presses, 1);
  engine::Time::timeScale = 1;
}

TEST_F(Fades, ALabelFadesInHoldsFadesOutAndHidesAndStartsAfreshWhenShownAgain) {
  engine::GameObject* label = engine::GameObject::Create<engine::RectTransform>("Label");
  auto* text = label->AddComponent<engine::Text>();
  auto* self = label->AddComponent<dv::FadeInOutSelf>();
  EXPECT_FLOAT_EQ(text->color.a, 0);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(text->color.a, 1);
  label->SetActive(false);
  label->SetActive(true);
  EXPECT_FLOAT_EQ(self->curValue, 0);
  // Counted from the second showing, the label needs 2.6 s: at 2.0 it is still up, at 2.7 it has
  // hidden itself.
  Seconds(2.0f);
  EXPECT_TRUE(label->activeSelf());
  Seconds(0.7f);
  EXPECT_FALSE(label->activeSelf()) << "about 0.1 + 0.5 + 1.5 + 0.5 s";
}

class CircleSlash : public dvtest::Headless {};

TEST_F(CircleSlash, TheRingTurnsAndPulsesBetweenItsLimits) {
  engine::GameObject* ring = engine::GameObject::Create("Ring");
  auto* slash = ring->AddComponent<dv::CircleSlashRotate>();
  float lowest = 1, highest = 0, previous = 1;
  for (int f = 0; f < 300; ++f) {
    Frames(1, 0.1f);
    if (previous < 0.9f) { EXPECT_FLOAT_EQ(slash->scale(), 0.9f); }
    previous = slash->scale();
    lowest = std::min(lowest, slash->scale());
    highest = std::max(highest, slash->scale());
    EXPECT_FLOAT_EQ(ring->transform().localScale().z, 1);
  }
  // A limit may be passed by one frame's step; the next frame sets it exactly.
  EXPECT_GE(lowest, 0.9f - 0.015f - 1e-4f);
  EXPECT_LT(lowest, 0.9f);
  EXPECT_LE(highest, 1.0f + 0.015f + 1e-4f);
  // 300 frames of 0.1 s at 7 a second make 210; the tolerance of 0.8 allows for one frame's turn
  // of 0.7.
  EXPECT_NEAR(slash->angle(), 300 * 0.1f * 7, 0.8f);
}

}  // namespace
